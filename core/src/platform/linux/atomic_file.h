// Files replaced in one step: a reader sees the old contents or the new,
// never a half-written file, even when the machine stops mid-write.
#pragma once

#include <string>
#include <string_view>

#include "../sys_result.h"

namespace tessarine::platform {

// Writes `bytes` to a fresh file beside `path`, flushes it to the disk and
// renames it over `path`. The folder must exist.
[[nodiscard]] SysResult<void> write_file_atomically(const std::string& path, std::string_view bytes);

// Puts `fresh`, a file written and closed by the caller, in place of `path`:
// flushes it to the disk, renames it over `path` and flushes the folder, so
// a reader sees the old file or the new one, never a mix. On failure `fresh`
// is removed and `path` is left as it was.
[[nodiscard]] SysResult<void> install_file(const std::string& fresh, const std::string& path);

// Removes the file at `path`; a file that is already gone is no error.
[[nodiscard]] SysResult<void> remove_file(const std::string& path);

}  // namespace tessarine::platform
