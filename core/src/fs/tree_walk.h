// The tree walk behind every directory measurement: it sums the allocated
// size of a folder tree and, down to a chosen depth, the size of each
// subfolder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "walker.h"

namespace tessarine {

struct TreeRow {
  std::string path;
  std::uint32_t depth = 0;  // 1 for the root's own subfolders
  std::uint64_t bytes = 0;  // everything below the folder, at any depth
};

struct TreeMeasure {
  std::uint64_t total = 0;
  std::vector<TreeRow> rows;     // folders at depth 1..row_depth, in no set order
  UnreadableFolders unreadable;  // what the total is missing
};

class KnownSizes;

// Walks the whole tree below `root` (a link at `root` itself is followed) on
// the shared pool, staying on the device of `root` as seen once it is open,
// never entering cloud-sync folders. Folders down to `row_depth` get a row,
// an unreadable one too (with what could be read of it).
//
// With `known` (only without rows, `row_depth` 0), a folder the walk would
// enter counts with its known size instead of being entered: the size a walk
// from that folder measured, by these same rules (it would stay on this
// device too, having passed the same check).
TreeMeasure measure_tree(const std::string& root, std::uint32_t row_depth,
                         const KnownSizes* known = nullptr);

// The same for the folder `path` names inside the open folder `folder_fd`
// (see walk_at), without rows: what cleanup measures of the very folder it
// is about to move.
TreeMeasure measure_tree_at(int folder_fd, const std::string& path);

}  // namespace tessarine
