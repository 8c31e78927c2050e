#include "name_search.h"

#include <oneapi/tbb/parallel_for_each.h>

#include <algorithm>
#include <array>
#include <mutex>
#include <optional>

#include "../platform/linux/trash_folders.h"
#include "tessarine/dir_size.h"
#include "walk_entry.h"
#include "walk_pool.h"

namespace tessarine {
namespace {

using platform::EntryKind;

// Big system and media folders where nobody keeps a project; ".git" holds
// nothing but the repository's own objects.
constexpr std::array<std::string_view, 5> kSkippedNames = {"Library", "Applications", "Pictures",
                                                           "Movies", ".git"};

struct Folder {
  std::string path;
  std::uint32_t depth = 0;
};

class NameSearch {
 public:
  explicit NameSearch(std::span<const std::string_view> names)
      : names_(names), home_trash_(platform::home_trash_path()) {}

  std::vector<std::string> run(const std::string& root) {
    if (const auto status = platform::link_status(root)) device_ = status->device;
    Folder first{root, 0};
    walk_arena().execute([&] {
      oneapi::tbb::parallel_for_each(
          &first, &first + 1, [this](const Folder& folder, oneapi::tbb::feeder<Folder>& feeder) {
            visit(folder, feeder);
          });
    });
    return std::move(found_);
  }

 private:
  template <class Feeder>
  void visit(const Folder& folder, Feeder& feeder) {
    // The device test runs here rather than in the parent, so that the one
    // lstat per subfolder is spread over the workers.
    if (folder.depth > 0 && !may_descend(folder.path, device_)) return;
    platform::DirReader dir(folder.path, /*follow_link=*/folder.depth == 0);
    if (!dir.is_open()) return;
    std::vector<std::string> matches;
    std::vector<Folder> subfolders;
    dir.for_each([&](std::string_view name, platform::EntryHint hint) {
      if (entry_kind(dir.fd(), name, hint) != EntryKind::directory) return;
      if (is_wanted(name)) {
        matches.push_back(platform::join_path(folder.path, name));
        return;
      }
      if (folder.depth >= kNameSearchDepth || is_skipped_name(name)) return;
      std::string path = platform::join_path(folder.path, name);
      if (home_trash_ && path == *home_trash_) return;
      subfolders.push_back({std::move(path), folder.depth + 1});
    });
    dir.close();  // before going deeper: open handles never pile up with depth
    if (!matches.empty()) {
      std::lock_guard lock(mutex_);
      for (std::string& match : matches) found_.push_back(std::move(match));
    }
    for (Folder& next : subfolders) feeder.add(std::move(next));
  }

  bool is_wanted(std::string_view name) const {
    return std::find(names_.begin(), names_.end(), name) != names_.end();
  }

  static bool is_skipped_name(std::string_view name) {
    // Hidden names cover ".Trash" and the top-directory trashes as well.
    return name.front() == '.' || is_cloud_folder_name(name) ||
           std::find(kSkippedNames.begin(), kSkippedNames.end(), name) != kSkippedNames.end();
  }

  const std::span<const std::string_view> names_;
  const std::optional<std::string> home_trash_;
  DeviceId device_;
  std::mutex mutex_;
  std::vector<std::string> found_;  // guarded by mutex_
};

}  // namespace

std::vector<std::string> search_dir_names(const std::string& root,
                                          std::span<const std::string_view> names) {
  return NameSearch(names).run(root);
}

}  // namespace tessarine
