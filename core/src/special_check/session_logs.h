// The checked app's session logs: one rollout-*.jsonl per thread, below
// sessions/YYYY/MM/DD (archived threads' flat in archived_sessions), each
// model response's tokens on a token_count line with its time. Unlike the
// ledger's running totals, they tell how many tokens a window spent.
#pragma once

#include <cstdint>
#include <expected>
#include <string>

#include "bounded_lines.h"
#include "check_budget.h"

namespace tessarine::spc {

struct SessionTokens {
  std::int64_t tokens = 0;  // the responses' tokens inside the window
  std::int64_t turns = 0;   // how many responses those were
  std::int64_t files_read = 0;
};

// Why the logs could not be read whole: the first file or folder that
// failed. A `missing` outcome means there was no sessions folder at all.
struct SessionLogTrouble {
  ReadOutcome outcome;
  std::string path;
};

// The tokens of every response logged with a time in [since, until], both
// in seconds since 1970, from the logs below `codex_home`. Only logs that
// can reach the window are read: none named for a day after it (with a day's
// leeway, since names are written in the app's local time) and none last
// written before it. A token_count line repeating the running total of the
// line before it is the same response told twice and is counted once.
std::expected<SessionTokens, SessionLogTrouble> session_tokens(const std::string& codex_home,
                                                               std::int64_t since,
                                                               std::int64_t until,
                                                               const CheckBudget& budget);

}  // namespace tessarine::spc
