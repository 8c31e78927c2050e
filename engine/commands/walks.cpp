// The commands that walk the disk: "report" (the full one-page report),
// "ai-junk" and "hoards".

#include <cstdio>

#include "../command.h"
#include "../output.h"
#include "../progress_output.h"
#include "../report_tables.h"
#include "tessarine/file_index.h"
#include "tessarine/folder_hoards.h"
#include "tessarine/full_report.h"
#include "tessarine/junk_inventory.h"
#include "tessarine/string_table.h"

namespace tessarine::engine {
namespace {

// JSON lines for the app, a bar for a person at a terminal.
ProgressSink progress_for(const CommonOptions& options) {
  return options.json ? json_progress_lines() : terminal_progress_bar();
}

// A missing or stale file index is rebuilt before the report asks it, its
// progress kept below the report's own first step.
void refresh_index(const ProgressSink& progress, Lang lang) {
  ProgressSink scaled;
  if (progress) {
    const std::string label = lookup_text("progress.types", lang);
    // The builder's own messages are not localised; people see the step.
    scaled = [&progress, label](std::uint32_t pct, std::string_view) {
      progress(std::min<std::uint32_t>(pct, 100) / 5, label);
    };
  }
  (void)refresh_file_index(scaled);  // a failed build leaves the old index, or none
}

int run_report(const CommonOptions& options) {
  const ProgressSink progress = progress_for(options);
  refresh_index(progress, options.lang);
  const auto report = full_report(file_index_query, options.lang, progress);
  clear_progress_bar();
  if (!report) return print_failure(report.error().message);
  if (options.json) return print_record(to_json<OrderedJson>(*report));
  return print_text(full_report_text(*report, options.lang));
}

int run_junk(const CommonOptions& options) {
  const JunkReport junk =
      junk_inventory(file_index_query, options.lang, progress_for(options), 0, 100);
  clear_progress_bar();
  if (options.json) return print_record(to_json<OrderedJson>(junk));
  return print_text(junk_tables(junk, options.lang));
}

int run_hoards(const CommonOptions& options) {
  const HoardReport hoards = folder_hoards(options.lang, progress_for(options), 0, 100);
  clear_progress_bar();
  if (options.json) return print_record(to_json<OrderedJson>(hoards));
  return print_text(hoards_tables(hoards, options.lang));
}

void add(CLI::App& app, const char* name, const char* help_key, const CommonOptions& options,
         CommandRun& chosen, int (*run)(const CommonOptions&)) {
  CLI::App* cmd = app.add_subcommand(name, lookup_text(help_key, options.lang));
  cmd->callback([&options, &chosen, run] { chosen = [&options, run] { return run(options); }; });
}

}  // namespace

void add_walk_commands(CLI::App& app, const CommonOptions& options, CommandRun& chosen) {
  add(app, "report", "cli.cmd.report", options, chosen, run_report);
  add(app, "ai-junk", "cli.cmd.ai_junk", options, chosen, run_junk);
  add(app, "hoards", "cli.cmd.hoards", options, chosen, run_hoards);
}

}  // namespace tessarine::engine
