// "ai-junk": the AI and developer junk inventory, by deletion confidence.

#include "../output.h"
#include "../progress_output.h"
#include "../report_tables.h"
#include "commands.h"
#include "tessarine/file_index.h"
#include "tessarine/junk_inventory.h"

namespace tessarine::engine {
namespace {

int run(const CommonOptions& options) {
  // Builds the inventory from the file index, with each row checked by file_index_row_check.
  // Progress is reported according to the options.
  const JunkReport junk = junk_inventory(checked_index(file_index_query, file_index_row_check),
                                         options.lang, progress_for(options), 0, 100);
  // The progress bar is cleared first so it never mixes with the printed tables or record.
  clear_progress_bar();
  if (options.json) return print_record(to_json<OrderedJson>(junk), options.lang);
  return print_text(junk_tables(junk, options.lang), options.lang);
}

}  // namespace

// The command has no options of its own; its run gets only the common ones.
const Command kAiJunkCommand{"ai-junk", "cli.cmd.ai_junk", without_options<run>};

}  // namespace tessarine::engine
