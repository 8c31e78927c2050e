// "index [--status | --if-stale]": builds the file index now, says how old
// it is, or builds it only when it is missing or stale.

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <mutex>
#include <string>

#include "../output.h"
#include "../progress_output.h"
#include "../terminal_table.h"
#include "commands.h"
#include "tessarine/file_index.h"
#include "tessarine/human_size.h"
#include "tessarine/local_date.h"
#include "tessarine/string_table.h"

namespace tessarine::engine {
namespace {

// Seconds as people read them: one decimal below a minute, whole above.
std::string seconds_text(double seconds) {
  char text[32];
  // Durations under a minute get one decimal and longer ones are rounded whole. For example, 42.37
  // gives "42.4 s" and 125.6 gives "126 s". snprintf cuts the text at the 32-byte buffer rather
  // than overrunning it.
  std::snprintf(text, sizeof text, seconds < 60 ? "%.1f s" : "%.0f s", seconds);
  return text;
}

int print_summary(const CommonOptions& options, const IndexBuildSummary& summary) {
  if (options.json) {
    // The JSON record carries the raw byte count and a readable form side by side, so the app
    // needs no formatting of its own.
    OrderedJson record = OrderedJson::object();
    record["files"] = summary.files;
    record["bytes"] = summary.bytes;
    record["bytes_human"] = human_size(summary.bytes);
    record["seconds"] = summary.seconds;
    record["built_at"] = summary.built_at;
    return print_record(record, options.lang);
  }
  const Lang lang = options.lang;
  // Only the first column has a title. The second, right-aligned column holds the values.
  TerminalTable table({{lookup_text("engine.index.built", lang), TerminalTable::Align::left},
                   {"", TerminalTable::Align::right}});
  table.add_row({lookup_text("engine.index.files", lang), std::to_string(summary.files)});
  table.add_row({lookup_text("col.size", lang), human_size(summary.bytes)});
  table.add_row({lookup_text("engine.index.build_time", lang), seconds_text(summary.seconds)});
  return print_text(table.render(), lang);
}

int build(const CommonOptions& options) {
  const auto summary = build_file_index(progress_for(options), options.lang);
  // The bar is cleared before anything is printed, the failure message included, so output does
  // not land on the bar's line.
  clear_progress_bar();
  // The result is either a summary or an error. On error, the return value is print_failure's exit
  // code.
  if (!summary) return print_failure("engine.error.index_build", summary.error(), options.lang);
  return print_summary(options, *summary);
}

int status(const CommonOptions& options) {
  // An empty status means that no index exists.
  const auto status = file_index_status();
  if (options.json) {
    OrderedJson record = OrderedJson::object();
    // "exists" is always written. The other keys appear only when an index exists, so a reader
    // must check "exists" first.
    record["exists"] = status.has_value();
    if (status) {
      record["built_at"] = status->built_at;
      record["age_seconds"] = status->age_seconds;
      record["files"] = status->files;
      record["build_seconds"] = status->build_seconds;
      record["stale"] = status->stale;
    }
    return print_record(record, options.lang);
  }
  const Lang lang = options.lang;
  // With no index, text mode prints a single line and no table.
  if (!status) return print_text(lookup_text("engine.index.none", lang) + "\n", lang);
  TerminalTable table({{lookup_text("engine.index.title", lang), TerminalTable::Align::left},
                   {"", TerminalTable::Align::right}});
  table.add_row({lookup_text("engine.index.built_on", lang), local_date(status->built_at)});
  // The age also goes through seconds_text, so an index an hour old reads "3600 s".
  table.add_row({lookup_text("engine.index.age", lang), seconds_text(status->age_seconds)});
  table.add_row({lookup_text("engine.index.files", lang), std::to_string(status->files)});
  table.add_row(
      {lookup_text("engine.index.build_time", lang), seconds_text(status->build_seconds)});
  std::string text = table.render();
  // The stale note follows the table, and only when the index is stale.
  if (status->stale) text += lookup_text("engine.index.stale", lang) + "\n";
  return print_text(text, lang);
}

// What the MCP server starts in the background: freshness is judged again
// under the build lock, so a build that finished meanwhile is not repeated.
// Prints the new index's summary, or the status of the index left as it was.
int refresh(const CommonOptions& options) {
  const auto built = refresh_file_index(progress_for(options), options.lang);
  clear_progress_bar();
  if (!built) return print_failure("engine.error.index_build", built.error(), options.lang);
  // built holds either an error or an optional summary. An empty summary means nothing was
  // rebuilt, so the current status is printed instead. Otherwise the double dereference reaches
  // the new summary.
  return *built ? print_summary(options, **built) : status(options);
}

CommandRun add_options(CLI::App& cmd, const CommonOptions& options) {
  auto want_status = std::make_shared<bool>(false);
  auto if_stale = std::make_shared<bool>(false);
  CLI::Option* status_flag =
      cmd.add_flag("--status", *want_status, lookup_text("engine.opt.status", options.lang));
  // --if-stale excludes --status, so the parser rejects the two together.
  cmd.add_flag("--if-stale", *if_stale, lookup_text("index.if_stale", options.lang))
      ->excludes(status_flag);
  return [&options, want_status, if_stale] {
    // --status is checked first. Otherwise --if-stale chooses refresh, and the plain command
    // always builds.
    if (*want_status) return status(options);
    return *if_stale ? refresh(options) : build(options);
  };
}

}  // namespace

const Command kIndexCommand{"index", "engine.cmd.index", add_options};

}  // namespace tessarine::engine
