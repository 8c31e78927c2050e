#include "data_dir.h"

#include <cstdlib>
#include <string_view>

#include "path_text.h"
#include "tessarine/home_dir.h"

namespace tessarine::platform {

std::optional<std::string> data_dir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
    return join_path(xdg, "tessarine");
  }
  const auto home = home_dir();
  if (!home || !home->starts_with('/')) return std::nullopt;
  return join_path(*home, ".local/share/tessarine");
}

}  // namespace tessarine::platform
