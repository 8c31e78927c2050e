#include "idle_priority.h"

#include <linux/ioprio.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace tessarine::platform {

IdlePriority enter_idle_priority() noexcept {
  IdlePriority entered;
  // Nice 19 first: it still holds if the policy is ever put back to the
  // normal one, and it is all there is where SCHED_IDLE is refused.
  const bool nice = ::setpriority(PRIO_PROCESS, 0, 19) == 0;
  const sched_param none{};
  entered.cpu = ::sched_setscheduler(0, SCHED_IDLE, &none) == 0 || nice;
  // glibc has no wrapper for ioprio_set.
  entered.io = ::syscall(SYS_ioprio_set, IOPRIO_WHO_PROCESS, 0,
                         IOPRIO_PRIO_VALUE(IOPRIO_CLASS_IDLE, 0)) == 0;
  return entered;
}

}  // namespace tessarine::platform
