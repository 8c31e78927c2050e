// Where this system keeps its lasting state on Linux: the XDG data folder.
#pragma once

#include <optional>
#include <string>

namespace tessarine::platform {

// $XDG_DATA_HOME/tessarine when XDG_DATA_HOME is an absolute path (the XDG
// rules say a relative one is to be ignored), else ~/.local/share/tessarine.
// The result is always absolute: none without a home folder, and none when
// the home folder itself is a relative path, since the folder would then move
// with the working directory and a state file could be scattered across
// several of them.
std::optional<std::string> data_dir();

}  // namespace tessarine::platform
