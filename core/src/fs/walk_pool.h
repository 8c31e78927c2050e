// How many workers a directory walk uses, and the work-stealing pool on which
// the parallel measurements of many folders run.
#pragma once

#include <oneapi/tbb/task_arena.h>

namespace tessarine {

// A walk over a cold cache waits on the disk for nearly every folder and
// status, and a disk answers many requests in flight faster than one after
// another. Measured on the million-file tree with the caches dropped, a walk
// got faster up to about 16 requests in flight and no faster beyond, while
// with the caches warm 16 workers on two processors took no longer than two:
// a worker with nothing to do sleeps. So the pool is sized for the cold disk.
inline constexpr int kWalkWorkers = 16;

// At least kWalkWorkers workers, and one per logical processor where there
// are more, unless TESSARINE_WALK_THREADS names another count.
int walk_thread_count();

// A pool of walk_thread_count() workers.
oneapi::tbb::task_arena& walk_arena();

}  // namespace tessarine
