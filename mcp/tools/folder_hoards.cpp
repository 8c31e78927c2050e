#include "../tool.h"
#include "tessarine/folder_hoards.h"
#include "tessarine/report_lang.h"

namespace tessarine::mcp {
namespace {

Result<ToolRecord> run(const Arguments&, const ToolContext& context) {
  // The language is read from the environment again here; it is the same as
  // the one resolved at start-up. The whole progress band, so that a client
  // following the progress sees it move.
  return to_json<SortedJson>(folder_hoards(resolve_lang(), context.progress, 0, 100));
}

}  // namespace

Tool folder_hoards_tool() {
  return {
      .name = "folder_hoards",
      .description =
          "Folder-level heavy hitters measured by direct traversal \u2014 catches what "
          "file-index queries miss: system storage areas, backup folders, and "
          "mountains of small files (e.g. a 100GB+ iPhone backup of 200k tiny files).",
      .properties = {},
      .required = {},
      .run = run,
      .cut = {.lists = {"/entries", "/inaccessible"}, .note_key = "mcp.cut.lists"},
  };
}

}  // namespace tessarine::mcp
