// tessarine-engine: runs one analysis or cleanup per invocation and prints its
// record, as JSON for the desktop app (--json) or as a table for people.
// Exit status 0 means standard output holds the record; on failure the
// one-line message goes to standard error.

#include <CLI/CLI.hpp>
#include <csignal>
#include <cstdio>

#include "command.h"
#include "common_options.h"
#include "output.h"
#include "tessarine/text_table.h"

namespace {

using tessarine::engine::AddCommand;

// Every command, in the order --help lists them.
constexpr AddCommand kCommands[] = {
    tessarine::engine::add_walk_commands,
    tessarine::engine::add_index_list_commands,
    tessarine::engine::add_hotspots_command,
    tessarine::engine::add_clean_command,
    tessarine::engine::add_index_command,
};

}  // namespace

int main(int argc, char** argv) {
  using namespace tessarine;
  // A reader that goes away must show as a failed write, not kill us silently.
  std::signal(SIGPIPE, SIG_IGN);
  engine::CommonOptions options;
  options.lang = engine::lang_from_arguments(argc, argv);

  CLI::App app(lookup_text("cli.about", options.lang), "tessarine-engine");
  engine::add_common_options(app, options);
  engine::CommandRun chosen;
  for (AddCommand add : kCommands) add(app, options, chosen);
  app.require_subcommand(1);

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e);
  }
  return chosen ? chosen() : engine::print_failure("no command given");
}
