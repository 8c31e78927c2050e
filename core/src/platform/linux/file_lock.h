// An exclusive lock on a file shared by processes: whoever holds it works
// alone; the others wait for it.
#pragma once

#include <string>

#include "../sys_result.h"
#include "unique_fd.h"

namespace tessarine::platform {

// flock(LOCK_EX) on its own descriptor of `path` (created when missing, never
// through a link). The kernel lets go of it when the holder exits, however it
// exits, so a crashed holder never leaves the lock taken.
class FileLock {
 public:
  // Waits while another process or thread holds the lock.
  [[nodiscard]] static SysResult<FileLock> acquire(const std::string& path);

 private:
  explicit FileLock(UniqueFd fd) : fd_(std::move(fd)) {}
  UniqueFd fd_;  // closing the only descriptor of the open file releases the lock
};

}  // namespace tessarine::platform
