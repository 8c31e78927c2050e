#include "trash_dirs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

#include "entry_status.h"
#include "path_text.h"

namespace tessarine::platform {
namespace {

constexpr int kDirFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

std::string os_error(std::string_view what, int error) {
  return std::string(what) + ": " + std::strerror(error);
}

std::string parent_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos || slash == 0) return "/";
  return path.substr(0, slash);
}

// mkdir that counts an existing entry as done; whether it is usable is
// checked when it is opened.
bool make_dir(const TrashOs& os, int dir_fd, const char* name) {
  return os.mkdirat(dir_fd, name, 0700) == 0 || errno == EEXIST;
}

// Opens files/ and info/ inside an opened trash folder, creating them.
SysResult<OpenTrash> open_parts(const TrashOs& os, int trash_fd, std::string path, std::string top) {
  OpenTrash trash{.path = std::move(path), .top = std::move(top), .files = {}, .info = {}};
  for (auto [name, fd] : {std::pair{"files", &trash.files}, std::pair{"info", &trash.info}}) {
    if (!make_dir(os, trash_fd, name)) return sys_fail(os_error("cannot create its trash", errno));
    fd->reset(os.openat(trash_fd, name, kDirFlags | O_NOFOLLOW, 0));
    if (!fd->valid()) return sys_fail(os_error("cannot open its trash", errno));
  }
  return trash;
}

// A top-directory trash folder may be used only when it is a real folder of
// ours that nobody else can write into.
SysResult<void> check_private(int fd) {
  struct stat st;
  if (::fstat(fd, &st) != 0) return sys_fail(os_error("cannot check its trash", errno));
  if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() || (st.st_mode & (S_IWGRP | S_IWOTH))) {
    return sys_fail("its trash folder belongs to someone else or others can write to it");
  }
  return {};
}

}  // namespace

DeviceId home_trash_device(const std::string& path) {
  for (std::string p = path;; p = parent_of(p)) {
    if (const auto status = followed_status(p)) return status->device;
    if (p == "/") return {};
  }
}

SysResult<OpenTrash> open_home_trash(const std::string& path, const TrashOs& os) {
  // Parents too: a fresh account has no ~/.local/share yet. Links on the way
  // are followed, since the home folder is the user's own.
  for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    const std::string prefix = path.substr(0, slash);
    struct stat st;
    if (::stat(prefix.c_str(), &st) != 0 && !make_dir(os, AT_FDCWD, prefix.c_str())) {
      return sys_fail(os_error("cannot create the home trash", errno));
    }
    if (slash == std::string::npos) break;
  }
  const UniqueFd trash(os.openat(AT_FDCWD, path.c_str(), kDirFlags, 0));
  if (!trash.valid()) return sys_fail(os_error("cannot open the home trash", errno));
  return open_parts(os, trash.get(), path, "");
}

SysResult<OpenTrash> open_shared_top_trash(const std::string& top, const TrashOs& os) {
  const UniqueFd top_fd(os.openat(AT_FDCWD, top.c_str(), kDirFlags, 0));
  if (!top_fd.valid()) return sys_fail(os_error("cannot open the top of its file system", errno));
  // O_NOFOLLOW: a link named .Trash is refused outright; the checks run on
  // what was opened, so it cannot be swapped between check and use.
  const UniqueFd shared(os.openat(top_fd.get(), ".Trash", kDirFlags | O_NOFOLLOW, 0));
  if (!shared.valid()) return sys_fail(os_error("no shared .Trash folder", errno));
  struct stat st;
  if (::fstat(shared.get(), &st) != 0 || !(st.st_mode & S_ISVTX)) {
    return sys_fail("the shared .Trash folder is not sticky");
  }
  const std::string uid = std::to_string(::geteuid());
  if (!make_dir(os, shared.get(), uid.c_str())) {
    return sys_fail(os_error("cannot create its trash", errno));
  }
  const UniqueFd mine(os.openat(shared.get(), uid.c_str(), kDirFlags | O_NOFOLLOW, 0));
  if (!mine.valid()) return sys_fail(os_error("cannot open its trash", errno));
  if (auto ok = check_private(mine.get()); !ok) return std::unexpected(ok.error());
  return open_parts(os, mine.get(), join_path(join_path(top, ".Trash"), uid), top);
}

SysResult<OpenTrash> open_private_top_trash(const std::string& top, const TrashOs& os) {
  const UniqueFd top_fd(os.openat(AT_FDCWD, top.c_str(), kDirFlags, 0));
  if (!top_fd.valid()) return sys_fail(os_error("cannot open the top of its file system", errno));
  const std::string name = ".Trash-" + std::to_string(::geteuid());
  if (!make_dir(os, top_fd.get(), name.c_str())) {
    return sys_fail(os_error("cannot create its trash", errno));
  }
  const UniqueFd mine(os.openat(top_fd.get(), name.c_str(), kDirFlags | O_NOFOLLOW, 0));
  if (!mine.valid()) return sys_fail(os_error("cannot open its trash", errno));
  if (auto ok = check_private(mine.get()); !ok) return std::unexpected(ok.error());
  return open_parts(os, mine.get(), join_path(top, name), top);
}

std::string mount_top(const std::string& folder, DeviceId device) {
  std::string top = folder;
  while (top != "/") {
    const std::string parent = parent_of(top);
    const auto status = followed_status(parent);
    if (!status || status->device != device) break;
    top = parent;
  }
  return top;
}

}  // namespace tessarine::platform
