// Moving an item to the Trash the way Linux desktops do (the freedesktop.org
// Trash layout, version 1.0), so that file managers, `gio trash` and trash-cli
// list and restore what we move.
//
// An item on the same file system and mount as the home trash goes there;
// any other goes to the trash at the top folder of its own mount. The move is
// always a rename: nothing is ever copied and deleted, so an item is either
// wholly in the Trash or untouched. Its .trashinfo file appears whole, with
// its content written and synced, before the rename; a crash in between
// leaves an info file without an item, which the next move into that trash
// removes (see trash_sweep.h), never an item nobody can restore.
//
// Safe to call from several threads and processes at once: entry names are
// reserved by giving an info file its name only where none exists.
#pragma once

#include <expected>
#include <string>

#include "../sys_result.h"
#include "trash_os.h"
#include "trash_sweep.h"

namespace tessarine::platform {

struct TrashedItem {
  std::string trash;  // the trash folder that took it
  std::string name;   // its name in that trash's files/ and info/
};

// Why a move did not happen, in one line that leaves out the path: callers
// say which path they were moving.
struct TrashFailure {
  std::string message;
  int error = 0;  // the system's error number, 0 for a refusal of ours
  // The item's folder was no longer at the path its entry would record: a
  // folder on the way was renamed or swapped for a link during the move. The
  // item was put back where it was and its entry removed.
  bool folder_changed = false;
};

template <class T>
using TrashResult = std::expected<T, TrashFailure>;

// Moves the item `path` names into the Trash, through `folder_fd`, the
// folder it is in held open (any handle, O_PATH will do): the item itself,
// never the target of a symbolic link. `path` is absolute and is what the
// folder's path was when it was opened, with no links, "." or ".." in it;
// its last component names the item. It is the path the entry records, and
// the move is undone when, right after it, that path no longer leads to
// `folder_fd`.
//
// Refuses the root folder, a mount point, anything inside a trash folder and
// any folder that holds the home trash (trashing ~/.local would move the
// Trash into itself). Each trash it uses is swept of unfinished moves first,
// once per `sweeps`.
[[nodiscard]] TrashResult<TrashedItem> move_to_trash(int folder_fd, const std::string& path,
                                                     TrashSweeps& sweeps,
                                                     const TrashOs& os = system_trash_os());

// The same for a path alone, whose folder is opened without following links.
[[nodiscard]] TrashResult<TrashedItem> move_to_trash(const std::string& path,
                                                     const TrashOs& os = system_trash_os());

// The refusals move_to_trash makes for where an item lies (inside a trash
// folder, holding the home trash), without touching the item: for callers
// that would rather not spend a long measurement on an item that will be
// refused anyway.
[[nodiscard]] SysResult<void> check_trash_place(const std::string& path);

}  // namespace tessarine::platform
