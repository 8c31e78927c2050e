/*
 * Small path queries: existence and folder tests that follow links, a match for cloud-sync folder
 * names, and a folder's size taken from measure_tree.
 */
#include "tessarine/dir_size.h"

#include <array>

#include "../platform/linux/entry_status.h"
#include "tree_walk.h"

namespace tessarine {

bool path_exists(const std::string& path) { return platform::followed_status(path).has_value(); }

bool is_dir(const std::string& path) {
  const auto status = platform::followed_status(path);
  return status && status->kind == platform::EntryKind::directory;
}

bool is_cloud_folder_name(std::string_view name) {
  static constexpr std::array<std::string_view, 6> kNames = {
      "CloudStorage", "Dropbox", "Google Drive", "GoogleDrive", "OneDrive", "Box"};
  for (std::string_view cloud : kNames) {
    if (name == cloud) return true;
    // Besides an exact match, a name matches when the cloud name is followed by a dash:
    // "OneDrive-Personal" matches, "OneDrives" does not.
    if (name.size() > cloud.size() && name.starts_with(cloud) && name[cloud.size()] == '-') {
      return true;
    }
  }
  return false;
}

std::uint64_t dir_size(const std::string& path) { return measure_tree(path, 0).total; }

}  // namespace tessarine
