// A walk that reports files instead of summing sizes: the file index's view
// of a folder tree, through the same walker as the directory measurement.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "walker.h"

namespace tessarine {

// One regular file the walk found, valid during the visit only.
struct FoundFile {
  const std::string& dir;  // the folder's path
  std::string_view name;   // the file's name in it
  int dir_fd;              // the folder, open: for reading the file relative to it
  std::int64_t size;       // logical size (st_size)
  std::int64_t atime;      // seconds since 1970
  std::int64_t mtime;
  std::int64_t mtime_ns;  // the modification time to the nanosecond
};

struct FileWalkRules {
  std::int64_t min_size = 0;                   // smaller files are not reported
  std::vector<std::string> skip_paths;         // folders and files never entered or reported
  std::atomic<std::uint64_t>* seen = nullptr;  // counts every regular file looked at
  const std::atomic<bool>* stop = nullptr;     // set to end the walk early
};

struct FileWalkOutcome {
  bool root_read = false;  // false when `root` itself cannot be read
  UnreadableFolders unreadable;
};

// Walks the tree below `root` (a link at `root` itself is followed) on the
// shared pool and calls `visit` for every regular file of at least
// `min_size` bytes, from several workers at once. The walk stays on the
// mount of `root` (device and mount id), never follows links, and skips
// every name beginning with "." and every cloud-sync folder. Unreadable
// folders are passed over and reported.

FileWalkOutcome walk_files(const std::string& root, const FileWalkRules& rules,
                           const std::function<void(const FoundFile&)>& visit);

}  // namespace tessarine
