// "index [--status]": builds the file index now, or says how old it is.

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

namespace tessarine::engine {
namespace {

int build(const CommonOptions& options) {
  const ProgressSink progress = options.json ? ProgressSink{} : terminal_progress_bar();
  const auto summary = build_file_index(progress);
  clear_progress_bar();
  if (!summary) return print_failure(summary.error().message);
  if (options.json) {
    OrderedJson record = OrderedJson::object();
    record["files"] = summary->files;
    record["bytes"] = summary->bytes;
    record["bytes_human"] = human_size(summary->bytes);
    record["seconds"] = summary->seconds;
    record["built_at"] = summary->built_at;
    return print_record(record);
  }
  char line[256];
  std::snprintf(line, sizeof line, "Indexed %llu files (%s) in %.1f s\n",
                static_cast<unsigned long long>(summary->files), human_size(summary->bytes).c_str(),
                summary->seconds);
  return print_text(line);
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

}  // namespace

void add_index_command(CLI::App& app, const CommonOptions& options, CommandRun& chosen) {
  CLI::App* cmd = app.add_subcommand("index", "Build the file index of the home folder now");
  auto want_status = std::make_shared<bool>(false);
  cmd->add_flag("--status", *want_status, "Only say how old the index is");
  cmd->callback([&options, &chosen, want_status] {
    chosen = [&options, want_status] { return *want_status ? status(options) : build(options); };
  });
}

}  // namespace tessarine::engine
