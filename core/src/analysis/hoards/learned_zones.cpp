#include "learned_zones.h"

#include <algorithm>

#include "../../platform/linux/path_text.h"
#include "candidates.h"
#include "tessarine/clock.h"
#include "tessarine/dir_size.h"

namespace tessarine::hoards {

void add_learned_zones(StateDb& db, platform::DeviceId home_device, std::vector<std::string>& candidates) {
  for (std::string& path : db.learned_zones()) {
    if (!is_dir(path)) {
      // A zone that stays remembered is tested again, and skipped again, on
      // the next run: nothing here depends on forgetting it now.
      (void)db.forget_zone(path);
      continue;
    }
    if (device_of(path) != home_device) continue;
    const auto same = [&](const std::string& candidate) { return platform::same_path(candidate, path); };
    if (std::ranges::any_of(candidates, same)) continue;
    candidates.push_back(std::move(path));
  }
}

void remember_heavy_folders(StateDb& db, const std::vector<PathSize>& heavy) {
  const std::int64_t now = now_seconds();
  for (const PathSize& folder : heavy) (void)db.remember_zone(folder.path, folder.bytes, now);
}

}  // namespace tessarine::hoards
