#include "zones.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "../../platform/linux/user_dirs.h"
#include "path_match.h"
#include "tessarine/dir_size.h"
#include "tessarine/home_dir.h"

namespace tessarine::hoards {
namespace {

// Stores below the home folder. Their order is the order of the candidates,
// and so of the progress notes and of equally heavy folders in the report.
constexpr std::array<std::string_view, 7> kHomeStores = {
    "~/.local/share", "~/.local", "~/.cache", "~/.config", "~/.var/app", "~/.var", "~/snap"};

void add_zone(std::vector<std::string>& zones, std::string path) {
  if (!is_dir(path)) return;
  const auto listed = [&](const std::string& zone) { return same_path(zone, path); };
  if (std::ranges::any_of(zones, listed)) return;
  zones.push_back(std::move(path));
}

}  // namespace

std::optional<std::string> hoards_home() {
  auto home = home_dir();
  if (!home) return std::nullopt;
  while (home->size() > 1 && home->back() == '/') home->pop_back();
  return home;
}

std::vector<std::string> hoard_zones(const std::optional<std::string>& home) {
  std::vector<std::string> zones;
  for (std::string_view store : kHomeStores) {
    if (auto path = expand_home(std::string(store))) add_zone(zones, std::move(*path));
  }
  if (auto videos = platform::videos_dir(); videos && !(home && same_path(*videos, *home))) {
    add_zone(zones, std::move(*videos));
  }
  if (home) zones.push_back(*home);
  return zones;
}

}  // namespace tessarine::hoards
