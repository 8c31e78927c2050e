#include "data_dir.h"

#include <cstdlib>
#include <string_view>

#include "home_folder.h"
#include "path_text.h"

namespace tessarine::platform {

std::optional<std::string> default_data_home() {
  const auto home = home_dir();
  if (!home || !home->starts_with('/')) return std::nullopt;
  return join_path(*home, ".local/share");
}

std::optional<std::string> data_home() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
    return std::string(without_trailing_slashes(xdg));
  }
  return default_data_home();
}

std::optional<std::string> data_dir() {
  const auto home = data_home();
  if (!home) return std::nullopt;
  return join_path(*home, "tessarine");
}

}  // namespace tessarine::platform
