// The tools the server offers: the `tools/list` answer and `tools/call`.
#pragma once

#include <string_view>

#include "tessarine/lang.h"
#include "tessarine/record_json.h"

namespace tessarine::mcp {

// The object holding the `tools` array; the same on every call.
const SortedJson& tool_list();

// Runs the tool named `name` and returns a tool result: the record as compact
// JSON text, or "error: " and the failure's message with `isError` true. A tool
// failure never becomes a JSON-RPC error.
SortedJson call_tool(std::string_view name, const SortedJson& arguments, Lang lang);

}  // namespace tessarine::mcp
