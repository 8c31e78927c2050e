// The checked app's own usage ledger: its threads table, read without ever
// holding up or changing the app that owns it.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <vector>

#include "bounded_lines.h"
#include "check_budget.h"
#include "ledger_file.h"
#include "tessarine/result.h"

namespace tessarine::spc {

struct LedgerThread {
  std::string id;
  std::int64_t created_at = 0;  // seconds since 1970
  std::int64_t updated_at = 0;
  std::int64_t tokens_used = 0;  // cumulative for the thread
  bool attributed = false;       // its working folder matches the marker
};

struct LedgerRows {
  std::string source;  // the database file read
  std::vector<LedgerThread> threads;
  // A thread time that is not a whole number of seconds since 1970 (text,
  // a fraction, or milliseconds): what was found, for the reason text. No
  // figure that depends on the times can then be given.
  std::optional<std::string> time_fault;
};

// Thread times above this are taken for milliseconds: as seconds they would
// lie past the year 5000.
inline constexpr std::int64_t kLatestSecondsTime = 100'000'000'000;

// The newest ledger in `folder`: the state_<N>.sqlite with the highest N,
// none when there is none, or the system's error when the folder cannot
// be listed.
std::expected<std::optional<std::string>, int> newest_ledger(const std::string& folder);

// What the ledger at `path` and its side files (-wal, -shm, -journal) are,
// looked at without waiting on any of them.
struct LedgerFiles {
  ReadOutcome outcome;      // done when the ledger is a regular file and every side file is one or absent
  std::string offender;     // the path that is not, when outcome is not done
  bool in_use = false;  // a side file exists or a process holds a lock: a writer has it open, or left it
};
LedgerFiles inspect_ledger(const std::string& path);

// Every thread of the ledger at `path`, `attributed` set where the working
// folder matches `marker` (SQL LIKE), opened as open_ledger does; a ledger
// that stays locked fails with the reason.
Result<LedgerRows> read_ledger(const std::string& path, const std::string& marker, int busy_ms, bool in_use,
                               const CheckBudget& budget);

}  // namespace tessarine::spc
