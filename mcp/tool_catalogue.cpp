/*
 * Builds the tools/list answer from the tool table and dispatches tools/call. input_schema turns a
 * row's properties and required names into a JSON schema object, and tools_in wraps every row with
 * its title in one language. call_tool finds the row by name, runs its handler, and turns the
 * record or the failure into a tool result limited to max_bytes.
 */
#include "tool_catalogue.h"

#include <array>
#include <string>

#include "echo_cut.h"
#include "tessarine/string_table.h"
#include "tool.h"

namespace tessarine::mcp {
namespace {

// A description and items are written only when set, and "required" is left out when the row names
// none.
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

SortedJson tools_in(Lang lang) {
  SortedJson array = SortedJson::array();
  for (const Tool& tool : tool_table()) {
    array.push_back({{"name", tool.name},
                     {"title", lookup_text(tool.title_key, lang)},
                     {"description", tool.description},
                     {"inputSchema", input_schema(tool)}});
  }
  return SortedJson{{"tools", std::move(array)}};
}

}  // namespace

const SortedJson& tool_list(Lang lang) {
  // Built for every language at once, on the first call: a server answers in
  // one language, and the lists never change.
  static const std::array<SortedJson, 3> lists = {tools_in(Lang::zh_TW), tools_in(Lang::en),
                                                  tools_in(Lang::ja)};
  // zh_TW breaks out to lists[0], matching the order the array was built in.
  switch (lang) {
    case Lang::en:
      return lists[1];
    case Lang::ja:
      return lists[2];
    case Lang::zh_TW:
      break;
  }
  return lists[0];
}

SortedJson call_tool(std::string_view name, const SortedJson& arguments, const ToolContext& context,
                     std::size_t max_bytes) {
  // The first row whose name matches is used. A name that matches no row gets a failure result
  // echoing the name through echo_cut, not a JSON-RPC error.
  for (const Tool& tool : tool_table()) {
    if (tool.name != name) continue;
    Result<ToolRecord> record = tool.run(Arguments(arguments), context);
    if (!record) return failure_result(record.error().message);
    return record_result(std::move(*record), tool.cut, context.lang, max_bytes);
  }
  return failure_result("unknown tool: " + echo_cut(name));
}

}  // namespace tessarine::mcp
