#include "../tool.h"
#include "tessarine/clean_paths.h"

namespace tessarine::mcp {
namespace {

Result<SortedJson> run(const Arguments& arguments, Lang) {
  const auto paths = arguments.text_list("paths");
  if (!paths || paths->empty()) return fail("paths required");
  return to_json<SortedJson>(clean_paths(*paths, "mcp"));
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
  };
}

}  // namespace tessarine::mcp
