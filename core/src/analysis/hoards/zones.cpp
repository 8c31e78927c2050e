#include "zones.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "../../platform/linux/path_text.h"
#include "../../platform/linux/user_dirs.h"
#include "tessarine/dir_size.h"
#include "tessarine/home_dir.h"

namespace tessarine::hoards {
namespace {

// Stores below the home folder. Their order is the order of the candidates,
// and so of the progress notes and of equally heavy folders in the report.
constexpr std::array<std::string_view, 7> kHomeStores = {
    "~/.local/share", "~/.local", "~/.cache", "~/.config", "~/.var/app", "~/.var", "~/snap"};

bool listed(const std::vector<std::string>& zones, std::string_view path) {
  return std::ranges::any_of(zones, [&](const std::string& zone) { return platform::same_path(zone, path); });
}

void add_zone(std::vector<std::string>& zones, std::string path) {
  if (!is_dir(path) || listed(zones, path)) return;
  zones.push_back(std::move(path));
}

// The folders between the home folder and `zone`, outermost first: ~/Media
// and ~/Media/Films for ~/Media/Films/Videos. Empty for a zone outside the
// home folder or directly in it.
std::vector<std::string> folders_between(const std::string& home, const std::string& zone) {
  std::vector<std::string> between;
  if (!platform::path_within(zone, home) || platform::same_path(zone, home)) return between;
  std::string folder = zone;
  for (;;) {
    const std::size_t slash = folder.find_last_of('/', folder.find_last_not_of('/'));
    if (slash == std::string::npos || slash == 0) break;
    folder.resize(slash);
    platform::trim_trailing_slashes(folder);
    if (!platform::path_within(folder, home) || platform::same_path(folder, home)) break;
    between.push_back(folder);
  }
  std::ranges::reverse(between);
  return between;
}

// A folder that holds a zone without being one is no candidate of the zone
// above it, yet its other children must still be measured: it becomes a zone
// of its own, just before the zone it holds, so no space falls between zones.
std::vector<std::string> with_enclosing_folders(const std::vector<std::string>& zones,
                                                const std::string& home) {
  std::vector<std::string> all;
  for (const std::string& zone : zones) {
    for (std::string& folder : folders_between(home, zone)) {
      if (!listed(zones, folder) && !listed(all, folder)) all.push_back(std::move(folder));
    }
    if (!listed(all, zone)) all.push_back(zone);
  }
  return all;
}

}  // namespace


std::vector<std::string> hoard_zones(const std::optional<std::string>& home) {
  std::vector<std::string> zones;
  for (std::string_view store : kHomeStores) {
    if (auto path = expand_home(std::string(store))) add_zone(zones, std::move(*path));
  }
  if (auto videos = platform::videos_dir(); videos && !(home && platform::same_path(*videos, *home))) {
    add_zone(zones, std::move(*videos));
  }
  if (!home) return zones;
  zones = with_enclosing_folders(zones, *home);
  zones.push_back(*home);
  return zones;
}

}  // namespace tessarine::hoards
