// Takes what a cleanup moved out of the current index, in place, so that the
// answers built from the index stop listing it before the next build.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "index_store.h"
#include "tessarine/result.h"

namespace tessarine::index {

class IndexRemoval {
 public:
  // Nothing is opened until the first removal.
  IndexRemoval() = default;

  // Removes the rows at and below `moved` (an absolute path whose folder's
  // links are resolved, as a cleanup names what it moved) and takes them off
  // the figures the index keeps beside its rows: the totals per type and the
  // meta row's files and bytes, all in one transaction. No index, or one of
  // another version or home folder, or a path that holds no rows, is
  // nothing to do. Gives the number of rows removed.
  Result<std::uint64_t> remove(const std::string& moved);

 private:
  // The index as it is at index.db now: opened at the first call, and again
  // when a build has been renamed in since. nullopt when there is none to
  // edit. REQUIRES: the edit lock is held.
  Result<OpenIndex*> current();
  // `moved` as the index spells its paths (under the home folder as
  // index_root gives it, links and all), or nullopt when no row can lie at
  // or below it.
  std::optional<std::string> index_spelling(const std::string& moved) const;

  bool prepared_ = false;
  std::optional<IndexPaths> paths_;
  std::optional<std::string> root_;       // as the index spells it
  std::optional<std::string> real_root_;  // the same with its links resolved
  std::optional<OpenIndex> index_;
};

}  // namespace tessarine::index
