// first_frame_probe OUT.png PROGRAM [ARGS...]: runs PROGRAM (a `tessarine
// --screenshot OUT.png …` command line) and prints, in milliseconds from the
// spawn, when OUT.png was created and when the program ended, then its peak
// RSS in KiB and its wait status:
//   first_frame_ms=<n> exit_ms=<n> peak_kib=<n> status=<n>
// The app creates the file right after grabbing the first frame that shows a
// report, so the first figure is start to first frame, plus the grab; the
// second adds compressing the PNG and quitting. The file's creation is seen
// through inotify on its folder, which costs the app nothing.
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

extern char** environ;

namespace {

double msSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: first_frame_probe OUT.png PROGRAM [ARGS...]\n");
    return 2;
  }
  const std::string out = argv[1];
  const auto slash = out.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : out.substr(0, slash);
  const std::string name = slash == std::string::npos ? out : out.substr(slash + 1);
  unlink(out.c_str());
  const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (watch < 0 || inotify_add_watch(watch, folder.c_str(), IN_CREATE) < 0) return 3;

  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[2], nullptr, nullptr, argv + 2, environ) != 0) return 3;

  double firstFrame = -1;
  int status = 0;
  rusage usage{};
  for (;;) {
    pollfd p{watch, POLLIN, 0};
    if (poll(&p, 1, 2) > 0) {
      alignas(inotify_event) char buffer[4096];
      const ssize_t n = read(watch, buffer, sizeof buffer);
      for (ssize_t at = 0; at < n;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        if (firstFrame < 0 && event->len > 0 && name == event->name) firstFrame = msSince(start);
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
    if (wait4(pid, &status, WNOHANG, &usage) == pid) break;
  }
  std::printf("first_frame_ms=%.1f exit_ms=%.1f peak_kib=%ld status=%d\n", firstFrame, msSince(start),
              usage.ru_maxrss, status);
  return 0;
}
