#include "tessarine/home_dir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "../platform/linux/path_text.h"

namespace tessarine {

std::optional<std::string> home_dir() {
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;

  long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 512);
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 ||
      found == nullptr || found->pw_dir == nullptr || *found->pw_dir == '\0') {
    return std::nullopt;
  }
  return std::string(found->pw_dir);
}

std::optional<std::string> expand_home(const std::string& path) {
  if (!path.starts_with("~/")) return path;
  auto home = home_dir();
  if (!home) return std::nullopt;
  if (home->empty() || home->back() != '/') *home += '/';
  *home += path.substr(2);
  return home;
}

std::string abbreviate_home(const std::string& path) {
  auto home = home_dir();
  if (!home) return path;
  platform::trim_trailing_slashes(*home);
  if (*home == "/" || !platform::path_within(path, *home)) return path;
  if (path == *home) return "~";
  return "~" + path.substr(home->size());
}

}  // namespace tessarine
