#include "capture_counts.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <string_view>

#include "../platform/linux/dir_reader.h"
#include "../platform/linux/entry_status.h"
#include "../platform/ascii_lower.h"

namespace tessarine::spc {
namespace {

bool is_frame(std::string_view name) { return name.ends_with(".jpg") || name.ends_with(".jpeg"); }

// Calls `visit(name, status)` for each entry directly in `folder` whose
// status can be read; false when the folder cannot be listed.
template <class Visit>
bool each_entry(const std::string& folder, Visit visit) {
  platform::DirReader dir(folder, true);
  if (!dir.is_open()) return false;
  dir.for_each([&](std::string_view name, platform::EntryHint) {
    if (const auto status = platform::status_at(dir.fd(), name.data())) visit(name, *status);
  });
  return true;
}

void tally(RecordingCounts& counts, std::string_view name, const platform::EntryStatus& status,
           std::int64_t since) {
  if (name.ends_with(".ocr.jsonl")) ++counts.ocr_files;
  if (is_frame(name) && status.modified >= since) ++counts.frames_since;
}

std::int64_t count_below(const std::string& folder, int depth) {
  std::int64_t n = 0;
  each_entry(folder, [&](std::string_view name, const platform::EntryStatus& status) {
    if (status.kind == platform::EntryKind::regular) ++n;
    // Summaries sit in a shallow tree; a deep one is not theirs.
    if (status.kind == platform::EntryKind::directory && depth < 8) {
      n += count_below(folder + "/" + std::string(name), depth + 1);
    }
  });
  return n;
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

std::optional<RecordingCounts> count_recordings(const std::string& folder, std::int64_t since) {
  RecordingCounts counts;
  const bool listed = each_entry(folder, [&](std::string_view name, const platform::EntryStatus& status) {
    if (status.kind == platform::EntryKind::regular) tally(counts, name, status, since);
  });
  if (!listed) return std::nullopt;
  return counts;
}

namespace {

struct Survey {
  const std::string& recordings;
  std::int64_t since;
  platform::DeviceId device;
  CacheSurvey result;
};

void survey(Survey& s, const std::string& folder, int depth) {
  const bool counting = folder == s.recordings;
  if (counting) s.result.recordings.emplace();
  each_entry(folder, [&](std::string_view name, const platform::EntryStatus& status) {
    if (status.kind == platform::EntryKind::regular) {
      s.result.bytes += static_cast<std::int64_t>(status.allocated_bytes);
      if (counting) tally(*s.result.recordings, name, status, s.since);
    } else if (status.kind == platform::EntryKind::directory && depth < 64 && status.device == s.device) {
      survey(s, folder + "/" + std::string(name), depth + 1);
    }
  });
}

}  // namespace

CacheSurvey survey_cache(const std::string& cache, const std::string& recordings, std::int64_t since) {
  const auto root = platform::followed_status(cache);
  if (!root || root->kind != platform::EntryKind::directory) return {};
  Survey s{.recordings = recordings, .since = since, .device = root->device, .result = {}};
  survey(s, cache, 0);
  return s.result;
}

std::optional<std::int64_t> count_files(const std::string& folder) {
  if (!platform::DirReader(folder, true).is_open()) return std::nullopt;
  return count_below(folder, 0);
}

std::optional<CallCounts> count_calls(const std::string& path, std::int64_t since, std::int64_t until,
                                      const std::string& marker) {
  std::ifstream in(path);
  if (!in) return std::nullopt;
  CallCounts counts;
  std::string line;
  while (std::getline(in, line)) {
    const auto call = nlohmann::json::parse(line, nullptr, false);
    if (!call.is_object()) continue;
    const auto ts = call.find("ts");
    const auto at = ts == call.end() ? std::nullopt : call_time(*ts);
    if (!at || *at < since || *at > until) continue;
    ++counts.calls;
    const auto cwd = call.find("cwd");
    if (cwd != call.end() && cwd->is_string() && like(cwd->get_ref<const std::string&>(), marker)) {
      ++counts.attributed;
    }
  }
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
