#include "folder_handle.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "c_path.h"

namespace tessarine::platform {
namespace {

constexpr int kFolderFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;

UniqueFd failed(int error) {
  errno = error;
  return UniqueFd();
}

// glibc has no wrapper for openat2.
int openat2_without_links(const std::string& path) {
  open_how how{};
  how.flags = kFolderFlags;
  how.resolve = RESOLVE_NO_SYMLINKS;
  return static_cast<int>(::syscall(SYS_openat2, AT_FDCWD, path.c_str(), &how, sizeof how));
}

}  // namespace

UniqueFd open_folder_by_walk(const std::string& path) {
  if (!is_c_path(path) || !path.starts_with('/')) return failed(EINVAL);
  UniqueFd folder(::open("/", kFolderFlags));
  if (!folder.valid()) return folder;
  for (std::size_t start = 1; start < path.size();) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    const std::string name = path.substr(start, end - start);
    start = end + 1;
    if (name.empty() || name == ".") continue;
    UniqueFd next(::openat(folder.get(), name.c_str(), kFolderFlags | O_NOFOLLOW));
    if (!next.valid()) {
      // A link opened with O_NOFOLLOW and O_DIRECTORY is "not a folder":
      // tell it apart from a file on the way.
      struct stat st;
      if (errno == ENOTDIR &&
          ::fstatat(folder.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
          S_ISLNK(st.st_mode)) {
        return failed(ELOOP);
      }
      return next;
    }
    struct stat st;
    if (::fstat(next.get(), &st) != 0) return failed(errno);
    if (!S_ISDIR(st.st_mode)) return failed(S_ISLNK(st.st_mode) ? ELOOP : ENOTDIR);
    folder = std::move(next);
  }
  return folder;
}

UniqueFd open_folder_without_links(const std::string& path) {
  if (!is_c_path(path)) return failed(EINVAL);
  UniqueFd folder(openat2_without_links(path));
  // ENOSYS: a kernel before 5.6; E2BIG or EINVAL: one that does not know
  // the flag. Any other failure is the answer.
  if (folder.valid() || (errno != ENOSYS && errno != E2BIG && errno != EINVAL)) return folder;
  return open_folder_by_walk(path);
}

bool folder_still_at(const std::string& path, int fd) {
  const UniqueFd now = open_folder_without_links(path);
  struct stat held, found;
  return now.valid() && ::fstat(now.get(), &found) == 0 && ::fstat(fd, &held) == 0 &&
         held.st_dev == found.st_dev && held.st_ino == found.st_ino;
}

}  // namespace tessarine::platform
