// What a cleanup killed mid-move leaves in a trash, and its removal.
//
// An entry's info file is written whole under a draft name first, then
// linked to its .trashinfo name; the draft stays as a second link, a marker,
// until the item's rename into files/ has succeeded. A marker still there
// long after it was written therefore tells of a move that may never have
// finished: if its info file has no item, that info file is a ghost that
// desktop trash tools would list (and fail to restore), and it goes. Info
// files without a marker are not ours to judge and are left alone.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "trash_dirs.h"
#include "trash_os.h"

namespace tessarine::platform {

// A fresh draft name for this process: ".tessarine-PID-N.tmp". It never ends
// in ".trashinfo", so peers listing the trash never read a draft.
std::string trash_draft_name();

// True for names trash_draft_name gives, in any process.
bool is_trash_draft_name(std::string_view name);

// A marker is stale once it is older than this: no cleanup takes that long
// between linking an info file and renaming its item.
inline constexpr long kStaleDraftSeconds = 60;

// Removes stale markers from `trash`, and with each the info file sharing
// its inode when that info file's item is not in files/.
void sweep_unfinished_moves(const OpenTrash& trash, const TrashOs& os);

// The trashes one cleanup has swept, so that each is swept once however many
// items it takes.
class TrashSweeps {
 public:
  void sweep_once(const OpenTrash& trash, const TrashOs& os);

 private:
  std::set<std::pair<unsigned long, unsigned long>> swept_;  // device and inode of info/
};

}  // namespace tessarine::platform
