// The MCP server's main loop: JSON-RPC requests, one per line, answered one
// at a time in the order they arrive. Each answer is written and flushed as
// soon as its request line has been handled, while the client keeps its end
// open.
#pragma once

#include "tessarine/lang.h"

namespace tessarine::mcp {

// Serves until end of input (returns 0) or a fatal fault: a read error, a
// line that is not valid UTF-8 (among those short enough to be read), or a
// failed write. Then it writes "Error: "
// and a description to `err_fd` and returns 1.
int serve(int in_fd, int out_fd, int err_fd, Lang lang);

}  // namespace tessarine::mcp
