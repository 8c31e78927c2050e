// Idle priority for background work: the file index refresh runs beside the
// user's questions and must never slow them.
#pragma once

namespace tessarine::platform {

struct IdlePriority {
  bool cpu = false;  // SCHED_IDLE, or at least nice 19
  bool io = false;   // the idle I/O class
};

// Moves the calling thread to idle CPU and I/O priority. Threads and
// processes it starts afterwards inherit both, and both survive exec. Only
// raw system calls: safe between fork and exec.
IdlePriority enter_idle_priority() noexcept;

}  // namespace tessarine::platform
