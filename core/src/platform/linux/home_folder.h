// The user's home folder as the system names it.
#pragma once

#include <optional>
#include <string>

namespace tessarine::platform {

// HOME when set and not empty, else the home folder of the user database's
// entry for the real user id, else none. Every program of this system,
// the desktop app included, knows the home folder by this one rule.
std::optional<std::string> home_dir();

// For showing paths to people: `home` itself becomes "~" and paths below it
// "~/rest"; other paths, and every path when `home` is the root, come back
// unchanged.
std::string abbreviate_home(const std::string& path, std::string home);

// "~" becomes `home` and "~/rest" `home` joined with "rest"; any other text
// ("~user/…" too) comes back unchanged.
std::string expand_home(const std::string& path, std::string home);

}  // namespace tessarine::platform
