/*
 * Counts what the capture pipeline left on disk. Folders are walked with count_walk, each file
 * going to a FileCounter override; the call log is read line by line through read_lines. Counters
 * hold their totals in relaxed atomics and read them only after count_walk returns. The cache
 * survey uses a single walk for both the cache's bytes and the recordings' counts.
 */
#include "capture_counts.h"

#include <atomic>
#include <nlohmann/json.hpp>
#include <string_view>

#include "../platform/ascii_lower.h"

namespace tessarine::spc {
namespace {

// The match is case-sensitive: ".JPG" is not counted.
bool is_frame(std::string_view name) {
  return name.ends_with(".jpg") || name.ends_with(".jpeg");
}

// A recordings folder's screenshots and OCR files, counted as they are seen.
struct RecordingTally {
  TimeSpan span;
  std::atomic<std::int64_t> frames_in_span{0};
  std::atomic<std::int64_t> ocr_files{0};

  void add(std::string_view name, const platform::EntryStatus& status) {
    // OCR sidecars count whatever their time; frames count only when last modified within the
    // span, both ends included.
    if (name.ends_with(".ocr.jsonl")) ocr_files.fetch_add(1, std::memory_order_relaxed);
    if (is_frame(name) && span.holds(status.modified)) frames_in_span.fetch_add(1, std::memory_order_relaxed);
  }
  RecordingCounts counts() const { return {.frames_in_span = frames_in_span.load(), .ocr_files = ocr_files.load()}; }
};

// The deadline is passed to the walk so that it can stop on time by itself.
CountRules rules_for(const CheckBudget& budget, std::uint32_t max_depth, bool same_device) {
  return {.max_depth = max_depth, .same_device = same_device, .deadline = budget.deadline(), .enter = {}};
}

// A call's time: a whole number of seconds, or a fraction of one (some
// loggers write milliseconds' worth of decimals). Anything else is no time.
std::optional<std::int64_t> call_time(const nlohmann::json& ts) {
  // Integers are taken as they are. Floats are truncated, so 1700000000.75 gives 1700000000.
  // Negative floats and those at or above 1e15 give no time, which keeps the cast within int64.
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
  struct Counter final : FileCounter {
    RecordingTally tally;
    void file(const WalkFolder&, std::string_view name, const platform::EntryStatus& status) override {
      tally.add(name, status);
    }
  } counter;
  counter.tally.span = span;
  // Any failure of the walk discards the counts gathered so far.
  if (auto failed = count_walk(folder, rules_for(budget, 0, false), counter)) {
    return std::unexpected(std::move(*failed));
  }
  return counter.tally.counts();
}

namespace {

// The cache's bytes, and the recordings on the way when they lie below it.
class CacheCounter final : public FileCounter {
 public:
  CacheCounter(const std::string& recordings, TimeSpan span) : recordings_(recordings) { tally_.span = span; }

  void file(const WalkFolder& folder, std::string_view name, const platform::EntryStatus& status) override {
    bytes_.fetch_add(static_cast<std::int64_t>(status.allocated_bytes), std::memory_order_relaxed);
    // Bytes are summed for every file. Recordings are tallied only for files whose folder path
    // equals `recordings` exactly as spelled.
    if (folder.path == recordings_) tally_.add(name, status);
  }
  void listed(const WalkFolder& folder) override {
    // A recordings folder listed completely is what lets its counts be reported.
    if (folder.path == recordings_) recordings_whole_ = true;
  }

  // Counts are reported only when the recordings folder was listed whole. A failure is charged to
  // recordings only when its path is that folder, and it is still kept in `failed` for the byte
  // total.
  CacheSurvey survey(std::optional<FolderFailure> failed) const {
    CacheSurvey s;
    s.bytes = bytes_.load();
    if (recordings_whole_) {
      s.recordings = tally_.counts();
    } else if (failed && failed->path == recordings_) {
      s.recordings_failed = failed;
    }
    s.failed = std::move(failed);
    return s;
  }

 private:
  // Holds a reference, so the string passed in must outlive the counter, as it does in
  // survey_cache.
  const std::string& recordings_;
  RecordingTally tally_;
  std::atomic<std::int64_t> bytes_{0};
  std::atomic<bool> recordings_whole_{false};
};

}  // namespace

CacheSurvey survey_cache(const std::string& cache, const std::string& recordings, TimeSpan span,
                         const CheckBudget& budget) {
  CacheCounter counter(recordings, span);
  // The walk goes up to 64 levels deep and stays on one device.
  return counter.survey(count_walk(cache, rules_for(budget, 64, true), counter));
}

std::expected<std::int64_t, FolderFailure> count_files(const std::string& folder, const CheckBudget& budget) {
  struct Counter final : FileCounter {
    std::atomic<std::int64_t> files{0};
    void file(const WalkFolder&, std::string_view, const platform::EntryStatus&) override {
      files.fetch_add(1, std::memory_order_relaxed);
    }
  } counter;
  // Summaries sit in a shallow tree; a deep one is not theirs.
  if (auto failed = count_walk(folder, rules_for(budget, 8, false), counter)) {
    return std::unexpected(std::move(*failed));
  }
  return counter.files.load();
}

std::expected<CallCounts, ReadOutcome> count_calls(const std::string& path, std::int64_t since, std::int64_t until,
                                                   const std::string& marker, const CheckBudget& budget) {
  CallCounts counts;
  // The pipeline writes its log itself: a link in its place is not its log.
  const ReadOutcome read = read_lines(path, false, budget, [&](std::string_view line) {
    // Parsing without exceptions turns a broken line into a discarded value. That value is not an
    // object, so the line is skipped.
    const auto call = nlohmann::json::parse(line, nullptr, false);
    if (!call.is_object()) return;
    const auto ts = call.find("ts");
    const auto at = ts == call.end() ? std::nullopt : call_time(*ts);
    // Both `since` and `until` are included.
    if (!at || *at < since || *at > until) return;
    ++counts.calls;
    const auto cwd = call.find("cwd");
    // Attributed calls are a subset of `calls`: only calls inside the window reach here.
    if (cwd != call.end() && cwd->is_string() && like(cwd->get_ref<const std::string&>(), marker)) {
      ++counts.attributed;
    }
  });
  // Any ending other than done discards the counts already made.
  if (read.end != ReadEnd::done) return std::unexpected(read);
  return counts;
}

// Example: for pattern "a%c" and text "abc", "a" matches. Then "%" records star=1 and mark=1, "c"
// fails against "b", and the match retries from t=2, where "c" matches. An empty pattern matches
// only empty text.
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
      // Lets the last "%" absorb one more text byte and retries the rest of the pattern.
      t = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '%') ++p;
  return p == pattern.size();
}

}  // namespace tessarine::spc
