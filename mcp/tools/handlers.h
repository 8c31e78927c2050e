// The tools' handlers, each in the file of this folder named after its tool.
// The rest of a tool (its name, texts, schema and cut rule) is its row in
// tool_table.cpp.
#pragma once

#include "../tool.h"

namespace tessarine::mcp {

Result<ToolRecord> run_disk_report(const Arguments& arguments, const ToolContext& context);
Result<ToolRecord> run_large_files(const Arguments& arguments, const ToolContext& context);
Result<ToolRecord> run_forgotten_files(const Arguments& arguments, const ToolContext& context);
Result<ToolRecord> run_ai_junk(const Arguments& arguments, const ToolContext& context);
Result<ToolRecord> run_folder_hoards(const Arguments& arguments, const ToolContext& context);
Result<ToolRecord> run_scan_folder(const Arguments& arguments, const ToolContext& context);
Result<ToolRecord> run_clean_paths(const Arguments& arguments, const ToolContext& context);

}  // namespace tessarine::mcp
