#include "atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "c_path.h"
#include "unique_fd.h"

namespace tessarine::platform {
namespace {

Result<void> write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return fail(std::strerror(n < 0 ? errno : EIO));
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return {};
}

}  // namespace

Result<void> write_file_atomically(const std::string& path, std::string_view bytes) {
  if (!is_c_path(path)) return fail("invalid path: " + path);
  // The temporary name carries our pid, so two writers never share one.
  const std::string temp = path + ".tmp." + std::to_string(::getpid());
  const UniqueFd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
  if (!fd.valid()) return fail("cannot create " + temp + ": " + std::strerror(errno));
  auto written = write_all(fd.get(), bytes);
  if (written && ::fsync(fd.get()) != 0) written = fail(std::strerror(errno));
  if (written && ::rename(temp.c_str(), path.c_str()) != 0) written = fail(std::strerror(errno));
  if (!written) {
    ::unlink(temp.c_str());
    return fail("cannot write " + path + ": " + written.error().message);
  }
  return {};
}

}  // namespace tessarine::platform
