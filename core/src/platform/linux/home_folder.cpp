#include "home_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <vector>

#include "../env.h"

namespace tessarine::platform {

std::optional<std::string> home_dir() {
  if (const auto home = env_text("HOME"); home && !home->empty()) return std::string(*home);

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

}  // namespace tessarine::platform
