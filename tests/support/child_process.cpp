/*
 * Starts the programs under test as children wired to pipes, then either collects their output or
 * talks to them line by line. spawn merges the environment, sets up the child's standard streams
 * and starts the child with posix_spawn. run_child polls all three pipes in one loop, writing
 * input while it drains output, so neither side stalls on a full pipe. run_prepared_child forks by
 * hand so a callback can run before exec. Conversation keeps input and output open and closes the
 * error pipe at once; finish() or the destructor reaps the child.
 */
#include "child_process.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "test_process.h"

extern char** environ;

namespace tessarine::testing {
namespace {

struct Pipe {
  int read = -1;
  int write = -1;
};

// O_CLOEXEC keeps these ends out of every started program; the child gets its own copies on 0, 1
// and 2 through dup2, which clears the flag on the new descriptor.
Pipe make_pipe() {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  return {fds[0], fds[1]};
}

// The pointers point into `strings` and end with a null for exec, so they stay valid only while
// those strings live unchanged; this is why callers keep local copies of argv and env.
std::vector<char*> c_strings(std::vector<std::string>& strings) {
  std::vector<char*> out;
  for (std::string& s : strings) out.push_back(s.data());
  out.push_back(nullptr);
  return out;
}

struct Spawned {
  pid_t pid;
  int in;  // -1 when the child has no standard input
  int out;
  int err;
};

Spawned spawn(const std::vector<std::string>& argv, const ChildOptions& options) {
  Pipe in = make_pipe(), out = make_pipe(), err = make_pipe();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Closing fd 0 leaves the child with no standard input at all, which differs from an empty pipe
  // that reads end-of-file.
  if (options.stdin_closed) {
    posix_spawn_file_actions_addclose(&actions, 0);
  } else {
    posix_spawn_file_actions_adddup2(&actions, in.read, 0);
  }
  posix_spawn_file_actions_adddup2(&actions, out.write, 1);
  posix_spawn_file_actions_adddup2(&actions, err.write, 2);
  // The change of folder happens in the child before exec, so the test's own working folder stays
  // as it was.
  if (!options.cwd.empty()) posix_spawn_file_actions_addchdir_np(&actions, options.cwd.c_str());

  std::vector<std::string> args = argv;
  // The test's entries replace inherited ones of the same name.
  const auto overridden = [&options](std::string_view entry) {
    // For "PATH=/bin" the name is "PATH"; an entry with no '=' keeps its whole text as the name,
    // because find returns npos.
    const std::string_view name = entry.substr(0, entry.find('='));
    for (const std::string& e : options.env) {
      if (std::string_view(e).substr(0, e.find('=')) == name) return true;
    }
    return false;
  };
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    if (!overridden(*e)) env.emplace_back(*e);
  }
  // Test entries go after the inherited ones they replace, so options.env {"HOME=/t"} drops the
  // inherited HOME and appends HOME=/t.
  env.insert(env.end(), options.env.begin(), options.env.end());
  auto c_args = c_strings(args);
  auto c_env = c_strings(env);

