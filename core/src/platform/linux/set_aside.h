// Moving a damaged file out of the way without losing it.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "../sys_result.h"

namespace tessarine::platform {

// Renames `path` to `path` + `suffix` (then `suffix`.2, .3, … : an earlier
// copy is never replaced), together with each file named `path` + one of
// `companions` that exists, under the same new name plus that companion
// suffix. It happens only while `still_damaged()` holds for the file at
// `path`, judged under an exclusive lock on that file: when several
// processes find the file damaged at once, one moves it and the others then
// find a new file there, or none, and leave it alone. Returns whether it
// moved the file.
[[nodiscard]] SysResult<bool> set_aside_file(const std::string& path, std::string_view suffix,
                            const std::vector<std::string_view>& companions,
                            const std::function<bool()>& still_damaged);

}  // namespace tessarine::platform
