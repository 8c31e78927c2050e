// Folder sizes measured earlier in the same analysis, which a later walk
// takes instead of walking those folders again. The deep report measures the
// junk folders first (node_modules, virtual environments, package caches) and
// then the folders that hold them; each is read from the disk once.
//
// A size is only ever used where the later walk would have measured the very
// same folder by the very same rules (see measure_tree), so the totals come
// out as if every folder had been walked.
#pragma once

#include <cstdint>
#include <optional>
#include <shared_mutex>
#include <string>
#include <unordered_map>

namespace tessarine {

class KnownSizes {
 public:
  // Both are safe to call from several threads at once.
  void remember(const std::string& path, std::uint64_t bytes);
  std::optional<std::uint64_t> find(const std::string& path) const;

 private:
  mutable std::shared_mutex mutex_;
  std::unordered_map<std::string, std::uint64_t> sizes_;
};

// dir_size, taking the sizes of `known` folders (`path` itself included)
// instead of walking them.
std::uint64_t dir_size_reusing(const std::string& path, const KnownSizes& known);

}  // namespace tessarine
