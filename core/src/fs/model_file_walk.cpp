#include "model_file_walk.h"

#include <fcntl.h>
#include <oneapi/tbb/parallel_for_each.h>
#include <sys/stat.h>

#include <algorithm>
#include <mutex>
#include <optional>

#include "../platform/linux/trash_folders.h"
#include "tessarine/device_id.h"
#include "tessarine/dir_size.h"
#include "walk_entry.h"
#include "walk_pool.h"

namespace tessarine {
namespace {

using platform::EntryKind;

struct Folder {
  std::string path;
  std::uint32_t depth = 0;
  DeviceId device;  // the root's; set when the root itself is visited
};

bool same_ignoring_ascii_case(std::string_view a, std::string_view b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [&](char x, char y) { return lower(x) == lower(y); });
}

class ModelWalk {
 public:
  explicit ModelWalk(const ModelFileRules& rules) : rules_(rules), home_trash_(platform::home_trash_path()) {}

  std::vector<PathSize> run(std::span<const std::string> roots) {
    std::vector<Folder> starts;
    starts.reserve(roots.size());
    for (const std::string& root : roots) starts.push_back({root, 0, {}});
    walk_arena().execute([&] {
      oneapi::tbb::parallel_for_each(
          starts.begin(), starts.end(),
          [this](const Folder& folder, oneapi::tbb::feeder<Folder>& feeder) {
            visit(folder, feeder);
          });
    });
    return std::move(found_);
  }

 private:
  template <class Feeder>
  void visit(const Folder& folder, Feeder& feeder) {
    DeviceId device = folder.device;
    if (folder.depth == 0) {
      // A root's device is that of the root as a link sees it.
      if (const auto status = platform::link_status(folder.path)) device = status->device;
    } else if (!may_descend(folder.path, device)) {
      return;
    }
    platform::DirReader dir(folder.path, /*follow_link=*/folder.depth == 0);
    if (!dir.is_open()) return;
    std::vector<PathSize> models;
    std::vector<Folder> subfolders;
    dir.for_each([&](std::string_view name, platform::EntryHint hint) {
      const EntryKind kind = entry_kind(dir.fd(), name, hint);
      if (kind == EntryKind::regular) {
        if (auto model = model_file(dir.fd(), folder.path, name))
          models.push_back(std::move(*model));
      } else if (kind == EntryKind::directory && folder.depth < kModelWalkDepth &&
                 !platform::is_trash_folder_name(name) && !is_cloud_folder_name(name)) {
        std::string path = platform::join_path(folder.path, name);
        if (home_trash_ && path == *home_trash_) return;
        subfolders.push_back({std::move(path), folder.depth + 1, device});
      }
    });
    dir.close();  // before going deeper: open handles never pile up with depth
    if (!models.empty()) {
      std::lock_guard lock(mutex_);
      for (PathSize& model : models) found_.push_back(std::move(model));
    }
    for (Folder& next : subfolders) feeder.add(std::move(next));
  }

  // The name is looked at first, so only candidates pay for a status call.
  // Linux has no dataless placeholders outside FUSE mounts, which the
  // one-device rule keeps out, so the logical size is all there is to check.
  std::optional<PathSize> model_file(int dir_fd, const std::string& dir,
                                     std::string_view name) const {
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || !has_model_extension(name.substr(dot + 1))) {
      return std::nullopt;
    }
    struct stat st;
    if (::fstatat(dir_fd, name.data(), &st, AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
    if (!S_ISREG(st.st_mode) || st.st_size < rules_.min_bytes) return std::nullopt;
    return PathSize{platform::join_path(dir, name), static_cast<std::int64_t>(st.st_size)};
  }

  bool has_model_extension(std::string_view ext) const {
    return std::any_of(
        rules_.extensions.begin(), rules_.extensions.end(),
        [&](std::string_view wanted) { return same_ignoring_ascii_case(ext, wanted); });
  }

  const ModelFileRules& rules_;
  const std::optional<std::string> home_trash_;
  std::mutex mutex_;
  std::vector<PathSize> found_;  // guarded by mutex_
};

}  // namespace

std::vector<PathSize> find_model_files(std::span<const std::string> roots,
                                       const ModelFileRules& rules) {
  return ModelWalk(rules).run(roots);
}

}  // namespace tessarine
