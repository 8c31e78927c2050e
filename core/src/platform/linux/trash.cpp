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
#include "folder_handle.h"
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

// The rename itself, refusing to replace anything already there. File
// systems without RENAME_NOREPLACE (some network and FUSE ones) get a plain
// rename; the name was found free a moment before.
int rename_into(const TrashOs& os, int from_dir, const std::string& from, int to_dir,
                const std::string& to) {
  if (os.renameat2(from_dir, from.c_str(), to_dir, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return -1;
  return os.renameat2(from_dir, from.c_str(), to_dir, to.c_str(), 0);
}

TrashFailure os_failure(std::string_view what, int error) {
  return {.message = os_error(what, error), .error = error};
}

std::unexpected<TrashFailure> refused(std::string message) {
  return std::unexpected(TrashFailure{.message = std::move(message)});
}

// An info file's content, written whole and synced under a draft name in
// info/ before any .trashinfo name is taken, so that no reader ever finds
// an empty or partial entry. A name is taken by linking the draft to it,
// which fails when the name exists; the draft stays as the marker of an
// unfinished move (see trash_sweep.h) until the item is in files/.
//
// Where the file system has no hard links (FAT on a USB stick), the draft is
// renamed to the name instead, and the marker goes with it; where it cannot
// refuse to rename over a name either, the info file is written under its
// name directly, as readers may then see it half written for a moment.
class InfoDraft {
 public:
  InfoDraft(const TrashOs& os, int info_fd, std::string text)
      : os_(os), info_fd_(info_fd), text_(std::move(text)) {}
  ~InfoDraft() { discard(); }
  InfoDraft(const InfoDraft&) = delete;
  InfoDraft& operator=(const InfoDraft&) = delete;

  // Gives the content the name `info_name`: 0, or -1 with errno (EEXIST when
  // the name is taken).
  int publish(const std::string& info_name) {
    if (way_ != Way::direct && !drafted_) {
      draft_ = trash_draft_name();
      if (write_new(draft_) != 0) return -1;
      drafted_ = true;
    }
    if (way_ == Way::link) {
      if (os_.linkat(info_fd_, draft_.c_str(), info_fd_, info_name.c_str(), 0) == 0) return 0;
      if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS) return -1;
      way_ = Way::rename;
    }
    if (way_ == Way::rename) {
      if (os_.renameat2(info_fd_, draft_.c_str(), info_fd_, info_name.c_str(), RENAME_NOREPLACE) ==
          0) {
        drafted_ = false;
        return 0;
      }
      if (errno != EINVAL && errno != ENOSYS) return -1;
      way_ = Way::direct;
      discard();
    }
    return write_new(info_name);
  }

  // Removes the draft: the move is done, or given up.
  void discard() {
    if (drafted_) os_.unlinkat(info_fd_, draft_.c_str(), 0);
    drafted_ = false;
  }

 private:
  enum class Way { link, rename, direct };

  // A new file `name` in info/ holding the text, synced; removed again when
  // that fails.
  int write_new(const std::string& name) {
    UniqueFd file(os_.openat(info_fd_, name.c_str(),
                             O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!file.valid()) return -1;
    if (write_all(os_, file.get(), text_) && os_.fsync(file.get()) == 0) return 0;
    const int error = errno;
    file.reset();
    os_.unlinkat(info_fd_, name.c_str(), 0);
    errno = error;
    return -1;
  }

  const TrashOs& os_;
  const int info_fd_;
  const std::string text_;
  Way way_ = Way::link;
  std::string draft_;
  bool drafted_ = false;
};

// The rename back out of files/, which must never replace what has taken
// the item's old name meanwhile. Where the file system cannot refuse that
// by itself, the name is looked at first.
int put_back(const TrashOs& os, int files_fd, const std::string& entry, int folder_fd,
             const std::string& name) {
  if (os.renameat2(files_fd, entry.c_str(), folder_fd, name.c_str(), RENAME_NOREPLACE) == 0) {
    return 0;
  }
  if (errno != EINVAL && errno != ENOSYS) return -1;
  struct stat st;
  if (::fstatat(folder_fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
    errno = EEXIST;
    return -1;
  }
  return os.renameat2(files_fd, entry.c_str(), folder_fd, name.c_str(), 0);
}

// The item is in files/, but the path its entry records may no longer lead
// to the folder it came from: a folder on the way renamed, or swapped for a
// link, after the folder was opened. This is checked only now, after the
// rename, because any moment before it the path could still change; once the
// item is in files/, the path found to lead to its folder is the path it
// came from. If it does not, the item goes back (it may be restored only to
// where it was) and its entry with it.
TrashResult<TrashedItem> confirm_or_undo(const OpenTrash& trash, int folder_fd,
                                         const std::string& folder, const std::string& name,
                                         const std::string& entry, const std::string& info_name,
                                         const TrashOs& os) {
  if (folder_still_at(folder, folder_fd)) return TrashedItem{trash.path, entry};
  if (put_back(os, trash.files.get(), entry, folder_fd, name) != 0) {
    // Something took its old name meanwhile: it stays in the Trash, whole,
    // under the entry that was written for it.
    return std::unexpected(os_failure(
        "its folder moved during the move, and putting it back failed (it is in the Trash as " +
            entry + ")",
        errno));
  }
  os.unlinkat(trash.info.get(), info_name.c_str(), 0);
  return std::unexpected(TrashFailure{
      .message = "its folder moved during the move; it was put back", .folder_changed = true});
}

// Reserves a free name in `trash`, writes its info file, and renames the item
// (`name` in the folder `folder_fd`, whose path is `folder`) into files/.
TrashResult<TrashedItem> move_into(const OpenTrash& trash, int folder_fd, const std::string& folder,
                                   const std::string& name, std::string_view original,
                                   const TrashOs& os) {
  InfoDraft draft(os, trash.info.get(), trash_info_text(original, std::time(nullptr)));
  for (std::uint32_t attempt = 1; attempt <= kMaxNameAttempts; ++attempt) {
    const std::string entry = trash_entry_name(name, attempt);
    const std::string info_name = entry + ".trashinfo";
    if (draft.publish(info_name) != 0) {
      if (errno == EEXIST) continue;
      return std::unexpected(os_failure("cannot write its trash entry", errno));
    }
    const auto release = [&] { os.unlinkat(trash.info.get(), info_name.c_str(), 0); };

    // An item left in files/ without its info file (a crash, another tool)
    // keeps its name: nothing in the Trash is ever overwritten.
    struct stat st;
    if (::fstatat(trash.files.get(), entry.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
      release();
      continue;
    }
    if (rename_into(os, folder_fd, name, trash.files.get(), entry) != 0) {
      const int error = errno;
      release();
      if (error == EEXIST) continue;  // the name was taken in files/ meanwhile
      return std::unexpected(os_failure("moving it into the Trash failed", error));
    }
    return confirm_or_undo(trash, folder_fd, folder, name, entry, info_name, os);
  }
  return refused("its trash has no free name left for it");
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
    if (path_within(path, trash))
      return sys_fail("the Trash refused it: it lies inside the home trash");
    if (path_within(trash, path)) return sys_fail("the Trash refused it: it holds the home trash");
  }
  return {};
}

TrashResult<TrashedItem> move_to_trash(int folder_fd, const std::string& path, TrashSweeps& sweeps,
                                       const TrashOs& os) {
  const std::size_t slash = path.rfind('/');
  if (!is_c_path(path)) return refused("the path holds a NUL byte");
  if (!path.starts_with('/')) return refused("it is not an absolute path");
  const std::string name = path.substr(slash + 1);
  if (name.empty() || name == "." || name == "..") {
    return refused("the Trash refused it: it names no single item");
  }
  const std::string folder = slash == 0 ? "/" : path.substr(0, slash);

  // Everything below is relative to the one handle on the folder, so the
  // item examined is the item moved even if a folder on the way is renamed
  // or swapped for a link meanwhile.
  const auto item = status_at(folder_fd, name.c_str());
  if (!item) return std::unexpected(os_failure("cannot read its status", errno));
  const auto holder = open_status(folder_fd);
  if (!holder) return std::unexpected(os_failure("cannot read the status of its folder", errno));
  if (holder->device != item->device) return refused("the Trash refused it: it is a mount point");
  if (auto placed = check_trash_place(path); !placed) return refused(placed.error());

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
      if (!trash) return refused(trash.error());
    } else {
      if (!top) top = mount_top(folder, item->device);
      trash = candidate == Candidate::shared_top ? open_shared_top_trash(*top, os)
                                                 : open_private_top_trash(*top, os);
      if (!trash) {
        note(trash.error());
        continue;
      }
    }
    sweeps.sweep_once(*trash, os);
    auto moved = move_into(*trash, folder_fd, folder, name, original_path(path, trash->top), os);
    if (moved || moved.error().error != EXDEV) return moved;
    note(moved.error().message);
  }
  return refused("no trash folder could take it (" + reasons + ")");
}

TrashResult<TrashedItem> move_to_trash(const std::string& path, const TrashOs& os) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return refused("it is not an absolute path");
  const UniqueFd folder = open_folder_without_links(slash == 0 ? "/" : path.substr(0, slash));
  if (!folder.valid()) return std::unexpected(os_failure("cannot open its folder", errno));
  TrashSweeps sweeps;
  return move_to_trash(folder.get(), path, sweeps, os);
}

}  // namespace tessarine::platform
