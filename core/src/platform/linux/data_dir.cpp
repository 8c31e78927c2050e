#include "data_dir.h"

#include <cstdlib>
#include <string_view>

#include "tessarine/home_dir.h"

namespace tessarine::platform {
namespace {

// `base` joined with `rest`, without doubling the slash when `base` ends in
// one (XDG_DATA_HOME=/data/ is common enough).
std::string join(std::string_view base, std::string_view rest) {
  while (base.size() > 1 && base.back() == '/') base.remove_suffix(1);
  std::string joined(base);
  if (joined != "/") joined += '/';
  joined += rest;
  return joined;
}

}  // namespace

std::optional<std::string> data_dir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
    return join(xdg, "tessarine");
  }
  const auto home = home_dir();
  if (!home || !home->starts_with('/')) return std::nullopt;
  return join(*home, ".local/share/tessarine");
}

}  // namespace tessarine::platform
