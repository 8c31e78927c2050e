#pragma once

#include <optional>
#include <string>

namespace tessarine {

// The user's home folder: HOME when set and not empty, else the home folder of
// the user database's entry for the real user id, else none.
std::optional<std::string> home_dir();

// The home folder as the root of what the analyses cover: without trailing
// slashes, and none unless it is an absolute path (a relative one would move
// with the working directory).
std::optional<std::string> home_root();

// "~" becomes the home folder and "~/rest" the home folder joined with
// "rest"; without a home folder there is no expansion (nullopt; callers drop
// the path). Any other text comes back unchanged.
std::optional<std::string> expand_home(const std::string& path);

// The reverse, for showing paths to people: the home folder itself becomes
// "~" and paths below it "~/rest". Other paths come back unchanged.
std::string abbreviate_home(const std::string& path);

}  // namespace tessarine
