#include "../tool.h"
#include "tessarine/file_index.h"
#include "tessarine/junk_inventory.h"

namespace tessarine::mcp {
namespace {

Result<SortedJson> run(const Arguments&, Lang lang) {
  return to_json<SortedJson>(junk_inventory(file_index_query, lang, discard_progress(), 0, 0));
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
