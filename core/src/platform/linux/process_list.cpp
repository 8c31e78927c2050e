#include "process_list.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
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

std::string_view base_name(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// The first argument of the process whose /proc folder is open as `dir`.
// Plain read(2): a process that ends while we read just yields what was
// read (or nothing), where a buffered stream would report ESRCH as an error.
std::string first_argument(int dir) {
  const UniqueFd fd(::openat(dir, "cmdline", O_RDONLY | O_CLOEXEC));
  if (!fd.valid()) return {};
  char buffer[PATH_MAX + 1];
  const ssize_t n = ::read(fd.get(), buffer, sizeof buffer - 1);
  if (n <= 0) return {};
  return std::string(buffer, static_cast<std::size_t>(n)).c_str();  // up to the first NUL
}

// The executable's path; the kernel adds " (deleted)" once the file is gone.
std::string executable(int dir) {
  char target[PATH_MAX + 1];
  const ssize_t n = ::readlinkat(dir, "exe", target, sizeof target - 1);
  if (n <= 0) return {};
  std::string path(target, static_cast<std::size_t>(n));
  constexpr std::string_view deleted = " (deleted)";
  if (path.ends_with(deleted)) path.resize(path.size() - deleted.size());
  return path;
}

bool runs(int proc, const char* pid, std::string_view name, uid_t user) {
  const UniqueFd dir(::openat(proc, pid, O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!dir.valid()) return false;
  struct stat st {};
  // The folder belongs to the process's effective user.
  if (::fstat(dir.get(), &st) != 0 || st.st_uid != user) return false;
  return base_name(executable(dir.get())) == name || base_name(first_argument(dir.get())) == name;
}

}  // namespace

std::optional<bool> user_runs_program(std::string_view name) {
  DIR* proc = ::opendir("/proc");
  if (proc == nullptr) return std::nullopt;
  const std::string self = std::to_string(::getpid());
  const uid_t user = ::geteuid();
  bool found = false;
  while (const dirent* entry = ::readdir(proc)) {
    if (!all_digits(entry->d_name) || self == entry->d_name) continue;
    if (runs(::dirfd(proc), entry->d_name, name, user)) {
      found = true;
      break;
    }
  }
  ::closedir(proc);
  return found;
}

}  // namespace tessarine::platform
