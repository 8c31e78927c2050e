// What the hoards' worker thread is given to do: everything it needs, owned
// by value, since the caller may stop waiting and return long before the
// worker ends.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "probe.h"
#include "tessarine/lang.h"

namespace tessarine::hoards {

using MeasureFn = std::function<std::uint64_t(const std::string& path)>;

struct HoardsJob {
  Lang lang = Lang::zh_TW;
  std::uint32_t progress_start = 0;
  std::uint32_t progress_span = 0;
  std::chrono::milliseconds probe_wait{2000};
  ProbeFn probe;      // never empty
  MeasureFn measure;  // never empty
};

// One progress call, carried from the worker to the caller's thread.
struct ProgressNote {
  std::uint32_t pct = 0;
  std::string message;
};

}  // namespace tessarine::hoards
