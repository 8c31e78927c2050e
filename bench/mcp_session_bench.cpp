// Times one short MCP session with tessarine-mcp as whole processes: spawn the
// server, send `initialize` and `tools/list`, close its input, read every
// answer and wait for it to exit. A do-nothing C++ program measured the same
// way gives the cost of starting a process at all; the difference of the two
// medians is the server's own work. Each benchmark also reports the peak RSS
// of its program, read through rss_probe. A summary is printed at the end.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

extern char** environ;

namespace {

constexpr std::string_view kSessionInput =
    R"({"jsonrpc":"2.0","id":1,"method":"initialize","params":{"protocolVersion":"2024-11-05",)"
    R"("capabilities":{},"clientInfo":{"name":"mcp_session_bench","version":"0"}}})"
    "\n"
    R"({"jsonrpc":"2.0","id":2,"method":"tools/list"})"
    "\n";

// Peak RSS is read through rss_probe rather than from the benchmark's own
// wait4: see rss_probe.cpp for why. A few runs are enough, the figure barely
// moves between them.
constexpr int kRssProbeRuns = 5;

struct ProcessRun {
  std::string error;  // empty when the process was started and waited for
  std::string output;
  std::string report;  // what the process wrote to descriptor 3, when asked
  int status = 0;
  double seconds = 0;
};

std::string errno_text(const char* what) {
  return std::string(what) + ": " + std::strerror(errno);
}

ProcessRun failed(std::string error) {
  ProcessRun run;
  run.error = std::move(error);
  return run;
}

void read_to_end(int fd, std::string& into, std::string& error) {
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && error.empty()) error = errno_text("read from child");
    if (n <= 0) return;
    into.append(buffer, static_cast<std::size_t>(n));
  }
}

