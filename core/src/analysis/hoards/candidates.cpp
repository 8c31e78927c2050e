#include "candidates.h"

#include <algorithm>
#include <cerrno>
#include <string_view>

#include "../../fs/walker.h"
#include "../../platform/linux/data_dir.h"
#include "../../platform/linux/entry_status.h"
#include "../../platform/linux/path_text.h"
#include "../../platform/linux/trash_folders.h"

namespace tessarine::hoards {
namespace {

bool apple_store_name(std::string_view name) {
  return name.starts_with("com.apple.") || name.starts_with("group.com.apple.");
}

// The home trash lives in the data folder. Both the default one and the one
// XDG_DATA_HOME names are kept out, since a data folder moved elsewhere
// leaves the default one behind, still full.
std::vector<std::string> home_trashes() {
  std::vector<std::string> trashes;
  if (const auto data = platform::default_data_home()) trashes.push_back(platform::join_path(*data, "Trash"));
  if (const auto trash = platform::home_trash_path()) trashes.push_back(*trash);
  return trashes;
}

struct Rules {
  const std::vector<std::string>& zones;
  std::vector<std::string> trashes;
  platform::DeviceId home_device;

  bool holds_zone(const std::string& path) const {
    return std::ranges::any_of(zones,
                               [&](const std::string& zone) { return platform::path_within(zone, path); });
  }
  bool trash(std::string_view name, const std::string& path) const {
    return platform::is_trash_folder_name(name) ||
           std::ranges::any_of(trashes, [&](const std::string& t) { return platform::same_path(t, path); });
  }
};

void add_zone_candidates(const std::string& zone, const Rules& rules, ZoneCandidates& found) {
  std::vector<std::string>& candidates = found.candidates;
  const platform::DeviceId zone_device = device_of(zone);
  const WalkOutcome listed = list_folder(zone, [&](WalkEntry& entry) {
    const std::string_view name = entry.name();
    if (apple_store_name(name)) return;
    // Only an entry announcing itself as a directory, or not saying what it
    // is, needs a status call.
    if (entry.kind() != platform::EntryKind::directory) return;
    const platform::EntryStatus* status = entry.status();
    if (status == nullptr || status->kind != platform::EntryKind::directory) return;
    if (status->device != zone_device && status->device != rules.home_device) return;
    std::string path = entry.path();
    if (rules.holds_zone(path) || rules.trash(name, path)) return;
    candidates.push_back(std::move(path));
  });
  // A zone we may not list hides all it holds: say so, as for a locked
  // candidate, rather than let its space vanish into "unmeasured".
  const int error = listed.root_errors.front();
  if (error == EACCES || error == EPERM) found.locked_zones.push_back(zone);
}

}  // namespace

platform::DeviceId device_of(const std::string& path) {
  const auto status = platform::link_status(path);
  return status ? status->device : platform::DeviceId{};
}

ZoneCandidates zone_candidates(const std::vector<std::string>& zones, platform::DeviceId home_device) {
  const Rules rules{zones, home_trashes(), home_device};
  ZoneCandidates found;
  for (const std::string& zone : zones) add_zone_candidates(zone, rules, found);
  return found;
}

}  // namespace tessarine::hoards
