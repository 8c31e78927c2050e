// tessarine-mcp: the MCP server an AI client starts and talks to over
// standard input and output. It reads no arguments.

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <thread>

#include "server_loop.h"
#include "tessarine/file_index.h"
#include "tessarine/report_lang.h"

int main() {
  // A client that goes away must surface as a failed write, not kill us.
  std::signal(SIGPIPE, SIG_IGN);
  // No standard input at all reads as an empty one.
  if (::fcntl(STDIN_FILENO, F_GETFD) == -1) return 0;
  const tessarine::Lang lang = tessarine::resolve_lang();

  // A missing or stale file index is rebuilt by the engine beside us, in a
  // process of its own at idle priority: it finishes however short this
  // session is, and never slows the tools. Queries answer from the current
  // index meanwhile, or wait for the build when there is none. The check
  // runs beside the loop, so the first answer never waits for it.
  std::thread refresh([] { (void)tessarine::start_background_refresh(); });

  const int status = tessarine::mcp::serve(STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO, lang);
  // The check and the start take milliseconds; waiting for them is what
  // lets a session of a single question still leave a fresh index behind.
  refresh.join();
  // Everything we print has been written already, unbuffered; there is
  // nothing left to tear down that matters.
  std::_Exit(status);
}
