// Reads another program's text file line by line within fixed bounds: a
// file that never ends (a link to /dev/zero) or one endless line must not
// make the check read without limit.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "../platform/linux/inspected_file.h"
#include "check_budget.h"

namespace tessarine::spc {

inline constexpr std::size_t kMaxLineBytes = std::size_t{1} << 20;      // 1 MiB
inline constexpr std::int64_t kMaxFileBytes = std::int64_t{256} << 20;  // 256 MiB

// How a reading ended, and why when it did not reach the end of the file.
enum class ReadEnd {
  done,
  missing,
  not_regular,
  cannot_open,
  cannot_read,
  line_too_long,
  file_too_large,
  out_of_time
};

struct ReadOutcome {
  ReadEnd end = ReadEnd::done;
  platform::InspectRefusal refusal;  // for missing, not_regular, cannot_open
  int error = 0;                     // for cannot_read
};

// What a line over kMaxLineBytes does: ends the reading, or is passed over
// unseen (for files whose long lines never hold what is looked for).
enum class LongLines { stop, skip };

// Opens `path` (see open_inspected) and calls `line` with each line, without
// its line feed. Stops at the first bound passed: a line over kMaxLineBytes
// (unless `long_lines` skips them), a file over kMaxFileBytes, or the budget
// spent.
ReadOutcome read_lines(const std::string& path, bool follow_link, const CheckBudget& budget, LongLines long_lines,
                       const std::function<void(std::string_view)>& line);

inline ReadOutcome read_lines(const std::string& path, bool follow_link, const CheckBudget& budget,
                              const std::function<void(std::string_view)>& line) {
  return read_lines(path, follow_link, budget, LongLines::stop, line);
}

}  // namespace tessarine::spc
