/*
 * Reads the home folder of the current real user from the user database. If that lookup fails or
 * the entry is not absolute, it falls back to QDir::homePath.
 */
#include "platform/user_home.h"

#include <QDir>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace platform {

QString userHome() {
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  // When sysconf gives no size limit (-1), a 16384-byte buffer is used instead.
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
      found != nullptr && found->pw_dir != nullptr && found->pw_dir[0] == '/') {
    return QString::fromLocal8Bit(found->pw_dir);
  }
  return QDir::homePath();
}

}  // namespace platform
