#include "index_builder.h"

#include <oneapi/tbb/enumerable_thread_specific.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>

#include "../fs/file_walk.h"
#include "../platform/linux/atomic_file.h"
#include "../platform/linux/mount_flags.h"
#include "../platform/linux/path_text.h"
#include "../platform/linux/trash_folders.h"
#include "../platform/ascii_lower.h"
#include "content_typer.h"
#include "index_totals.h"
#include "known_types.h"
#include "row_queue.h"
#include "tessarine/clock.h"
#include "tessarine/data_dir.h"
#include "tessarine/file_index.h"
#include "tessarine/string_table.h"
#include "tessarine/text_fill.h"
#include "tessarine/type_totals.h"

namespace tessarine::index {
namespace {

// Rows travel from the workers in batches of this many; at most
// kQueuedBatches wait for the writer at a time, so memory stays flat however
// many files the home folder holds.
constexpr std::size_t kBatchRows = 512;
constexpr std::size_t kQueuedBatches = 32;
constexpr auto kProgressEvery = std::chrono::milliseconds(250);

// The walk's rows go first to a staging table in the connection's temporary
// database, in the order the walk finds them; at the end one sort copies them
// into `files` largest first. `files` is clustered on (size DESC, walk_order):
// "largest first, ties in walk order" is then one forward read of the table
// itself, with no lookup per row, and pages written in key order are packed
// full, which keeps the file small. The file is new and private until the
// rename, so it needs neither a journal nor a sync per transaction.
constexpr const char* kCreateSchema =
    "PRAGMA journal_mode = OFF;"
    "PRAGMA synchronous = OFF;"
    "PRAGMA locking_mode = EXCLUSIVE;"
    "PRAGMA cache_size = -16384;"
    "PRAGMA user_version = 3;"
    "BEGIN;"
    // The staging rowid is the walk order: 1, 2, ... as files were found.
    "CREATE TEMP TABLE staging ("
    " path BLOB NOT NULL,"
    " size INTEGER NOT NULL,"
    " mtime_ns INTEGER NOT NULL,"
    " last_used INTEGER,"
    " content_type TEXT,"
    " ext TEXT NOT NULL);"
    "CREATE TABLE files ("
    " size INTEGER NOT NULL,"
    " walk_order INTEGER NOT NULL,"
    " path BLOB NOT NULL,"         // the path's bytes: compared bytewise, never re-encoded
    " mtime_ns INTEGER NOT NULL,"  // tells the next build whether the file changed
    " last_used INTEGER,"
    " content_type TEXT,"
    " ext TEXT NOT NULL,"
    " PRIMARY KEY (size DESC, walk_order)) WITHOUT ROWID;"
    "CREATE TABLE meta ("
    " root BLOB NOT NULL,"
    " built_at INTEGER NOT NULL,"
    " build_seconds REAL NOT NULL,"
    " files INTEGER NOT NULL,"
    " bytes INTEGER NOT NULL);";

// The extension and path indexes are made after the rows are in: one sort at
// the end is much cheaper than keeping them ordered row by row. The path
// index lets a cleanup take a moved folder's rows out without reading every
// row, and a query for one folder read only that folder's rows.
constexpr const char* kSortRows =
    "INSERT INTO files(size, walk_order, path, mtime_ns, last_used, content_type, ext)"
    " SELECT size, rowid, path, mtime_ns, last_used, content_type, ext FROM temp.staging"
    " ORDER BY size DESC, rowid;"
    "DROP TABLE temp.staging;"
    "CREATE INDEX files_by_ext ON files(ext);"
    "CREATE INDEX files_by_path ON files(path);";

static_assert(kSchemaVersion == 3, "kCreateSchema sets user_version");

std::string lower_extension(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return {};
  return ascii_lower(name.substr(dot + 1));
}

// A thread running `body`, or why none could be started: std::thread throws
// when the system has no thread to give (EAGAIN under a process limit), and
// the builder answers with errors, never exceptions.
template <class Body>
Result<std::thread> start_thread(Body&& body) {
  try {
    return std::thread(std::forward<Body>(body));
  } catch (const std::system_error& error) {
    return fail(error.what());
  }
}

std::string seen_message(std::uint64_t seen, std::uint64_t indexed, Lang lang) {
  return lookup_filled("index.progress.walking", lang,
                       {std::to_string(seen), std::to_string(indexed)});
}

class Builder {
 public:
  Builder(const IndexPaths& paths, const std::string& root, const ProgressSink& progress, Lang lang)
      : paths_(paths), root_(root), progress_(progress), lang_(lang) {}

