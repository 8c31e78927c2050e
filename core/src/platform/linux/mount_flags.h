// What the file index needs to know of the mounted file system a folder lives
// on: whether access times are kept, and whether its files are on this
// machine's own disks.
#pragma once

#include <optional>
#include <string>

namespace tessarine::platform {

struct MountFlags {
  // Mounted with noatime: access times are never updated, so they say
  // nothing about when a file was last used.
  bool noatime = false;
  // A local disk, not a network or FUSE file system: reading file contents
  // there is cheap and does not wake a remote server or a sync client.
  bool local = true;
};

// The flags of the file system holding `path` (following links), or none
// when it cannot be asked.
std::optional<MountFlags> mount_flags(const std::string& path);

}  // namespace tessarine::platform
