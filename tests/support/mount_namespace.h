// For tests that need a mount of their own: they run one of their DISABLED_
// tests again in a child process that first enters a private mount
// namespace, so nothing they mount is seen outside the child.
#pragma once

#include <string>

#include "child_process.h"

namespace tessarine::testing {

inline constexpr const char* kCannotMount =
    "cannot mount a tmpfs in a mount namespace of our own (needs root)";

// Unshares the mount namespace and makes every mount in it private.
bool enter_private_mount_namespace();

// A `prepare` for run_test_in_child: a private namespace, then a tmpfs
// mounted on `mount_point` (a NUL-terminated path).
bool mount_tmpfs_privately(void* mount_point);

// Runs the test `name` ("Suite.DISABLED_Case") of this very test binary in a
// child prepared by `prepare` (see run_prepared_child).
ChildResult run_test_in_child(const std::string& name, bool (*prepare)(void*), void* context);

// Runs the test `name` of this test binary in a child with a fresh tmpfs
// mounted, in a private mount namespace, on an empty folder of its own;
// the test finds it with private_tmpfs(). Exit status 77: the child could
// not mount (kCannotMount).
ChildResult run_test_on_private_tmpfs(const std::string& name);

// In a test run by run_test_on_private_tmpfs, where the tmpfs is mounted;
// empty when the test was started any other way.
std::string private_tmpfs();

}  // namespace tessarine::testing
