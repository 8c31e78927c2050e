#include "trash_folders.h"

#include <algorithm>
#include <cstdlib>

#include "tessarine/home_dir.h"

namespace tessarine {
namespace {

std::string_view without_trailing_slashes(std::string_view path) {
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  return path;
}

std::string join(std::string_view base, std::string_view name) {
  std::string path(without_trailing_slashes(base));
  if (path != "/") path += '/';
  path += name;
  return path;
}

}  // namespace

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
    return join(xdg, "Trash");
  }
  const auto home = home_dir();
  if (!home || !home->starts_with('/')) return std::nullopt;
  return join(*home, ".local/share/Trash");
}

bool lies_within(std::string_view path, std::string_view folder) {
  folder = without_trailing_slashes(folder);
  if (!path.starts_with(folder)) return false;
  return path.size() == folder.size() || path[folder.size()] == '/' || folder == "/";
}

}  // namespace tessarine
