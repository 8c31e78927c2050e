// The processes running now, as the kernel lists them.
#pragma once

#include <optional>
#include <string_view>

namespace tessarine::platform {

// True when some process's command line contains `needle` (its arguments
// joined by spaces, as pgrep -f matches them), false when none does, none
// when the process list cannot be read at all. Our own process never counts.
std::optional<bool> any_process_running(std::string_view needle);

}  // namespace tessarine::platform
