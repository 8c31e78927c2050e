/*
 * Opens or creates the lock file and blocks in flock until the exclusive lock is granted; the
 * returned FileLock keeps the descriptor, so the lock lasts as long as that object does.
 */
#include "file_lock.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>
#include <cstring>

#include "c_path.h"

namespace tessarine::platform {

SysResult<FileLock> FileLock::acquire(const std::string& path) {
  if (!is_c_path(path)) return sys_fail("invalid path: " + path);
  UniqueFd fd(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
  if (!fd.valid()) return sys_fail("cannot open " + path + ": " + std::strerror(errno));
  int status;
  // A flock interrupted by a signal is retried rather than reported as a failure.
  do {
    status = ::flock(fd.get(), LOCK_EX);
  } while (status != 0 && errno == EINTR);
  if (status != 0) return sys_fail("cannot lock " + path + ": " + std::strerror(errno));
  return FileLock(std::move(fd));
}

}  // namespace tessarine::platform
