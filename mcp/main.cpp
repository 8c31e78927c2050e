// tessarine-mcp: the MCP server an AI client starts and talks to over
// standard input and output. It reads no arguments.

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <thread>

#include "server_loop.h"
#include "tessarine/file_index.h"
#include "tessarine/lang.h"

int main() {
  // A client that goes away must surface as a failed write, not kill us.
  std::signal(SIGPIPE, SIG_IGN);
  // No standard input at all reads as an empty one.
  if (::fcntl(STDIN_FILENO, F_GETFD) == -1) return 0;
  const tessarine::Lang lang = tessarine::resolve_lang();

  // A missing or stale file index is rebuilt while we serve; queries answer
  // from the current index meanwhile, or wait for the build when there is
  // none. Even the check runs beside the loop, so the first answer never
  // waits for it.
  std::thread([] { (void)tessarine::refresh_file_index(); }).detach();

  const int status = tessarine::mcp::serve(STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO, lang);
  // Leave without running destructors under a build that may still be
  // walking; everything we print has been written already, unbuffered.
  std::_Exit(status);
}
