// The system calls through which the trash changes the disk, gathered in one
// table so that a test can make a single step fail (a rename refused with
// EACCES, a cross-device EXDEV, a full disk on write) and watch the trash
// clean up after itself. Every member behaves like the call it is named
// after: -1 with errno set on failure. Calls that only look (stat, realpath)
// are not here; they cannot leave anything half done.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <functional>

namespace tessarine::platform {

struct TrashOs {
  std::function<int(int dir_fd, const char* name, mode_t mode)> mkdirat;
  std::function<int(int dir_fd, const char* name, int flags, mode_t mode)> openat;
  std::function<ssize_t(int fd, const void* data, std::size_t size)> write;
  std::function<int(int fd)> fsync;
  std::function<int(int from_dir, const char* from, int to_dir, const char* to, unsigned flags)>
      renameat2;
  std::function<int(int dir_fd, const char* name, int flags)> unlinkat;
  std::function<int(int from_dir, const char* from, int to_dir, const char* to, int flags)> linkat;
};

// The real calls.
const TrashOs& system_trash_os();

}  // namespace tessarine::platform
