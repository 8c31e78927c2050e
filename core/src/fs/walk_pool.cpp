/*
 * Fixes once how many workers a walk uses and holds one walk arena of that size for the process.
 * The count is the larger of the scheduler's default and kWalkWorkers, unless
 * TESSARINE_WALK_THREADS gives 1 to 256.
 */
#include "walk_pool.h"

#include <oneapi/tbb/global_control.h>
#include <oneapi/tbb/info.h>

#include <algorithm>
#include <memory>

#include "../platform/env.h"

namespace tessarine {
namespace {

int thread_count() {
  int count = std::max(oneapi::tbb::info::default_concurrency(), kWalkWorkers);
  if (const auto wanted = platform::env_int("TESSARINE_WALK_THREADS", 1, 256)) count = static_cast<int>(*wanted);
  return count;
}

}  // namespace

int walk_thread_count() {
  static const int threads = thread_count();
  return threads;
}

oneapi::tbb::task_arena& walk_arena() {
  const int threads = walk_thread_count();
  // The scheduler caps workers at the core count unless told otherwise.
  [[maybe_unused]] static const auto limit = std::make_unique<oneapi::tbb::global_control>(
      oneapi::tbb::global_control::max_allowed_parallelism, static_cast<std::size_t>(threads));
  // It is built after the limit is raised, so its threads are not held to the core count.
  static oneapi::tbb::task_arena arena(threads);
  return arena;
}

}  // namespace tessarine
