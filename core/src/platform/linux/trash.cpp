#include "trash.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <string_view>
#include <vector>

#include "c_path.h"
#include "entry_status.h"
#include "path_text.h"
#include "trash_dirs.h"
#include "trash_folders.h"
#include "trash_info.h"
#include "unique_fd.h"

namespace tessarine::platform {
namespace {

// Enough for any real pile of same-named items; only a trash filled on
// purpose runs out.
constexpr std::uint32_t kMaxNameAttempts = 100000;

struct MoveFailure {
  int error = 0;
  std::string message;
};

std::string os_error(std::string_view what, int error) {
  return std::string(what) + ": " + std::strerror(error);
}

// `path` with its links resolved as far as it exists; the rest is appended
// as written.
std::string resolve_existing(const std::string& path) {
  std::string head = path;
  std::string tail;
  for (;;) {
    if (char* real = ::realpath(head.c_str(), nullptr)) {
      std::string resolved(real);
      std::free(real);
      if (tail.empty()) return resolved;
      return resolved == "/" ? "/" + tail : resolved + "/" + tail;
    }
    const std::size_t slash = head.rfind('/');
    if (slash == std::string::npos || head == "/") return path;
    const std::string name = head.substr(slash + 1);
    tail = tail.empty() ? name : name + "/" + tail;
    head = slash == 0 ? "/" : head.substr(0, slash);
  }
}

bool write_all(const TrashOs& os, int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = os.write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// The rename itself, refusing to replace anything already in files/. File
// systems without RENAME_NOREPLACE (some network and FUSE ones) get a plain
// rename; the name was found free a moment before.
int rename_into(const TrashOs& os, int from_dir, const std::string& from, int to_dir,
                const std::string& to) {
  if (os.renameat2(from_dir, from.c_str(), to_dir, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return -1;
  return os.renameat2(from_dir, from.c_str(), to_dir, to.c_str(), 0);
}

// Reserves a free name in `trash`, writes its info file, and renames the item
// (`name` in the folder `parent_fd`) into files/.
std::expected<TrashedItem, MoveFailure> move_into(const OpenTrash& trash, int parent_fd,
                                                  const std::string& name,
                                                  std::string_view original, const TrashOs& os) {
  const std::string info_text = trash_info_text(original, std::time(nullptr));
  for (std::uint32_t attempt = 1; attempt <= kMaxNameAttempts; ++attempt) {
    const std::string entry = trash_entry_name(name, attempt);
    const std::string info_name = entry + ".trashinfo";
    UniqueFd info(os.openat(trash.info.get(), info_name.c_str(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!info.valid()) {
      if (errno == EEXIST) continue;
      return std::unexpected(
          MoveFailure{errno, os_error("cannot reserve a name in its trash", errno)});
    }
    const auto release = [&] { os.unlinkat(trash.info.get(), info_name.c_str(), 0); };

    // An item left in files/ without its info file (a crash, another tool)
    // keeps its name: nothing in the Trash is ever overwritten.
    struct stat st;
    if (::fstatat(trash.files.get(), entry.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
      info.reset();
      release();
      continue;
    }
    if (!write_all(os, info.get(), info_text) || os.fsync(info.get()) != 0) {
      const int error = errno;
      info.reset();
      release();
      return std::unexpected(MoveFailure{error, os_error("cannot write its trash entry", error)});
    }
    info.reset();

    if (rename_into(os, parent_fd, name, trash.files.get(), entry) == 0) {
      return TrashedItem{trash.path, entry};
    }
    const int error = errno;
    release();
    if (error == EEXIST) continue;  // the name was taken in files/ meanwhile
    return std::unexpected(MoveFailure{error, os_error("moving it into the Trash failed", error)});
  }
  return std::unexpected(MoveFailure{EEXIST, "its trash has no free name left for it"});
}

// The Path= text: absolute in the home trash, relative to the top folder in
// a top-directory trash (so the disk may be mounted elsewhere later).
std::string original_path(const std::string& path, const std::string& top) {
  if (top.empty()) return path;
  if (top == "/") return path.substr(1);
  return path.substr(top.size() + 1);
}

}  // namespace

// Trashing from a trash would bury an entry under a second one, and
// trashing a folder that holds the home trash would move the Trash into
// itself.
SysResult<void> check_trash_place(const std::string& path) {
  for (std::size_t start = 1; start <= path.size();) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    if (is_trash_folder_name(std::string_view(path).substr(start, end - start))) {
      return sys_fail("the Trash refused it: it lies inside a trash folder");
    }
    start = end + 1;
  }
  if (const auto home = home_trash_path()) {
    const std::string trash = resolve_existing(*home);
    if (path_within(path, trash)) return sys_fail("the Trash refused it: it lies inside the home trash");
    if (path_within(trash, path)) return sys_fail("the Trash refused it: it holds the home trash");
  }
  return {};
}

SysResult<TrashedItem> move_to_trash(const std::string& path, const TrashOs& os) {
  const std::size_t slash = path.rfind('/');
  if (!is_c_path(path)) return sys_fail("the path holds a NUL byte");
  if (!path.starts_with('/')) return sys_fail("it is not an absolute path");
  const std::string name = path.substr(slash + 1);
  if (name.empty() || name == "." || name == "..") {
    return sys_fail("the Trash refused it: it names no single item");
  }
  const std::string folder = slash == 0 ? "/" : path.substr(0, slash);

  // Everything below is relative to this one handle on the folder, so the
  // item examined is the item moved even if a folder on the way is renamed
  // or swapped for a link meanwhile.
  const UniqueFd parent(::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!parent.valid()) return sys_fail(os_error("cannot open its folder", errno));
  const auto item = status_at(parent.get(), name.c_str());
  if (!item) return sys_fail(os_error("cannot read its status", errno));
  const auto holder = followed_status(folder);
  if (!holder) return sys_fail(os_error("cannot read the status of its folder", errno));
  if (holder->device != item->device) return sys_fail("the Trash refused it: it is a mount point");
  if (auto placed = check_trash_place(path); !placed) return std::unexpected(placed.error());

  // The home trash when the item shares its mount, else (or when that rename
  // still meets EXDEV, as on some overlay file systems) the trashes at the
  // top of the item's own mount, the shared one first.
  enum class Candidate { home, shared_top, private_top };
  std::vector<Candidate> order = {Candidate::shared_top, Candidate::private_top};
  const auto home = home_trash_path();
  if (home && home_trash_device(*home) == item->device) {
    order.insert(order.begin(), Candidate::home);
  }

  std::optional<std::string> top;
  std::string reasons;
  const auto note = [&reasons](const std::string& why) {
    reasons += reasons.empty() ? "" : "; ";
    reasons += why;
  };
  for (const Candidate candidate : order) {
    SysResult<OpenTrash> trash;
    if (candidate == Candidate::home) {
      trash = open_home_trash(*home, os);
      // An item beside the home trash has no other trash to go to.
      if (!trash) return std::unexpected(trash.error());
    } else {
      if (!top) top = mount_top(folder, item->device);
      trash = candidate == Candidate::shared_top ? open_shared_top_trash(*top, os)
                                                 : open_private_top_trash(*top, os);
      if (!trash) {
        note(trash.error());
        continue;
      }
    }
    auto moved = move_into(*trash, parent.get(), name, original_path(path, trash->top), os);
    if (moved) return *moved;
    if (moved.error().error != EXDEV) return sys_fail(moved.error().message);
    note(moved.error().message);
  }
  return sys_fail("no trash folder could take it (" + reasons + ")");
}

}  // namespace tessarine::platform
