// A walk that counts what lies below a folder and must say when its count is
// not whole: the first folder it could not read, with the system's error, or
// the deadline passing. It is the one walker with rules of its own: no folder
// is passed over for its name (cloud-sync and hidden folders count like any
// other), links below the root are never followed, and the walk stops at the
// first failure, since a count that is not whole is not worth the time left.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "walker.h"

namespace tessarine {

// Why a count is not whole: the folder that could not be read and the
// system's error, or the deadline passed while `path` was being read.
struct CountFailure {
  std::string path;
  int error = 0;
  bool out_of_time = false;
};

struct CountRules {
  std::uint32_t max_depth = kNoDepthLimit;  // folders down to this depth are read; the root is 0
  bool same_device = false;                 // stay on the device and mount of the root
  std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max();
  // Which subfolders are entered, by their name and the folder they lie in;
  // when empty, every one. Called from several workers at once.
  std::function<bool(const WalkFolder& folder, std::string_view name)> enter = {};
};

// What a counting walk tells its caller, from several workers at once.
class FileCounter {
 public:
  virtual ~FileCounter() = default;
  // A regular file directly in `folder`, with its status (not following a
  // link).
  virtual void file(const WalkFolder& folder, std::string_view name,
                    const platform::EntryStatus& status) = 0;
  // `folder` was listed to its end and every file in it counted; its
  // subfolders are read later.
  virtual void listed(const WalkFolder& /*folder*/) {}
};

// Counts the tree below `root` (a link at `root` itself is followed): none
// when every folder was read whole in time, else why not. A root that is
// missing or no folder fails with that error.
std::optional<CountFailure> count_walk(const std::string& root, const CountRules& rules,
                                       FileCounter& counter);

}  // namespace tessarine
