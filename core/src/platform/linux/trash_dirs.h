// Where an item's trash is and how it is opened: the user's home trash, or a
// trash at the top folder of the item's own mount, since a move to the Trash
// must be a rename and a rename never crosses file systems.
//
// Top-directory trashes sit in folders other users can write to (the top of
// a USB stick, a shared data disk), so they are opened without following
// links and accepted only when they are ours and nobody else can write them:
// otherwise another user could read what we trash, or swap a folder for a
// link and have us move things into a place of their choosing.
#pragma once

#include <optional>
#include <string>

#include "device_id.h"
#include "../sys_result.h"
#include "trash_folders.h"
#include "trash_os.h"
#include "unique_fd.h"

namespace tessarine::platform {

// A trash folder opened for one move.
struct OpenTrash {
  std::string path;  // the trash folder itself, holding files/ and info/
  // The folder that Path= entries are relative to: empty for the home trash,
  // whose entries hold absolute paths.
  std::string top;
  UniqueFd files;
  UniqueFd info;
};

// The mounted file system the home trash is (or, once created, will be) on:
// that of its nearest existing folder.
DeviceId home_trash_device(const std::string& path);

// The home trash at `path`, created (with any missing parents) mode 0700.
[[nodiscard]] SysResult<OpenTrash> open_home_trash(const std::string& path, const TrashOs& os);

// `top`/.Trash/UID, when `top`/.Trash is a real sticky folder shared by all
// users; the UID folder is created mode 0700 if missing.
[[nodiscard]] SysResult<OpenTrash> open_shared_top_trash(const std::string& top, const TrashOs& os);

// `top`/.Trash-UID, created mode 0700 if missing.
[[nodiscard]] SysResult<OpenTrash> open_private_top_trash(const std::string& top, const TrashOs& os);

// The top folder of the mount that holds `folder` (a resolved absolute path
// on `device`): the highest ancestor still on the same device and mount.
std::string mount_top(const std::string& folder, DeviceId device);

}  // namespace tessarine::platform
