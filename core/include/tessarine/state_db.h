// StateDb: one open connection to cache.db in the data folder, the small
// SQLite database that remembers things between runs: the junk inventory's
// run counter and found directories, the heavy folders learned by the
// folder-hoards walk, and the deletion journal.
//
// Nothing depends on it. Opening may fail (no home folder, the folder cannot
// be created, the file is not a database) and callers then carry on without
// it. Once open, every statement stands alone: writes report a failure as a
// value that callers are free to drop, and reads answer "no rows" (or 0) when
// they fail. Nothing here throws.
//
// Thread rules: a StateDb is confined to the thread that opened it. It is
// opened without SQLite's per-connection mutex, so using it from two threads
// at once is undefined; work in parallel first, then touch the database.
// Separate connections, in this process or others, may be open at the same
// time: SQLite's file locks arbitrate, and a statement waits up to 5 s for a
// lock before it fails.
//
// Every statement runs on its own in autocommit mode, but for the rewrite of
// a junk rule's directories, which must never be seen half done. Texts are bound as raw
// bytes, so paths that are not UTF-8 come back exactly as they went in.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tessarine/result.h"

struct sqlite3;

namespace tessarine {

class StateDb {
 public:

  // The junk inventory's run counter: creates it at 1 or adds 1. A stored
  // value that is not a number counts as 0.
  Result<void> bump_junk_tick(std::int64_t now);
  // The run counter; 0 when it is missing, not a number, or cannot be read.
  std::int64_t junk_tick();

  // The junk inventory's directory lists live in their own table, created on
  // demand by the junk inventory at the start of every run.
  Result<void> ensure_junk_dirs_table();
  // The directories remembered for a junk rule; none when the read fails.
  std::vector<std::string> junk_dirs(std::string_view rule);
  Result<void> clear_junk_dirs(std::string_view rule);
  Result<void> put_junk_dir(std::string_view rule, std::string_view path, std::int64_t now);
  // Replaces a rule's directories with `paths` in one transaction: a reader,
  // and a run after one killed halfway, sees the old list or the new one,
  // never a part of either. On failure the old list stays.
  Result<void> replace_junk_dirs(std::string_view rule, const std::vector<std::string>& paths,
                                 std::int64_t now);

  // Heavy folders found by earlier folder-hoards walks; none when the read
  // fails.
  std::vector<std::string> learned_zones();
  Result<void> forget_zone(std::string_view path);
  // Records a heavy folder, or refreshes its size and time and counts one
  // more walk that found it.
  Result<void> remember_zone(std::string_view path, std::int64_t bytes, std::int64_t now);

  // One row of the deletion journal: a path moved to the Trash, its size just
  // before the move, and who asked for it (stored as NULL when nobody says).
  Result<void> journal_deletion(std::string_view path, std::int64_t bytes,
                                std::optional<std::string_view> rule, std::int64_t now);
  // The bytes of every journalled deletion; 0 when the journal cannot be read.
  std::int64_t freed_total();

 private:
  friend Result<StateDb> open_state_db();
  friend Result<StateDb> open_deletion_journal();
  explicit StateDb(sqlite3* db) : db_(db) {}

  // Every statement is finalized where it is used, so nothing keeps the
  // connection busy and closing it always succeeds.
  struct Close {
    void operator()(sqlite3* db) const;
  };
  std::unique_ptr<sqlite3, Close> db_;
};

// Opens cache.db for the junk inventory and the folder hoards (tables `cache`
// and `learned_zones`), creating the data folder and the file on first use.
// Fails with "no data dir" without a home folder, with the system's text when
// the folder cannot be created, and with the database's text when the file
// cannot be opened or its tables cannot be created.
Result<StateDb> open_state_db();

// Opens the same file for the deletion journal (table `deletions`), under the
// same rules.
Result<StateDb> open_deletion_journal();

}  // namespace tessarine
