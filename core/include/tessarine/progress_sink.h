#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace tessarine {

// Receives a percentage (0 to 100) and a message in the report language.
// Analyses may call it from a pool thread, but never from two threads at
// once, and an analysis's percentages never go down.
using ProgressSink = std::function<void(std::uint32_t pct, std::string_view message)>;

// A sink that drops every call, for callers that show no progress.
inline ProgressSink discard_progress() {
  return [](std::uint32_t, std::string_view) {};
}

}  // namespace tessarine
