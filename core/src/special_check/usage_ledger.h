// The checked app's own usage ledger: its threads table, read without ever
// holding up or changing the app that owns it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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
};

// The newest ledger in `folder`: the state_<N>.sqlite with the highest N.
std::optional<std::string> newest_ledger(const std::string& folder);

// Every thread of the ledger at `path`, `attributed` set where the working
// folder matches `marker` (SQL LIKE). The file is opened read-only and
// query-only, waiting at most `busy_ms` for a writer's lock; a ledger that
// stays locked fails with the reason.
Result<LedgerRows> read_ledger(const std::string& path, const std::string& marker, int busy_ms);

}  // namespace tessarine::spc
