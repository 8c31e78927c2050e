#include "test_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <limits>

namespace tessarine::testing {
namespace {

// The whole of a small file, or nothing. Any process may end between the
// opening of its /proc file and the reading, which then fails with ESRCH; a
// stream would throw for that from inside its buffer, so plain reads it is.
std::string read_small_file(const std::string& path) {
  std::string text;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return text;
  char buffer[512];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0) {
      text.append(buffer, static_cast<std::size_t>(n));
    } else if (n == 0 || errno != EINTR) {
      break;
    }
  }
  ::close(fd);
  return text;
}

}  // namespace

pid_t parent_of(pid_t pid) {
  const std::string text = read_small_file("/proc/" + std::to_string(pid) + "/stat");
  // The command name in parentheses may hold anything; the state and the
  // parent's pid follow its last ')'.
  const std::size_t close = text.rfind(')');
  char state = 0;
  int parent = 0;
  if (close == std::string::npos ||
      std::sscanf(text.c_str() + close + 1, " %c %d", &state, &parent) != 2) {
    return 0;
  }
  return parent;
}

void leave_runners_process_group() {
  if (::isatty(STDIN_FILENO)) return;
  const pid_t runner = ::getppid();
  // Fails when this process already leads its group (it was started through
  // setsid): there is no group of the runner's to leave then.
  if (::setsid() < 0) return;
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (::getppid() != runner) ::raise(SIGKILL);  // the runner ended before we asked
}

bool is_own_child(pid_t pid) {
  return pid > 0 && parent_of(pid) == ::getpid();
}

bool signal_own_child(pid_t pid, int sig) {
  if (pid <= 0) return false;
  // The descriptor holds on to the process the pid names now: should that
  // process end and its pid go to another between the check and the signal,
  // the signal fails instead of reaching the newcomer.
  const int process = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
  if (process < 0) {
    if (errno == ESRCH) return false;
    // A kernel without process descriptors: the check, then the signal.
    return is_own_child(pid) && ::kill(pid, sig) == 0;
  }
  const bool sent =
      is_own_child(pid) && ::syscall(SYS_pidfd_send_signal, process, sig, nullptr, 0) == 0;
  ::close(process);
  return sent;
}

pid_t read_pid_file(const std::string& path) {
  const std::string text = read_small_file(path);
  const std::size_t begin = text.find_first_not_of(" \t\n");
  const std::size_t end = text.find_last_not_of(" \t\n");
  if (begin == std::string::npos) return 0;
  long long pid = 0;
  const char* first = text.data() + begin;
  const char* last = text.data() + end + 1;
  const auto [stop, error] = std::from_chars(first, last, pid);
  if (error != std::errc{} || stop != last || pid <= 0 || pid > std::numeric_limits<pid_t>::max()) {
    return 0;
  }
  return static_cast<pid_t>(pid);
}

}  // namespace tessarine::testing
