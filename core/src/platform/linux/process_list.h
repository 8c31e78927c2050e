// The processes running now, as the kernel lists them.
#pragma once

#include <optional>
#include <string_view>

namespace tessarine::platform {

// True when a process of the current user runs the program `name`: the
// base name of its executable, or of its first argument (a program started
// through a link or an interpreter's launcher), equals `name`. A process
// whose arguments merely mention the name (an editor open on a file called
// after it) does not count, nor does another account's. False when none
// does, none when the process list cannot be read at all. Our own process
// never counts.
std::optional<bool> user_runs_program(std::string_view name);

}  // namespace tessarine::platform
