// The user's home folder as the system names it.
#pragma once

#include <optional>
#include <string>

namespace tessarine::platform {

// HOME when set and not empty, else the home folder of the user database's
// entry for the real user id, else none.
std::optional<std::string> home_dir();

}  // namespace tessarine::platform
