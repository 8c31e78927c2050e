// The checked app's memories ledger (memories_<N>.sqlite): its
// stage1_outputs table holds the activity summary written for each thread,
// with the time it was written (generated_at, seconds since 1970). A summary
// written again replaces the thread's row, so the rows count the summaries
// last written in a window.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>

#include "check_budget.h"
#include "tessarine/result.h"

namespace tessarine::spc {

// The newest memories ledger in `folder`: memories_<N>.sqlite, highest N;
// none when there is none, or the system's error when the folder cannot be
// listed.
std::expected<std::optional<std::string>, int> newest_memories_ledger(const std::string& folder);

// How many summaries the ledger at `path` holds written in [since, until];
// opened as open_ledger does. A ledger without the table fails with the
// reason.
Result<std::int64_t> summaries_written(const std::string& path, std::int64_t since,
                                       std::int64_t until, int busy_ms, bool in_use,
                                       const CheckBudget& budget);

}  // namespace tessarine::spc
