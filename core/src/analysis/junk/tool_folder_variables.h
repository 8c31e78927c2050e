// The environment variables by which developer tools move the folders the
// junk rules look in: CARGO_HOME in "${CARGO_HOME:-~/.cargo}/registry". The
// rules' locations are the one list of them; whatever must keep the
// inventory away from a machine's real caches (the tests, the screenshots)
// clears these.
#pragma once

#include <string>
#include <vector>

namespace tessarine::junk {

// Every variable the fixed-path rules name, once each, in the order the
// rules first name them. The XDG base folders are not among them: they are
// the user's layout, not one tool's, and whoever clears these sets those
// apart.
std::vector<std::string> tool_folder_variables();

}  // namespace tessarine::junk
