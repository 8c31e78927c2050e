// A small folder tree built in a fresh temporary folder for one test, removed
// with everything in it afterwards. The folder is world-readable so a child
// running as another user can walk it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tessarine::testing {

// A folder on a file system held in memory (/dev/shm) where there is one,
// else the usual temporary folder: for tests that sync files by the
// thousand, where a disk would make them take minutes.
std::string memory_temp_dir();

class TempTree {
 public:
  TempTree();
  // In `base` instead of the temporary folder.
  explicit TempTree(const std::string& base);
  ~TempTree();
  TempTree(const TempTree&) = delete;
  TempTree& operator=(const TempTree&) = delete;

  // The absolute path of `relative` inside the tree (the root for "").
  std::string path(std::string_view relative = "") const;

  void dir(std::string_view relative) const;                      // with parents
  void file(std::string_view relative, std::size_t bytes) const;  // written bytes
  void sparse_file(std::string_view relative, std::uint64_t logical, std::size_t written) const;
  void symlink(std::string_view target, std::string_view relative) const;
  void hard_link(std::string_view existing, std::string_view relative) const;

  // What the file system allocated for one file: its blocks x 512.
  static std::uint64_t allocated(const std::string& path);

 private:
  std::string root_;
};

}  // namespace tessarine::testing
