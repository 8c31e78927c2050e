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

}  // namespace tessarine::testing
