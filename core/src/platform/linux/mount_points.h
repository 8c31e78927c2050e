// Where file systems are mounted, as this process sees them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "../sys_result.h"

namespace tessarine::platform {

using MountPoints = std::vector<std::string>;

// The mount points of this process's mount namespace, automount points
// included, in the kernel's order; fails with the system's reason when the
// table cannot be read. The table is read again only after the kernel says
// it changed, so asking once per walk costs a poll.
[[nodiscard]] SysResult<std::shared_ptr<const MountPoints>> mount_points();

}  // namespace tessarine::platform
