/*
 * Builds the data folder paths from the environment and the home folder: data_dir asks data_home,
 * which takes XDG_DATA_HOME when env_path returns it and otherwise falls back to
 * default_data_home.
 */
#include "data_dir.h"

#include <string_view>

#include "../env.h"
#include "home_folder.h"
#include "path_text.h"

namespace tessarine::platform {

std::optional<std::string> default_data_home() {
  const auto home = home_dir();
  // A relative home is refused, so the result never depends on the working directory.
  if (!home || !home->starts_with('/')) return std::nullopt;
  return join_path(*home, ".local/share");
}

std::optional<std::string> data_home() {
  if (const auto xdg = env_path("XDG_DATA_HOME")) return std::string(without_trailing_slashes(*xdg));
  return default_data_home();
}

std::optional<std::string> data_dir() {
  const auto home = data_home();
  if (!home) return std::nullopt;
  return join_path(*home, "tessarine");
}

}  // namespace tessarine::platform
