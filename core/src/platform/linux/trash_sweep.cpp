/*
 * Finds and removes what an interrupted move leaves in a trash's info folder. One listing pass
 * sorts draft markers from .trashinfo names, keyed by inode. The sweep pairs each stale marker
 * with the info files sharing its inode and deletes those whose item never reached files/.
 * TrashSweeps runs that at most once per info folder.
 */
#include "trash_sweep.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <ctime>
#include <unordered_map>
#include <vector>

namespace tessarine::platform {
namespace {

constexpr std::string_view kDraftPrefix = ".tessarine-";
constexpr std::string_view kDraftSuffix = ".tmp";
constexpr std::string_view kInfoSuffix = ".trashinfo";

struct Listing {
  std::vector<std::string> drafts;
  std::unordered_multimap<ino_t, std::string> infos;  // by the inode the folder announces
};

Listing list_info(int info_fd) {
  Listing listing;
  // Opens "." again instead of handing info_fd to fdopendir, because the DIR takes over the
  // descriptor it is given and closedir closes it; the caller's info_fd stays open. Any failure
  // gives an empty listing, and the sweep then does nothing.
  const int fd = ::openat(info_fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return listing;
  DIR* dir = ::fdopendir(fd);
  if (dir == nullptr) {
    ::close(fd);
    return listing;
  }
  while (const dirent* e = ::readdir(dir)) {
    const std::string_view name = e->d_name;
    if (is_trash_draft_name(name)) {
      listing.drafts.emplace_back(name);
    } else if (name.ends_with(kInfoSuffix)) {
      // The d_ino from readdir only pairs names here; each pair is checked again with fstatat
      // before anything is removed.
      listing.infos.emplace(e->d_ino, name);
    }
  }
  ::closedir(dir);
  return listing;
}

bool same_inode(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

std::string trash_draft_name() {
  static std::atomic<unsigned> counter{0};
  return std::string(kDraftPrefix) + std::to_string(::getpid()) + "-" +
         std::to_string(counter.fetch_add(1, std::memory_order_relaxed)) +
         std::string(kDraftSuffix);
}

// The length test needs at least one byte between prefix and suffix, so ".tessarine-.tmp" is not a
// draft.
bool is_trash_draft_name(std::string_view name) {
  return name.size() > kDraftPrefix.size() + kDraftSuffix.size() &&
         name.starts_with(kDraftPrefix) && name.ends_with(kDraftSuffix);
}

void sweep_unfinished_moves(const OpenTrash& trash, const TrashOs& os) {
  const int info = trash.info.get();
  const Listing listing = list_info(info);
  const std::time_t stale = std::time(nullptr) - kStaleDraftSeconds;
  for (const std::string& draft : listing.drafts) {
    struct stat marker;
    if (::fstatat(info, draft.c_str(), &marker, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (marker.st_mtime > stale) continue;  // its move may still be under way
    // Info files linked from the marker share its inode, and one inode can hold several names, so
    // each one is checked.
    const auto [first, last] = listing.infos.equal_range(marker.st_ino);
    for (auto it = first; it != last; ++it) {
      const std::string& name = it->second;
      struct stat linked;
      if (::fstatat(info, name.c_str(), &linked, AT_SYMLINK_NOFOLLOW) != 0 ||
          !same_inode(linked, marker)) {
        continue;
      }
      const std::string item = name.substr(0, name.size() - kInfoSuffix.size());
      struct stat moved;
      // Only a clear ENOENT for the item removes the info file; an item that is present, or any
      // other stat error, leaves it in place.
      if (::fstatat(trash.files.get(), item.c_str(), &moved, AT_SYMLINK_NOFOLLOW) != 0 &&
          errno == ENOENT) {
        os.unlinkat(info, name.c_str(), 0);
      }
    }
    os.unlinkat(info, draft.c_str(), 0);
  }
}

void TrashSweeps::sweep_once(const OpenTrash& trash, const TrashOs& os) {
  struct stat st;
  if (::fstat(trash.info.get(), &st) != 0) return;
  // Keyed by device and inode, so one info folder reached by two paths is swept once; a failed
  // fstat returns before recording, so a later call tries again.
  if (!swept_.emplace(st.st_dev, st.st_ino).second) return;
  sweep_unfinished_moves(trash, os);
}

}  // namespace tessarine::platform
