// One path, as a user or an AI client wrote it, on its way to the Trash. The
// path is resolved and its folder opened once; the checks, the measurement,
// the path the Trash records and the move all go through that one handle,
// so that whatever happens to the path meanwhile, the item checked is the
// item moved. Refusals come before anything is measured (measuring "/" or
// the home folder first would walk the whole disk).
//
// Failures carry the whole failure text of a cleanup outcome.
#pragma once

#include <string>

#include "../platform/linux/trash.h"
#include "../platform/linux/unique_fd.h"
#include "protected_places.h"
#include "tessarine/lang.h"
#include "tessarine/result.h"

namespace tessarine::cleanup {

// A path resolved for the Trash, its folder held open.
struct HeldPath {
  // The folder's real path joined with the item's name, kept as it was
  // given, so that a symbolic link given as the path is moved, not its
  // target. The Trash records this path.
  std::string resolved;
  std::string name;
  platform::UniqueFd folder;  // what `resolved`'s folder was when it was opened
};

// `path` made absolute against the working directory, its folder resolved
// (links included) and opened without following a link on the way. Fails
// when the working directory or the folder cannot be resolved, when the
// path is empty, names the root folder or ends in "..", when a folder on
// the way was swapped for a link between the two steps, and when `places`
// refuse the item.
Result<HeldPath> hold_for_trash(const std::string& path, const ProtectedPlaces& places, Lang lang);

// The size the item frees: a folder by the blocks of its tree, anything else
// by its own length (a link only its own, even when it leads to a folder), 0
// when it cannot be read.
std::int64_t measure_held(const HeldPath& item);

// Moves a held item to the Trash.
Result<void> move_held_to_trash(const HeldPath& item, platform::TrashSweeps& sweeps, Lang lang,
                                const platform::TrashOs& os = platform::system_trash_os());

}  // namespace tessarine::cleanup
