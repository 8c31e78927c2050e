// "hoards": the heaviest folders of the home folder, and the places that
// could not be measured.

#include "../output.h"
#include "../progress_output.h"
#include "../report_tables.h"
#include "commands.h"
#include "tessarine/folder_hoards.h"

namespace tessarine::engine {
namespace {

int run(const CommonOptions& options) {
  const HoardReport hoards = folder_hoards(options.lang, progress_for(options), 0, 100);
  clear_progress_bar();
  if (options.json) return print_record(to_json<OrderedJson>(hoards), options.lang);
  return print_text(hoards_tables(hoards, options.lang), options.lang);
}

CommandRun add_options(CLI::App&, const CommonOptions& options) {
  return [&options] { return run(options); };
}

}  // namespace

const Command kHoardsCommand{"hoards", "cli.cmd.hoards", add_options};

}  // namespace tessarine::engine
