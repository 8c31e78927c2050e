// tessarine-engine: runs one analysis or cleanup per invocation and prints its
// record, as JSON for the desktop app (--json) or as a table for people.
// Exit status 0 means standard output holds the record; on failure the
// one-line message goes to standard error, with status 2 for a command line
// that was not understood and 1 for a command that failed.

#include <CLI/CLI.hpp>
#include <csignal>
#include <cstdio>
#include <span>

#include "command.h"
#include "common_options.h"
#include "help_text.h"
#include "parse_errors.h"
#include "tessarine/string_table.h"

int main(int argc, char** argv) {
  using namespace tessarine;
  // A reader that goes away must show as a failed write, not kill us silently.
  std::signal(SIGPIPE, SIG_IGN);
  engine::CommonOptions options;
  options.lang = engine::lang_from_arguments(argc, argv);

  CLI::App app(lookup_text("cli.about", options.lang), "tessarine-engine");
  engine::localise_help(app, options.lang);
  engine::add_common_options(app, options);
  engine::CommandRun chosen;
  engine::add_commands(app, options, chosen);
  engine::localise_command_help(app);
  app.require_subcommand(1);

  try {
    app.parse(argc, argv);
  } catch (const CLI::Success& e) {  // --help
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    const std::span<const char* const> words(argv, static_cast<std::size_t>(argc));
    const auto args = words.empty() ? words : words.subspan(1);  // after the program's name
    return engine::print_usage_failure(engine::usage_error(app, e, args), options.lang);
  }
  return chosen ? chosen() : engine::print_usage_failure(engine::no_command(app), options.lang);
}
