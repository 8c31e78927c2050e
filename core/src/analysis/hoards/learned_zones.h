// Learned zones: folders an earlier run found to hold 1 GiB or more, kept in
// the state database so that later runs measure them again even where the
// zone rules would not reach them.
#pragma once

#include <string>
#include <vector>

#include "../../platform/linux/device_id.h"
#include "tessarine/records.h"
#include "tessarine/state_db.h"

namespace tessarine::hoards {

// Goes through the learned zones: one that is no longer a directory is
// forgotten; one on the home folder's device is appended to `candidates`
// unless it is one already; one elsewhere (a disk that is not mounted today,
// say) is left for a later run. Database errors are ignored.
void add_learned_zones(StateDb& db, platform::DeviceId home_device, std::vector<std::string>& candidates);

// Records every heavy folder of this run, or refreshes it.
void remember_heavy_folders(StateDb& db, const std::vector<PathSize>& heavy);

}  // namespace tessarine::hoards
