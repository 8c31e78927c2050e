#pragma once

#include <cstdint>
#include <string>

#include "tessarine/records.h"

namespace tessarine {

// How deep a folder scan lists subfolders unless asked otherwise.
inline constexpr std::uint32_t kScanDepth = 2;

// Measures one folder on disk and lists its subfolders down to `max_depth`
// (the folder itself is depth 0), each with everything below it, largest
// first. The path is used as given: "~" is not expanded, a relative path is
// taken from the working directory. Never fails: what cannot be read counts
// as 0, and a path that is no folder gives 0 and no rows.
HotspotReport scan_folder(const std::string& path, std::uint32_t max_depth);

}  // namespace tessarine
