#include "dir_reader.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>

#include "c_path.h"

namespace tessarine::platform {
namespace {

constexpr std::size_t kBufferSize = 64 * 1024;

int open_flags(bool follow_link) {
  return O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOCTTY | (follow_link ? 0 : O_NOFOLLOW);
}

int open_retrying(int at, const char* path, int flags) {
  int fd;
  do {
    fd = ::openat(at, path, flags);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// Paths deeper than PATH_MAX cannot be opened in one call: walk there from
// directory to directory, each step short enough. Only the last step uses
// the caller's choice about following a link.
int open_long(const std::string& path, bool follow_link) {
  int at = path[0] == '/' ? open_retrying(AT_FDCWD, "/", O_PATH | O_DIRECTORY | O_CLOEXEC)
                          : AT_FDCWD;
  if (path[0] == '/' && at < 0) return -1;
  std::size_t start = 0;
  while (start < path.size() && path[start] == '/') ++start;
  for (;;) {
    std::size_t end = start + PATH_MAX - 1;
    const bool last = end >= path.size();
    if (last) {
      end = path.size();
    } else {
      end = path.rfind('/', end);
      if (end == std::string::npos || end <= start) break;
    }
    const std::string piece = path.substr(start, end - start);
    const int next = open_retrying(at, piece.c_str(),
                                   last ? open_flags(follow_link) : O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (at != AT_FDCWD) ::close(at);
    if (last || next < 0) return next;
    at = next;
    start = end;
    while (start < path.size() && path[start] == '/') ++start;
  }
  if (at != AT_FDCWD) ::close(at);
  return -1;
}

}  // namespace

int open_directory(const std::string& path, bool follow_link) {
  if (path.empty() || !is_c_path(path)) {
    errno = path.empty() ? ENOENT : EINVAL;
    return -1;
  }
  if (path.size() < PATH_MAX) return open_retrying(AT_FDCWD, path.c_str(), open_flags(follow_link));
  return open_long(path, follow_link);
}

int try_open_directory(const std::string& path) {
  const int fd = open_directory(path, /*follow_link=*/true);
  if (fd < 0) return errno;
  ::close(fd);
  return 0;
}

DirReader::DirReader(const std::string& path, bool follow_link)
    : fd_(open_directory(path, follow_link)) {}

DirReader::~DirReader() { close(); }

void DirReader::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  buffer_.reset();
}

bool DirReader::next_batch() {
  if (fd_ < 0) return false;
  if (!buffer_) buffer_ = std::make_unique_for_overwrite<char[]>(kBufferSize);
  long n;
  do {
    n = ::syscall(SYS_getdents64, fd_, buffer_.get(), kBufferSize);
  } while (n < 0 && errno == EINTR);
  filled_ = n > 0 ? n : 0;
  if (n < 0) read_failed_ = true;
  return n > 0;
}

}  // namespace tessarine::platform
