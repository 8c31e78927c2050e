// Moving an item to the Trash the way Linux desktops do (the freedesktop.org
// Trash layout, version 1.0), so that file managers, `gio trash` and trash-cli
// list and restore what we move.
//
// An item on the same file system and mount as the home trash goes there;
// any other goes to the trash at the top folder of its own mount. The move is
// always a rename: nothing is ever copied and deleted, so an item is either
// wholly in the Trash or untouched. Its .trashinfo file is written and synced
// before the rename, so a crash in between leaves at worst an info file
// without an item, never an item nobody can restore.
//
// Safe to call from several threads and processes at once: entry names are
// reserved by creating their info file exclusively.
#pragma once

#include <string>

#include "../sys_result.h"
#include "trash_os.h"

namespace tessarine::platform {

struct TrashedItem {
  std::string trash;  // the trash folder that took it
  std::string name;   // its name in that trash's files/ and info/
};

// Moves the item at `path` itself, never the target of a symbolic link, into
// the Trash. `path` is absolute and its folder is already resolved (no links,
// "." or ".." in it); its last component names the item.
//
// Refuses the root folder, a mount point, anything inside a trash folder and
// any folder that holds the home trash (trashing ~/.local would move the
// Trash into itself). Failure messages are one line and leave out the path:
// callers say which path they were moving.
[[nodiscard]] SysResult<TrashedItem> move_to_trash(const std::string& path, const TrashOs& os = system_trash_os());

// The refusals move_to_trash makes for where an item lies (inside a trash
// folder, holding the home trash), without touching the item: for callers
// that would rather not spend a long measurement on an item that will be
// refused anyway.
[[nodiscard]] SysResult<void> check_trash_place(const std::string& path);

}  // namespace tessarine::platform
