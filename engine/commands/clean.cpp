// "clean [--yes] PATH...": moves the given paths to the Trash. Without --yes
// it lists them and goes on only when the user types "yes".

#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "../output.h"
#include "commands.h"
#include "tessarine/clean_paths.h"
#include "tessarine/home_dir.h"
#include "tessarine/human_size.h"
#include "tessarine/string_table.h"
#include "tessarine/utf8.h"

namespace tessarine::engine {
namespace {

// Who asked, as the deletion journal records it.
constexpr std::string_view kJournalSource = "engine";

struct CleanArgs {
  std::vector<std::string> paths;
  bool yes = false;
};

// Lists the paths and asks. With --json the questions go to standard error,
// which keeps standard output for the record. A closed input counts as no.
bool confirmed(const CleanArgs& args, const CommonOptions& options) {
  FILE* out = options.json ? stderr : stdout;
  std::string text = lookup_text("delete.confirm", options.lang) + "\n";
  for (const std::string& path : args.paths) text += "  " + utf8_lossy(path) + "\n";
  text += lookup_text("delete.confirm_prompt", options.lang) + " ";
  std::fputs(text.c_str(), out);
  std::fflush(out);
  std::string answer;
  if (!std::getline(std::cin, answer)) return false;
  while (!answer.empty() && (answer.back() == '\r' || answer.back() == ' ')) answer.pop_back();
  return answer == "yes";
}

std::string result_text(const DeleteResult& result, Lang lang) {
  std::string out;
  for (const DeleteOutcome& o : result.outcomes) {
    if (o.ok) {
      out += "  " + human_size(o.bytes) + "  " + utf8_lossy(abbreviate_home(o.path)) + "\n";
    } else {
      out += "  " + lookup_text("delete.failed", lang) + ": " + utf8_lossy(o.path) + " \u2014 " +
             utf8_lossy(o.error.value_or("")) + "\n";
    }
  }
  out += lookup_text("delete.done", lang) + " " + human_size(result.freed_bytes) + "\n";
  out += lookup_text("delete.journal_note", lang) + "\n";
  return out;
}

int run(const CommonOptions& options, const CleanArgs& args) {
  if (!args.yes && !confirmed(args, options)) {
    return print_failure(lookup_text("delete.cancelled", options.lang));
  }
  JournalGap gap;
  IndexGap index_gap;
  const DeleteResult result =
      clean_paths(args.paths, kJournalSource, options.lang, &gap, &index_gap);
  // Free text on standard error, one line each, beside whatever the record
  // says.
  const auto note = [&options](const char* key, const std::string& reason) {
    const std::string line = lookup_text(key, options.lang) + ": " + utf8_lossy(reason) + "\n";
    std::fputs(line.c_str(), stderr);
  };
  if (gap.moves > 0) note("journal.not_recorded", gap.reason);
  if (index_gap.moves > 0) note("index.not_updated", index_gap.reason);
  if (options.json) return print_record(to_json<OrderedJson>(result), options.lang);
  return print_text(result_text(result, options.lang), options.lang);
}

CommandRun add_options(CLI::App& cmd, const CommonOptions& options) {
  auto args = std::make_shared<CleanArgs>();
  cmd.add_flag("--yes", args->yes, lookup_text("engine.opt.yes", options.lang));
  cmd.add_option("PATH", args->paths, lookup_text("engine.opt.clean_paths", options.lang))
      ->required()
      ->type_name("");
  return [&options, args] { return run(options, *args); };
}

}  // namespace

const Command kCleanCommand{"clean", "cli.cmd.clean", add_options};

}  // namespace tessarine::engine
