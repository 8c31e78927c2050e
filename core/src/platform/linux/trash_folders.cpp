/*
 * Recognizes trash folder names and finds where the home trash lives.
 */
#include "trash_folders.h"

#include <algorithm>

#include "data_dir.h"
#include "path_text.h"

namespace tessarine::platform {

bool is_trash_folder_name(std::string_view name) {
  constexpr std::string_view kTrash = ".Trash";
  if (!name.starts_with(kTrash)) return false;
  const std::string_view rest = name.substr(kTrash.size());
  if (rest.empty()) return true;
  // Matches ".Trash" alone, or ".Trash-" with at least one digit: ".Trash-1000" passes, while
  // ".Trash-" and ".Trashcan" fail.
  const std::string_view uid = rest.substr(1);
  return rest.front() == '-' && !uid.empty() &&
         std::all_of(uid.begin(), uid.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<std::string> home_trash_path() {
  // With no data home there is no home trash, so callers skip the home-trash checks.
  const auto data = data_home();
  if (!data) return std::nullopt;
  return join_path(*data, "Trash");
}

}  // namespace tessarine::platform
