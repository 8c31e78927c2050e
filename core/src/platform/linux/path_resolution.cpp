/*
 * Resolves the working folder and real paths with getcwd and realpath, each asked to allocate a
 * buffer of the size it needs, which CString frees; a failure carries the strerror text of errno.
 */
#include "path_resolution.h"

#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "c_path.h"

namespace tessarine::platform {

using CString = std::unique_ptr<char, decltype(&std::free)>;

SysResult<std::string> working_directory() {
  const CString cwd(::getcwd(nullptr, 0), &std::free);
  if (!cwd) return sys_fail(std::strerror(errno));
  return std::string(cwd.get());
}

SysResult<std::string> real_path(const std::string& path) {
  if (!is_c_path(path)) return sys_fail(std::strerror(EINVAL));
  const CString real(::realpath(path.c_str(), nullptr), &std::free);
  if (!real) return sys_fail(std::strerror(errno));
  return std::string(real.get());
}

}  // namespace tessarine::platform