// Starts argv[0] with pipes on its standard input and output (and on
// descriptor 3 when `with_report`), writes `input`, closes the input, reads
// the output to its end and reaps the process. The clock runs from just
// before the spawn until the process has been reaped.
ProcessRun run_process(std::vector<const char*> argv, std::string_view input, bool with_report) {
  int in[2];
  int out[2];
  int report[2] = {-1, -1};
  if (::pipe2(in, O_CLOEXEC) != 0) return failed(errno_text("pipe2"));
  if (::pipe2(out, O_CLOEXEC) != 0 || (with_report && ::pipe2(report, O_CLOEXEC) != 0)) {
    const ProcessRun run = failed(errno_text("pipe2"));
    for (int fd : {in[0], in[1], out[0], out[1], report[0], report[1]}) {
      if (fd >= 0) ::close(fd);
    }
    return run;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // dup2 leaves the copies open across exec; the originals close with O_CLOEXEC.
  posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  if (with_report) posix_spawn_file_actions_adddup2(&actions, report[1], 3);
  argv.push_back(nullptr);

  ProcessRun run;
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = ::posix_spawn(&pid, argv[0], &actions, nullptr,
                                    const_cast<char* const*>(argv.data()), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(in[0]);
  ::close(out[1]);
  if (with_report) ::close(report[1]);
  if (spawned != 0) {
    ::close(in[1]);
    ::close(out[0]);
    if (with_report) ::close(report[0]);
    return failed(std::string("posix_spawn ") + argv[0] + ": " + std::strerror(spawned));
  }

  // The input is far smaller than a pipe's buffer, so writing it all before
  // reading cannot block on a child that is itself blocked writing.
  while (!input.empty()) {
    const ssize_t n = ::write(in[1], input.data(), input.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      run.error = errno_text("write to child");
      break;
    }
    input.remove_prefix(static_cast<std::size_t>(n));
  }
  ::close(in[1]);

  read_to_end(out[0], run.output, run.error);
  ::close(out[0]);
  if (with_report) {
    read_to_end(report[0], run.report, run.error);
    ::close(report[0]);
  }

  rusage usage{};
  pid_t reaped;
  do {
    reaped = ::wait4(pid, &run.status, 0, &usage);
  } while (reaped < 0 && errno == EINTR);
  const auto end = std::chrono::steady_clock::now();
  if (reaped != pid && run.error.empty()) run.error = errno_text("wait4");
  run.seconds = std::chrono::duration<double>(end - start).count();
  return run;
}

std::string check(const ProcessRun& run, int status, std::size_t lines) {
  if (!run.error.empty()) return run.error;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    return "child did not exit with status 0 (wait status " + std::to_string(status) + ")";
  }
  const auto newlines = static_cast<std::size_t>(std::ranges::count(run.output, '\n'));
  if (newlines != lines || (lines > 0 && run.output.back() != '\n')) {
    return "expected " + std::to_string(lines) + " output lines, got: " + run.output;
  }
  return {};
}

// Runs `path` under rss_probe once; returns its peak RSS in KiB, or sets `error`.
long probe_peak_rss_kib(const char* path, std::string_view input, std::size_t lines,
                        std::string& error) {
  const ProcessRun run = run_process({TESSARINE_RSS_PROBE_BIN, path}, input, true);
  if (!run.error.empty() || !WIFEXITED(run.status) || WEXITSTATUS(run.status) != 0) {
    error = "rss_probe failed (wait status " + std::to_string(run.status) + ") " + run.error;
    return 0;
  }
  int child_status = 0;
  long peak_kib = 0;
  if (std::sscanf(run.report.c_str(), "%d %ld", &child_status, &peak_kib) != 2) {
    error = "rss_probe report unreadable: " + run.report;
    return 0;
  }
  error = check(run, child_status, lines);
  return peak_kib;
}

void measure(benchmark::State& state, const char* path, std::string_view input, std::size_t lines) {
  for (auto _ : state) {
    const ProcessRun run = run_process({path}, input, false);
    if (const std::string problem = check(run, run.status, lines); !problem.empty()) {
      state.SkipWithError(problem.c_str());
      return;
    }
    state.SetIterationTime(run.seconds);
  }
  long peak_kib = 0;
  for (int i = 0; i < kRssProbeRuns; ++i) {
    std::string problem;
    peak_kib = std::max(peak_kib, probe_peak_rss_kib(path, input, lines, problem));
    if (!problem.empty()) {
      state.SkipWithError(problem.c_str());
      return;
    }
  }
  // ru_maxrss is in KiB; MB here means 10^6 bytes.
  state.counters["peak_rss_MB"] = static_cast<double>(peak_kib) * 1024.0 / 1e6;
}

void BM_ProcessStart(benchmark::State& state) {
  measure(state, TESSARINE_EMPTY_MAIN_BIN, {}, 0);
}

void BM_McpSession(benchmark::State& state) {
  measure(state, TESSARINE_MCP_BIN, kSessionInput, 2);
}

double max_of(const std::vector<double>& values) {
  return values.empty() ? 0.0 : *std::ranges::max_element(values);
}

BENCHMARK(BM_ProcessStart)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("max", max_of);
BENCHMARK(BM_McpSession)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("max", max_of);

// Shows the usual console table and keeps what the summary needs: the median
// time of each benchmark (or its only run, without repetitions) and the
// largest peak RSS seen.
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  // A reporter handed to RunSpecifiedBenchmarks does not follow
  // --benchmark_color, so colour only when writing to a terminal.
  SummaryReporter() : ConsoleReporter(::isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

  struct Figures {
    double milliseconds = -1;
    double peak_rss_mb = 0;
    bool median = false;
    std::string error;
  };

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      Figures& f = figures_[run.run_name.function_name];
      if (run.error_occurred) {
        f.error = run.error_message;
        continue;
      }
      if (const auto rss = run.counters.find("peak_rss_MB"); rss != run.counters.end()) {
        f.peak_rss_mb = std::max(f.peak_rss_mb, rss->second.value);
      }
      const bool is_median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (is_median || (run.run_type == Run::RT_Iteration && !f.median)) {
        f.milliseconds = run.GetAdjustedRealTime() * to_milliseconds(run.time_unit);
        f.median = is_median;
      }
    }
  }

  const Figures* find(const std::string& name) const {
    const auto it = figures_.find(name);
    return it == figures_.end() ? nullptr : &it->second;
  }

 private:
  static double to_milliseconds(benchmark::TimeUnit unit) {
    switch (unit) {
      case benchmark::kNanosecond:
        return 1e-6;
      case benchmark::kMicrosecond:
        return 1e-3;
      case benchmark::kMillisecond:
        return 1.0;
      case benchmark::kSecond:
        return 1e3;
    }
    return 1.0;
  }

  std::map<std::string, Figures> figures_;
};

// Prints the session and baseline figures and their difference, when both
// ran (a --benchmark_filter may pick one); returns false when one failed.
bool print_summary(const SummaryReporter& reporter) {
  const auto* session = reporter.find("BM_McpSession");
  const auto* baseline = reporter.find("BM_ProcessStart");
  for (const auto* f : {session, baseline}) {
    if (f != nullptr && (!f->error.empty() || f->milliseconds < 0)) {
      std::printf("\nbenchmark failed: %s\n", f->error.c_str());
      return false;
    }
  }
  if (session == nullptr || baseline == nullptr) return true;
  const char* kind = session->median && baseline->median ? "medians" : "single runs";
  std::printf("\nMCP session summary (%s)\n", kind);
  std::printf("  session (initialize + tools/list)  %7.3f ms\n", session->milliseconds);
  std::printf("  baseline (empty C++ program)       %7.3f ms\n", baseline->milliseconds);
  std::printf("  work beyond process start          %7.3f ms   (target < 5 ms)\n",
              session->milliseconds - baseline->milliseconds);
  std::printf("  server peak RSS                    %7.2f MB   (target < 8 MB)\n",
              session->peak_rss_mb);
  std::printf("  baseline peak RSS                  %7.2f MB\n", baseline->peak_rss_mb);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // A child that exits before reading its input must fail the run, not kill it.
  std::signal(SIGPIPE, SIG_IGN);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return print_summary(reporter) ? 0 : 1;
}
