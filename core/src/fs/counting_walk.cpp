/*
 * Adapts the shared walker to counting. CountingVisitor hands each regular file's status to the
 * FileCounter, and each folder listed to its end, and it records the first failure: an unreadable
 * folder or the deadline passing. Recording a failure sets the flag the walker reads through
 * WalkRules::stop, so the workers wind down. count_walk then reports the visitor's failure ahead
 * of any error on the root.
 */
#include "counting_walk.h"

#include <atomic>
#include <mutex>

namespace tessarine {
namespace {

using Clock = std::chrono::steady_clock;
using platform::EntryKind;

class CountingVisitor final : public WalkVisitor {
 public:
  CountingVisitor(const CountRules& rules, FileCounter& counter)
      : rules_(rules), counter_(counter) {}

  Step entry(WalkFolder& folder, WalkEntry& entry) override {
    // Once stopped, the remaining entries are passed over uncounted.
    if (stop_.load(std::memory_order_relaxed)) return {};
    // Checked at every entry: one folder may hold a hundred thousand files,
    // each costing a status call.
    if (Clock::now() >= rules_.deadline) {
      fail({.path = folder.path, .error = 0, .out_of_time = true});
      return {};
    }
    switch (entry.kind()) {
      case EntryKind::regular:
        if (const platform::EntryStatus* status = entry.status())
          counter_.file(folder, entry.name(), *status);
        return {};
      case EntryKind::directory:
        // A subfolder is entered unless the caller's enter filter refuses it; with no filter,
        // every one is.
        return {.enter = !rules_.enter || rules_.enter(folder, entry.name())};
      default:
        return {};
    }
  }

  // A folder listed while the walk was stopping may have been cut short.
  void leave(WalkFolder& folder) override {
    if (!stop_.load(std::memory_order_relaxed)) counter_.listed(folder);
  }

  void unreadable(const std::string& path, int error) override {
    fail({.path = path, .error = error, .out_of_time = false});
  }

  void fail(CountFailure failure) {
    std::lock_guard lock(mutex_);
    // Only the first failure is kept; later ones from other workers are dropped, though each still
    // sets the stop flag.
    if (!failure_) failure_ = std::move(failure);
    stop_.store(true, std::memory_order_relaxed);
  }

  const std::atomic<bool>* stop() const { return &stop_; }

  std::optional<CountFailure> failure() {
    std::lock_guard lock(mutex_);
    return failure_;
  }

 private:
  const CountRules& rules_;
  FileCounter& counter_;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::optional<CountFailure> failure_;
};

}  // namespace

std::optional<CountFailure> count_walk(const std::string& root, const CountRules& rules,
                                       FileCounter& counter) {
  // A deadline that has already passed fails before the walk opens anything.
  if (Clock::now() >= rules.deadline)
    return CountFailure{.path = root, .error = 0, .out_of_time = true};
  CountingVisitor visitor(rules, counter);
  WalkRules walk_rules;
  walk_rules.max_depth = rules.max_depth;
  walk_rules.same_device = rules.same_device;
  // Cloud-sync folders are counted like any other.
  walk_rules.skip_cloud = false;
  walk_rules.stop = visitor.stop();
  const WalkOutcome outcome = walk(std::span<const std::string>(&root, 1), walk_rules, visitor);
  // A failure from a worker takes precedence over the root's own error.
  if (auto failure = visitor.failure()) return failure;
  // An error on the root itself, such as a missing path, is returned only when no worker recorded
  // a failure.
  if (outcome.root_errors[0] != 0)
    return CountFailure{.path = root, .error = outcome.root_errors[0], .out_of_time = false};
  return std::nullopt;
}

}  // namespace tessarine
