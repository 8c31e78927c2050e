// Small steps shared by the walks that look for names rather than sizes (the
// name search and the model-file walk): what kind an entry is and its path.
#pragma once

#include <string>
#include <string_view>

#include "../platform/linux/dir_reader.h"
#include "../platform/linux/entry_status.h"
#include "../platform/linux/path_text.h"

namespace tessarine {

// The entry's kind as its status reports it without following a link. The
// type the directory announces is trusted when there is one, so only entries
// of unknown type cost a status call; one whose status cannot be read is
// `other`. `name` must be the reader's own NUL-terminated name.
inline platform::EntryKind entry_kind(int dir_fd, std::string_view name, platform::EntryHint hint) {
  using platform::EntryHint;
  using platform::EntryKind;
  switch (hint) {
    case EntryHint::regular:
      return EntryKind::regular;
    case EntryHint::directory:
      return EntryKind::directory;
    case EntryHint::unknown:
      break;
    default:
      return EntryKind::other;
  }
  const auto status = platform::status_at(dir_fd, name.data());
  return status ? status->kind : EntryKind::other;
}


}  // namespace tessarine
