// What the capture pipeline has left on disk: screenshots, OCR sidecars,
// activity summaries, the size of its cache, and its log of model calls.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>

#include "../fs/counting_walk.h"
#include "bounded_lines.h"
#include "check_budget.h"

namespace tessarine::spc {

// The span of time a figure is counted over: both ends included.
struct TimeSpan {
  std::int64_t since = 0;
  std::int64_t until = 0;
  bool holds(std::int64_t t) const { return t >= since && t <= until; }
};

struct RecordingCounts {
  std::int64_t frames_in_span = 0;  // screenshot files last written within the span
  std::int64_t ocr_files = 0;       // OCR sidecars now present
};

// Why a folder's figure is not whole: a folder below it could not be listed
// (the system's error), or the budget ran out.
using FolderFailure = CountFailure;

// Counts the screenshots and OCR files in the recordings folder, or why it
// could not. Screenshots are the JPEG frames; a frame that the pipeline
// rewrites in place ("-latest") counts once if it changed within the span.
std::expected<RecordingCounts, FolderFailure> count_recordings(const std::string& folder, TimeSpan span,
                                                               const CheckBudget& budget);

struct CacheSurvey {
  std::int64_t bytes = 0;                     // allocated size of every file below the cache
  std::optional<RecordingCounts> recordings;  // none when that folder was not below it, or not whole
  std::optional<FolderFailure> failed;        // set when `bytes` is not whole
  std::optional<FolderFailure> recordings_failed;  // set when the recordings folder was not listed whole
};

// Measures the cache folder in one pass, counting the recordings on the
// way when `recordings` lies below it: a capture folder holds a hundred
// thousand files, and each costs a status call. Sizes are as the directory
// measurement gives them (blocks of regular files, each link once, one
// device, links not followed).
CacheSurvey survey_cache(const std::string& cache, const std::string& recordings, TimeSpan span,
                         const CheckBudget& budget);

// The number of files below `folder` (summaries), or why it could not be
// counted whole.
std::expected<std::int64_t, FolderFailure> count_files(const std::string& folder, const CheckBudget& budget);

struct CallCounts {
  std::int64_t calls = 0;       // calls made in [since, until]
  std::int64_t attributed = 0;  // of which made from a working folder matching the marker
};

// Reads the call log at `path`: one JSON object per line with the call's
// time "ts" (seconds since 1970) and its working folder "cwd". Lines that
// are not such objects are passed over. The log is read within the bounds
// of read_lines and never through a symbolic link; when it cannot be read
// to its end, how the reading ended.
std::expected<CallCounts, ReadOutcome> count_calls(const std::string& path, std::int64_t since, std::int64_t until,
                                                   const std::string& marker, const CheckBudget& budget);

// True when `text` matches the SQL LIKE `pattern`: "%" any run, "_" one
// byte, ASCII letters compared without case, as SQLite does.
bool like(std::string_view text, std::string_view pattern);

}  // namespace tessarine::spc
