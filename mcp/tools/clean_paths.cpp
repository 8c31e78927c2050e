#include "tessarine/clean_paths.h"

#include "../tool.h"

namespace tessarine::mcp {
namespace {

Result<SortedJson> run(const Arguments& arguments, const ToolContext& context) {
  const auto paths = arguments.text_list("paths");
  if (!paths || paths->empty()) return fail("paths required");
  return to_json<SortedJson>(clean_paths(*paths, "mcp", context.lang));
}

}  // namespace

Tool clean_paths_tool() {
  return {
      .name = "clean_paths",
      .description =
          "Move the given paths to Trash (recoverable, journaled). Only call with "
          "paths the user has explicitly confirmed they want removed.",
      .properties = {{.name = "paths", .type = "array", .items_type = "string"}},
      .required = {"paths"},
      .run = run,
      // Every path is still handled; only the report of it is cut.
      .cut = {.lists = {"/outcomes"}, .note_key = "mcp.cut.clean_paths"},
  };
}

}  // namespace tessarine::mcp
