/*
 * Re-runs one named test of this binary in a child process that first enters a private mount
 * namespace and, for the tmpfs case, mounts a tmpfs on a fresh empty folder. The mount point
 * reaches the child two ways: as the prepare callback's argument and through an environment
 * variable that private_tmpfs() reads back.
 */
#include "mount_namespace.h"

#include <sched.h>
#include <sys/mount.h>

#include <cstdlib>
#include <filesystem>

#include "env_guard.h"
#include "temp_tree.h"

namespace tessarine::testing {
namespace {

constexpr const char* kPrivateTmpfsVar = "TESSARINE_TEST_PRIVATE_TMPFS";

}  // namespace

// Marking every mount under "/" private, recursively, after unsharing keeps mounts made in the
// child from propagating back to the parent's namespace.
bool enter_private_mount_namespace() {
  return ::unshare(CLONE_NEWNS) == 0 &&
         ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

bool mount_tmpfs_privately(void* mount_point) {
  const char* where = static_cast<const char*>(mount_point);
  return enter_private_mount_namespace() && ::mount("tmpfs", where, "tmpfs", 0, "mode=0755") == 0;
}

ChildResult run_test_in_child(const std::string& name, bool (*prepare)(void*), void* context) {
  const std::string self = std::filesystem::read_symlink("/proc/self/exe");
  return run_prepared_child({self, "--gtest_also_run_disabled_tests", "--gtest_filter=" + name},
                            prepare, context);
}

ChildResult run_test_on_private_tmpfs(const std::string& name) {
  // The mount exists only in the child's namespace: here the folder stays
  // empty, and goes with the tree.
  const TempTree tree;
  tree.dir("tmpfs");
  std::string mount_point = tree.path("tmpfs");
  const EnvGuard pass(kPrivateTmpfsVar, mount_point);
  // The string's buffer is handed over as the NUL-terminated path, so mount_point must stay alive
  // until the child run returns.
  return run_test_in_child(name, mount_tmpfs_privately, mount_point.data());
}

std::string private_tmpfs() {
  const char* mounted = std::getenv(kPrivateTmpfsVar);
  return mounted != nullptr ? mounted : "";
}

}  // namespace tessarine::testing
