// The tools the server offers: the `tools/list` answer and `tools/call`.
#pragma once

#include <cstddef>
#include <string_view>

#include "tessarine/lang.h"
#include "tessarine/record_json.h"
#include "tool.h"

namespace tessarine::mcp {

// The object holding the `tools` array, each tool's title in `lang`; the
// same on every call.
const SortedJson& tool_list(Lang lang);

// Runs the tool named `name` and returns a tool result: the record as compact
// JSON text, or "error: " and the failure's message with `isError` true. A tool
// failure never becomes a JSON-RPC error. The result takes at most
// `max_bytes` as compact JSON: a longer record is cut (tool_result.h).
SortedJson call_tool(std::string_view name, const SortedJson& arguments, const ToolContext& context,
                     std::size_t max_bytes);

}  // namespace tessarine::mcp