  Result<IndexBuildSummary> run() {
    const auto started = std::chrono::steady_clock::now();
    const std::int64_t built_at = now_seconds();
    report(0, lookup_text("index.progress.start", lang_));

    if (auto removed = platform::remove_file(paths_.build); !removed) {
      return std::unexpected(removed.error());
    }
    Result<IndexBuildSummary> written = fail("");
    {
      auto db = sqlite::Connection::open(paths_.build, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
      if (!db) return fail("cannot create " + paths_.build + ": " + db.error().message);
      if (auto filled = fill(*db); filled) {
        written = finish(*db, started, built_at);
      } else {
        written = std::unexpected(filled.error());
      }
    }  // the connection is closed here, before the file is renamed or removed
    if (!written) {
      (void)platform::remove_file(paths_.build);  // the build's own failure is the one to tell
      return written;
    }
    return install(std::move(*written));
  }

 private:
  // Walks the home folder on the pool while this thread writes what the
  // workers find, so the connection never leaves the thread that opened it.
  Result<void> fill(sqlite::Connection& db) {
    if (auto created = db.exec(kCreateSchema); !created) return created;
    if (auto created = db.exec(kCreateTotals); !created) return created;
    auto insert = sqlite::Statement::prepare(db,
                                             "INSERT INTO temp.staging(path, size, last_used, "
                                             "content_type, ext, mtime_ns) "
                                             "VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    if (!insert) return std::unexpected(insert.error());

    const platform::MountFlags mount =
        platform::mount_flags(root_).value_or(platform::MountFlags{});
    ContentTyper typer(/*read_contents=*/mount.local);
    const KnownTypes known = KnownTypes::load(paths_, root_);
    RowQueue queue(kQueuedBatches);
    oneapi::tbb::enumerable_thread_specific<RowBatch> batches;
    std::atomic<std::uint64_t> seen{0};
    std::atomic<bool> stop{false};

    FileWalkRules rules;
    rules.min_size = kMinFileSize;
    // The default home trash is hidden anyway; a custom XDG_DATA_HOME may
    // put it in plain sight.
    rules.skip_paths = {paths_.build};
    if (auto trash = platform::home_trash_path()) rules.skip_paths.push_back(std::move(*trash));
    rules.seen = &seen;
    rules.stop = &stop;
    const std::function<void(const FoundFile&)> visit = [&](const FoundFile& file) {
      IndexRow row;
      row.path = platform::join_path(file.dir, file.name);
      row.size = file.size;
      row.mtime_ns = file.mtime_ns;
      // On a noatime mount the access time is frozen at creation: a file in
      // daily use would look untouched for years.
      if (!mount.noatime) row.last_used = std::max(file.atime, file.mtime);
      if (auto kept = known.type_if_unchanged(row.path, file.size, file.mtime_ns)) {
        row.content_type = std::move(*kept);
      } else {
        row.content_type = typer.type_of(row.path, file.name, file.dir_fd);
      }
      row.ext = lower_extension(file.name);
      RowBatch& batch = batches.local();
      batch.push_back(std::move(row));
      if (batch.size() >= kBatchRows) {
        queue.push(std::move(batch));
        batch = RowBatch();
        batch.reserve(kBatchRows);
      }
    };

    bool root_read = false;
    std::exception_ptr walk_error;
    auto walker = start_thread([&] {
      try {
        root_read = walk_files(root_, rules, visit).root_read;
        for (RowBatch& rest : batches) {
          if (!rest.empty()) queue.push(std::move(rest));
        }
      } catch (...) {
        walk_error = std::current_exception();
      }
      queue.close();
    });
    if (!walker) return fail("cannot start the walk of " + root_ + ": " + walker.error().message);

    Result<void> outcome;
    auto last_report = std::chrono::steady_clock::now();
    std::uint64_t reported = ~std::uint64_t{0};
    for (RowBatch batch;;) {
      const RowQueue::Wait got = queue.pop(batch, kProgressEvery);
      if (got == RowQueue::Wait::closed) break;
      if (got == RowQueue::Wait::batch && outcome) {
        for (const IndexRow& row : batch) {
          insert->bind_blob(1, row.path)
              .bind_int64(2, row.size)
              .bind_text(5, row.ext)
              .bind_int64(6, row.mtime_ns);
          row.last_used ? insert->bind_int64(3, *row.last_used) : insert->bind_null(3);
          row.content_type ? insert->bind_text(4, *row.content_type) : insert->bind_null(4);
          if (auto done = insert->run(); !done) {
            outcome = fail("cannot write the index: " + done.error().message);
            stop = true;
            queue.abandon();
            break;
          }
          ++files_;
          bytes_ += row.size;
          // What the fast report would tally from these rows, tallied once
          // here so it can read the figures instead of the rows.
          if (row.size >= kReportFloorBytes) report_totals_.add(row.path, row.content_type, row.size);
        }
      }
      const auto now = std::chrono::steady_clock::now();
      if (now - last_report >= kProgressEvery && seen.load() != reported) {
        reported = seen.load();
        last_report = now;
        report(0, seen_message(reported, files_, lang_));
      }
    }
    walker->join();
    if (!outcome) return outcome;
    if (walk_error) return fail("the walk of " + root_ + " failed");
    if (!root_read) return fail("cannot read " + root_);
    report(0, seen_message(seen.load(), files_, lang_));
    return {};
  }

  Result<IndexBuildSummary> finish(sqlite::Connection& db,
                                   std::chrono::steady_clock::time_point started,
                                   std::int64_t built_at) {
    report(90, lookup_text("index.progress.sorting", lang_));
    if (auto indexed = db.exec(kSortRows); !indexed) {
      return fail("cannot write the index: " + indexed.error().message);
    }
    IndexBuildSummary summary;
    summary.files = files_;
    summary.bytes = bytes_;
    summary.built_at = built_at;
    summary.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    auto meta =
        sqlite::Statement::prepare(db,
                                   "INSERT INTO meta(root, built_at, build_seconds, files, bytes) "
                                   "VALUES (?1, ?2, ?3, ?4, ?5)");
    if (!meta) return std::unexpected(meta.error());
    meta->bind_blob(1, root_)
        .bind_int64(2, summary.built_at)
        .bind_double(3, summary.seconds)
        .bind_int64(4, static_cast<std::int64_t>(summary.files))
        .bind_int64(5, summary.bytes);
    if (auto done = meta->run(); !done) {
      return fail("cannot write the index: " + done.error().message);
    }
    // In the rows' transaction: a reader finds both or neither.
    if (auto done = write_totals(db, kReportFloorBytes, report_totals_); !done) {
      return fail("cannot write the index: " + done.error().message);
    }
    if (auto done = db.exec("COMMIT"); !done) {
      return fail("cannot write the index: " + done.error().message);
    }
    return summary;
  }

  // Makes the new file durable and puts it in place in one step:
  // a reader sees the old index or the new one, never a mix.
  //
  // A cleanup that ran during the walk took its rows out of the old index
  // only; this one may still hold what it moved. The answers' row check
  // drops such rows, and the next build forgets them.
  Result<IndexBuildSummary> install(IndexBuildSummary summary) {
    {
      // Under the edit lock no edit of the old index is under way: a journal
      // beside it is a crashed edit's, of the file about to go, and must
      // never be played back onto the new one.
      const auto lock = acquire_edit_lock(paths_);
      if (!lock) return std::unexpected(lock.error());
      if (auto removed = platform::remove_file(paths_.db + "-journal"); !removed) {
        (void)platform::remove_file(paths_.build);
        return std::unexpected(removed.error());
      }
      if (auto installed = platform::install_file(paths_.build, paths_.db); !installed) {
        return std::unexpected(installed.error());
      }
    }
    report(100, lookup_filled("index.progress.ready", lang_, {std::to_string(summary.files)}));
    return summary;
  }

  void report(std::uint32_t pct, const std::string& message) const {
    if (progress_) progress_(pct, message);
  }

  const IndexPaths& paths_;
  const std::string& root_;
  const ProgressSink& progress_;
  const Lang lang_;  // of the progress messages
  std::uint64_t files_ = 0;
  std::int64_t bytes_ = 0;
  TypeTotals report_totals_;  // of the rows of at least the report's floor
};

}  // namespace

Result<IndexBuildSummary> build_index(const IndexPaths& paths, const std::string& root,
                                      const ProgressSink& progress, Lang lang) {
  return Builder(paths, root, progress, lang).run();
}

}  // namespace tessarine::index

namespace tessarine {

namespace {

// Builds under the build lock. With `only_if_stale`, freshness is judged
// again once the lock is held, and an index that a build finished meanwhile
// is left alone: nothing built is no error, the summary is then empty.
Result<std::optional<IndexBuildSummary>> build_locked(const ProgressSink& progress, Lang lang,
                                                      bool only_if_stale) {
  const auto paths = index::index_paths();
  if (!paths) return fail("no data dir");
  const auto root = index::index_root();
  if (!root) return fail("no home dir");
  // Checked before the data folder is made: a build started in the
  // background may outlive a home folder that was only ever temporary, and
  // must not bring parts of it back.
  std::error_code error;
  if (!std::filesystem::is_directory(*root, error)) return fail("cannot read " + *root);
  if (auto made = ensure_data_dir(); !made) return std::unexpected(made.error());
  auto lock = index::acquire_build_lock(*paths);
  if (!lock) return std::unexpected(lock.error());
  if (only_if_stale && !file_index_needs_refresh()) return std::nullopt;
  auto built = index::build_index(*paths, *root, progress, lang);
  if (!built) return std::unexpected(built.error());
  return std::move(*built);
}

}  // namespace

Result<IndexBuildSummary> build_file_index(const ProgressSink& progress, Lang lang) {
  auto built = build_locked(progress, lang, /*only_if_stale=*/false);
  if (!built) return std::unexpected(built.error());
  return std::move(**built);
}

Result<std::optional<IndexBuildSummary>> refresh_file_index(const ProgressSink& progress,
                                                            Lang lang) {
  if (!file_index_needs_refresh()) return std::nullopt;
  return build_locked(progress, lang, /*only_if_stale=*/true);
}

}  // namespace tessarine
