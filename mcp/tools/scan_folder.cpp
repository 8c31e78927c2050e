#include "../tool.h"

namespace tessarine::mcp {
namespace {

Result<SortedJson> run(const Arguments& arguments, Lang) {
  const auto path = arguments.text("path");
  if (!path) return fail("path required");
  (void)arguments.unsigned_int("depth", 2);
  return not_built_yet("scan_folder");
}

}  // namespace

Tool scan_folder_tool() {
  return {
      .name = "scan_folder",
      .description =
          "Directed deep scan of one folder: subdirectory sizes sorted descending. "
          "Optional depth (default 2).",
      .properties = {{.name = "path", .type = "string"}, {.name = "depth", .type = "integer"}},
      .required = {"path"},
      .run = run,
  };
}

}  // namespace tessarine::mcp
