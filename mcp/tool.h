// One MCP tool: its catalogue entry and its binding to a core operation.
// Each tool lives in tools/<name>.cpp; tool_catalogue.cpp lists them.
#pragma once

#include <string>
#include <string_view>
#include <utility>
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

struct Tool {
  std::string_view name;
  std::string_view description;
  std::vector<Property> properties;
  std::vector<std::string_view> required;
  ToolRun run;
  CutRule cut;  // for a record too long for one answer
};

Tool disk_report_tool();
Tool large_files_tool();
Tool forgotten_files_tool();
Tool ai_junk_tool();
Tool folder_hoards_tool();
Tool scan_folder_tool();
Tool clean_paths_tool();

}  // namespace tessarine::mcp
