/*
 * Finds the user's home folder and turns paths between their full and "~" forms; abbreviate_home
 * and expand_home take the home as an argument instead of calling home_dir.
 */
#include "home_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <vector>

#include "../env.h"
#include "path_text.h"

namespace tessarine::platform {

std::optional<std::string> home_dir() {
  if (const auto home = env_text("HOME"); home && !home->empty()) return std::string(*home);

  long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf may give no suggestion (-1); 512 bytes are used then, and an entry too large for the
  // buffer makes getpwuid_r fail, which yields none.
  std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 512);
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 ||
      found == nullptr || found->pw_dir == nullptr || *found->pw_dir == '\0') {
    return std::nullopt;
  }
  return std::string(found->pw_dir);
}

std::string abbreviate_home(const std::string& path, std::string home) {
  trim_trailing_slashes(home);
  // With a home of "/" every absolute path would start with "~", so paths are left as they are.
  if (home.empty() || home == "/" || !path_within(path, home)) return path;
  if (path == home) return "~";
  // For example, home "/home/a/" trims to "/home/a", so "/home/a/docs" becomes "~/docs".
  return "~" + path.substr(home.size());
}

std::string expand_home(const std::string& path, std::string home) {
  if (path == "~") return home;
  if (!path.starts_with("~/")) return path;
  // "~/x" with home "/h" becomes "/h/x"; an empty home gives "/x".
  if (home.empty() || home.back() != '/') home += '/';
  return home + path.substr(2);
}

}  // namespace tessarine::platform
