#include "help_text.h"

#include <memory>

#include "tessarine/string_table.h"

namespace tessarine::engine {

void localise_help(CLI::App& app, Lang lang) {
  auto formatter = std::make_shared<CLI::Formatter>();
  // The parser's label names on the left, our keys on the right.
  const struct {
    const char* label;
    const char* key;
  } labels[] = {
      {"Usage", "engine.help.usage"},
      {"OPTIONS", "engine.help.options_placeholder"},
      {"SUBCOMMAND", "engine.help.command_placeholder"},
      {"Positionals", "engine.help.arguments"},
      {"Excludes", "engine.help.excludes"},  // an option that may not come with another
  };
  for (const auto& l : labels) formatter->label(l.label, lookup_text(l.key, lang));
  // The usage line already shows which arguments are required, and a wide
  // label would pull the column of texts out of line: the parser pads by bytes.
  formatter->label("REQUIRED", "");
  app.formatter(formatter);
  // The group first: the help flag takes it when it is added again.
  app.option_defaults()->group(lookup_text("engine.help.options", lang));
  app.set_help_flag("-h,--help", lookup_text("engine.help.help", lang));
  app.group(lookup_text("engine.help.commands", lang));  // what the commands inherit
}

void localise_command_help(CLI::App& app) {
  const std::string& options = app.option_defaults()->get_group();
  for (CLI::App* command : app.get_subcommands([](CLI::App*) { return true; })) {
    if (CLI::Option* help = command->get_help_ptr()) help->group(options);
  }
}

}  // namespace tessarine::engine
