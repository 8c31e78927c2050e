// tessarine-mcp: the MCP server an AI client starts and talks to over
// standard input and output. It reads no arguments.

#include <fcntl.h>
#include <unistd.h>

#include <csignal>

#include "server_loop.h"
#include "tessarine/lang.h"

int main() {
  // A client that goes away must surface as a failed write, not kill us.
  std::signal(SIGPIPE, SIG_IGN);
  // No standard input at all reads as an empty one.
  if (::fcntl(STDIN_FILENO, F_GETFD) == -1) return 0;
  const tessarine::Lang lang = tessarine::resolve_lang();
  return tessarine::mcp::serve(STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO, lang);
}
