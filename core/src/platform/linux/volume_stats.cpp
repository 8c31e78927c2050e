// Volume figures from the kernel, and the snapshot tool where one exists.

#include <fcntl.h>
#include <spawn.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>

#include "c_path.h"
#include "tessarine/utf8.h"
#include "tessarine/volume.h"

extern char** environ;

namespace tessarine {
namespace {

// The macOS snapshot tool, kept on Linux on purpose: the listing runs only
// when there is purgeable space, which Linux never reports, and where the tool
// is absent the list is empty; the parser stays tested for the day it exists.
constexpr const char* kSnapshotTool = "/usr/bin/tmutil";

// Runs the snapshot tool with no input and returns what it printed; its
// error output is read and dropped, its exit status ignored.
std::optional<std::string> run_snapshot_tool() {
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

}  // namespace

VolumeUsage usage_from_blocks(std::uint64_t block_size, std::uint64_t blocks,
                              std::uint64_t free_blocks, std::uint64_t available_blocks) {
  // Blocks reserved for root (free but not available) are neither used nor
  // free for the user: counted as used they would inflate "used", and the
  // space no measurement accounts for, by the whole reserve. What is left is
  // exactly what df shows as Used and Avail.
  const std::uint64_t used_blocks = blocks - std::min(free_blocks, blocks);
  const auto bytes = [block_size](std::uint64_t count) {
    constexpr auto kMax = static_cast<std::uint64_t>(INT64_MAX);
    if (block_size != 0 && count > kMax / block_size) return INT64_MAX;
    return static_cast<std::int64_t>(count * block_size);
  };
  VolumeUsage usage;
  usage.free = bytes(available_blocks);
  usage.capacity = bytes(used_blocks + available_blocks);
  return usage;
}

Result<VolumeUsage> volume_usage(const std::string& path) {
  struct statvfs st;
  if (!platform::is_c_path(path) || ::statvfs(path.c_str(), &st) != 0) {
    return fail("statfs failed for " + path);
  }
  // f_frsize is the unit of the block counts; f_bsize is only the preferred
  // transfer size.
  return usage_from_blocks(st.f_frsize, st.f_blocks, st.f_bfree, st.f_bavail);
}

std::optional<std::int64_t> important_capacity(const std::string&) {
  // Linux has no figure for space the system would purge on demand.
  return std::nullopt;
}

std::vector<std::string> local_snapshots() {
  const auto listing = run_snapshot_tool();
  return listing ? parse_local_snapshots(utf8_lossy(*listing)) : std::vector<std::string>{};
}

}  // namespace tessarine
