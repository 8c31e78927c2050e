#include "walk_pool.h"

#include <oneapi/tbb/global_control.h>
#include <oneapi/tbb/info.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace tessarine {
namespace {

// Four workers per logical processor, at most 16 unless there are more
// processors than that. A walk whose folders are not cached waits on the
// disk for most of each status call, and more requests in flight keep the
// disk busy: on a cold cache, 8 workers on 2 processors walked a million
// files in two thirds of the time 2 workers took, while on a warm cache the
// count made no difference. Each worker costs about half a megabyte.
int default_thread_count() {
  const int processors = std::max(1, oneapi::tbb::info::default_concurrency());
  return std::max(processors, std::min(4 * processors, 16));
}

int thread_count() {
  int count = default_thread_count();
  if (const char* text = std::getenv("TESSARINE_WALK_THREADS")) {
    int wanted = 0;
    const auto [end, ec] = std::from_chars(text, text + std::strlen(text), wanted);
    if (ec == std::errc() && *end == '\0' && wanted > 0 && wanted <= 256) count = wanted;
  }
  return count;
}

}  // namespace

oneapi::tbb::task_arena& walk_arena() {
  static const int threads = thread_count();
  // The scheduler caps workers at the core count unless told otherwise.
  [[maybe_unused]] static const auto limit = std::make_unique<oneapi::tbb::global_control>(
      oneapi::tbb::global_control::max_allowed_parallelism, static_cast<std::size_t>(threads));
  static oneapi::tbb::task_arena arena(threads);
  return arena;
}

}  // namespace tessarine
