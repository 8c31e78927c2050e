// How long the user has been away from the keyboard, as the session
// manager (systemd-logind) tracks it.
#pragma once

#include <cstdint>
#include <optional>

namespace tessarine::platform {

// Seconds since the user's session went idle, 0 while it is in use, none
// when there is no session manager or the session has no idle hint.
std::optional<std::int64_t> user_idle_seconds();

}  // namespace tessarine::platform
