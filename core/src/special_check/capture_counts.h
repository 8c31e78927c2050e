// What the capture pipeline has left on disk: screenshots, OCR sidecars,
// activity summaries, the size of its cache, and its log of model calls.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>

#include "bounded_lines.h"
#include "check_budget.h"

namespace tessarine::spc {

struct RecordingCounts {
  std::int64_t frames_since = 0;  // screenshot files last written at or after `since`
  std::int64_t ocr_files = 0;     // OCR sidecars now present
};

// Counts the screenshots and OCR files in the recordings folder, or none
// when it cannot be listed or the budget runs out first. Screenshots are the JPEG frames; a frame
// that the pipeline rewrites in place ("-latest") counts once if it changed.
std::optional<RecordingCounts> count_recordings(const std::string& folder, std::int64_t since,
                                                const CheckBudget& budget);

struct CacheSurvey {
  std::int64_t bytes = 0;                     // allocated size of every file below the cache
  std::optional<RecordingCounts> recordings;  // none when that folder was not below it
  bool out_of_time = false;                   // the budget ran out: no figure is whole
};

// Measures the cache folder in one pass, counting the recordings on the
// way when `recordings` lies below it: a capture folder holds a hundred
// thousand files, and each costs a status call. Sizes are as the directory
// measurement gives them (blocks of regular files, each link once, one
// device, links not followed).
CacheSurvey survey_cache(const std::string& cache, const std::string& recordings, std::int64_t since,
                         const CheckBudget& budget);

// The number of files below `folder` (summaries), or none when it cannot
// be listed or the budget runs out first.
std::optional<std::int64_t> count_files(const std::string& folder, const CheckBudget& budget);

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
