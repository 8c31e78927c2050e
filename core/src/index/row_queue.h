// Hands batches of index rows from the walk's workers to the one thread that
// writes them into SQLite. Bounded, so a walk that outruns the writer waits
// instead of piling rows up in memory.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace tessarine::index {

struct IndexRow {
  std::string path;
  std::int64_t size = 0;
  std::int64_t mtime_ns = 0;
  std::optional<std::int64_t> last_used;
  std::optional<std::string> content_type;
  std::string ext;
};

using RowBatch = std::vector<IndexRow>;

class RowQueue {
 public:
  explicit RowQueue(std::size_t capacity) : capacity_(capacity) {}

  // Waits while the queue is full. Drops the batch once the queue is
  // abandoned.
  void push(RowBatch batch) {
    std::unique_lock lock(mutex_);
    not_full_.wait(lock, [&] { return queue_.size() < capacity_ || abandoned_; });
    if (abandoned_) return;
    queue_.push_back(std::move(batch));
    not_empty_.notify_one();
  }

  // No more batches will come.
  void close() {
    std::lock_guard lock(mutex_);
    closed_ = true;
    not_empty_.notify_all();
  }

  // The reader gives up: waiting writers return and later batches are
  // dropped.
  void abandon() {
    std::lock_guard lock(mutex_);
    abandoned_ = true;
    queue_.clear();
    not_full_.notify_all();
  }

  enum class Wait { batch, timeout, closed };

  // The next batch, waiting at most `limit` for one.
  Wait pop(RowBatch& batch, std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    if (!not_empty_.wait_for(lock, limit, [&] { return !queue_.empty() || closed_; })) {
      return Wait::timeout;
    }
    if (queue_.empty()) return Wait::closed;
    batch = std::move(queue_.front());
    queue_.pop_front();
    not_full_.notify_one();
    return Wait::batch;
  }

 private:
  const std::size_t capacity_;
  std::mutex mutex_;
  std::condition_variable not_empty_, not_full_;
  std::deque<RowBatch> queue_;
  bool closed_ = false;
  bool abandoned_ = false;
};

}  // namespace tessarine::index
