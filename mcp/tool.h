// One MCP tool: its row in the tool table (tool_table.cpp) and what its
// handler runs with. A handler lives in tools/<name>.cpp and is declared in
// tools/handlers.h.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "arguments.h"
#include "tessarine/lang.h"
#include "tessarine/progress_sink.h"
#include "tessarine/record_json.h"
#include "tessarine/result.h"
#include "tool_result.h"

namespace tessarine::mcp {

struct Property {
  std::string_view name;
  std::string_view type;              // JSON schema type
  std::string_view description = {};  // written only when not empty
  std::string_view items_type = {};   // for arrays: the element type
};

// What a call runs with besides its arguments.
struct ToolContext {
  Lang lang;  // resolved at start-up
  // The analysis' progress, for a client that asked for it; otherwise it
  // discards everything. It may be called from several threads at once.
  ProgressSink progress = discard_progress();
};

// Reads the arguments, runs the operation to completion and returns its record
// as a generic JSON value, or the failure's message.
using ToolRun = Result<ToolRecord> (*)(const Arguments& arguments, const ToolContext& context);

// A row of the tool table. Every field but the handler is what `tools/list`
// shows of the tool; a field added later (annotations) takes a default, so
// rows that leave it out keep meaning what they meant.
struct Tool {
  std::string_view name;
  std::string_view title_key;  // in i18n/strings.json: the short title, in the server's language
  std::string_view description;
  // The input schema: the object's properties, and those it must have.
  std::vector<Property> properties;
  std::vector<std::string_view> required;
  ToolRun run;
  CutRule cut;  // for a record too long for one answer
};

// Every tool, in the order `tools/list` shows them.
std::span<const Tool> tool_table();

}  // namespace tessarine::mcp
