// The volume's figures as the report states them, from what the system
// measures.
#include <algorithm>
#include <cstdint>

#include "../numbers/saturating.h"
#include "../platform/linux/volume_stats.h"
#include "tessarine/utf8.h"
#include "tessarine/volume.h"

namespace tessarine {

VolumeUsage usage_from_blocks(std::uint64_t block_size, std::uint64_t blocks,
                              std::uint64_t free_blocks, std::uint64_t available_blocks) {
  // Blocks reserved for root (free but not available) are neither used nor
  // free for the user: counted as used they would inflate "used", and the
  // space no measurement accounts for, by the whole reserve. What is left is
  // exactly what df shows as Used and Avail.
  const std::uint64_t used_blocks = blocks - std::min(free_blocks, blocks);
  const auto bytes = [block_size](std::uint64_t count) {
    return as_bytes(saturating_mul(count, block_size));
  };
  VolumeUsage usage;
  usage.free = bytes(available_blocks);
  usage.capacity = bytes(used_blocks + available_blocks);
  return usage;
}

Result<VolumeUsage> volume_usage(const std::string& path) {
  const auto counts = platform::filesystem_blocks(path);
  if (!counts) return std::unexpected(counts.error());
  return usage_from_blocks(counts->block_size, counts->blocks, counts->free_blocks,
                           counts->available_blocks);
}

std::optional<std::int64_t> important_capacity(const std::string&) {
  // Linux has no figure for space the system would purge on demand.
  return std::nullopt;
}

std::vector<std::string> local_snapshots() {
  const auto listing = platform::snapshot_listing();
  return listing ? parse_local_snapshots(utf8_lossy(*listing)) : std::vector<std::string>{};
}

}  // namespace tessarine
