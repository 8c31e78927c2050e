// "index [--status | --if-stale]": builds the file index now, says how old
// it is, or builds it only when it is missing or stale.

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <mutex>
#include <string>

#include "../command.h"
#include "../output.h"
#include "../progress_output.h"
#include "tessarine/file_index.h"
#include "tessarine/human_size.h"
#include "tessarine/local_date.h"
#include "tessarine/text_table.h"

namespace tessarine::engine {
namespace {

int print_summary(const CommonOptions& options, const IndexBuildSummary& summary) {
  if (options.json) {
    OrderedJson record = OrderedJson::object();
    record["files"] = summary.files;
    record["bytes"] = summary.bytes;
    record["bytes_human"] = human_size(summary.bytes);
    record["seconds"] = summary.seconds;
    record["built_at"] = summary.built_at;
    return print_record(record);
  }
  char line[256];
  std::snprintf(line, sizeof line, "Indexed %llu files (%s) in %.1f s\n",
                static_cast<unsigned long long>(summary.files), human_size(summary.bytes).c_str(),
                summary.seconds);
  return print_text(line);
}

int build(const CommonOptions& options) {
  const ProgressSink progress = options.json ? ProgressSink{} : terminal_progress_bar();
  const auto summary = build_file_index(progress);
  clear_progress_bar();
  if (!summary) return print_failure(summary.error().message);
  return print_summary(options, *summary);
}

int status(const CommonOptions& options) {
  const auto status = file_index_status();
  if (options.json) {
    OrderedJson record = OrderedJson::object();
    record["exists"] = status.has_value();
    if (status) {
      record["built_at"] = status->built_at;
      record["age_seconds"] = status->age_seconds;
      record["files"] = status->files;
      record["build_seconds"] = status->build_seconds;
      record["stale"] = status->stale;
    }
    return print_record(record);
  }
  if (!status) return print_text("No file index yet: run tessarine-engine index\n");
  char line[256];
  std::snprintf(line, sizeof line, "File index built %s, %lld s ago, %llu files%s\n",
                local_date(status->built_at).c_str(), static_cast<long long>(status->age_seconds),
                static_cast<unsigned long long>(status->files), status->stale ? " (stale)" : "");
  return print_text(line);
}

// What the MCP server starts in the background: freshness is judged again
// under the build lock, so a build that finished meanwhile is not repeated.
// Prints the new index's summary, or the status of the index left as it was.
int refresh(const CommonOptions& options) {
  const ProgressSink progress = options.json ? ProgressSink{} : terminal_progress_bar();
  const auto built = refresh_file_index(progress);
  clear_progress_bar();
  if (!built) return print_failure(built.error().message);
  return *built ? print_summary(options, **built) : status(options);
}

}  // namespace

void add_index_command(CLI::App& app, const CommonOptions& options, CommandRun& chosen) {
  CLI::App* cmd = app.add_subcommand("index", "Build the file index of the home folder now");
  auto want_status = std::make_shared<bool>(false);
  auto if_stale = std::make_shared<bool>(false);
  CLI::Option* status_flag = cmd->add_flag("--status", *want_status, "Only say how old the index is");
  cmd->add_flag("--if-stale", *if_stale, lookup_text("index.if_stale", options.lang))
      ->excludes(status_flag);
  cmd->callback([&options, &chosen, want_status, if_stale] {
    chosen = [&options, want_status, if_stale] {
      if (*want_status) return status(options);
      return *if_stale ? refresh(options) : build(options);
    };
  });
}

}  // namespace tessarine::engine
