/*
 * Keeps /proc/self/mountinfo open and turns it into a list of mount points, unescaped from the
 * fifth field of each line. MountTable holds the last parsed list behind a shared pointer and a
 * mutex; each call polls the open table without waiting and reads and parses it again only when it
 * is marked or nothing is cached yet. A new list replaces the pointer, so one handed out earlier
 * stays unchanged for whoever holds it.
 */
#include "mount_points.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <sstream>

#include "unique_fd.h"

namespace tessarine::platform {
namespace {

bool is_octal_digit(char c) { return c >= '0' && c <= '7'; }

// The table writes a space, tab, newline and backslash in a path as \ooo.
std::string unescape(const std::string& field) {
  std::string path;
  path.reserve(field.size());
  for (std::size_t i = 0; i < field.size(); ++i) {
    // Example: "/mnt/my\040disk" becomes "/mnt/my disk", 0*64 + 4*8 + 0 = 32 being a space; a
    // backslash without three octal digits after it is kept as is.
    if (field[i] == '\\' && i + 3 < field.size() && is_octal_digit(field[i + 1]) &&
        is_octal_digit(field[i + 2]) && is_octal_digit(field[i + 3])) {
      path += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 +
                                (field[i + 3] - '0'));
      i += 3;
    } else {
      path += field[i];
    }
  }
  return path;
}

// Each line: mount id, parent id, major:minor, root, mount point, ...
MountPoints parse(const std::string& text) {
  MountPoints points;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string id, parent, device, root, point;
    // Lines with fewer than five fields are skipped; the escaping keeps a mount point free of
    // whitespace, so >> takes it whole.
    if (fields >> id >> parent >> device >> root >> point) points.push_back(unescape(point));
  }
  return points;
}

SysResult<std::string> read_all(int fd) {
  // The file stays open between calls, so its offset sits where the last read ended; rewinding
  // makes each read start at the top.
  if (::lseek(fd, 0, SEEK_SET) != 0) return sys_fail(std::string("cannot read the mount table: ") + std::strerror(errno));
  std::string text;
  char buffer[16384];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) return text;
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return sys_fail(std::string("cannot read the mount table: ") + std::strerror(errno));
    text.append(buffer, static_cast<std::size_t>(n));
  }
}

// The table stays open: the kernel marks it for poll() whenever a mount
// comes or goes in this namespace.
class MountTable {
 public:
  SysResult<std::shared_ptr<const MountPoints>> current() {
    std::lock_guard lock(mutex_);
    if (!file_.valid()) {
      file_.reset(::open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC));
      // A failed open leaves file_ invalid, so the next call tries again.
      if (!file_.valid()) return sys_fail(std::string("cannot open the mount table: ") + std::strerror(errno));
    }
    pollfd changed{file_.get(), POLLPRI, 0};
    // A zero timeout means the check never waits; a poll error also counts as stale, so the table
    // is read again.
    const bool stale = !points_ || (::poll(&changed, 1, 0) != 0);
    if (stale) {
      auto text = read_all(file_.get());
      if (!text) return sys_fail(std::move(text.error()));
      points_ = std::make_shared<const MountPoints>(parse(*text));
    }
    return points_;
  }

 private:
  std::mutex mutex_;
  UniqueFd file_;
  std::shared_ptr<const MountPoints> points_;
};

}  // namespace

SysResult<std::shared_ptr<const MountPoints>> mount_points() {
  // One table per process, shared by every caller through its mutex.
  static MountTable table;
  return table.current();
}

}  // namespace tessarine::platform
