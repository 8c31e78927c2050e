// The desktop's own names for the user's folders (videos, music, ...), as
// xdg-user-dirs records them in user-dirs.dirs. Only the videos folder is
// needed so far.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tessarine::platform {

// The folder that `key` (such as "XDG_VIDEOS_DIR") names in the text of a
// user-dirs.dirs file, with a leading "$HOME" replaced by `home` and trailing
// slashes removed. The file is written for the shell: lines of the form
// KEY="$HOME/Name" or KEY="/absolute/path", comment lines starting with "#",
// and the last assignment that names an absolute path wins. None when no line
// does.
std::optional<std::string> parse_user_dir(std::string_view text, std::string_view key,
                                          std::string_view home);

// The user's videos folder: what user-dirs.dirs in the config folder
// ($XDG_CONFIG_HOME when absolute, else ~/.config) names, else ~/Videos. It
// may be the home folder itself, which is how xdg-user-dirs marks a folder
// the user does without. None without a home folder.
std::optional<std::string> videos_dir();

}  // namespace tessarine::platform
