// The volume figures of a report: how big the volume holding the home folder
// is, how much is free, how much the system could free on its own, and which
// local snapshots hold that space.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tessarine/records.h"
#include "tessarine/result.h"

namespace tessarine {

struct VolumeUsage {
  std::int64_t capacity = 0;
  std::int64_t free = 0;  // free for an unprivileged user
};

// The path whose volume is measured: the home folder, or "/" without one;
// bytes that are not UTF-8 replaced.
std::string measured_path();

// The figures from the file system's block counts: capacity is what a user
// can ever fill (used plus available), so blocks reserved for root count as
// neither used nor free.
VolumeUsage usage_from_blocks(std::uint64_t block_size, std::uint64_t blocks,
                              std::uint64_t free_blocks, std::uint64_t available_blocks);

// Capacity and free space, or "statfs failed for " and the path.
Result<VolumeUsage> volume_usage(const std::string& path);

// Free space once the system has purged what it may purge on demand, when the
// system can tell (nothing on Linux, which has no such figure).
std::optional<std::int64_t> important_capacity(const std::string& path);

// The local snapshot entries ("2024-03-07 12:34") from the snapshot tool's
// listing; empty when the tool is missing or fails.
std::vector<std::string> local_snapshots();

// Reads the snapshot tool's output into entries, skipping every line that is
// not a snapshot name.
std::vector<std::string> parse_local_snapshots(std::string_view listing);

// Derives the record from the measured figures; the snapshot listing runs
// only when there is purgeable space.
VolumeInfo make_volume_info(const VolumeUsage& usage, std::optional<std::int64_t> important,
                            std::vector<std::string> (*list_snapshots)() = local_snapshots);

}  // namespace tessarine
