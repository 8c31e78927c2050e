// The calling side of the folder hoards: it starts the worker, forwards its
// progress on this thread, and stops waiting when the time is up. What the
// worker does is in hoards/hoards_worker.cpp.

#include "tessarine/folder_hoards.h"

#include <algorithm>
#include <system_error>
#include <thread>
#include <utility>

#include "hoards/channel.h"
#include "hoards/hoards_worker.h"
#include "tessarine/clock.h"
#include "tessarine/dir_size.h"

namespace tessarine {
namespace {

using Clock = std::chrono::steady_clock;
using hoards::HoardsJob;
using hoards::ProgressNote;
using hoards::Received;
using hoards::Receiver;
using hoards::Sender;

HoardsJob make_job(Lang lang, std::uint32_t progress_start, std::uint32_t progress_span,
                   const HoardsSettings& settings) {
  HoardsJob job;
  job.lang = lang;
  job.progress_start = progress_start;
  job.progress_span = progress_span;
  job.probe_wait = settings.probe_wait;
  job.probe = settings.probe ? settings.probe : hoards::ProbeFn(hoards::open_probe);
  job.measure = settings.measure ? settings.measure : hoards::MeasureFn(dir_size);
  return job;
}

HoardReport incomplete_report(Clock::time_point start) {
  HoardReport report;
  report.complete = false;
  report.elapsed_ms = elapsed_ms_since(start);
  return report;
}

// The worker thread's whole life. It owns the job and both sending ends;
// when it ends, dropping them tells the caller there is nothing more to come.
void run_worker(HoardsJob job, Sender<ProgressNote> progress, Sender<HoardReport> result) {
  try {
    result.send(hoards::measure_hoards(job, progress));
  } catch (...) {
    // Out of memory, most likely. No report: the caller sees the progress
    // channel close and returns the incomplete report.
  }
}

// Starts the detached worker; false when the system has no thread to give.
bool start_worker(HoardsJob job, Sender<ProgressNote> progress, Sender<HoardReport> result) {
  try {
    std::thread(run_worker, std::move(job), std::move(progress), std::move(result)).detach();
    return true;
  } catch (const std::system_error&) {
    return false;
  }
}

// Hands each progress note to `sink` until the worker has dropped its end or
// `deadline` has passed.
void forward_progress(Receiver<ProgressNote>& notes, const ProgressSink& sink,
                      Clock::time_point deadline, std::chrono::milliseconds poll) {
  // A zero poll would spin; a millisecond costs nothing.
  poll = std::max(poll, std::chrono::milliseconds(1));
  for (;;) {
    const auto now = Clock::now();
    if (now >= deadline) return;
    ProgressNote note;
    const Received got = notes.receive_until(note, std::min(now + poll, deadline));
    if (got == Received::closed) return;
    if (got == Received::value && sink) sink(note.pct, note.message);
  }
}

}  // namespace

HoardReport folder_hoards(Lang lang, const ProgressSink& progress, std::uint32_t progress_start,
                          std::uint32_t progress_span, const HoardsSettings& settings) {
  const Clock::time_point start = Clock::now();
  auto [progress_tx, progress_rx] = hoards::make_channel<ProgressNote>();
  auto [result_tx, result_rx] = hoards::make_channel<HoardReport>();

  // Without a worker there is nothing to wait for. Measuring on this thread
  // instead would give up the time limit, the very reason for the worker:
  // an opening that blocks would block the caller with it. So the caller
  // gets the incomplete report at once.
  if (!start_worker(make_job(lang, progress_start, progress_span, settings), std::move(progress_tx),
                    std::move(result_tx))) {
    return incomplete_report(start);
  }

  forward_progress(progress_rx, progress, Clock::now() + settings.overall_wait,
                   settings.progress_poll);

  HoardReport report;
  if (result_rx.receive_until(report, Clock::now() + settings.result_grace) != Received::value) {
    // A worker still at work goes on in the background: its report is
    // dropped when it comes, but the heavy folders it finds are recorded.
    return incomplete_report(start);
  }
  report.elapsed_ms = elapsed_ms_since(start);
  return report;
}

}  // namespace tessarine
