#include "session_logs.h"

#include <cerrno>
#include <ctime>
#include <vector>

#include "../platform/linux/dir_reader.h"
#include "../platform/linux/entry_status.h"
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

class Walk {
 public:
  Walk(std::int64_t since, std::int64_t until, const CheckBudget& budget)
      : since_(since), last_day_(last_day_named(until)), budget_(budget) {}

  // Collects the logs in `folder`, which sits `level` dated levels down
  // (0: sessions itself; 3: a day's folder, or archived_sessions) under the
  // name `key` ("", "yyyy", "yyyy-MM", "yyyy-MM-dd"). False on trouble.
  bool collect(const std::string& folder, int level, const std::string& key) {
    platform::DirReader dir(folder, true);
    if (!dir.is_open()) return refused(folder, dir.open_error());
    bool ok = true;
    dir.for_each([&](std::string_view name, platform::EntryHint) {
      if (!ok) return;
      if (budget_.spent()) {
        ok = false;
        trouble_ = {.outcome = {.end = ReadEnd::out_of_time, .refusal = {}, .error = 0},
                    .path = folder};
        return;
      }
      ok = level < 3 ? descend(dir, folder, level, key, name) : take(dir, folder, name);
    });
    if (ok && dir.read_failed()) return refused(folder, errno);
    return ok;
  }

  const std::vector<std::string>& logs() const { return logs_; }
  const SessionLogTrouble& trouble() const { return trouble_; }

 private:
  bool refused(const std::string& path, int error) {
    trouble_ = {.outcome = {.end = ReadEnd::cannot_open,
                            .refusal = {.found = platform::FoundKind::refused, .error = error},
                            .error = 0},
                .path = path};
    return false;
  }

  bool descend(const platform::DirReader& dir, const std::string& folder, int level,
               const std::string& key, std::string_view name) {
    if (name.size() != kLevelWidth[level] || !all_digits(name)) return true;
    const std::string deeper = key.empty() ? std::string(name) : key + "-" + std::string(name);
    if (deeper > last_day_.substr(0, deeper.size())) return true;  // named for a later day
    const auto status = platform::status_at(dir.fd(), std::string(name).c_str());
    if (!status || status->kind != platform::EntryKind::directory) return true;
    return collect(folder + "/" + std::string(name), level + 1, deeper);
  }

  bool take(const platform::DirReader& dir, const std::string& folder, std::string_view name) {
    const std::string_view day = named_day(name);
    if (day.empty() || day > last_day_) return true;
    const auto status = platform::status_at(dir.fd(), std::string(name).c_str());
    // Last written before the window began: nothing in it falls inside.
    if (!status || status->kind != platform::EntryKind::regular || status->modified < since_)
      return true;
    logs_.push_back(folder + "/" + std::string(name));
    return true;
  }

  std::int64_t since_;
  std::string last_day_;
  const CheckBudget& budget_;
  std::vector<std::string> logs_;
  SessionLogTrouble trouble_;
};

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
  Walk walk(since, until, budget);
  for (const auto& [folder, level] : {std::pair{sessions, 0}, std::pair{archived, 3}}) {
    if (!platform::link_status(folder)) continue;
    if (!walk.collect(folder, level, "")) return std::unexpected(walk.trouble());
  }
  SessionTokens sum;
  for (const std::string& log : walk.logs()) {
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
