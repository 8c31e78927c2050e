// Where the file index lives and how a reader opens it. Shared by the
// builder, the query and the status.
//
// Files in the data folder:
//   index.db        the current index, only ever replaced whole by rename
//   index.db.build  the index being built (gone once renamed)
//   index.lock      held with flock(LOCK_EX) by whoever builds
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "../platform/linux/file_lock.h"
#include "../sqlite/connection.h"
#include "../sqlite/statement.h"
#include "tessarine/result.h"

namespace tessarine::index {

// Bumped whenever the tables change shape; an index of another version is
// rebuilt, never read.
inline constexpr int kSchemaVersion = 3;

// Files below this size are not indexed (1 MiB).
inline constexpr std::int64_t kMinFileSize = 1048576;

struct IndexPaths {
  std::string dir;    // the data folder
  std::string db;     // index.db
  std::string build;  // index.db.build
  std::string lock;   // index.lock
};

// The paths, or none without a data folder.
std::optional<IndexPaths> index_paths();

// The folder an index covers: the home folder without trailing slashes, or
// none when there is no home folder or it is not an absolute path.
std::optional<std::string> index_root();

struct IndexMeta {
  std::string root;
  std::int64_t built_at = 0;
  double build_seconds = 0;
  std::uint64_t files = 0;
  std::int64_t bytes = 0;
};

struct OpenIndex {
  sqlite::Connection db;
  IndexMeta meta;
};

// Opens index.db read-only when it is a whole index of this version covering
// `root`; fails for a missing, truncated or foreign file, or one that is not
// a database at all.
Result<OpenIndex> open_index(const IndexPaths& paths, const std::string& root);

// The build lock, index.lock: one build at a time across processes and
// threads. Taking it waits while another holds it; it is released when the
// holder is destroyed.
Result<platform::FileLock> acquire_build_lock(const IndexPaths& paths);

// Creates the data folder with any missing parents.
Result<void> make_data_dir(const IndexPaths& paths);

}  // namespace tessarine::index
