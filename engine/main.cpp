// tessarine-engine: runs one analysis or cleanup per invocation and prints its
// record, as JSON for the desktop app (--json) or as a table for people.
// Exit status 0 means standard output holds the record; on failure the
// one-line message goes to standard error.

#include <CLI/CLI.hpp>
#include <cstdio>
#include <string>

#include "common_options.h"
#include "tessarine/text_table.h"

int main(int argc, char** argv) {
  using namespace tessarine;
  engine::CommonOptions options;
  options.lang = engine::lang_from_arguments(argc, argv);

  CLI::App app(lookup_text("cli.about", options.lang), "tessarine-engine");
  engine::add_common_options(app, options);

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e);
  }

  // Commands arrive with the analyses that run behind them; without one there
  // is nothing to print.
  std::fputs(app.help().c_str(), stderr);
  return 2;
}
