// Programs started to work in the background: a process that must finish its
// work whether or not the program that started it is still running.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "../sys_result.h"

namespace tessarine::platform {

// The path of the executable file `name` in the folder of this program's own
// executable (/proc/self/exe, links resolved), or none when there is none.
std::optional<std::string> program_beside_self(std::string_view name);

enum class Priority {
  normal,  // ours, less any signal dispositions
  idle,    // idle CPU and I/O priority (enter_idle_priority)
};

// Starts argv[0] (a path; PATH is not searched) with the arguments and our
// environment, detached from us: in a session of its own, with standard
// input, output and error on /dev/null and no other descriptor of ours, at
// `priority` from its first instruction, and not our child (an intermediate
// child forks it and exits, and is reaped here at once), so no zombie is left
// however long we run. Returns its pid; it may not have executed the program
// yet.
[[nodiscard]] SysResult<pid_t> start_detached(const std::vector<std::string>& argv, Priority priority);

}  // namespace tessarine::platform
