// Directory measurement: how much disk a folder tree occupies.
//
// Sizes are allocated sizes (blocks x 512) of regular files only; folders'
// own blocks, links, devices and pipes add nothing, and a hard-linked file
// counts once per link. A walk stays on the device it started on and never
// enters cloud-sync folders. Nothing here fails: whatever cannot be read
// counts as 0 and the walk goes on (the core's own walk, measure_tree, also
// says which folders those were).
//
// Walks run on one process-wide work-stealing pool and hold no shared state,
// so any number may run at once, from any thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tessarine {

// True when the path exists, following symbolic links.
bool path_exists(const std::string& path);

// True when the path is a directory, following symbolic links.
bool is_dir(const std::string& path);

// True for the last component of a path that names a cloud-sync folder:
// CloudStorage, Dropbox, Google Drive, GoogleDrive, OneDrive or Box, alone or
// followed by "-" and more (OneDrive-Company), compared case-sensitively.
bool is_cloud_folder_name(std::string_view name);

// The size of the tree below `path`. A symbolic link at `path` itself is
// followed; the device of the folder it leads to bounds the walk.
std::uint64_t dir_size(const std::string& path);

}  // namespace tessarine
