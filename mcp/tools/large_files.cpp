#include "../tool.h"

namespace tessarine::mcp {
namespace {

Result<SortedJson> run(const Arguments& arguments, Lang) {
  (void)arguments.signed_int("min_bytes", 209715200);  // 200 MiB
  (void)arguments.unsigned_int("limit", 50);
  return not_built_yet("large_files");
}

}  // namespace

Tool large_files_tool() {
  return {
      .name = "large_files",
      .description =
          "Largest files ranking. Optional min_bytes (default 200MB) and limit (default 50).",
      .properties = {{.name = "min_bytes", .type = "integer"},
                     {.name = "limit", .type = "integer"}},
      .required = {},
      .run = run,
  };
}

}  // namespace tessarine::mcp
