/*
 * Holds the fixed table of every command, in --help order, which add_commands walks.
 */
#include "command.h"
#include "commands/commands.h"

namespace tessarine::engine {

std::span<const Command* const> all_commands() {
  // The static array outlives every call, so the returned span never dangles.
  static constexpr const Command* kCommands[] = {
      &kReportCommand, &kAiJunkCommand,       &kHoardsCommand,     &kTopCommand,
      &kTypesCommand,  &kForgottenCommand,    &kFastReportCommand, &kHotspotsCommand,
      &kCleanCommand,  &kSpecialCheckCommand, &kIndexCommand,
  };
  return kCommands;
}

}  // namespace tessarine::engine
