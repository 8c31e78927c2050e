// "fast-report": the part of the report the file index answers, without
// walking folders.

#include <string>

#include "../output.h"
#include "../report_tables.h"
#include "commands.h"
#include "tessarine/fast_report.h"
#include "tessarine/file_index.h"
#include "tessarine/string_table.h"

namespace tessarine::engine {
namespace {

// Gives the volume lines first, then types, top files and forgotten files, each under its
// localized heading.
std::string report_text(const FastReport& report, Lang lang) {
  std::string text = volume_lines(report.volume, lang);
  text += "\n" + lookup_text("report.section.types", lang) + "\n" + types_table(report.types, lang);
  text += "\n" + lookup_text("report.section.top", lang) + "\n" + files_table(report.top, lang);
  text += "\n" + lookup_text("report.section.forgotten", lang) + "\n" +
          files_table(report.forgotten, lang);
  // The degraded-index note is added only when the report flags it.
  if (report.index_degraded) text += "\n" + lookup_text("report.index_degraded", lang) + "\n";
  return text;
}

int run(const CommonOptions& options) {
  // The report comes from file index queries, totals and row checks alone, without walking
  // folders.
  const auto report =
      fast_report(file_index_query, options.lang, file_index_totals, file_index_row_check);
  // A failure prints the engine.error.report text with the error and returns its status.
  if (!report) return print_failure("engine.error.report", report.error(), options.lang);
  // With --json the report is printed as an ordered record instead of text.
  if (options.json) return print_record(to_json<OrderedJson>(*report), options.lang);
  return print_text(report_text(*report, options.lang), options.lang);
}

}  // namespace

const Command kFastReportCommand{"fast-report", "engine.cmd.fast_report", without_options<run>};

}  // namespace tessarine::engine
