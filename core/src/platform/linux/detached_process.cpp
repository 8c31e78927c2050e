#include "detached_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

#include "idle_priority.h"
#include "unique_fd.h"

namespace tessarine::platform {
namespace {

// Descriptors 0 to 2 are about to be replaced: whatever is carried into the
// child must sit above them, even when we were started without some of them.
UniqueFd above_stdio(UniqueFd fd) {
  if (!fd.valid() || fd.get() > STDERR_FILENO) return fd;
  return UniqueFd(::fcntl(fd.get(), F_DUPFD_CLOEXEC, STDERR_FILENO + 1));
}

// Everything between fork and exec is a raw system call: another thread of
// ours may have held a lock of the C library at the fork.
[[noreturn]] void exec_detached(char* const* argv, int null_fd, Priority priority) {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) ::dup2(null_fd, fd);
  // The client's pipes and our databases stay ours: a descriptor held here
  // would keep a reader waiting for an end that never comes.
  ::close_range(STDERR_FILENO + 1, ~0U, 0);
  // Ignored signals stay ignored across exec; we ignore SIGPIPE, the
  // program should not.
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  for (int sig = 1; sig < NSIG; ++sig) ::sigaction(sig, &dfl, nullptr);
  sigset_t none;
  ::sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  if (priority == Priority::idle) (void)enter_idle_priority();
  ::execv(argv[0], argv);
  ::_exit(127);
}

// The intermediate child: a new session, the program's process, and its pid
// (or minus the fork's errno) through `report`.
[[noreturn]] void start_in_new_session(char* const* argv, int null_fd, Priority priority,
                                       int report) {
  ::setsid();
  const pid_t pid = ::fork();
  if (pid == 0) exec_detached(argv, null_fd, priority);
  const pid_t told = pid > 0 ? pid : -errno;
  const bool sent = ::write(report, &told, sizeof told) == sizeof told;
  ::_exit(sent ? 0 : 1);
}

}  // namespace

std::optional<std::string> program_beside_self(std::string_view name) {
  char self[PATH_MAX];
  const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
  if (length <= 0) return std::nullopt;
  std::string path(self, static_cast<std::size_t>(length));
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return std::nullopt;
  path.resize(slash + 1);
  path += name;
  struct stat st;
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  if (::access(path.c_str(), X_OK) != 0) return std::nullopt;
  return path;
}

SysResult<pid_t> start_detached(const std::vector<std::string>& argv, Priority priority) {
  if (argv.empty()) return sys_fail("no program to start");
  const std::string failed = "cannot start " + argv.front() + ": ";
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);

  const UniqueFd null_fd = above_stdio(UniqueFd(::open("/dev/null", O_RDWR | O_CLOEXEC)));
  if (!null_fd.valid()) return sys_fail(failed + "/dev/null: " + std::strerror(errno));
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) return sys_fail(failed + std::strerror(errno));
  UniqueFd read_end(ends[0]);
  UniqueFd write_end = above_stdio(UniqueFd(ends[1]));

  const pid_t middle = ::fork();
  if (middle < 0) return sys_fail(failed + std::strerror(errno));
  if (middle == 0) start_in_new_session(args.data(), null_fd.get(), priority, write_end.get());
  write_end.reset();

  pid_t told = 0;
  ssize_t got;
  do {
    got = ::read(read_end.get(), &told, sizeof told);
  } while (got < 0 && errno == EINTR);
  while (::waitpid(middle, nullptr, 0) < 0 && errno == EINTR) {
  }
  if (got != sizeof told) return sys_fail(failed + "the intermediate process failed");
  if (told < 0) return sys_fail(failed + std::strerror(-told));
  return told;
}

}  // namespace tessarine::platform
