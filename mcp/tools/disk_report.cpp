#include "../tool.h"
#include "tessarine/fast_report.h"
#include "tessarine/file_index.h"
#include "tessarine/full_report.h"

namespace tessarine::mcp {
namespace {

Result<ToolRecord> run(const Arguments& arguments, const ToolContext& context) {
  const Lang lang = context.lang;
  if (arguments.flag("deep")) {
    const auto report = full_report(file_index_query, lang, context.progress, file_index_row_check);
    if (!report) return std::unexpected(report.error());
    return to_json<SortedJson>(*report);
  }
  const auto report = fast_report(file_index_query, lang, file_index_totals, file_index_row_check);
  if (!report) return std::unexpected(report.error());
  return to_json<SortedJson>(*report);
}

}  // namespace

Tool disk_report_tool() {
  return {
      .name = "disk_report",
      .description =
          "START HERE. Fast disk report in ~0.3 s: volume usage, type distribution, largest "
          "files, forgotten large files. Does NOT walk directories. Pass deep=true only if the "
          "user wants AI/dev junk and folder hoards in the same call (adds tens of seconds); "
          "otherwise call ai_junk / folder_hoards separately when asked.",
      .properties = {{.name = "deep",
                      .type = "boolean",
                      .description = "Include ai_junk and folder_hoards (slow, walks directories)"}},
      .required = {},
      .run = run,
      // The fast form's lists hold ten rows at most; the deep form's walks
      // can list any number of paths.
      .cut = {.lists = {"/ai_junk/items/*/top_paths", "/hoards/entries", "/hoards/inaccessible"},
              .note_key = "mcp.cut.lists"},
  };
}

}  // namespace tessarine::mcp
