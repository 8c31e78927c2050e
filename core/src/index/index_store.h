// Where the file index lives and how a reader opens it. Shared by the
// builder, the query and the status.
//
// Files in the data folder:
//   index.db          the current index: replaced whole by rename after a
//                     build, and edited in place (rows taken out) after a
//                     cleanup, in SQLite transactions
//   index.db-journal  SQLite's rollback journal of such an edit, while it runs
//   index.db.build    the index being built (gone once renamed)
//   index.lock        held with flock(LOCK_EX) by whoever builds
//   index.db.lock     held with flock(LOCK_EX) around each in-place edit and
//                     around the rename that installs a build
//
// Why the second lock: SQLite finds a database's journal by its name, not
// by the file it belongs to. An edit still running on the old file when a
// build is renamed in would journal the old file's pages under the new
// file's name, and a crash then (or a writer that takes the journal for a
// crashed one) would play them back onto the new index. With the lock, an
// edit never overlaps a rename, checks that the file it opened is still
// the one at index.db, and any journal found at a rename is a crashed
// edit's, safe to remove with the file it belonged to.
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

// How long a statement waits for a lock another connection holds on index.db,
// as the state database does.
inline constexpr int kBusyTimeoutMs = 5000;

// Files below this size are not indexed (1 MiB).
inline constexpr std::int64_t kMinFileSize = 1048576;

struct IndexPaths {
  std::string dir;        // the data folder
  std::string db;         // index.db
  std::string build;      // index.db.build
  std::string lock;       // index.lock
  std::string edit_lock;  // index.db.lock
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

enum class Access { read, write };

// Opens index.db (read-only, or read-write for an edit in place) when it is
// a whole index of this version covering `root`; fails for a missing,
// truncated or foreign file, or one that is not a database at all. A
// statement that finds the file locked by an edit waits for it, up to 5 s.
Result<OpenIndex> open_index(const IndexPaths& paths, const std::string& root,
                             Access access = Access::read);

// The build lock, index.lock: one build at a time across processes and
// threads. Taking it waits while another holds it; it is released when the
// holder is destroyed.
Result<platform::FileLock> acquire_build_lock(const IndexPaths& paths);

// The edit lock, index.db.lock: held for each edit of index.db in place and
// for the rename that puts a build in its place, never for long. Taking it
// waits while another holds it.
Result<platform::FileLock> acquire_edit_lock(const IndexPaths& paths);


}  // namespace tessarine::index
