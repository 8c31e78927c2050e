#include "volume_stats.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>

#include "c_path.h"

extern char** environ;

namespace tessarine::platform {
namespace {

// The macOS snapshot tool, kept on Linux on purpose: the listing runs only
// when there is purgeable space, which Linux never reports, and where the tool
// is absent the list is empty; the parser stays tested for the day it exists.
constexpr const char* kSnapshotTool = "/usr/bin/tmutil";

}  // namespace

// The tool runs with no input; its error output is dropped and its exit
// status ignored.
std::optional<std::string> snapshot_listing() {
  if (::access(kSnapshotTool, X_OK) != 0) return std::nullopt;
  int out[2];
  if (::pipe2(out, O_CLOEXEC) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  char arg0[] = "tmutil", arg1[] = "listlocalsnapshots", arg2[] = "/";
  char* argv[] = {arg0, arg1, arg2, nullptr};
  pid_t pid = -1;
  const int rc = ::posix_spawn(&pid, kSnapshotTool, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  if (rc != 0) {
    ::close(out[0]);
    return std::nullopt;
  }
  std::string text;
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(out[0], buffer, sizeof buffer);
    if (n > 0) {
      text.append(buffer, static_cast<std::size_t>(n));
    } else if (n == 0 || errno != EINTR) {
      break;
    }
  }
  ::close(out[0]);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return text;
}

SysResult<BlockCounts> filesystem_blocks(const std::string& path) {
  struct statvfs st;
  if (!is_c_path(path) || ::statvfs(path.c_str(), &st) != 0) {
    return sys_fail("statfs failed for " + path);
  }
  // f_frsize is the unit of the block counts; f_bsize is only the preferred
  // transfer size.
  return BlockCounts{st.f_frsize, st.f_blocks, st.f_bfree, st.f_bavail};
}

}  // namespace tessarine::platform
