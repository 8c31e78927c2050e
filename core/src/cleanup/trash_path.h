// One path, as a user or an AI client wrote it, on its way to the Trash. The
// path is resolved and checked first, the move comes second, so that a caller
// can measure in between only what will really be moved (measuring "/" or
// the home folder before refusing them would walk the whole disk).
//
// Failures carry the whole failure text of a cleanup outcome.
#pragma once

#include <string>

#include "../platform/linux/trash_os.h"
#include "tessarine/result.h"

namespace tessarine::cleanup {

// `path` made absolute against the working directory, with the folder it is
// in resolved (links included) and its last component kept as it is, so that
// a symbolic link given as the path is moved, not its target. Fails when the
// working directory or the folder cannot be resolved, when the path is empty,
// names the root folder or ends in "..", and when the Trash would refuse the
// item for where it lies.
Result<std::string> resolve_for_trash(const std::string& path);

// Moves a path that resolve_for_trash gave to the Trash.
Result<void> move_resolved_to_trash(const std::string& resolved,
                                    const platform::TrashOs& os = platform::system_trash_os());

}  // namespace tessarine::cleanup
