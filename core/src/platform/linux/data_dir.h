// Where this system keeps its lasting state on Linux, and where the desktop
// keeps the user's data: the XDG data folder.
#pragma once

#include <optional>
#include <string>

namespace tessarine::platform {

// The user's data folder: $XDG_DATA_HOME when it is an absolute path (the
// XDG rules say a relative one is to be ignored), else ~/.local/share. None
// without an absolute home folder (see data_dir).
std::optional<std::string> data_home();

// ~/.local/share whatever XDG_DATA_HOME says: a data folder moved elsewhere
// leaves this one behind, often still full.
std::optional<std::string> default_data_home();

// $XDG_DATA_HOME/tessarine when XDG_DATA_HOME is an absolute path (the XDG
// rules say a relative one is to be ignored), else ~/.local/share/tessarine.
// The result is always absolute: none without a home folder, and none when
// the home folder itself is a relative path, since the folder would then move
// with the working directory and a state file could be scattered across
// several of them.
std::optional<std::string> data_dir();

}  // namespace tessarine::platform
