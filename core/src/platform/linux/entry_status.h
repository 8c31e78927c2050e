// What the walker needs to know of one directory entry, from a single status
// call: its kind, its allocated size and the mounted file system it is on.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "tessarine/device_id.h"

namespace tessarine::platform {

enum class EntryKind { regular, directory, other };

struct EntryStatus {
  EntryKind kind = EntryKind::other;
  std::uint64_t allocated_bytes = 0;  // blocks x 512; regular files only
  DeviceId device;
  std::int64_t modified = 0;  // last change of the contents, seconds since 1970
};

// Status of `name` inside the open directory `dir_fd`, not following a
// symbolic link and never triggering an automount.
std::optional<EntryStatus> status_at(int dir_fd, const char* name);

// Status of a path, not following a symbolic link at its end.
std::optional<EntryStatus> link_status(const std::string& path);

// Status of a path, following symbolic links.
std::optional<EntryStatus> followed_status(const std::string& path);

}  // namespace tessarine::platform
