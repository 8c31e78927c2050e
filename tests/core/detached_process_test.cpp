// Starting a program that outlives us: a session of its own, nothing of ours
// inherited, idle CPU and I/O priority from its first instruction, and a
// priority that the threads started afterwards keep.

#include "../../core/src/platform/linux/detached_process.h"

#include <gtest/gtest.h>
#include <linux/ioprio.h>
#include <sched.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "../../core/src/platform/linux/idle_priority.h"
#include "support/test_process.h"

namespace tessarine::platform {
namespace {

namespace fs = std::filesystem;

// The fields of a /proc .../stat file, numbered as proc(5) numbers them (the
// pid is 1, the state 3); the name in parentheses may hold spaces.
std::vector<std::string> stat_fields(const std::string& path) {
  std::ifstream in(path);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t close = text.rfind(')');
  std::vector<std::string> fields = {"", text.substr(0, text.find(' ')), "name"};
  if (close == std::string::npos) return {};
  std::istringstream rest(text.substr(close + 1));
  for (std::string field; rest >> field;) fields.push_back(field);
  return fields;
}

constexpr int kSession = 6, kNice = 19, kPolicy = 41;  // proc(5) field numbers
const int kIdleIo = IOPRIO_PRIO_VALUE(IOPRIO_CLASS_IDLE, 0);

int io_priority(pid_t who) {
  return static_cast<int>(::syscall(SYS_ioprio_get, IOPRIO_WHO_PROCESS, who));
}

// Starts a sleep detached at `priority` and checks what it runs with.
void expect_detached(Priority priority, int policy, const std::string& nice, int io) {
  // A descriptor of ours without close-on-exec, as a client's pipe may be,
  // and a signal we ignore.
  int ours[2];
  ASSERT_EQ(::pipe(ours), 0);
  const auto old_pipe = ::signal(SIGPIPE, SIG_IGN);
  const std::string sleep = fs::canonical("/bin/sleep");
  const auto pid = start_detached({sleep, "60"}, priority);
  ::signal(SIGPIPE, old_pipe);
  ::close(ours[0]);
  ::close(ours[1]);
  ASSERT_TRUE(pid) << pid.error();
  const std::string proc = "/proc/" + std::to_string(*pid);

  // Its open descriptors and where they lead, looked at once it sleeps:
  // before that the dynamic loader may hold a library open.
  std::error_code ec;
  const auto sleeping = [&] {
    std::ifstream in(proc + "/syscall");
    long number = -1;
    in >> number;
    return number == SYS_clock_nanosleep || number == SYS_nanosleep;
  };
  const auto descriptors = [&] {
    std::map<std::string, std::string> open;
    for (const auto& entry : fs::directory_iterator(proc + "/fd", ec)) {
      open[entry.path().filename()] = fs::read_symlink(entry.path(), ec);
    }
    return open;
  };
  const std::map<std::string, std::string> only_null = {
      {"0", "/dev/null"}, {"1", "/dev/null"}, {"2", "/dev/null"}};
  // At idle priority on a busy machine it may take a while to get as far
  // as sleeping.
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while ((fs::read_symlink(proc + "/exe", ec) != sleep || !sleeping()) &&
         std::chrono::steady_clock::now() < give_up) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_EQ(fs::read_symlink(proc + "/exe", ec), sleep);
  ASSERT_TRUE(sleeping());
  EXPECT_EQ(descriptors(), only_null) << "a descriptor of ours was inherited";

  const auto fields = stat_fields(proc + "/stat");
  ASSERT_GT(fields.size(), std::size_t{kPolicy});
  // A session of its own whose leader, the intermediate process, is gone:
  // it can never gain a controlling terminal, and left no zombie behind.
  EXPECT_NE(fields[kSession], std::to_string(::getsid(0)));
  EXPECT_FALSE(fs::exists("/proc/" + fields[kSession])) << "the intermediate process is left";
  EXPECT_EQ(fields[kPolicy], std::to_string(policy));
  EXPECT_EQ(fields[kNice], nice);
  EXPECT_EQ(io_priority(*pid), io);

  std::ifstream status(proc + "/status");
  std::string line;
  while (std::getline(status, line) && !line.starts_with("SigIgn:")) {
  }
  EXPECT_EQ(line, "SigIgn:\t0000000000000000");

  // Ours only when this process adopts orphans, as the test entry point makes it.
  if (testing::signal_own_child(*pid, SIGKILL)) ::waitpid(*pid, nullptr, 0);
}

TEST(DetachedProcess, RunsInASessionOfItsOwnAtItsPriorityWithNothingOfOurs) {
  struct Case {
    Priority priority;
    int policy;
    std::string nice;
    int io;
  };
  const Case cases[] = {
      {Priority::idle, SCHED_IDLE, "19", kIdleIo},
      {Priority::normal, SCHED_OTHER, stat_fields("/proc/thread-self/stat")[kNice], io_priority(0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.priority == Priority::idle ? "idle" : "normal");
    expect_detached(c.priority, c.policy, c.nice, c.io);
  }
}

TEST(DetachedProcess, AProgramThatCannotRunIsNoFailureOfOurs) {
  // The check happens in the detached process, long after we returned.
  const auto pid = start_detached({"/nonexistent/program"}, Priority::idle);
  ASSERT_TRUE(pid) << pid.error();
  EXPECT_FALSE(start_detached({}, Priority::idle));
}

TEST(DetachedProcess, ProgramBesideSelfIsAnExecutableInOurOwnFolder) {
  const fs::path self = fs::read_symlink("/proc/self/exe");
  EXPECT_EQ(program_beside_self(self.filename().string()), self.string());
  EXPECT_EQ(program_beside_self("no-such-program"), std::nullopt);
  EXPECT_EQ(program_beside_self("CMakeFiles"), std::nullopt);  // a folder there
}

// The engine's build runs on a pool of threads made after the priority was
// set: each must be as idle as the thread that made it.
TEST(IdlePriority, ThreadsStartedAfterwardsKeepIt) {
  std::vector<std::string> inner;
  int inner_io = -1;
  IdlePriority entered;
  std::thread([&] {
    entered = enter_idle_priority();
    std::thread([&] {
      inner = stat_fields("/proc/thread-self/stat");
      inner_io = io_priority(0);
    }).join();
  }).join();
  EXPECT_TRUE(entered.cpu);
  EXPECT_TRUE(entered.io);
  ASSERT_GT(inner.size(), std::size_t{kPolicy});
  EXPECT_EQ(inner[kPolicy], std::to_string(SCHED_IDLE));
  EXPECT_EQ(inner[kNice], "19");
  EXPECT_EQ(inner_io, kIdleIo);
  // This thread was not touched.
  EXPECT_EQ(stat_fields("/proc/thread-self/stat")[kPolicy], std::to_string(SCHED_OTHER));
}

}  // namespace
}  // namespace tessarine::platform
