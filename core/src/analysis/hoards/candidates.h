// Which subfolders of the zones the hoards measure.
//
// An entry of a zone is a candidate when it is a real directory (a link to one
// is not), its name is not an Apple store's ("com.apple.*",
// "group.com.apple.*"), it is neither a zone nor a folder holding one (those
// are measured piece by piece as zones of their own), it is not a trash
// folder, and it lives on the zone's device or the home folder's, so that
// other file systems mounted inside stay out.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "../../platform/linux/device_id.h"

namespace tessarine::hoards {

// The device and mount a path itself lives on (a link at its end is not
// followed); unknown when its status cannot be read.
platform::DeviceId device_of(const std::string& path);

struct ZoneCandidates {
  std::vector<std::string> candidates;
  std::vector<std::string> locked_zones;  // zones we were refused the listing of
};

// The candidates of every zone, zone after zone, each zone's in the order its
// entries are read. A zone that cannot be opened and an entry whose status
// cannot be read contribute nothing; a zone refused for lack of permission
// is noted as locked.
ZoneCandidates zone_candidates(const std::vector<std::string>& zones, platform::DeviceId home_device);

}  // namespace tessarine::hoards
