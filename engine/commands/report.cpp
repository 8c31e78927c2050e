// "report": the full one-page report, walking the disk after the file index
// has answered its part.

#include <algorithm>

#include "../output.h"
#include "../progress_output.h"
#include "../report_tables.h"
#include "commands.h"
#include "tessarine/file_index.h"
#include "tessarine/full_report.h"

namespace tessarine::engine {
namespace {

// A missing or stale file index is rebuilt before the report asks it, its
// progress kept below the report's own first step.
void refresh_index(const ProgressSink& progress, Lang lang) {
  ProgressSink scaled;
  if (progress) {
    scaled = [&progress](std::uint32_t pct, std::string_view message) {
      progress(std::min<std::uint32_t>(pct, 100) / 5, message);
    };
  }
  (void)refresh_file_index(scaled, lang);  // a failed build leaves the old index, or none
}

int run(const CommonOptions& options) {
  const ProgressSink progress = progress_for(options);
  refresh_index(progress, options.lang);
  const auto report = full_report(file_index_query, options.lang, progress, file_index_row_check);
  clear_progress_bar();
  if (!report) return print_failure("engine.error.report", report.error(), options.lang);
  if (options.json) return print_record(to_json<OrderedJson>(*report), options.lang);
  return print_text(full_report_text(*report, options.lang), options.lang);
}

}  // namespace

const Command kReportCommand{"report", "cli.cmd.report", without_options<run>};

}  // namespace tessarine::engine