  pid_t pid = -1;
  // posix_spawn does no PATH search, so args[0] must be a path to the binary.
  const int rc = posix_spawn(&pid, args[0].c_str(), &actions, nullptr, c_args.data(), c_env.data());
  // The parent closes its copies of the child's ends; if it kept them, reads on out and err would
  // never reach end-of-file.
  posix_spawn_file_actions_destroy(&actions);
  ::close(in.read);
  ::close(out.write);
  ::close(err.write);
  // posix_spawn returns the error number instead of setting errno, hence strerror(rc).
  if (rc != 0) throw std::runtime_error("cannot start " + args[0] + ": " + std::strerror(rc));
  // When the child has no standard input, the write end has no reader, and -1 tells run_child and
  // Conversation there is nothing to feed.
  if (options.stdin_closed) {
    ::close(in.write);
    in.write = -1;
  }
  // With the read end closed, the child's writes to standard output meet a pipe with no reader.
  if (options.close_stdout_early) {
    ::close(out.read);
    out.read = -1;
  }
  return {pid, in.write, out.read, err.read};
}

// Retries waitpid on EINTR. A child ended by a signal, including the timeout's SIGKILL, gives -1
// and not its signal number.
int wait_status(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

ChildResult run_child(const std::vector<std::string>& argv, const std::string& input,
                      const ChildOptions& options) {
  // Writing to a child that has already gone must not kill the test.
  ::signal(SIGPIPE, SIG_IGN);
  Spawned child = spawn(argv, options);
  ChildResult result;
  std::size_t written = 0;
  // With empty input the pipe is closed at once, so the child's first read gets end-of-file
  // instead of waiting.
  if (child.in >= 0 && input.empty()) {
    ::close(child.in);
    child.in = -1;
  }

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  // The loop ends only when input is fully written and both outputs reach end-of-file; the child
  // exiting does not end it by itself.
  while (child.in >= 0 || child.out >= 0 || child.err >= 0) {
    // After the kill the loop breaks, the ends still open are closed below, and wait_status
    // reports -1 for the killed child.
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(child.pid, SIGKILL);
      break;
    }
    // poll skips entries with a negative fd, so closed pipes keep their fixed slots in the array.
    pollfd fds[3] = {{child.in, POLLOUT, 0}, {child.out, POLLIN, 0}, {child.err, POLLIN, 0}};
    // The one-second timeout lets the deadline check run even while every pipe is quiet.
    if (::poll(fds, 3, 1000) < 0 && errno != EINTR) break;
    // POLLERR or POLLHUP means the child closed its input: the write then fails with EPIPE, since
    // SIGPIPE is ignored, and n < 0 closes this end.
    if (child.in >= 0 && (fds[0].revents & (POLLOUT | POLLERR | POLLHUP))) {
      const ssize_t n = ::write(child.in, input.data() + written, input.size() - written);
      if (n > 0) written += static_cast<std::size_t>(n);
      // Partial writes move `written` forward, so the input goes out in pieces as room appears in
      // the pipe.
      if (n < 0 || written == input.size()) {
        ::close(child.in);
        child.in = -1;
      }
    }
    const auto drain = [](int& fd, short revents, std::string& sink) {
      // POLLHUP counts too, so once the child closes its end the read returns 0 and the fd is
      // closed.
      if (fd < 0 || !(revents & (POLLIN | POLLHUP | POLLERR))) return;
      char buf[65536];
      // An EINTR read keeps the fd for the next round; any other error is handled like
      // end-of-file.
      const ssize_t n = ::read(fd, buf, sizeof buf);
      if (n > 0) {
        sink.append(buf, static_cast<std::size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        ::close(fd);
        fd = -1;
      }
    };
    drain(child.out, fds[1].revents, result.out);
    drain(child.err, fds[2].revents, result.err);
  }
  // Closes whatever the deadline break left open.
  for (int fd : {child.in, child.out, child.err}) {
    if (fd >= 0) ::close(fd);
  }
  result.exit_status = wait_status(child.pid);
  return result;
}

ChildResult run_prepared_child(const std::vector<std::string>& argv, bool (*prepare)(void*),
                               void* context) {
  Pipe out = make_pipe(), err = make_pipe();
  std::vector<std::string> args = argv;
  // c_args is built before fork so the child can reach exec without allocating; it points into
  // args, which the child's copy of memory still holds.
  auto c_args = c_strings(args);
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    // Only async-signal-safe work until exec, apart from `prepare` itself.
    ::dup2(out.write, 1);
    ::dup2(err.write, 2);
    // Standard input becomes /dev/null, so the child reads end-of-file at once; if the open fails,
    // the child keeps the parent's standard input.
    const int devnull = ::open("/dev/null", O_RDONLY);
    if (devnull >= 0) ::dup2(devnull, 0);
    // Both 77 and 127 reach the parent as ordinary exit statuses through wait_status.
    if (!prepare(context)) ::_exit(77);
    ::execv(c_args[0], c_args.data());
    ::_exit(127);
  }
  ::close(out.write);
  ::close(err.write);
  ChildResult result;
  // Blocking reads until end-of-file, which comes only when every process holding the child's copy
  // of the descriptor has closed it or exited.
  const auto drain = [](int fd, std::string& sink) {
    char buf[65536];
    for (;;) {
      const ssize_t n = ::read(fd, buf, sizeof buf);
      if (n > 0) {
        sink.append(buf, static_cast<std::size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        break;
      }
    }
    ::close(fd);
  };
  drain(out.read, result.out);  // the child's error output is small: read it after
  drain(err.read, result.err);
  result.exit_status = wait_status(pid);
  return result;
}

// Non-numeric /proc entries such as "self" give 0 from atoi, and pid > 0 skips them.
std::vector<pid_t> children_of(pid_t parent) {
  std::vector<pid_t> found;
  DIR* proc = ::opendir("/proc");
  if (proc == nullptr) return found;
  while (const dirent* entry = ::readdir(proc)) {
    const pid_t pid = static_cast<pid_t>(std::atoi(entry->d_name));
    if (pid > 0 && parent_of(pid) == parent) found.push_back(pid);
  }
  ::closedir(proc);
  return found;
}

void end_adopted_processes() {
  // A child listed may end and be reaped before its turn comes.
  for (pid_t pid : children_of(::getpid())) signal_own_child(pid, SIGKILL);
  // waitpid(-1) reaps any child; once none is left it returns -1 with ECHILD, which ends the loop,
  // while EINTR retries.
  while (::waitpid(-1, nullptr, 0) > 0 || errno == EINTR) {
  }
}

// The error pipe is closed on this side right away, so whatever the child writes there meets a
// pipe with no reader.
Conversation::Conversation(const std::vector<std::string>& argv, const ChildOptions& options) {
  ::signal(SIGPIPE, SIG_IGN);
  Spawned child = spawn(argv, options);
  ::close(child.err);
  pid_ = child.pid;
  in_ = child.in;
  out_ = child.out;
}

// The kill comes first, so finish() does not wait on a child that is still waiting for input.
Conversation::~Conversation() {
  if (pid_ > 0) {
    ::kill(pid_, SIGKILL);
    finish();
  }
}

bool Conversation::signal(int sig) {
  // Until finish() reaps it, the child holds its pid; after, pid_ is -1,
  // which kill() would take for every process we may signal.
  return pid_ > 0 && ::kill(pid_, sig) == 0;
}

// Loops over partial writes; a return of zero, or any error other than EINTR, throws. SIGPIPE is
// ignored, so a child that has gone gives EPIPE.
void Conversation::send(const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(in_, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) throw std::runtime_error("write to child failed");
    done += static_cast<std::size_t>(n);
  }
}

// Bytes past the first line feed stay in pending_ for the next call: buffered "a\nb" returns "a"
// and keeps "b". A read of 0 gives nullopt even when a partial line is pending.
std::optional<std::string> Conversation::read_line(std::chrono::milliseconds wait) {
  const auto deadline = std::chrono::steady_clock::now() + wait;
  for (;;) {
    const std::size_t newline = pending_.find('\n');
    if (newline != std::string::npos) {
      std::string line = pending_.substr(0, newline);
      pending_.erase(0, newline + 1);
      return line;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return std::nullopt;
    pollfd fd = {out_, POLLIN, 0};
    // On a timeout or EINTR the loop recomputes `left`; after a timeout it is at most 0, so the
    // call returns nullopt.
    if (::poll(&fd, 1, static_cast<int>(left.count())) <= 0) continue;
    char buf[65536];
    const ssize_t n = ::read(out_, buf, sizeof buf);
    if (n <= 0) return std::nullopt;
    pending_.append(buf, static_cast<std::size_t>(n));
  }
}

// A second call finds in_, out_ and pid_ all at -1 and returns -1 without waiting.
int Conversation::finish() {
  if (in_ >= 0) ::close(in_);
  in_ = -1;
  // Drain what the child still writes so it never meets a closed pipe.
  char buf[65536];
  // Reads until end-of-file and throws the bytes away.
  while (out_ >= 0) {
    const ssize_t n = ::read(out_, buf, sizeof buf);
    if (n > 0) continue;
    if (n < 0 && errno == EINTR) continue;
    break;
  }
  if (out_ >= 0) ::close(out_);
  out_ = -1;
  const int status = pid_ > 0 ? wait_status(pid_) : -1;
  pid_ = -1;
  return status;
}

}  // namespace tessarine::testing
