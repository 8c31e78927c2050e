/*
 * Loads the path, size, modification time and stored content type of each indexed file into a map
 * keyed by path, then answers lookups only while size and time both match. load fills the map
 * once; type_if_unchanged only reads it.
 */
#include "known_types.h"

#include "tessarine/classify_type.h"

namespace tessarine::index {

KnownTypes KnownTypes::load(const IndexPaths& paths, const std::string& root) {
  KnownTypes known;
  auto index = open_index(paths, root);
  if (!index) return known;
  auto rows =
      sqlite::Statement::prepare(index->db, "SELECT path, size, mtime_ns, content_type FROM files");
  if (!rows) return known;
  for (std::string path;;) {
    const auto row = rows->step();
    // A read that fails halfway leaves what was read: every entry is whole.
    if (!row || !*row) break;
    rows->bytes_into(0, path);
    // Skips every path whose classification without content is anything but "type.other".
    if (classify_type(path, std::nullopt) != "type.other") continue;
    Entry entry;
    entry.size = rows->int64_at(1);
    entry.mtime_ns = rows->int64_at(2);
    if (!rows->is_null(3)) entry.type = rows->bytes_at(3);
    known.entries_.insert_or_assign(path, std::move(entry));
  }
  return known;
}

std::optional<std::optional<std::string>> KnownTypes::type_if_unchanged(
    const std::string& path, std::int64_t size, std::int64_t mtime_ns) const {
  const auto found = entries_.find(path);
  if (found == entries_.end()) return std::nullopt;
  const Entry& entry = found->second;
  if (entry.size != size || entry.mtime_ns != mtime_ns) return std::nullopt;
  // An unchanged file with no stored type gives an engaged result that holds none.
  return entry.type;
}

}  // namespace tessarine::index
