/*
 * Builds the volume figures that reports show, and turns a Time Machine local snapshot listing
 * into "date hh:mm" labels. make_volume_info derives used and purgeable bytes from the usage and
 * the optional important capacity. It asks list_snapshots only when something is purgeable.
 */
#include "tessarine/home_dir.h"
#include "tessarine/utf8.h"
#include "tessarine/volume.h"

namespace tessarine {

std::string measured_path() {
  const auto home = home_dir();
  // Without a home folder, the root is measured.
  return home ? utf8_lossy(*home) : std::string("/");
}

VolumeInfo make_volume_info(const VolumeUsage& usage, std::optional<std::int64_t> important,
                            std::vector<std::string> (*list_snapshots)()) {
  VolumeInfo info;
  info.total_bytes = usage.capacity;
  info.free_bytes = usage.free;
  info.used_bytes = usage.capacity - usage.free;
  // Not clamped: a system reporting less than free space is shown as it is.
  info.free_after_purge_bytes = important.value_or(usage.free);
  // With free 10 GB and important 14 GB, purgeable is 4 GB. With no important figure it is 0, and
  // snapshots are not listed.
  const std::int64_t purgeable = info.free_after_purge_bytes - usage.free;
  info.purgeable_bytes = purgeable >= 1 ? purgeable : 0;
  if (purgeable >= 1) info.snapshots = list_snapshots();
  return info;
}

std::vector<std::string> parse_local_snapshots(std::string_view listing) {
  constexpr std::string_view kPrefix = "com.apple.TimeMachine.";
  constexpr std::string_view kSuffix = ".local";
  std::vector<std::string> entries;
  while (!listing.empty()) {
    const std::size_t end = listing.find('\n');
    std::string_view line = listing.substr(0, end);
    // A last line with no newline consumes the rest of the listing, which ends the loop.
    listing.remove_prefix(end == std::string_view::npos ? listing.size() : end + 1);
    // A trailing "\r" is dropped only from lines that ended in "\n".
    if (!line.empty() && line.back() == '\r' && end != std::string_view::npos) line.remove_suffix(1);

    // Only lines at least as long as prefix and suffix together (22 + 6 = 28 bytes) that carry
    // both are kept.
    if (line.size() <= 27 || !line.starts_with(kPrefix) || !line.ends_with(kSuffix)) continue;
    std::string_view middle = line.substr(kPrefix.size(), line.size() - kPrefix.size() - kSuffix.size());
    const std::string_view date = middle.substr(0, 10);
    std::string_view time = middle.substr(date.size());
    while (!time.empty() && time.front() == '-') time.remove_prefix(1);

    std::string entry(date);
    // A middle of "YYYY-MM-DD-hhmmss" gives "YYYY-MM-DD hh:mm". A time shorter than four bytes
    // leaves the date alone.
    if (time.size() >= 4) {
      entry += ' ';
      entry += time.substr(0, 2);
      entry += ':';
      entry += time.substr(2, 2);
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

}  // namespace tessarine
