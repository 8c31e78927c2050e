// The row check answered from the disk.

#include <algorithm>
#include <cerrno>

#include "../platform/linux/entry_status.h"
#include "tessarine/file_index.h"

namespace tessarine {

bool file_index_row_check(IndexHit& hit) {
  const auto status = platform::link_status(hit.path);
  // A failed status drops the row only when the path or a folder on it is gone; other errors keep
  // it.
  if (!status) return errno != ENOENT && errno != ENOTDIR;
  if (status->kind != platform::EntryKind::regular) return false;
  hit.size = status->logical_bytes;
  // Stays empty when the row had none.
  if (hit.last_used) hit.last_used = std::max(status->accessed, status->modified);
  return true;
}

}  // namespace tessarine
