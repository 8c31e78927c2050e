/*
 * Builds progress callbacks that write to standard error, either as JSON lines or as a terminal
 * bar. Both send each line through write_line, which holds one shared mutex for the whole write
 * loop. The bar also sets a shared flag, so clear_progress_bar erases the line only when a bar was
 * drawn.
 */
#include "progress_output.h"

#include <unistd.h>

#include <atomic>
#include <mutex>
#include <string>

#include "terminal_table.h"
#include "tessarine/record_json.h"

namespace tessarine::engine {
namespace {

std::mutex g_stderr_lock;
std::atomic<bool> g_bar_drawn{false};

// One write per line: with the lock, no other progress call can come between
// its bytes.
void write_line(const std::string& line) {
  std::lock_guard lock(g_stderr_lock);
  std::string_view rest = line;
  while (!rest.empty()) {
    const ssize_t n = ::write(STDERR_FILENO, rest.data(), rest.size());
    // An error or a zero-byte write drops the rest of the line instead of retrying.
    if (n <= 0) return;  // progress is best effort
    rest.remove_prefix(static_cast<std::size_t>(n));
  }
}

}  // namespace

ProgressSink json_progress_lines() {
  return [](std::uint32_t pct, std::string_view message) {
    OrderedJson line = {{"msg", std::string(message)}, {"pct", pct}};
    write_line(dump_compact(line) + "\n");
  };
}

ProgressSink terminal_progress_bar() {
  if (!::isatty(STDERR_FILENO)) return {};
  return [](std::uint32_t pct, std::string_view message) {
    constexpr std::uint32_t kWidth = 30;
    // Clamped so the bar never overfills: 50% fills 15 of 30 cells, and 250% fills all 30.
    const std::uint32_t filled = (pct > 100 ? 100 : pct) * kWidth / 100;
    std::string bar = "\r\033[K[" + std::string(filled, '#') + std::string(kWidth - filled, '.') + "] ";
    // Pads the percentage to three digits' width, as "  5%" and " 42%", so the message always
    // starts in the same column.
    bar += (pct < 10 ? "  " : pct < 100 ? " " : "") + std::to_string(pct) + "%  ";
    bar += truncate_to_width(message, 60);
    g_bar_drawn = true;
    write_line(bar);
  };
}

ProgressSink progress_for(const CommonOptions& options) {
  return options.json ? json_progress_lines() : terminal_progress_bar();
}

void clear_progress_bar() {
  // exchange reads and resets the flag in one step, so only one caller clears a given bar.
  if (g_bar_drawn.exchange(false)) write_line("\r\033[K");
}

}  // namespace tessarine::engine
