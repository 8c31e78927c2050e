/*
 * Replaces files so a reader sees either the old content or the new, never part of it.
 * write_file_atomically writes and syncs a temporary named with the pid beside the target, then
 * renames it over the target. install_file syncs a file that is already written, renames it into
 * place and syncs the folder. Both remove their temporary on failure. remove_file treats a file
 * that is already missing as removed.
 */
#include "atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "c_path.h"
#include "unique_fd.h"

namespace tessarine::platform {
namespace {

SysResult<void> write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    // A write cut short by a signal is retried; a write of zero bytes, which would otherwise loop
    // forever, is reported as EIO.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return sys_fail(std::strerror(n < 0 ? errno : EIO));
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return {};
}

SysResult<void> sync_path(const std::string& path, int flags) {
  const UniqueFd fd(::open(path.c_str(), flags | O_RDONLY | O_CLOEXEC));
  if (!fd.valid()) return sys_fail("cannot open " + path + ": " + std::strerror(errno));
  if (::fsync(fd.get()) != 0) return sys_fail("cannot sync " + path + ": " + std::strerror(errno));
  return {};
}

std::string folder_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  // Example: "a/b/c" gives "a/b", "/c" gives "/" and "c" gives ".".
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

SysResult<void> write_file_atomically(const std::string& path, std::string_view bytes) {
  if (!is_c_path(path)) return sys_fail("invalid path: " + path);
  // The temporary name carries our pid, so two writers never share one.
  const std::string temp = path + ".tmp." + std::to_string(::getpid());
  const UniqueFd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
  if (!fd.valid()) return sys_fail("cannot create " + temp + ": " + std::strerror(errno));
  auto written = write_all(fd.get(), bytes);
  // Each step runs only when the ones before it succeeded, so the first error is the one reported.
  if (written && ::fsync(fd.get()) != 0) written = sys_fail(std::strerror(errno));
  // Syncing before the rename keeps the new name from pointing at data that is not yet written to
  // disk.
  if (written && ::rename(temp.c_str(), path.c_str()) != 0) written = sys_fail(std::strerror(errno));
  if (!written) {
    ::unlink(temp.c_str());
    return sys_fail("cannot write " + path + ": " + written.error());
  }
  return {};
}

SysResult<void> install_file(const std::string& fresh, const std::string& path) {
  if (!is_c_path(fresh) || !is_c_path(path)) return sys_fail("invalid path: " + path);
  auto synced = sync_path(fresh, 0);
  if (synced && ::rename(fresh.c_str(), path.c_str()) != 0) {
    synced = sys_fail("cannot replace " + path + ": " + std::strerror(errno));
  }
  if (!synced) {
    ::unlink(fresh.c_str());
    return synced;
  }
  // The rename is durable once the folder is synced. Should the machine stop
  // before, the folder holds the old file or the new one, each whole, so a
  // failure here is no error.
  (void)sync_path(folder_of(path), O_DIRECTORY);
  return {};
}

SysResult<void> remove_file(const std::string& path) {
  if (!is_c_path(path)) return sys_fail("invalid path: " + path);
  // ENOENT counts as success, so removing a file twice is not an error.
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
    return sys_fail("cannot remove " + path + ": " + std::strerror(errno));
  }
  return {};
}

}  // namespace tessarine::platform
