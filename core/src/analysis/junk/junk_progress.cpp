#include "junk_progress.h"

#include <algorithm>
#include <mutex>

#include "tessarine/string_table.h"

namespace tessarine::junk {

JunkProgress::JunkProgress(const ProgressSink& sink, Lang lang, std::uint32_t start,
                           std::uint32_t span)
    : sink_(sink),
      lang_(lang),
      start_(start),
      span_(span),
      prefix_(lookup_text("progress.junk", lang) + "\uFF1A") {}

void JunkProgress::rule_done(const JunkRule& rule) {
  // Counting and reporting under one lock keeps calls to the sink from
  // overlapping and its percentages from ever going down.
  const std::lock_guard lock(mutex_);
  const std::uint64_t done = ++done_;
  const std::uint64_t total = junk_rules().size();
  // 64-bit, so that no start or span a caller passes can overflow.
  const std::uint64_t pct = std::min<std::uint64_t>(start_ + done * span_ / total, 100);
  if (sink_) sink_(static_cast<std::uint32_t>(pct), prefix_ + lookup_text(rule.label_key, lang_));
}

}  // namespace tessarine::junk
