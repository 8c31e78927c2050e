#include "../tool.h"
#include "tessarine/file_index.h"
#include "tessarine/junk_inventory.h"

namespace tessarine::mcp {
namespace {

Result<ToolRecord> run(const Arguments&, const ToolContext& context) {
  // The whole band, so that a client following the progress sees it move.
  return to_json<SortedJson>(junk_inventory(checked_index(file_index_query, file_index_row_check),
                                            context.lang, context.progress, 0, 100));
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
      .cut = {.lists = {"/items/*/top_paths"}, .note_key = "mcp.cut.lists"},
  };
}

}  // namespace tessarine::mcp
