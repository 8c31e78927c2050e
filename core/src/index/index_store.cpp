#include "index_store.h"

#include <system_error>
#include <utility>

#include "tessarine/data_dir.h"
#include "tessarine/home_dir.h"

namespace tessarine::index {

std::optional<IndexPaths> index_paths() {
  const auto dir = data_dir();
  if (!dir || !dir->starts_with('/')) return std::nullopt;
  return IndexPaths{*dir, *dir + "/index.db", *dir + "/index.db.build", *dir + "/index.lock",
                    *dir + "/index.db.lock"};
}

std::optional<std::string> index_root() { return home_root(); }

Result<OpenIndex> open_index(const IndexPaths& paths, const std::string& root, Access access) {
  // An absolute path never begins with "file:", so it is never read as a URI.
  auto db = sqlite::Connection::open(
      paths.db, access == Access::write ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY);
  if (!db) return std::unexpected(db.error());
  // An edit in place locks the file for the moment of its commit; a reader
  // then waits instead of taking the index for a broken one and rebuilding.
  sqlite3_busy_timeout(db->get(), kBusyTimeoutMs);

  // Reading the header is what tells a database from any other file.
  auto version = sqlite::Statement::prepare(*db, "PRAGMA user_version");
  if (!version) return std::unexpected(version.error());
  const auto row = version->step();
  if (!row) return std::unexpected(row.error());
  if (!*row || version->int64_at(0) != kSchemaVersion) return fail("not an index of this version");

  // A whole file holds exactly the pages its header counts; a cut-off copy
  // would otherwise be found out only by a query that reaches a lost page.
  auto pages = sqlite::Statement::prepare(*db,
                                          "SELECT page_count * page_size FROM "
                                          "pragma_page_count(), pragma_page_size()");
  if (!pages) return std::unexpected(pages.error());
  const auto pages_row = pages->step();
  if (!pages_row) return std::unexpected(pages_row.error());
  const auto size = db->file_size();
  if (!*pages_row || !size || pages->int64_at(0) != *size) return fail("index file is truncated");

  auto meta = sqlite::Statement::prepare(
      *db, "SELECT root, built_at, build_seconds, files, bytes FROM meta");
  if (!meta) return std::unexpected(meta.error());
  const auto meta_row = meta->step();
  if (!meta_row) return std::unexpected(meta_row.error());
  if (!*meta_row) return fail("index has no meta row");
  IndexMeta info;
  info.root = meta->bytes_at(0);
  info.built_at = meta->int64_at(1);
  info.build_seconds = meta->double_at(2);
  info.files = static_cast<std::uint64_t>(meta->int64_at(3));
  info.bytes = meta->int64_at(4);
  if (info.root != root) return fail("index covers another home folder");

  // Reading through a mapping spares a copy of every page into SQLite's
  // own cache. An edit in place changes pages only while it holds the
  // file's exclusive lock, when no reader is reading; SQLite's own locking
  // keeps a mapping as safe as reads. A rename leaves open readers on the
  // old file.
  if (auto mapped = db->exec("PRAGMA mmap_size = 268435456"); !mapped) {
    return std::unexpected(mapped.error());
  }
  return OpenIndex{std::move(*db), std::move(info)};
}

Result<platform::FileLock> acquire_build_lock(const IndexPaths& paths) {
  return platform::FileLock::acquire(paths.lock);
}

Result<platform::FileLock> acquire_edit_lock(const IndexPaths& paths) {
  return platform::FileLock::acquire(paths.edit_lock);
}


}  // namespace tessarine::index
