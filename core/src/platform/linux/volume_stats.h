// Volume figures from the kernel, and the snapshot tool where one exists.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "../sys_result.h"

namespace tessarine::platform {

// The file system's block counts, all in units of `block_size` bytes.
struct BlockCounts {
  std::uint64_t block_size = 0;
  std::uint64_t blocks = 0;
  std::uint64_t free_blocks = 0;       // free, the blocks reserved for root included
  std::uint64_t available_blocks = 0;  // free for an unprivileged user
};

// The counts of the file system holding `path`, or "statfs failed for " and
// the path.
[[nodiscard]] SysResult<BlockCounts> filesystem_blocks(const std::string& path);

// What the snapshot tool prints when asked for the local snapshots of "/",
// or none when the tool is missing or cannot be started.
std::optional<std::string> snapshot_listing();

}  // namespace tessarine::platform
