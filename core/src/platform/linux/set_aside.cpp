#include "set_aside.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "c_path.h"
#include "unique_fd.h"

namespace tessarine::platform {
namespace {

bool same_file(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// True when `fd` is still the file at `path`: nobody renamed or replaced it
// while we waited for the lock.
bool still_there(int fd, const std::string& path) {
  struct stat held, named;
  return ::fstat(fd, &held) == 0 && ::stat(path.c_str(), &named) == 0 && same_file(held, named);
}

SysResult<std::string> rename_aside(const std::string& path, std::string_view suffix) {
  for (int n = 1; n < 1000; ++n) {
    std::string target = path + std::string(suffix);
    if (n > 1) target += "." + std::to_string(n);
    if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) {
      return target;
    }
    if (errno != EEXIST) return sys_fail("cannot move " + path + " aside: " + std::strerror(errno));
  }
  return sys_fail("cannot move " + path + " aside: too many earlier copies");
}

}  // namespace

SysResult<bool> set_aside_file(const std::string& path, std::string_view suffix,
                            const std::vector<std::string_view>& companions,
                            const std::function<bool()>& still_damaged) {
  if (!is_c_path(path)) return sys_fail("the path holds a NUL byte");
  const UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
  if (!fd.valid()) return sys_fail("cannot open " + path + ": " + std::strerror(errno));
  int locked;
  do {
    locked = ::flock(fd.get(), LOCK_EX);
  } while (locked != 0 && errno == EINTR);
  if (locked != 0) return sys_fail("cannot lock " + path + ": " + std::strerror(errno));
  if (!still_there(fd.get(), path) || !still_damaged()) return false;

  const auto moved = rename_aside(path, suffix);
  if (!moved) return std::unexpected(moved.error());
  // A rollback journal left beside a damaged file belongs to it: a new file
  // under the old name would otherwise take it for its own.
  for (std::string_view companion : companions) {
    const std::string from = path + std::string(companion);
    const std::string to = *moved + std::string(companion);
    (void)::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
  }
  return true;
}

}  // namespace tessarine::platform
