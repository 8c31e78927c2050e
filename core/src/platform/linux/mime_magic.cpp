#include "mime_magic.h"

#include <fcntl.h>
#include <magic.h>
#include <oneapi/tbb/enumerable_thread_specific.h>
#include <unistd.h>

#include <cerrno>

namespace tessarine::platform {
namespace {

constexpr std::size_t kBytesMax = 64 * 1024;

class Handle {
 public:
  Handle() : cookie_(::magic_open(MAGIC_MIME_TYPE | MAGIC_ERROR)) {
    if (cookie_ == nullptr) return;
    const std::size_t bytes_max = kBytesMax;
    if (::magic_setparam(cookie_, MAGIC_PARAM_BYTES_MAX, &bytes_max) != 0 ||
        ::magic_load(cookie_, nullptr) != 0) {
      ::magic_close(cookie_);
      cookie_ = nullptr;
    }
  }
  ~Handle() {
    if (cookie_ != nullptr) ::magic_close(cookie_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;

  magic_t get() const { return cookie_; }

 private:
  magic_t cookie_;
};

// O_NOATIME keeps our read from counting as a use of the file. Only the
// file's owner (or a privileged process) may ask for it; for anyone else's
// file the open fails with EPERM and is tried again without.
int open_quietly(int dir_fd, const char* name) {
  constexpr int kFlags = O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK;
  for (int extra : {O_NOATIME, 0}) {
    int fd;
    do {
      fd = ::openat(dir_fd, name, kFlags | extra);
    } while (fd < 0 && errno == EINTR);
    if (fd >= 0 || errno != EPERM) return fd;
  }
  return -1;
}

}  // namespace

struct MimeSniffer::Handles {
  oneapi::tbb::enumerable_thread_specific<Handle> per_thread;
};

MimeSniffer::MimeSniffer() : handles_(std::make_unique<Handles>()) {}
MimeSniffer::~MimeSniffer() = default;

std::optional<std::string> MimeSniffer::mime_of(int dir_fd, const char* name) {
  const magic_t cookie = handles_->per_thread.local().get();
  if (cookie == nullptr) return std::nullopt;
  const int fd = open_quietly(dir_fd, name);
  if (fd < 0) return std::nullopt;
  const char* mime = ::magic_descriptor(cookie, fd);
  std::optional<std::string> result;
  if (mime != nullptr && *mime != '\0') result = mime;
  ::close(fd);
  return result;
}

}  // namespace tessarine::platform
