// The one reader of environment variables: every setting the core takes
// from the environment goes through these, so each kind of value is read
// by one rule.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tessarine::platform {

// The variable's text; none when it is unset.
std::optional<std::string_view> env_text(const char* name);

// An absolute path; none when the variable is unset, empty or relative (the
// XDG rule: a relative value is ignored).
std::optional<std::string> env_path(const char* name);

// A whole decimal number within [low, high]; none when the variable is
// unset or holds anything else.
std::optional<std::int64_t> env_int(const char* name, std::int64_t low, std::int64_t high);

}  // namespace tessarine::platform
