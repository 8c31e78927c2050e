// A fixture home and a data folder of its own for the junk inventory, so that
// every test starts with a fresh cache.db, and how to read what it reports.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "support/env_guard.h"
#include "support/temp_tree.h"
#include "tessarine/records.h"

namespace tessarine::testing {

inline const JunkItem* find_item(const JunkReport& report, std::string_view rule) {
  for (const JunkItem& item : report.items) {
    if (item.rule == rule) return &item;
  }
  return nullptr;
}

// The paths an item lists, sorted; none when the rule has no item.
inline std::vector<std::string> item_paths(const JunkReport& report, std::string_view rule) {
  std::vector<std::string> paths;
  if (const JunkItem* item = find_item(report, rule)) {
    for (const PathSize& hit : item->top_paths) paths.push_back(hit.path);
  }
  std::sort(paths.begin(), paths.end());
  return paths;
}

class JunkHome : public ::testing::Test {
 protected:
  JunkHome() : home_env_("HOME", tree_.path("home")), data_env_("XDG_DATA_HOME", tree_.path("data")) {
    tree_.dir("home");
  }

  std::string home(std::string_view relative) const {
    return tree_.path("home/" + std::string(relative));
  }
  // A file of `bytes` real bytes, so that measuring finds it.
  void file(std::string_view relative, std::size_t bytes = 4096) const {
    tree_.file("home/" + std::string(relative), bytes);
  }

  TempTree tree_;
  EnvGuard home_env_;
  EnvGuard data_env_;
};

}  // namespace tessarine::testing
