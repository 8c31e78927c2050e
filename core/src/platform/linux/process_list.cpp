#include "process_list.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "unique_fd.h"

namespace tessarine::platform {
namespace {

bool all_digits(const char* name) {
  if (*name == '\0') return false;
  for (; *name != '\0'; ++name) {
    if (*name < '0' || *name > '9') return false;
  }
  return true;
}

// The command line of process `pid` with its NUL separators made spaces.
// Plain read(2): a process that ends while we read just yields what was
// read (or nothing), where a buffered stream would report ESRCH as an error.
std::string command_line(const std::string& pid) {
  const UniqueFd fd(::open(("/proc/" + pid + "/cmdline").c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd.valid()) return {};
  std::string text;
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n <= 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  std::replace(text.begin(), text.end(), '\0', ' ');
  return text;
}

}  // namespace

std::optional<bool> any_process_running(std::string_view needle) {
  DIR* proc = ::opendir("/proc");
  if (proc == nullptr) return std::nullopt;
  const std::string self = std::to_string(::getpid());
  bool found = false;
  while (const dirent* entry = ::readdir(proc)) {
    if (!all_digits(entry->d_name) || self == entry->d_name) continue;
    if (command_line(entry->d_name).find(needle) != std::string::npos) {
      found = true;
      break;
    }
  }
  ::closedir(proc);
  return found;
}

}  // namespace tessarine::platform
