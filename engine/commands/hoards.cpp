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

}  // namespace

const Command kHoardsCommand{"hoards", "cli.cmd.hoards", without_options<run>};

}  // namespace tessarine::engine
