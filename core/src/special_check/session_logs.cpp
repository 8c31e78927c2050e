#include "session_logs.h"

#include <algorithm>
#include <ctime>
#include <iterator>
#include <mutex>
#include <vector>

#include "../fs/counting_walk.h"
#include "../platform/linux/entry_status.h"
#include "../platform/linux/path_text.h"
#include "rollout_turn.h"

namespace tessarine::spc {
namespace {

// The width of each dated folder level: year, month, day.
constexpr std::size_t kLevelWidth[] = {4, 2, 2};

// "yyyy-MM-dd" in UTC of a day after `until`: no log named for a later day
// can hold a response from before `until`, whatever the app's time zone.
std::string last_day_named(std::int64_t until) {
  const std::time_t t = static_cast<std::time_t>(until + 86400);
  std::tm utc{};
  char text[16] = "9999-12-31";
  if (::gmtime_r(&t, &utc) != nullptr) std::strftime(text, sizeof text, "%Y-%m-%d", &utc);
  return text;
}

bool all_digits(std::string_view s) {
  if (s.empty()) return false;
  for (const char c : s) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// "rollout-yyyy-MM-ddTHH-mm-ss-<id>.jsonl": its "yyyy-MM-dd", or empty for
// a name of any other shape.
std::string_view named_day(std::string_view name) {
  constexpr std::string_view prefix = "rollout-";
  if (!name.starts_with(prefix) || !name.ends_with(".jsonl") || name.size() < prefix.size() + 10)
    return {};
  const std::string_view day = name.substr(prefix.size(), 10);
  const bool dated = all_digits(day.substr(0, 4)) && day[4] == '-' &&
                     all_digits(day.substr(5, 2)) && day[7] == '-' && all_digits(day.substr(8, 2));
  return dated ? day : std::string_view{};
}

// The logs below a folder that sits `level` dated levels down (0: sessions
// itself; 3: a day's folder, or archived_sessions), found by a counting walk
// that enters only the dated folders that can hold a log of the window.
class LogFinder final : public FileCounter {
 public:
  LogFinder(const std::string& root, int level, std::int64_t since, const std::string& last_day)
      : root_(root), level_(level), since_(since), last_day_(last_day) {}

  void file(const WalkFolder& folder, std::string_view name,
            const platform::EntryStatus& status) override {
    if (level_ + static_cast<int>(folder.depth) != 3) return;
    const std::string_view day = named_day(name);
    // Last written before the window began: nothing in it falls inside.
    if (day.empty() || day > last_day_ || status.modified < since_) return;
    std::lock_guard lock(mutex_);
    logs_.push_back(platform::join_path(folder.path, name));
  }

  // A year, month or day folder ("yyyy", "MM", "dd") not named for a day
  // after the window.
  bool enters(const WalkFolder& folder, std::string_view name) const {
    const int level = level_ + static_cast<int>(folder.depth);
    if (level >= 3 || name.size() != kLevelWidth[level] || !all_digits(name)) return false;
    std::string key = folder.path.substr(std::min(root_.size(), folder.path.size()));
    while (!key.empty() && key.front() == '/') key.erase(0, 1);
    std::replace(key.begin(), key.end(), '/', '-');
    const std::string deeper = key.empty() ? std::string(name) : key + "-" + std::string(name);
    return deeper <= last_day_.substr(0, deeper.size());
  }

  std::vector<std::string> take_logs() { return std::move(logs_); }

 private:
  const std::string& root_;
  const int level_;
  const std::int64_t since_;
  const std::string& last_day_;
  std::mutex mutex_;
  std::vector<std::string> logs_;
};

SessionLogTrouble trouble_of(const CountFailure& failed) {
  if (failed.out_of_time) {
    return {.outcome = {.end = ReadEnd::out_of_time, .refusal = {}, .error = 0}, .path = failed.path};
  }
  return {.outcome = {.end = ReadEnd::cannot_open,
                      .refusal = {.found = platform::FoundKind::refused, .error = failed.error},
                      .error = 0},
          .path = failed.path};
}

// Adds the responses of the log at `path` that fall in [since, until].
ReadOutcome add_log(const std::string& path, std::int64_t since, std::int64_t until,
                    const CheckBudget& budget, SessionTokens& sum) {
  std::optional<std::int64_t> running;
  // A line too long to hold is a message or a tool's output (an image, a
  // long listing), never a token count: it is passed over.
  return read_lines(path, false, budget, LongLines::skip, [&](std::string_view line) {
    const auto turn = token_turn(line);
    if (!turn) return;
    const bool repeated = turn->running && running && *turn->running == *running;
    running = turn->running;
    if (repeated || turn->at < since || turn->at > until) return;
    sum.tokens += turn->tokens;
    ++sum.turns;
  });
}

}  // namespace

std::expected<SessionTokens, SessionLogTrouble> session_tokens(const std::string& codex_home,
                                                               std::int64_t since,
                                                               std::int64_t until,
                                                               const CheckBudget& budget) {
  const std::string sessions = codex_home + "/sessions";
  const std::string archived = codex_home + "/archived_sessions";
  if (!platform::link_status(sessions) && !platform::link_status(archived)) {
    return std::unexpected(SessionLogTrouble{
        .outcome = {.end = ReadEnd::missing, .refusal = {}, .error = 0}, .path = sessions});
  }
  const std::string last_day = last_day_named(until);
  std::vector<std::string> logs;
  for (const auto& [folder, level] : {std::pair{sessions, 0}, std::pair{archived, 3}}) {
    if (!platform::link_status(folder)) continue;
    LogFinder finder(folder, level, since, last_day);
    const CountRules rules{.max_depth = static_cast<std::uint32_t>(3 - level),
                           .same_device = false,
                           .deadline = budget.deadline(),
                           .enter = [&finder](const WalkFolder& in, std::string_view name) {
                             return finder.enters(in, name);
                           }};
    if (const auto failed = count_walk(folder, rules, finder)) return std::unexpected(trouble_of(*failed));
    std::ranges::move(finder.take_logs(), std::back_inserter(logs));
  }
  SessionTokens sum;
  for (const std::string& log : logs) {
    const ReadOutcome read = add_log(log, since, until, budget, sum);
    // A log moved to the archive while this ran is counted there, or lost
    // with the moment; either way it is no reason to give up the figure.
    if (read.end == ReadEnd::missing) continue;
    if (read.end != ReadEnd::done)
      return std::unexpected(SessionLogTrouble{.outcome = read, .path = log});
    ++sum.files_read;
  }
  return sum;
}

}  // namespace tessarine::spc
