// Runs a program as a child process with pipes on its standard input, output
// and error, for end-to-end tests of the real binaries.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace tessarine::testing {

struct ChildResult {
  std::string out;
  std::string err;
  int exit_status = -1;  // -1 when killed by a signal or timed out
};

struct ChildOptions {
  std::vector<std::string> env;     // "NAME=value" entries added to the environment
  bool close_stdout_early = false;  // the child's standard output is a pipe nobody reads
  bool stdin_closed = false;        // the child starts with no standard input at all
  std::string cwd = {};             // the child's working folder; the test's own when empty
};

// Starts `argv`, writes `input` to its standard input, closes it, and collects
// everything it prints until it exits (killed after 30 s as a hang guard).
ChildResult run_child(const std::vector<std::string>& argv, const std::string& input,
                      const ChildOptions& options = {});

// Like run_child with no input, but runs `prepare` in the forked child before
// it executes `argv`: for tests that need the child in another mount
// namespace or under another user. `prepare` returns false to make the child
// exit with status 77 (the test's cue to skip).
ChildResult run_prepared_child(const std::vector<std::string>& argv, bool (*prepare)(void*),
                               void* context);

// The processes whose parent is `parent` right now, as /proc shows them.
std::vector<pid_t> children_of(pid_t parent);

// Kills and reaps every child this process has, adopted ones included: the
// test entry point makes this process a child subreaper, so a program started
// detached by a child (an index build the MCP server starts) lands here once
// its starter is gone. Called before a temporary home is removed, so nothing
// is left writing into it.
void end_adopted_processes();

// A child kept running for a conversation: write, then read a line back while
// standard input stays open.
class Conversation {
 public:
  explicit Conversation(const std::vector<std::string>& argv, const ChildOptions& options = {});
  ~Conversation();
  Conversation(const Conversation&) = delete;
  Conversation& operator=(const Conversation&) = delete;

  void send(const std::string& bytes);
  // The next line from the child's standard output, without its line feed;
  // nullopt if none arrives within `wait`.
  std::optional<std::string> read_line(std::chrono::milliseconds wait);
  // Closes standard input and returns the exit status.
  int finish();
  // Sends `sig` to the child while it is still ours (before finish()).
  bool signal(int sig);
  pid_t pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  int in_ = -1;
  int out_ = -1;
  std::string pending_;
};

}  // namespace tessarine::testing
