#include "../tool.h"

namespace tessarine::mcp {
namespace {

Result<SortedJson> run(const Arguments&, Lang) {
  return not_built_yet("ai_junk");
}

}  // namespace

Tool ai_junk_tool() {
  return {
      .name = "ai_junk",
      .description =
          "Inventory of AI/dev junk (model caches, package caches, build artifacts, "
          "virtual envs) with size, deletability confidence 1-10 and reasons. "
          "Detection only \u2014 never deletes.",
      .properties = {},
      .required = {},
      .run = run,
  };
}

}  // namespace tessarine::mcp
