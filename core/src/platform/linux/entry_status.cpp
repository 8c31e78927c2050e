#include "entry_status.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cerrno>

#include "c_path.h"
#include "dir_reader.h"
#include "unique_fd.h"

namespace tessarine::platform {
namespace {

std::optional<EntryStatus> query(int dir_fd, const char* name, int flags) {
  struct statx sx;
  // Asking for the times and the logical size as well costs nothing more on
  // a local file system: one call serves every walk.
  constexpr unsigned kMask =
      STATX_TYPE | STATX_INO | STATX_BLOCKS | STATX_SIZE | STATX_MNT_ID | STATX_MTIME | STATX_ATIME;
  if (::statx(dir_fd, name, flags | AT_NO_AUTOMOUNT, kMask, &sx) != 0) return std::nullopt;
  EntryStatus status;
  if (S_ISREG(sx.stx_mode)) {
    status.kind = EntryKind::regular;
    status.allocated_bytes = sx.stx_blocks * 512;
  } else if (S_ISDIR(sx.stx_mode)) {
    status.kind = EntryKind::directory;
  }
  status.logical_bytes = static_cast<std::int64_t>(sx.stx_size);
  status.modified = sx.stx_mtime.tv_sec;
  status.modified_ns = sx.stx_mtime.tv_sec * 1000000000 + sx.stx_mtime.tv_nsec;
  status.accessed = sx.stx_atime.tv_sec;
  status.device.dev = makedev(sx.stx_dev_major, sx.stx_dev_minor);
  status.inode = sx.stx_ino;
  // Kernels before 5.8 do not report the mount id; the device alone decides.
  status.device.mount = (sx.stx_mask & STATX_MNT_ID) ? sx.stx_mnt_id : 0;
  return status;
}

// A path too long for one call is asked about from its folder, opened
// step by step; the folder itself is always followed, as a lookup would.
std::optional<EntryStatus> query_path(const std::string& path, int flags) {
  if (!is_c_path(path)) {
    errno = EINVAL;
    return std::nullopt;
  }
  if (path.size() < PATH_MAX) return query(AT_FDCWD, path.c_str(), flags);
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) {
    errno = ENAMETOOLONG;
    return std::nullopt;
  }
  const UniqueFd folder(
      open_directory(slash == 0 ? "/" : path.substr(0, slash), /*follow_link=*/true));
  if (!folder.valid()) return std::nullopt;
  return query(folder.get(), path.c_str() + slash + 1, flags);
}

}  // namespace

std::optional<EntryStatus> status_at(int dir_fd, const char* name) {
  return query(dir_fd, name, AT_SYMLINK_NOFOLLOW);
}

std::optional<EntryStatus> followed_status_at(int dir_fd, const char* name) {
  return query(dir_fd, name, 0);
}

std::optional<EntryStatus> open_status(int fd) {
  return query(fd, "", AT_EMPTY_PATH);
}

std::optional<EntryStatus> link_status(const std::string& path) {
  return query_path(path, AT_SYMLINK_NOFOLLOW);
}

std::optional<EntryStatus> followed_status(const std::string& path) {
  return query_path(path, 0);
}

}  // namespace tessarine::platform
