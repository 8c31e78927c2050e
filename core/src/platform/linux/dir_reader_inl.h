// Inline part of dir_reader.h: the entry loop sits in the walker's hot path.
#pragma once

#include <dirent.h>

#include <cstring>

namespace tessarine::platform {

inline EntryHint hint_of(unsigned char d_type) {
  switch (d_type) {
    case DT_REG:
      return EntryHint::regular;
    case DT_DIR:
      return EntryHint::directory;
    case DT_LNK:
      return EntryHint::symlink;
    case DT_UNKNOWN:
      return EntryHint::unknown;
    default:
      return EntryHint::special;
  }
}

template <class Visit>
void DirReader::for_each(Visit&& visit) {
  while (next_batch()) {
    for (long at = 0; at < filled_;) {
      // glibc's dirent64 has the kernel's record layout; only the record's own
      // bytes are read.
      const auto* entry = reinterpret_cast<const struct dirent64*>(buffer_.get() + at);
      at += entry->d_reclen;
      const char* name = entry->d_name;
      if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) continue;
      visit(std::string_view(name, std::strlen(name)), hint_of(entry->d_type));
    }
  }
}

}  // namespace tessarine::platform
