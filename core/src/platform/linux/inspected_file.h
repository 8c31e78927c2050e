// Opening another program's file to read it, without ever waiting on it: a
// FIFO, a socket or a device put where a file should be must not hold the
// reader up, and only a regular file is read at all.
#pragma once

#include <cstdint>
#include <expected>
#include <string>

#include "unique_fd.h"

namespace tessarine::platform {

// What was found at a path that could not be read as a regular file.
enum class FoundKind { missing, link, directory, fifo, socket, device, other, refused };

struct InspectRefusal {
  FoundKind found = FoundKind::other;
  int error = 0;  // the system's error number, for `refused`
};

struct InspectedFile {
  UniqueFd fd;
  std::int64_t size = 0;
};

// Opens `path` read-only and non-blocking, and keeps it only when it is a
// regular file. With `follow_link` false a symbolic link at the end of the
// path is refused rather than followed.
std::expected<InspectedFile, InspectRefusal> open_inspected(const std::string& path,
                                                            bool follow_link);

// True when some process holds a record lock on any part of the open file
// `fd` (as SQLite's readers and writers do): asked without taking one.
bool locked_by_anyone(int fd);

// What sits at `path` without opening it (not following a link at its end):
// none when nothing is there or it is a regular file.
std::expected<void, InspectRefusal> regular_or_absent(const std::string& path);

}  // namespace tessarine::platform
