// The checked app's SQLite ledgers (state_<N>.sqlite, memories_<N>.sqlite):
// finding the newest of a kind and opening it without ever holding up or
// changing the app that owns it.
#pragma once

#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "../sqlite/connection.h"
#include "check_budget.h"
#include "tessarine/result.h"

namespace tessarine::spc {

// The newest ledger in `folder` named `<stem>_<N>.sqlite`: the highest N,
// none when there is none, or the system's error when the folder cannot be
// listed.
std::expected<std::optional<std::string>, int> newest_numbered(const std::string& folder,
                                                               std::string_view stem);

// The URI that opens `path` read-only, each byte outside the unreserved set
// percent-encoded; `immutable` adds SQLite's promise that nothing writes the
// file, so that no lock is taken and no side file is made.
std::string ledger_uri(const std::string& path, bool immutable);

// Opens the ledger at `path` read-only and query-only, waiting at most
// `busy_ms` for a writer's lock. When not `in_use` (see inspect_ledger) it is
// opened immutable: nothing is written beside it, not even in a folder the
// reader may write. A query still running when `budget` runs out is stopped;
// the budget must outlive the connection.
Result<sqlite::Connection> open_ledger(const std::string& path, int busy_ms, bool in_use,
                                       const CheckBudget& budget);

}  // namespace tessarine::spc
