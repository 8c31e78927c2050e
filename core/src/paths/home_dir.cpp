/*
 * Wraps the platform's home folder lookup: a root form with trailing slashes trimmed, and
 * expansion or abbreviation of a leading "~" in paths.
 */
#include "tessarine/home_dir.h"

#include <cstdlib>
#include <utility>
#include <vector>

#include "../platform/linux/home_folder.h"
#include "../platform/linux/path_text.h"

namespace tessarine {

std::optional<std::string> home_dir() { return platform::home_dir(); }

std::optional<std::string> home_root() {
  auto home = home_dir();
  if (!home || !home->starts_with('/')) return std::nullopt;
  platform::trim_trailing_slashes(*home);
  return home;
}

std::optional<std::string> expand_home(const std::string& path) {
  // Paths other than "~" itself or ones starting with "~/", such as "~user", come back unchanged
  // even when there is no home folder.
  if (path != "~" && !path.starts_with("~/")) return path;
  auto home = home_dir();
  if (!home) return std::nullopt;
  return platform::expand_home(path, std::move(*home));
}

std::string abbreviate_home(const std::string& path) {
  auto home = home_dir();
  if (!home) return path;
  return platform::abbreviate_home(path, std::move(*home));
}

}  // namespace tessarine
