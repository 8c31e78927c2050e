#include "mime_magic.h"

#include <fcntl.h>
#include <magic.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "late_library.h"

namespace tessarine::platform {
namespace {

constexpr std::size_t kBytesMax = 64 * 1024;

// libmagic is loaded the first time a file's content is read, not when a
// program starts: only an index build reads contents, while every start of
// the server or the engine would otherwise pay for mapping libmagic and the
// three compression libraries it pulls in.
struct MagicLibrary {
  decltype(&::magic_open) open = nullptr;
  decltype(&::magic_close) close = nullptr;
  decltype(&::magic_setparam) setparam = nullptr;
  decltype(&::magic_load) load = nullptr;
  decltype(&::magic_descriptor) descriptor = nullptr;

  bool loaded() const { return open && close && setparam && load && descriptor; }
};

// Loaded once per process and never unloaded; an empty library (no
// content sniffing) when libmagic is not installed.
const MagicLibrary& magic_library() {
  static const MagicLibrary library =
      load_late_library<MagicLibrary>("libmagic.so.1", [](void* handle, MagicLibrary& lib) {
        bind_symbol(handle, "magic_open", lib.open);
        bind_symbol(handle, "magic_close", lib.close);
        bind_symbol(handle, "magic_setparam", lib.setparam);
        bind_symbol(handle, "magic_load", lib.load);
        bind_symbol(handle, "magic_descriptor", lib.descriptor);
      });
  return library;
}

class Handle {
 public:
  Handle() : magic_(magic_library()) {
    if (!magic_.loaded()) return;
    cookie_ = magic_.open(MAGIC_MIME_TYPE | MAGIC_ERROR);
    if (cookie_ == nullptr) return;
    const std::size_t bytes_max = kBytesMax;
    if (magic_.setparam(cookie_, MAGIC_PARAM_BYTES_MAX, &bytes_max) != 0 ||
        magic_.load(cookie_, nullptr) != 0) {
      magic_.close(cookie_);
      cookie_ = nullptr;
    }
  }
  ~Handle() {
    if (cookie_ != nullptr) magic_.close(cookie_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;

  const char* mime_of(int fd) const {
    return cookie_ != nullptr ? magic_.descriptor(cookie_, fd) : nullptr;
  }

 private:
  const MagicLibrary& magic_;
  magic_t cookie_ = nullptr;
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

// Handles are lent out one at a time, since one must not be shared, and at
// most one per processor is ever made: each loads the whole magic database
// (several megabytes), and a walk has more workers than processors.
struct MimeSniffer::Handles {
  std::mutex mutex;
  std::condition_variable returned;
  std::vector<std::unique_ptr<Handle>> idle;
  std::size_t made = 0;
  const std::size_t most = std::max(1u, std::thread::hardware_concurrency());

  std::unique_ptr<Handle> borrow() {
    std::unique_lock lock(mutex);
    returned.wait(lock, [this] { return !idle.empty() || made < most; });
    if (!idle.empty()) {
      auto handle = std::move(idle.back());
      idle.pop_back();
      return handle;
    }
    ++made;
    lock.unlock();
    return std::make_unique<Handle>();  // loading takes a while: not under the lock
  }

  void give_back(std::unique_ptr<Handle> handle) {
    {
      const std::lock_guard lock(mutex);
      idle.push_back(std::move(handle));
    }
    returned.notify_one();
  }
};

MimeSniffer::MimeSniffer() : handles_(std::make_unique<Handles>()) {}
MimeSniffer::~MimeSniffer() = default;

std::optional<std::string> MimeSniffer::mime_of(int dir_fd, const char* name) {
  if (!magic_library().loaded()) return std::nullopt;
  const int fd = open_quietly(dir_fd, name);
  if (fd < 0) return std::nullopt;
  std::unique_ptr<Handle> handle = handles_->borrow();
  std::optional<std::string> result;
  if (const char* mime = handle->mime_of(fd); mime != nullptr && *mime != '\0') result = mime;
  handles_->give_back(std::move(handle));
  ::close(fd);
  return result;
}

}  // namespace tessarine::platform
