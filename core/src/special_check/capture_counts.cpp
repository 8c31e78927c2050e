#include "capture_counts.h"

#include <cerrno>
#include <nlohmann/json.hpp>
#include <string_view>

#include "../platform/ascii_lower.h"
#include "../platform/linux/dir_reader.h"
#include "../platform/linux/entry_status.h"

namespace tessarine::spc {
namespace {

bool is_frame(std::string_view name) {
  return name.ends_with(".jpg") || name.ends_with(".jpeg");
}

// Calls `visit(name, status)` for each entry directly in `folder` whose
// status can be read; the failure when the folder cannot be listed to its
// end or the budget ran out before every entry was seen.
template <class Visit>
std::optional<FolderFailure> each_entry(const std::string& folder, const CheckBudget& budget, Visit visit) {
  platform::DirReader dir(folder, true);
  if (!dir.is_open()) return FolderFailure{.path = folder, .error = dir.open_error(), .out_of_time = false};
  bool spent = budget.spent();
  dir.for_each([&](std::string_view name, platform::EntryHint) {
    if (spent || (spent = budget.spent())) return;
    if (const auto status = platform::status_at(dir.fd(), name.data())) visit(name, *status);
  });
  if (spent) return FolderFailure{.path = folder, .error = 0, .out_of_time = true};
  if (dir.read_failed()) return FolderFailure{.path = folder, .error = EIO, .out_of_time = false};
  return std::nullopt;
}

void tally(RecordingCounts& counts, std::string_view name, const platform::EntryStatus& status, TimeSpan span) {
  if (name.ends_with(".ocr.jsonl")) ++counts.ocr_files;
  if (is_frame(name) && span.holds(status.modified)) ++counts.frames_in_span;
}

// Files below `folder`, stopping at the first folder that fails.
std::optional<FolderFailure> count_below(const std::string& folder, int depth, const CheckBudget& budget,
                                         std::int64_t& n) {
  std::optional<FolderFailure> failed;
  const auto listed = each_entry(folder, budget, [&](std::string_view name, const platform::EntryStatus& status) {
    if (failed) return;
    if (status.kind == platform::EntryKind::regular) ++n;
    // Summaries sit in a shallow tree; a deep one is not theirs.
    if (status.kind == platform::EntryKind::directory && depth < 8) {
      failed = count_below(folder + "/" + std::string(name), depth + 1, budget, n);
    }
  });
  return listed ? listed : failed;
}

// A call's time: a whole number of seconds, or a fraction of one (some
// loggers write milliseconds' worth of decimals). Anything else is no time.
std::optional<std::int64_t> call_time(const nlohmann::json& ts) {
  if (ts.is_number_integer()) return ts.get<std::int64_t>();
  if (ts.is_number_float()) {
    const double seconds = ts.get<double>();
    if (seconds >= 0 && seconds < 1e15) return static_cast<std::int64_t>(seconds);
  }
  return std::nullopt;
}

}  // namespace

std::expected<RecordingCounts, FolderFailure> count_recordings(const std::string& folder, TimeSpan span,
                                                               const CheckBudget& budget) {
  RecordingCounts counts;
  const auto failed = each_entry(folder, budget, [&](std::string_view name, const platform::EntryStatus& status) {
    if (status.kind == platform::EntryKind::regular) tally(counts, name, status, span);
  });
  if (failed) return std::unexpected(*failed);
  return counts;
}

namespace {

struct Survey {
  const std::string& recordings;
  TimeSpan span;
  const CheckBudget& budget;
  platform::DeviceId device;
  CacheSurvey result;
};

void survey(Survey& s, const std::string& folder, int depth) {
  const bool counting = folder == s.recordings;
  RecordingCounts counts;
  const auto failed = each_entry(folder, s.budget, [&](std::string_view name, const platform::EntryStatus& status) {
    if (s.result.failed) return;
    if (status.kind == platform::EntryKind::regular) {
      s.result.bytes += static_cast<std::int64_t>(status.allocated_bytes);
      if (counting) tally(counts, name, status, s.span);
    } else if (status.kind == platform::EntryKind::directory && depth < 64 && status.device == s.device) {
      survey(s, folder + "/" + std::string(name), depth + 1);
    }
  });
  if (failed && !s.result.failed) s.result.failed = failed;
  if (!counting) return;
  if (failed) {
    s.result.recordings_failed = failed;
  } else {
    s.result.recordings = counts;
  }
}

}  // namespace

CacheSurvey survey_cache(const std::string& cache, const std::string& recordings, TimeSpan span,
                         const CheckBudget& budget) {
  const auto root = platform::followed_status(cache);
  if (!root || root->kind != platform::EntryKind::directory) {
    CacheSurvey none;
    none.failed = FolderFailure{.path = cache, .error = root ? ENOTDIR : errno, .out_of_time = false};
    return none;
  }
  Survey s{.recordings = recordings, .span = span, .budget = budget, .device = root->device, .result = {}};
  survey(s, cache, 0);
  return s.result;
}

std::expected<std::int64_t, FolderFailure> count_files(const std::string& folder, const CheckBudget& budget) {
  std::int64_t n = 0;
  if (const auto failed = count_below(folder, 0, budget, n)) return std::unexpected(*failed);
  return n;
}

std::expected<CallCounts, ReadOutcome> count_calls(const std::string& path, std::int64_t since, std::int64_t until,
                                                   const std::string& marker, const CheckBudget& budget) {
  CallCounts counts;
  // The pipeline writes its log itself: a link in its place is not its log.
  const ReadOutcome read = read_lines(path, false, budget, [&](std::string_view line) {
    const auto call = nlohmann::json::parse(line, nullptr, false);
    if (!call.is_object()) return;
    const auto ts = call.find("ts");
    const auto at = ts == call.end() ? std::nullopt : call_time(*ts);
    if (!at || *at < since || *at > until) return;
    ++counts.calls;
    const auto cwd = call.find("cwd");
    if (cwd != call.end() && cwd->is_string() && like(cwd->get_ref<const std::string&>(), marker)) {
      ++counts.attributed;
    }
  });
  if (read.end != ReadEnd::done) return std::unexpected(read);
  return counts;
}

bool like(std::string_view text, std::string_view pattern) {
  // Iterative matching with one back-tracking point, linear in practice.
  std::size_t t = 0, p = 0, star = std::string_view::npos, mark = 0;
  while (t < text.size()) {
    if (p < pattern.size() && pattern[p] == '%') {
      star = p++;
      mark = t;
    } else if (p < pattern.size() && (pattern[p] == '_' || ascii_lower(pattern[p]) == ascii_lower(text[t]))) {
      ++p;
      ++t;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      t = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '%') ++p;
  return p == pattern.size();
}

}  // namespace tessarine::spc
