#include "mount_flags.h"

#include <sys/statfs.h>
#include <sys/statvfs.h>

#include <algorithm>
#include <array>
#include <cstdint>

#include "c_path.h"

namespace tessarine::platform {
namespace {

// File system types (statfs f_type) whose data lives elsewhere: network file
// systems, FUSE (cloud drives, sshfs) and the like.
constexpr std::array<std::uint64_t, 14> kRemoteTypes = {
    0x6969,      // NFS
    0x517B,      // SMB
    0xFF534D42,  // CIFS
    0xFE534D42,  // SMB2
    0x65735546,  // FUSE
    0x00C36400,  // Ceph
    0x5346414F,  // AFS
    0x6B414653,  // kAFS
    0x73757245,  // Coda
    0x01021997,  // 9P
    0x564C,      // NCP
    0x47504653,  // GPFS
    0x0BD00BD0,  // Lustre
    0x013111A8,  // IBRIX
};

}  // namespace

std::optional<MountFlags> mount_flags(const std::string& path) {
  if (!is_c_path(path)) return std::nullopt;
  struct statvfs vfs;
  if (::statvfs(path.c_str(), &vfs) != 0) return std::nullopt;
  struct statfs fs;
  if (::statfs(path.c_str(), &fs) != 0) return std::nullopt;
  MountFlags flags;
  flags.noatime = (vfs.f_flag & ST_NOATIME) != 0;
  const auto type = static_cast<std::uint64_t>(static_cast<std::uint32_t>(fs.f_type));
  flags.local = std::find(kRemoteTypes.begin(), kRemoteTypes.end(), type) == kRemoteTypes.end();
  return flags;
}

}  // namespace tessarine::platform
