// rss_probe PROGRAM [ARGS...]: runs PROGRAM on this process's standard
// streams, waits for it and writes "<wait status> <ru_maxrss in KiB>\n" to
// descriptor 3.
//
// A child's ru_maxrss is never below the peak RSS of the process that spawned
// it: exec folds the memory it replaces into the figure, and posix_spawn (like
// fork) starts the child on a view of the parent's memory. The benchmark
// process, with its library, is bigger than the server, so it would read its
// own size back. This program is linked statically and does almost nothing,
// so the figure it reports is the server's own.

#include <errno.h>
#include <spawn.h>
#include <stdio.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclose(&actions, 3);
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[1], &actions, nullptr, argv + 1, environ) != 0) return 3;
  // The child holds the streams now; the caller sees their ends when it exits.
  close(STDIN_FILENO);
  close(STDOUT_FILENO);

  int status = 0;
  rusage usage{};
  while (wait4(pid, &status, 0, &usage) < 0) {
    if (errno != EINTR) return 4;
  }
  char line[64];
  const int length = snprintf(line, sizeof line, "%d %ld\n", status, usage.ru_maxrss);
  return write(3, line, static_cast<size_t>(length)) == length ? 0 : 5;
}
