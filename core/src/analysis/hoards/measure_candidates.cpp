/*
 * Probes and sizes every candidate as its own pool task. The result vector is sized up front and
 * task i writes only slot i, so results need no lock and keep the candidates' order. The atomic
 * counter only numbers the progress notes.
 */
#include "measure_candidates.h"

#include <oneapi/tbb/blocked_range.h>
#include <oneapi/tbb/parallel_for.h>
#include <oneapi/tbb/partitioner.h>

#include <atomic>

#include "../../fs/walk_pool.h"
#include "progress_note.h"

namespace tessarine::hoards {

std::vector<CandidateResult> measure_candidates(const std::vector<std::string>& candidates,
                                                const HoardsJob& job,
                                                const std::optional<std::string>& home,
                                                const Sender<ProgressNote>& progress) {
  std::vector<CandidateResult> results(candidates.size());
  std::atomic<std::uint64_t> done{0};
  const auto measure_one = [&](std::size_t i) {
    const std::string& path = candidates[i];
    // Counts run from 1 to n across tasks. Counting and sending are separate steps, so notes can
    // reach the caller out of order.
    const std::uint64_t now_done = done.fetch_add(1) + 1;
    progress.send({progress_pct(job.progress_start, job.progress_span, now_done, candidates.size()),
                   progress_message(job.lang, home, path)});
    results[i].access = probe_access(path, job.probe, job.probe_wait);
    // Locked or skipped folders keep bytes at 0.
    if (results[i].access == FolderAccess::readable) results[i].bytes = job.measure(path);
  };
  walk_arena().execute([&] {
    // One task per candidate: a blocked probe holds up its own candidate only.
    oneapi::tbb::parallel_for(
        oneapi::tbb::blocked_range<std::size_t>(0, candidates.size(), 1),
        [&](const oneapi::tbb::blocked_range<std::size_t>& range) {
          for (std::size_t i = range.begin(); i != range.end(); ++i) measure_one(i);
        },
        oneapi::tbb::simple_partitioner());
  });
  return results;
}

}  // namespace tessarine::hoards
