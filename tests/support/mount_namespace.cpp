#include "mount_namespace.h"

#include <sched.h>
#include <sys/mount.h>

#include <filesystem>

namespace tessarine::testing {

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

}  // namespace tessarine::testing
