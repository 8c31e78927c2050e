/*
 * Recognises trash folders by name, finds the home trash and tests whether a path lies within a
 * folder. is_trash_folder_name accepts ".Trash" alone or ".Trash-" followed by digits.
 * home_trash_path prefers an absolute XDG_DATA_HOME and otherwise uses an absolute home folder.
 */
#include "trash_folders.h"

#include <algorithm>
#include <cstdlib>

#include "../platform/linux/path_text.h"
#include "tessarine/home_dir.h"

namespace tessarine {

using platform::join_path;

// ".Trash-1000" matches, while ".Trash-" and ".Trashx" do not: the rest must be a dash followed by
// at least one digit.
bool is_trash_folder_name(std::string_view name) {
  constexpr std::string_view kTrash = ".Trash";
  if (!name.starts_with(kTrash)) return false;
  const std::string_view rest = name.substr(kTrash.size());
  if (rest.empty()) return true;
  const std::string_view uid = rest.substr(1);
  return rest.front() == '-' && !uid.empty() &&
         std::all_of(uid.begin(), uid.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<std::string> home_trash_path() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
    return join_path(xdg, "Trash");
  }
  const auto home = home_dir();
  if (!home || !home->starts_with('/')) return std::nullopt;
  return join_path(*home, ".local/share/Trash");
}

bool lies_within(std::string_view path, std::string_view folder) {
  return platform::path_within(path, folder);
}

}  // namespace tessarine
