// A one-way channel between threads that may outlive each other, with a
// receive that waits until a deadline.
//
// The folder hoards hand progress notes and the report from the worker to the
// caller, and probe verdicts from a probe thread to its candidate task. In
// both cases the receiving side may give up and go away first (the caller's
// time limit, the probe wait), so the two ends share their state: whichever
// end goes last frees it, and a send after the receiver has gone is dropped.
//
// Thread rules: send() may be called from several threads at once through
// one Sender; one thread receives.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <utility>

namespace tessarine::hoards {

namespace detail {

template <class T>
struct ChannelState {
  std::mutex mutex;
  std::condition_variable changed;
  std::deque<T> queue;  // guarded by mutex
  bool sender_gone = false;
  bool receiver_gone = false;
};

}  // namespace detail

// The sending end. Dropping it closes the channel: the receiver gets what is
// still queued, then `closed`.
template <class T>
class Sender {
 public:
  explicit Sender(std::shared_ptr<detail::ChannelState<T>> state) : state_(std::move(state)) {}
  Sender(Sender&&) noexcept = default;
  Sender(const Sender&) = delete;
  Sender& operator=(const Sender&) = delete;
  Sender& operator=(Sender&&) = delete;
  ~Sender() {
    if (!state_) return;
    std::lock_guard lock(state_->mutex);
    state_->sender_gone = true;
    state_->changed.notify_all();
  }

  void send(T value) const {
    std::lock_guard lock(state_->mutex);
    if (state_->receiver_gone) return;
    state_->queue.push_back(std::move(value));
    state_->changed.notify_all();
  }

 private:
  std::shared_ptr<detail::ChannelState<T>> state_;
};

enum class Received { value, timeout, closed };

// The receiving end. Dropping it makes later sends no-ops.
template <class T>
class Receiver {
 public:
  explicit Receiver(std::shared_ptr<detail::ChannelState<T>> state) : state_(std::move(state)) {}
  Receiver(Receiver&&) noexcept = default;
  Receiver(const Receiver&) = delete;
  Receiver& operator=(const Receiver&) = delete;
  Receiver& operator=(Receiver&&) = delete;
  ~Receiver() {
    if (!state_) return;
    std::lock_guard lock(state_->mutex);
    state_->receiver_gone = true;
    state_->queue.clear();
  }

  // Waits until a value is there, the sender has gone, or `deadline` has
  // passed. Values sent before the sender went are still received.
  Received receive_until(T& out, std::chrono::steady_clock::time_point deadline) {
    std::unique_lock lock(state_->mutex);
    const bool ready = state_->changed.wait_until(
        lock, deadline, [&] { return !state_->queue.empty() || state_->sender_gone; });
    if (!ready) return Received::timeout;
    if (state_->queue.empty()) return Received::closed;
    out = std::move(state_->queue.front());
    state_->queue.pop_front();
    return Received::value;
  }

 private:
  std::shared_ptr<detail::ChannelState<T>> state_;
};

template <class T>
std::pair<Sender<T>, Receiver<T>> make_channel() {
  auto state = std::make_shared<detail::ChannelState<T>>();
  return {Sender<T>(state), Receiver<T>(state)};
}

}  // namespace tessarine::hoards
