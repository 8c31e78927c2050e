#include "tool_catalogue.h"

#include <string>
#include <vector>

#include "echo_cut.h"
#include "tool.h"

namespace tessarine::mcp {
namespace {

// The catalogue, in the order `tools/list` shows it.
const std::vector<Tool>& tools() {
  static const std::vector<Tool> list = {
      disk_report_tool(),   large_files_tool(), forgotten_files_tool(), ai_junk_tool(),
      folder_hoards_tool(), scan_folder_tool(), clean_paths_tool(),
  };
  return list;
}

SortedJson input_schema(const Tool& tool) {
  SortedJson properties = SortedJson::object();
  for (const Property& p : tool.properties) {
    SortedJson schema = {{"type", p.type}};
    if (!p.description.empty()) schema["description"] = p.description;
    if (!p.items_type.empty()) schema["items"] = {{"type", p.items_type}};
    properties[std::string(p.name)] = std::move(schema);
  }
  SortedJson schema = {{"type", "object"}, {"properties", std::move(properties)}};
  if (!tool.required.empty()) {
    schema["required"] = SortedJson::array();
    for (std::string_view r : tool.required) schema["required"].push_back(r);
  }
  return schema;
}

}  // namespace

const SortedJson& tool_list() {
  static const SortedJson list = [] {
    SortedJson array = SortedJson::array();
    for (const Tool& tool : tools()) {
      array.push_back({{"name", tool.name},
                       {"description", tool.description},
                       {"inputSchema", input_schema(tool)}});
    }
    return SortedJson{{"tools", std::move(array)}};
  }();
  return list;
}

SortedJson call_tool(std::string_view name, const SortedJson& arguments, const ToolContext& context,
                     std::size_t max_bytes) {
  for (const Tool& tool : tools()) {
    if (tool.name != name) continue;
    Result<ToolRecord> record = tool.run(Arguments(arguments), context);
    if (!record) return failure_result(record.error().message);
    return record_result(std::move(*record), tool.cut, context.lang, max_bytes);
  }
  return failure_result("unknown tool: " + echo_cut(name));
}

}  // namespace tessarine::mcp
