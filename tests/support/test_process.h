// The test process and the processes it starts: keeping a test's signals to
// itself. Plain POSIX, for the gtest executables and the app's Qt tests alike.
#pragma once

#include <sys/types.h>

#include <string>

namespace tessarine::testing {

// Called first thing by every test executable's main. Run by a test runner
// (standard input not a terminal: ctest gives /dev/null), the process takes
// a session of its own, so a signal to "my process group" (kill(0, …), a
// pid of 0 read from a half-written file) reaches this test and what it
// started, never the runner and the tests running beside it; and it dies
// with the runner, whose Ctrl+C no longer reaches it. Started from a
// terminal it stays in the terminal's job, where Ctrl+C belongs.
void leave_runners_process_group();

// The parent of `pid` as /proc shows it now, or 0 when there is no such
// process (or it ended while its file was read).
pid_t parent_of(pid_t pid);

// Whether `pid` is a child of this process right now. A child that ended but
// was not reaped yet still counts: until then its pid cannot go to anyone else.
bool is_own_child(pid_t pid);

// Sends `sig` to `pid` only when it is a child of this process: never to a
// pid of 0 or below (a whole process group, or every process we may signal),
// nor to a process that got the pid of a child of ours after it was reaped.
// Whether the signal was sent.
bool signal_own_child(pid_t pid, int sig);

// The pid written in `path` (as `echo $$ >FILE` writes it), or 0 when the
// file is missing, empty or holds anything but one positive number.
pid_t read_pid_file(const std::string& path);

}  // namespace tessarine::testing
