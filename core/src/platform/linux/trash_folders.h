// Trash folders, which the junk walks never enter: what sits in a trash is
// already on its way out, and counting it again as junk would promise space
// that emptying the trash frees anyway.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tessarine::platform {

// True for the names trash folders carry at the top of a mount or a home
// folder: ".Trash" and ".Trash-" followed by a user id. Any user's id counts,
// since another user's trash is no more ours to count than our own.
bool is_trash_folder_name(std::string_view name);

// The home trash: Trash in the user's data folder (see data_home). With a
// custom XDG_DATA_HOME it can sit in plain sight, where skipping hidden
// names does not keep walks out of it.
std::optional<std::string> home_trash_path();

}  // namespace tessarine::platform
