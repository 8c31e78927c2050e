/*
 * Runs disk_report. With the deep flag it builds the full report, which is given the call's
 * progress sink. Otherwise it builds the fast report, which takes the index totals and no progress
 * sink. Either report's error is passed on as it is.
 */
#include "handlers.h"
#include "tessarine/fast_report.h"
#include "tessarine/file_index.h"
#include "tessarine/full_report.h"

namespace tessarine::mcp {

Result<ToolRecord> run_disk_report(const Arguments& arguments, const ToolContext& context) {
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

}  // namespace tessarine::mcp
