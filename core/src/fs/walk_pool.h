// The one work-stealing pool every directory walk of the process runs on.
#pragma once

#include <oneapi/tbb/task_arena.h>

namespace tessarine {

// One worker per logical processor, unless TESSARINE_WALK_THREADS names
// another count (walks on a cold cache wait on the disk, and then more
// threads than cores can pay off).
oneapi::tbb::task_arena& walk_arena();

}  // namespace tessarine
