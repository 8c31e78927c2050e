#pragma once

#include <string_view>

#include "tessarine/record_json.h"

namespace tessarine::mcp {

// What the server tells the client about itself and how to use the tools.
extern const std::string_view kInstructions;

// The `initialize` result. The protocol version is fixed: the version the
// client asks for is not read.
SortedJson initialize_result();

}  // namespace tessarine::mcp
