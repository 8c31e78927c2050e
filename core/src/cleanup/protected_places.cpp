#include "protected_places.h"

#include <algorithm>

#include "../platform/linux/data_dir.h"
#include "../platform/linux/home_folder.h"
#include "../platform/linux/path_resolution.h"
#include "../platform/linux/path_text.h"
#include "../platform/linux/trash.h"

namespace tessarine::cleanup {
namespace {

std::string parent_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == 0 || slash == std::string::npos ? "/" : path.substr(0, slash);
}

}  // namespace

// Compared by device and inode, not by path text: the item's path has its
// folder resolved, HOME or XDG_DATA_HOME may go through links, and a folder
// reached by a bind mount is still the same folder.
ProtectedPlaces::Chain ProtectedPlaces::chain_of(const std::optional<std::string>& place,
                                                 std::string* real) {
  Chain chain;
  if (!place || !place->starts_with('/')) return chain;
  // A place not made yet (a fresh account has no data folder) is protected
  // by the folders it will be made in.
  std::string path = *place;
  bool exists = true;
  auto resolved = platform::real_path(path);
  while (!resolved && path != "/") {
    path = parent_of(path);
    exists = false;
    resolved = platform::real_path(path);
  }
  if (!resolved) return chain;
  if (exists && real != nullptr) *real = *resolved;
  for (std::string p = *resolved;; p = parent_of(p)) {
    if (const auto status = platform::followed_status(p)) {
      const Identity id{status->device.dev, status->inode};
      if (exists && !chain.self) {
        chain.self = id;
      } else {
        chain.above.push_back(id);
      }
    }
    if (p == "/") break;
  }
  return chain;
}

bool ProtectedPlaces::holds(const std::vector<Identity>& list, const Identity& id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

ProtectedPlaces ProtectedPlaces::current() {
  ProtectedPlaces places;
  places.home_ = chain_of(platform::home_dir(), nullptr);
  places.data_ = chain_of(platform::data_dir(), &places.data_real_);
  return places;
}

std::optional<std::string_view> ProtectedPlaces::refusal(int folder_fd, const std::string& name,
                                                         const std::string& path) const {
  const auto item = platform::status_at(folder_fd, name.c_str());
  if (!item) return std::nullopt;
  const Identity id{item->device.dev, item->inode};
  if (home_.self == id) return "delete.refused.home";
  if (holds(home_.above, id)) return "delete.refused.above_home";
  if (data_.self == id) return "delete.refused.data_dir";
  if (holds(data_.above, id)) return "delete.refused.above_data_dir";
  if (!data_real_.empty() && platform::path_within(path, data_real_)) {
    return "delete.refused.in_data_dir";
  }
  if (!platform::check_trash_place(path)) return "delete.refused.trash";
  // Another file system, or another mount of the same one, begins here.
  const auto folder = platform::open_status(folder_fd);
  if (item->kind == platform::EntryKind::directory && folder && folder->device != item->device) {
    return "delete.refused.mount_point";
  }
  return std::nullopt;
}

}  // namespace tessarine::cleanup
