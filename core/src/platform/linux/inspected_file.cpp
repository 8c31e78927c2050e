#include "inspected_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

namespace tessarine::platform {
namespace {

FoundKind kind_of(mode_t mode) {
  if (S_ISDIR(mode)) return FoundKind::directory;
  if (S_ISFIFO(mode)) return FoundKind::fifo;
  if (S_ISSOCK(mode)) return FoundKind::socket;
  if (S_ISCHR(mode) || S_ISBLK(mode)) return FoundKind::device;
  if (S_ISLNK(mode)) return FoundKind::link;
  return FoundKind::other;
}

std::unexpected<InspectRefusal> refusal(FoundKind found, int error = 0) {
  return std::unexpected(InspectRefusal{.found = found, .error = error});
}

}  // namespace

std::expected<InspectedFile, InspectRefusal> open_inspected(const std::string& path,
                                                            bool follow_link) {
  // Non-blocking: opening a FIFO with no writer returns at once instead of
  // waiting for one. No controlling terminal is taken from a tty either.
  const int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | (follow_link ? 0 : O_NOFOLLOW);
  UniqueFd fd(::open(path.c_str(), flags));
  if (!fd.valid()) {
    const int error = errno;
    if (error == ENOENT || error == ENOTDIR) return refusal(FoundKind::missing, error);
    if (error == ELOOP && !follow_link) return refusal(FoundKind::link, error);
    // A socket cannot be opened at all: say what it is, not the error.
    struct stat st {};
    if (error == ENXIO && ::lstat(path.c_str(), &st) == 0)
      return refusal(kind_of(st.st_mode), error);
    return refusal(FoundKind::refused, error);
  }
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return refusal(FoundKind::refused, errno);
  if (!S_ISREG(st.st_mode)) return refusal(kind_of(st.st_mode));
  return InspectedFile{.fd = std::move(fd), .size = static_cast<std::int64_t>(st.st_size)};
}

bool locked_by_anyone(int fd) {
  struct flock probe{};
  probe.l_type = F_WRLCK;
  probe.l_whence = SEEK_SET;
  probe.l_start = 0;
  probe.l_len = 0;  // the whole file
  if (::fcntl(fd, F_GETLK, &probe) != 0) return true;  // cannot tell: assume someone is there
  return probe.l_type != F_UNLCK;
}

std::expected<void, InspectRefusal> regular_or_absent(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return {};
    return refusal(FoundKind::refused, errno);
  }
  if (S_ISREG(st.st_mode)) return {};
  return refusal(kind_of(st.st_mode));
}

}  // namespace tessarine::platform
