// A path text becomes a C string where it meets a system call, and a C
// string ends at the first NUL byte. "dir\0/etc/passwd" would silently name
// "dir": a different file from the one asked for. Every call that takes a
// path from a std::string refuses such a text instead of cutting it.
#pragma once

#include <string_view>

namespace tessarine::platform {

// True when `path` can be handed to the system as it is: no NUL inside.
inline bool is_c_path(std::string_view path) { return path.find('\0') == std::string_view::npos; }

}  // namespace tessarine::platform
