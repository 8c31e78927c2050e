/*
 * Gives the trash its one table of real system calls: each member is a lambda that passes its
 * arguments straight to the call of the same name and hands back that call's own result and errno.
 */
#include "trash_os.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tessarine::platform {

const TrashOs& system_trash_os() {
  // A function-local static is built once, on first use, with thread-safe initialisation, so every
  // caller shares this table for the life of the process.
  static const TrashOs os{
      .mkdirat = [](int dir_fd, const char* name,
                    mode_t mode) { return ::mkdirat(dir_fd, name, mode); },
      .openat = [](int dir_fd, const char* name, int flags,
                   mode_t mode) { return ::openat(dir_fd, name, flags, mode); },
      .write = [](int fd, const void* data, std::size_t size) { return ::write(fd, data, size); },
      .fsync = [](int fd) { return ::fsync(fd); },
      .renameat2 = [](int from_dir, const char* from, int to_dir, const char* to,
                      unsigned flags) { return ::renameat2(from_dir, from, to_dir, to, flags); },
      .unlinkat = [](int dir_fd, const char* name,
                     int flags) { return ::unlinkat(dir_fd, name, flags); },
      .linkat = [](int from_dir, const char* from, int to_dir, const char* to,
                   int flags) { return ::linkat(from_dir, from, to_dir, to, flags); },
  };
  return os;
}

}  // namespace tessarine::platform
