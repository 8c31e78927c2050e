#pragma once

#include <cstdint>

namespace tessarine::platform {

// The mounted file system an entry lives on. On Linux the device number alone
// is not enough: a bind mount shares its device with its source, so the mount
// id is part of the identity. The zero value means "unknown" and matches
// every device.
struct DeviceId {
  std::uint64_t dev = 0;
  std::uint64_t mount = 0;

  bool known() const { return dev != 0 || mount != 0; }
  friend bool operator==(const DeviceId&, const DeviceId&) = default;
};

}  // namespace tessarine::platform
