#include "file_walk.h"

#include <fcntl.h>
#include <oneapi/tbb/parallel_for_each.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <algorithm>
#include <optional>

#include "../platform/linux/dir_reader.h"
#include "tessarine/device_id.h"
#include "tessarine/dir_size.h"
#include "walk_entry.h"
#include "walk_pool.h"

namespace tessarine {
namespace {

using platform::EntryHint;

struct Facts {
  bool regular = false;
  bool directory = false;
  std::int64_t size = 0;
  std::int64_t atime = 0;
  std::int64_t mtime = 0;
  std::int64_t mtime_ns = 0;
  DeviceId device;
};

// One statx per entry, as the measurement walk does, asking for the times
// and logical size as well.
std::optional<Facts> facts_at(int dir_fd, const char* name, int flags) {
  struct statx sx;
  constexpr unsigned kMask = STATX_TYPE | STATX_SIZE | STATX_ATIME | STATX_MTIME | STATX_MNT_ID;
  if (::statx(dir_fd, name, flags | AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, kMask, &sx) != 0) {
    return std::nullopt;
  }
  Facts facts;
  facts.regular = S_ISREG(sx.stx_mode);
  facts.directory = S_ISDIR(sx.stx_mode);
  facts.size = static_cast<std::int64_t>(sx.stx_size);
  facts.atime = sx.stx_atime.tv_sec;
  facts.mtime = sx.stx_mtime.tv_sec;
  facts.mtime_ns = sx.stx_mtime.tv_sec * 1000000000 + sx.stx_mtime.tv_nsec;
  facts.device.dev = makedev(sx.stx_dev_major, sx.stx_dev_minor);
  // Kernels before 5.8 do not report the mount id; the device alone decides.
  facts.device.mount = (sx.stx_mask & STATX_MNT_ID) ? sx.stx_mnt_id : 0;
  return facts;
}

std::string_view last_component(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

struct Folder {
  std::string path;
  bool is_root = false;
};

class FileWalk {
 public:
  FileWalk(const FileWalkRules& rules, const std::function<void(const FoundFile&)>& visit)
      : rules_(rules), visit_(visit) {
    for (const std::string& path : rules.skip_paths) skip_names_.push_back(last_component(path));
  }

  bool run(const std::string& root) {
    platform::DirReader first(root, /*follow_link=*/true);
    if (!first.is_open()) return false;
    // The device of the folder itself, not of a link that led to it.
    const auto root_facts = facts_at(first.fd(), "", AT_EMPTY_PATH);
    if (!root_facts) return false;
    device_ = root_facts->device;
    first.close();

    Folder start{root, /*is_root=*/true};
    walk_arena().execute([&] {
      oneapi::tbb::parallel_for_each(
          &start, &start + 1, [this](const Folder& folder, oneapi::tbb::feeder<Folder>& feeder) {
            visit_dir(folder, feeder);
          });
    });
    return true;
  }

 private:
  template <class Feeder>
  void visit_dir(const Folder& folder, Feeder& feeder) {
    if (rules_.stop != nullptr && rules_.stop->load(std::memory_order_relaxed)) return;
    const std::string& path = folder.path;
    // Subfolders are entered only when their own status says "directory",
    // so only the root may be reached through a link.
    platform::DirReader dir(path, /*follow_link=*/folder.is_root);
    if (!dir.is_open()) return;
    std::uint64_t seen = 0;
    std::vector<Folder> subfolders;
    dir.for_each([&](std::string_view name, EntryHint hint) {
      if (name.front() == '.') return;  // hidden, and with it every trash folder
      if (hint == EntryHint::symlink || hint == EntryHint::special) return;
      if (hint == EntryHint::directory && is_cloud_folder_name(name)) return;
      if (skipped(path, name)) return;
      const auto facts = facts_at(dir.fd(), name.data(), 0);
      if (!facts) return;
      if (facts->regular) {
        ++seen;
        if (facts->size >= rules_.min_size) {
          visit_(FoundFile{path, name, dir.fd(), facts->size, facts->atime, facts->mtime,
                           facts->mtime_ns});
        }
      } else if (facts->directory && !is_cloud_folder_name(name) &&
                 (!device_.known() || facts->device == device_)) {
        subfolders.push_back({platform::join_path(path, name), false});
      }
    });
    dir.close();  // before going deeper: open handles never pile up with depth
    if (rules_.seen != nullptr && seen != 0) {
      rules_.seen->fetch_add(seen, std::memory_order_relaxed);
    }
    for (Folder& next : subfolders) feeder.add(std::move(next));
  }

  // Only names that end a skipped path cost a comparison of whole paths.
  bool skipped(const std::string& dir, std::string_view name) const {
    for (std::size_t i = 0; i < skip_names_.size(); ++i) {
      if (skip_names_[i] == name && rules_.skip_paths[i] == platform::join_path(dir, name)) return true;
    }
    return false;
  }

  const FileWalkRules& rules_;
  const std::function<void(const FoundFile&)>& visit_;
  std::vector<std::string_view> skip_names_;
  DeviceId device_;
};

}  // namespace

bool walk_files(const std::string& root, const FileWalkRules& rules,
                const std::function<void(const FoundFile&)>& visit) {
  return FileWalk(rules, visit).run(root);
}

}  // namespace tessarine
