/*
 * Splits a file on line feeds within three bounds: the budget, checked before opening and before
 * each read; the file size, taken from the open and then recounted as bytes arrive; and the line
 * length. Lines that lie wholly inside one 64 KiB chunk are handed out as views into that chunk. A
 * line crossing chunks is gathered in `pending`. A view is valid only during the callback.
 */
#include "bounded_lines.h"

#include <unistd.h>

#include <cerrno>
#include <vector>

namespace tessarine::spc {
namespace {

ReadOutcome ended(ReadEnd end) { return {.end = end, .refusal = {}, .error = 0}; }

}  // namespace

ReadOutcome read_lines(const std::string& path, bool follow_link, const CheckBudget& budget, LongLines long_lines,
                       const std::function<void(std::string_view)>& line) {
  if (budget.spent()) return ended(ReadEnd::out_of_time);
  auto file = platform::open_inspected(path, follow_link);
  if (!file) {
    const platform::FoundKind found = file.error().found;
    const ReadEnd end = found == platform::FoundKind::missing   ? ReadEnd::missing
                        : found == platform::FoundKind::refused ? ReadEnd::cannot_open
                                                                : ReadEnd::not_regular;
    return {.end = end, .refusal = file.error(), .error = 0};
  }
  // Checked before reading, so a huge file is refused without a byte read;
  // the count below catches one that grows while it is read.
  if (file->size > kMaxFileBytes) return ended(ReadEnd::file_too_large);

  std::vector<char> chunk(64 * 1024);
  std::string pending;
  bool passing_over = false;  // inside a long line being skipped
  std::int64_t total = 0;
  for (;;) {
    if (budget.spent()) return ended(ReadEnd::out_of_time);
    const ssize_t got = ::read(file->fd.get(), chunk.data(), chunk.size());
    // An interrupted or not-ready read is retried, and the budget check at the loop's top still
    // applies.
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (got < 0) return {.end = ReadEnd::cannot_read, .refusal = {}, .error = errno};
    if (got == 0) break;
    total += got;
    if (total > kMaxFileBytes) return ended(ReadEnd::file_too_large);
    std::string_view data(chunk.data(), static_cast<std::size_t>(got));
    for (std::size_t feed; (feed = data.find('\n')) != std::string_view::npos;
         data.remove_prefix(feed + 1)) {
      // When already skipping, this line feed ends the skipped line, and the reading resumes
      // cleanly after it. Otherwise the line is over kMaxLineBytes; for example, 1,048,000 bytes
      // pending plus 600 more before the feed exceeds 1,048,576.
      if (passing_over || pending.size() + feed > kMaxLineBytes) {
        if (long_lines == LongLines::stop) return ended(ReadEnd::line_too_long);
        passing_over = false;
        pending.clear();
        continue;
      }
      if (pending.empty()) {
        line(data.substr(0, feed));
      } else {
        pending.append(data.substr(0, feed));
        line(pending);
        pending.clear();
      }
    }
    // No line feed is left in this chunk. The rest either joins `pending` or, if it would pass the
    // bound, starts a skip, so `pending` never grows past kMaxLineBytes.
    if (passing_over || pending.size() + data.size() > kMaxLineBytes) {
      if (long_lines == LongLines::stop) return ended(ReadEnd::line_too_long);
      passing_over = true;
      pending.clear();
      continue;
    }
    pending.append(data);
  }
  // A last line without a trailing line feed is still delivered, unless it is being skipped.
  if (!pending.empty() && !passing_over) line(pending);
  return {};
}

}  // namespace tessarine::spc
