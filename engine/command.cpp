#include "command.h"

#include "tessarine/string_table.h"

namespace tessarine::engine {
namespace {

void add_command(CLI::App& app, const Command& command, const CommonOptions& options,
                 CommandRun& chosen) {
  CLI::App* cmd = app.add_subcommand(command.name, lookup_text(command.help_key, options.lang));
  CommandRun run = command.add_options(*cmd, options);
  // The parser calls this only for the command it found on the command line.
  cmd->callback([&chosen, run = std::move(run)] { chosen = run; });
}

}  // namespace

void add_commands(CLI::App& app, const CommonOptions& options, CommandRun& chosen) {
  for (const Command* command : all_commands()) add_command(app, *command, options, chosen);
}

}  // namespace tessarine::engine
