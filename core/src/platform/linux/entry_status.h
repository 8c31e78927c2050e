// What the walker needs to know of one directory entry, from a single status
// call: its kind, its sizes, its times and the mounted file system it is on.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "device_id.h"

namespace tessarine::platform {

enum class EntryKind { regular, directory, other };

struct EntryStatus {
  EntryKind kind = EntryKind::other;
  std::uint64_t allocated_bytes = 0;  // blocks x 512; regular files only
  std::int64_t logical_bytes = 0;     // st_size
  DeviceId device;
  std::uint64_t inode = 0;
  std::int64_t modified = 0;     // last change of the contents, seconds since 1970
  std::int64_t modified_ns = 0;  // the same to the nanosecond
  std::int64_t accessed = 0;     // last read, seconds since 1970
};

// Status of `name` inside the open directory `dir_fd`, not following a
// symbolic link and never triggering an automount.
std::optional<EntryStatus> status_at(int dir_fd, const char* name);

// Status of `name` (which may hold "/") inside the open directory `dir_fd`,
// following symbolic links: what a program opening that name would find.
std::optional<EntryStatus> followed_status_at(int dir_fd, const char* name);

// Status of what the open descriptor `fd` refers to: for a directory opened
// through a link, the directory itself.
std::optional<EntryStatus> open_status(int fd);

// Status of a path, not following a symbolic link at its end.
std::optional<EntryStatus> link_status(const std::string& path);

// Status of a path, following symbolic links.
std::optional<EntryStatus> followed_status(const std::string& path);

}  // namespace tessarine::platform
