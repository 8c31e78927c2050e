// The content types an earlier index found, kept for the next build: a file
// whose size and modification time are unchanged keeps its type without its
// first bytes being read again. Daily rebuilds then read contents only of
// files that are new or changed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

#include "index_store.h"

namespace tessarine::index {

class KnownTypes {
 public:
  // What the current index holds for `root`; nothing when there is no
  // readable index. Only files whose extension leaves the type open are
  // kept, since only those were ever read.
  static KnownTypes load(const IndexPaths& paths, const std::string& root);

  // The type the earlier build stored for `path` (possibly none at all) when
  // the file's size and modification time are still the same; nullopt when
  // the file is new or has changed. Safe to call from several threads.
  std::optional<std::optional<std::string>> type_if_unchanged(const std::string& path,
                                                              std::int64_t size,
                                                              std::int64_t mtime_ns) const;

 private:
  struct Entry {
    std::int64_t size = 0;
    std::int64_t mtime_ns = 0;
    std::optional<std::string> type;
  };
  std::unordered_map<std::string, Entry> entries_;
};

}  // namespace tessarine::index
