#include "index_removal.h"

#include <sqlite3.h>

#include "../platform/linux/entry_status.h"
#include "../platform/linux/path_resolution.h"
#include "../platform/linux/path_text.h"
#include "index_totals.h"
#include "tessarine/file_index.h"
#include "tessarine/type_totals.h"

namespace tessarine::index {
namespace {

// `path` is `folder` or lies below it, both spelled alike (no "." or "..",
// no doubled slashes), so a prefix of the text says it.
bool spelled_within(const std::string& path, const std::string& folder) {
  if (folder == "/") return path.starts_with('/');
  return path.starts_with(folder) && (path.size() == folder.size() || path[folder.size()] == '/');
}

// What the removed rows took up, for the figures kept beside the rows.
struct Removed {
  std::uint64_t rows = 0;
  std::int64_t bytes = 0;
  TypeTotals report_floor;  // the rows of at least the report's floor
};

// Rows at `key` or below it: equal to it, or from "key/" up to "key0" ("0"
// follows "/"), as the query's scopes are matched.
Result<Removed> delete_rows(const sqlite::Connection& db, const std::string& key) {
  auto statement =
      sqlite::Statement::prepare(db,
                                 "DELETE FROM files WHERE path = ?1 OR (path >= ?2 AND path < ?3)"
                                 " RETURNING path, size, content_type");
  if (!statement) return std::unexpected(statement.error());
  const std::string below = key == "/" ? "/" : key + "/";
  std::string after = below;
  after.back() = '0';
  statement->bind_blob(1, key).bind_blob(2, below).bind_blob(3, after);
  Removed removed;
  for (;;) {
    const auto row = statement->step();
    if (!row) return std::unexpected(row.error());
    if (!*row) break;
    const std::int64_t size = statement->int64_at(1);
    ++removed.rows;
    removed.bytes += size;
    if (size >= kReportFloorBytes) {
      std::optional<std::string> content_type;
      if (!statement->is_null(2)) content_type = statement->bytes_at(2);
      removed.report_floor.add(statement->bytes_at(0), content_type, size);
    }
  }
  return removed;
}

Result<void> subtract_meta(const sqlite::Connection& db, const Removed& removed) {
  auto update = sqlite::Statement::prepare(
      db, "UPDATE meta SET files = max(files - ?1, 0), bytes = max(bytes - ?2, 0)");
  if (!update) return std::unexpected(update.error());
  update->bind_int64(1, static_cast<std::int64_t>(removed.rows)).bind_int64(2, removed.bytes);
  return update->run();
}

// The rows and the figures in one transaction: a reader finds both changed
// or neither.
Result<std::uint64_t> remove_rows(sqlite::Connection& db, const std::string& key) {
  // IMMEDIATE takes the write lock at once, waiting out another writer,
  // instead of failing at the first write when two cleanups meet.
  if (auto begun = db.exec("BEGIN IMMEDIATE"); !begun) return std::unexpected(begun.error());
  const auto changed = [&]() -> Result<std::uint64_t> {
    const auto removed = delete_rows(db, key);
    if (!removed) return std::unexpected(removed.error());
    if (removed->rows == 0) return 0;
    if (auto done = subtract_meta(db, *removed); !done) return std::unexpected(done.error());
    if (auto done = subtract_totals(db, kReportFloorBytes, removed->report_floor); !done) {
      return std::unexpected(done.error());
    }
    return removed->rows;
  }();
  if (!changed || *changed == 0) {
    (void)db.exec("ROLLBACK");  // the first failure is the one to tell
    return changed;
  }
  if (auto done = db.exec("COMMIT"); !done) {
    (void)db.exec("ROLLBACK");
    return std::unexpected(done.error());
  }
  return changed;
}

}  // namespace

std::optional<std::string> IndexRemoval::index_spelling(const std::string& moved) const {
  // A folder above the home folder (in either spelling) held every row.
  if (spelled_within(*root_, moved) || (real_root_ && spelled_within(*real_root_, moved))) {
    return *root_;
  }
  if (spelled_within(moved, *root_)) return moved;
  // The home folder reached through a link (/home -> /usr/home): the moved
  // path has the links resolved, the rows have the home folder's spelling.
  if (real_root_ && spelled_within(moved, *real_root_)) {
    const std::string rest = *real_root_ == "/" ? moved : moved.substr(real_root_->size());
    return *root_ == "/" ? rest : *root_ + rest;
  }
  return std::nullopt;
}

Result<OpenIndex*> IndexRemoval::current() {
  if (index_) {
    // Renamed over by a build since it was opened: edit the new one.
    int moved = 0;
    if (sqlite3_file_control(index_->db.get(), "main", SQLITE_FCNTL_HAS_MOVED, &moved) !=
            SQLITE_OK ||
        moved != 0) {
      index_.reset();
    }
  }
  if (!index_) {
    // Missing, damaged, of another version or home folder: the next query
    // rebuilds it anyway, and the answers check their rows meanwhile.
    auto opened = open_index(*paths_, *root_, Access::write);
    if (!opened) return nullptr;
    index_ = std::move(*opened);
  }
  return &*index_;
}

Result<std::uint64_t> IndexRemoval::remove(const std::string& moved) {
  if (!prepared_) {
    prepared_ = true;
    paths_ = index_paths();
    root_ = index_root();
    if (root_) {
      if (auto real = platform::real_path(*root_)) real_root_ = std::move(*real);
    }
  }
  if (!paths_ || !root_) return 0;
  const auto key = index_spelling(moved);
  if (!key) return 0;
  // Without an index there is nothing to edit, and no lock file to leave.
  if (!platform::link_status(paths_->db)) return 0;
  // Held to the commit, so no build is renamed in while this edit runs.
  const auto lock = acquire_edit_lock(*paths_);
  if (!lock) return std::unexpected(lock.error());
  const auto index = current();
  if (!index) return std::unexpected(index.error());
  if (*index == nullptr) return 0;
  return remove_rows((*index)->db, *key);
}

}  // namespace tessarine::index
