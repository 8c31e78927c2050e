// The inventory's progress: one report per finished rule, from whichever
// pool thread finished it, handed to the sink one call at a time.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>

#include "junk_rules.h"
#include "tessarine/lang.h"
#include "tessarine/progress_sink.h"

namespace tessarine::junk {

class JunkProgress {
 public:
  JunkProgress(const ProgressSink& sink, Lang lang, std::uint32_t start, std::uint32_t span);

  // Counts one more finished rule and reports start + done * span / rules
  // (capped at 100) with "<progress text>：<rule label>". Thread-safe: calls
  // from several threads reach the sink one after another.
  void rule_done(const JunkRule& rule);

 private:
  const ProgressSink& sink_;
  const Lang lang_;
  const std::uint32_t start_;
  const std::uint32_t span_;
  const std::string prefix_;
  std::mutex mutex_;
  std::uint32_t done_ = 0;
};

}  // namespace tessarine::junk
