/*
 * Stores folder sizes under a shared mutex: remember takes it exclusively, while find shares it
 * with other readers. dir_size_reusing answers from the map for the path itself, else walks it,
 * letting measure_tree take known subfolders.
 */
#include "known_sizes.h"

#include <mutex>

#include "tree_walk.h"

namespace tessarine {

void KnownSizes::remember(const std::string& path, std::uint64_t bytes) {
  const std::unique_lock lock(mutex_);
  sizes_.insert_or_assign(path, bytes);
}

std::optional<std::uint64_t> KnownSizes::find(const std::string& path) const {
  const std::shared_lock lock(mutex_);
  const auto found = sizes_.find(path);
  if (found == sizes_.end()) return std::nullopt;
  return found->second;
}

std::uint64_t dir_size_reusing(const std::string& path, const KnownSizes& known) {
  if (const auto bytes = known.find(path)) return *bytes;
  return measure_tree(path, 0, &known).total;
}

}  // namespace tessarine
