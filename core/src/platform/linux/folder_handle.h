// A folder held open by the path it had when it was checked. Cleanup moves
// an item out of the folder it checked, through this handle, so that a
// folder on the path renamed or swapped for a symbolic link meanwhile can
// never make it move another item; and after the move it can tell whether
// the path it recorded still leads to that same folder.
#pragma once

#include <string>

#include "unique_fd.h"

namespace tessarine::platform {

// Opens the folder at the absolute `path` as an O_PATH handle without
// following a symbolic link anywhere on the way. Fails (an invalid handle,
// errno set) with ELOOP when a component is a link, ENOTDIR when one is no
// folder, or the system's reason. Uses openat2 with RESOLVE_NO_SYMLINKS
// where the kernel has it, else open_folder_by_walk.
UniqueFd open_folder_without_links(const std::string& path);

// The same, one component at a time from "/", each opened without following
// a link: for kernels without openat2.
UniqueFd open_folder_by_walk(const std::string& path);

// True when `path`, opened without links now, is the folder `fd` holds: the
// same device and inode.
bool folder_still_at(const std::string& path, int fd);

}  // namespace tessarine::platform
