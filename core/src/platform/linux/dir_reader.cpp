#include "dir_reader.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <linux/magic.h>
#include <sys/statfs.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <utility>

#include "c_path.h"

namespace tessarine::platform {
namespace {

constexpr std::size_t kBufferSize = 64 * 1024;

// The kernel's record for an entry with the longest name the system allows.
constexpr std::size_t kLargestRecord = (offsetof(struct dirent64, d_name) + NAME_MAX + 1 + 7) & ~7UL;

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

// A walk lists hundreds of thousands of folders, most of them on a few
// threads: each thread keeps the last buffer it let go of for the next
// folder it lists, instead of a trip through the allocator for every one.
thread_local std::unique_ptr<char[]> spare_buffer;

std::unique_ptr<char[]> take_buffer() {
  if (spare_buffer) return std::move(spare_buffer);
  return std::make_unique_for_overwrite<char[]>(kBufferSize);
}

void give_back(std::unique_ptr<char[]> buffer) {
  if (buffer && !spare_buffer) spare_buffer = std::move(buffer);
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
    : fd_(open_directory(path, follow_link)), open_error_(fd_ < 0 ? errno : 0) {}

DirReader::DirReader(int parent_fd, const char* name)
    : fd_(open_retrying(parent_fd, name, open_flags(/*follow_link=*/false))), open_error_(fd_ < 0 ? errno : 0) {}

DirReader::~DirReader() { close(); }

int DirReader::release() {
  give_back(std::move(buffer_));
  return std::exchange(fd_, -1);
}

void DirReader::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  give_back(std::move(buffer_));
}

bool DirReader::next_batch() {
  if (fd_ < 0 || at_end_) return false;
  if (!buffer_) buffer_ = take_buffer();
  long n;
  do {
    n = ::syscall(SYS_getdents64, fd_, buffer_.get(), kBufferSize);
  } while (n < 0 && errno == EINTR);
  filled_ = n > 0 ? n : 0;
  if (n < 0) read_failed_ = true;
  if (end_on_short_batch_ && kBufferSize - static_cast<std::size_t>(filled_) >= kLargestRecord) {
    at_end_ = true;
  }
  return n > 0;
}

bool short_batch_ends_listing(int fd) {
  // The kernel's ext2/3/4 and tmpfs listings loop until the buffer is full or
  // the directory ends. A walk of a whole home spends a tenth of its calls
  // learning that a listing it already holds whole is over.
  struct statfs fs;
  if (::fstatfs(fd, &fs) != 0) return false;
  return fs.f_type == EXT4_SUPER_MAGIC || fs.f_type == TMPFS_MAGIC;
}

}  // namespace tessarine::platform
