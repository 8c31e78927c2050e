// Files replaced in one step: a reader sees the old contents or the new,
// never a half-written file, even when the machine stops mid-write.
#pragma once

#include <string>
#include <string_view>

#include "tessarine/result.h"

namespace tessarine::platform {

// Writes `bytes` to a fresh file beside `path`, flushes it to the disk and
// renames it over `path`. The folder must exist.
Result<void> write_file_atomically(const std::string& path, std::string_view bytes);

}  // namespace tessarine::platform
