/*
 * Builds the percentage and the text of one hoards progress note.
 */
#include "progress_note.h"

#include <algorithm>

#include "tessarine/string_table.h"

namespace tessarine::hoards {

std::uint32_t progress_pct(std::uint32_t start, std::uint32_t span, std::uint64_t done,
                           std::uint64_t count) {
  // Multiplying before dividing keeps precision: start 40, span 50, done 3 and count 4 give 40 +
  // 150 / 4 = 77.
  const std::uint64_t pct = start + done * span / std::max<std::uint64_t>(count, 1);
  return static_cast<std::uint32_t>(std::min<std::uint64_t>(pct, 100));
}

std::string progress_message(Lang lang, const std::optional<std::string>& home,
                             const std::string& path) {
  std::string shown;
  std::size_t from = 0;
  // A home of "/" would turn every slash into "~"; such a home has nothing
  // to abbreviate.
  if (home && !home->empty() && *home != "/") {
    // Home /home/me and path /home/me/a give ~/a. Each later find starts just past the previous
    // match.
    for (std::size_t at = path.find(*home); at != std::string::npos; at = path.find(*home, from)) {
      shown.append(path, from, at - from);
      shown += '~';
      from = at + home->size();
    }
  }
  shown.append(path, from);
  return lookup_text("progress.hoards", lang) + "\uFF1A" + shown;
}

}  // namespace tessarine::hoards
