// Test entry point. Every test runs with HOME and the XDG folders pointed at a
// fresh temporary folder, so nothing can touch the real home, Trash or data
// folder of whoever runs the suite. The variables by which developer tools
// move their caches and toolchains out of the home folder (those the junk
// rules name) are cleared too, or the junk inventory would measure the real
// ones.
//
// The MCP server starts index builds that outlive it, detached from it. This
// process adopts them (a child subreaper), and ends any still running before
// the temporary home goes away, so none is left writing into a removed tree.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/prctl.h>

#include <filesystem>
#include <string>

#include "../../core/src/analysis/junk/tool_folder_variables.h"
#include "support/child_process.h"
#include "support/test_process.h"

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  // Out of ctest's process group: see test_process.h.
  tessarine::testing::leave_runners_process_group();
  ::prctl(PR_SET_CHILD_SUBREAPER, 1);
  std::string pattern = (fs::temp_directory_path() / "tessarine-test-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) return 2;
  const fs::path home = pattern;
  ::setenv("HOME", home.c_str(), 1);
  for (const char* name :
       {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME", "XDG_VIDEOS_DIR"}) {
    ::unsetenv(name);
  }
  for (const std::string& name : tessarine::junk::tool_folder_variables()) ::unsetenv(name.c_str());

  ::testing::InitGoogleTest(&argc, argv);
  const int status = RUN_ALL_TESTS();
  tessarine::testing::end_adopted_processes();
  std::error_code ignored;
  fs::remove_all(home, ignored);
  return status;
}
