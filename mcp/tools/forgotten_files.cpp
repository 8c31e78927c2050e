#include "../tool.h"

namespace tessarine::mcp {
namespace {

Result<SortedJson> run(const Arguments& arguments, Lang) {
  (void)arguments.signed_int("min_bytes", 104857600);  // 100 MiB
  (void)arguments.signed_int("months", 6);
  (void)arguments.unsigned_int("limit", 50);
  return not_built_yet("forgotten_files");
}

}  // namespace

Tool forgotten_files_tool() {
  return {
      .name = "forgotten_files",
      .description =
          "Large files not opened for months. Optional min_bytes (default 100MB), "
          "months (default 6), limit (default 50).",
      .properties = {{.name = "min_bytes", .type = "integer"},
                     {.name = "months", .type = "integer"},
                     {.name = "limit", .type = "integer"}},
      .required = {},
      .run = run,
  };
}

}  // namespace tessarine::mcp
