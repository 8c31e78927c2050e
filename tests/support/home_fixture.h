// A pretend home folder with a few large files (made sparse with truncate:
// the index reads logical sizes) for tests of everything the file index
// answers.
#pragma once

#include <string>
#include <vector>

#include "support/temp_tree.h"

namespace tessarine::testing {

class HomeFixture {
 public:
  // Files: Videos/big.mkv (300 MB), Downloads/old.iso (150 MB, last used in
  // 2020), Documents/notes.txt (2 MB), .cache/hidden.bin (500 MB, hidden),
  // Documents/small.pdf (4 KB, below the index's floor).
  HomeFixture();
  // Ends whatever the programs under test left running in the background
  // (an index build), before the folder goes.
  ~HomeFixture();

  std::string home() const { return tree_.path("home"); }
  std::string path(const std::string& relative) const { return tree_.path("home/" + relative); }
  // A file in the data folder the environment below names.
  std::string data_path(const std::string& name) const { return tree_.path("data/tessarine/" + name); }
  // Environment entries that make a child see this home (and its data folder).
  std::vector<std::string> env() const;

 private:
  TempTree tree_;
};

}  // namespace tessarine::testing
