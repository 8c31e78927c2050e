// The time the whole check may take. Every reader looks at it between steps:
// what is not measured when it runs out is unknown with that reason, and the
// record is still written.
#pragma once

#include <chrono>

namespace tessarine::spc {

class CheckBudget {
 public:
  using Clock = std::chrono::steady_clock;
  explicit CheckBudget(std::chrono::milliseconds allowed) : end_(Clock::now() + allowed) {}

  bool spent() const { return Clock::now() >= end_; }
  // When it runs out, for walks that look at the clock themselves.
  Clock::time_point deadline() const { return end_; }
  // What is left, never below zero.
  std::chrono::milliseconds left() const {
    const auto rest = std::chrono::duration_cast<std::chrono::milliseconds>(end_ - Clock::now());
    return rest.count() > 0 ? rest : std::chrono::milliseconds(0);
  }

 private:
  Clock::time_point end_;
};

}  // namespace tessarine::spc
