// The engine's commands, one per file of this folder; command_list.cpp puts
// them in the order --help lists them.
#pragma once

#include "../command.h"

namespace tessarine::engine {

extern const Command kReportCommand;
extern const Command kAiJunkCommand;
extern const Command kHoardsCommand;
extern const Command kTopCommand;
extern const Command kTypesCommand;
extern const Command kForgottenCommand;
extern const Command kFastReportCommand;
extern const Command kHotspotsCommand;
extern const Command kCleanCommand;
extern const Command kSpecialCheckCommand;
extern const Command kIndexCommand;

}  // namespace tessarine::engine
