// --help in the user's language: the parser's own headings and the help
// flag's text come from the table like every other text.
#pragma once

#include <CLI/CLI.hpp>

#include "tessarine/lang.h"

namespace tessarine::engine {

// Call before adding options and commands: they take the headings, the help
// flag and the group names from `app` when they are added.
void localise_help(CLI::App& app, Lang lang);

// Call once the commands are added: a command's own help flag is made before
// it takes the group names, so it is put in the options' group here.
void localise_command_help(CLI::App& app);

}  // namespace tessarine::engine
