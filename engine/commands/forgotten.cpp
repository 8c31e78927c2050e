// "forgotten [--months N] [--min SIZE] [-n N]": large files nobody has used
// for months, from the file index.

#include <memory>

#include "../file_list_output.h"
#include "../value_options.h"
#include "commands.h"
#include "tessarine/clock.h"
#include "tessarine/fast_report.h"
#include "tessarine/file_index.h"
#include "tessarine/string_table.h"

namespace tessarine::engine {
namespace {

// Holds the parsed option values. Each field starts at its shared default and is overwritten only
// when that option is given on the command line.
struct ForgottenArgs {
  std::int64_t months = kForgottenMonths;
  std::int64_t min_bytes = kForgottenMinBytes;
  std::uint64_t count = kFileListLength;
};

int run(const CommonOptions& options, const ForgottenArgs& args) {
  // The current time is read when the command runs, not when options are parsed. Note the argument
  // order: min_bytes comes before months in the call.
  return print_files(options,
                     list_forgotten_files(file_index_query, args.min_bytes, args.months, args.count,
                                          options.lang, now_seconds(), file_index_row_check));
}

CommandRun add_options(CLI::App& cmd, const CommonOptions& options) {
  // The arguments live in a shared_ptr so the returned closure keeps them alive after add_options
  // returns. The parser writes into them before the closure is called.
  auto args = std::make_shared<ForgottenArgs>();
  const Lang lang = options.lang;
  add_whole_number_option(cmd, "--months", args->months, 0, "engine.error.months",
                          lookup_text("engine.opt.months", lang));
  add_size_option(cmd, "--min", args->min_bytes, lookup_text("engine.opt.forgotten_min", lang));
  add_whole_number_option(cmd, "-n", args->count, 1, "engine.error.count",
                          lookup_text("engine.opt.forgotten_count", lang));
  // options is captured by reference, so the CommonOptions object must outlive the returned
  // CommandRun.
  return [&options, args] { return run(options, *args); };
}

}  // namespace

const Command kForgottenCommand{"forgotten", "cli.cmd.forgotten", add_options};

}  // namespace tessarine::engine
