// Cleanup: the only operation that changes the disk. It moves exactly the
// paths it is given, in order, to the user's Trash (from where the desktop's
// own tools can restore them), measures each just before the move, and
// records every successful move in the deletion journal.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tessarine/records.h"

namespace tessarine {

// Each path succeeds or fails on its own; a failure never stops the rest.
// `source` is written to the journal as who asked ("mcp" for the MCP server).
DeleteResult clean_paths(const std::vector<std::string>& paths, std::string_view source);

}  // namespace tessarine
