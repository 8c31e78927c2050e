// What the file system says a path is: the working folder that a relative
// path starts from, and a folder's real path with every link resolved.
#pragma once

#include <string>

#include "../sys_result.h"

namespace tessarine::platform {

// The process's working folder; fails with the system's reason when it
// cannot be named (removed, or longer than the system allows).
[[nodiscard]] SysResult<std::string> working_directory();

// The absolute path of `path` with every link, "." and ".." resolved; the
// path must exist. Fails with the system's reason.
[[nodiscard]] SysResult<std::string> real_path(const std::string& path);

}  // namespace tessarine::platform
