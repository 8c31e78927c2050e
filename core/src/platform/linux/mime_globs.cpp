/*
 * Parses globs2 text into a table and answers which MIME types a file name gets. parse turns each
 * usable line into a Glob and hands it to add, which appends it to globs_ and files its index in
 * one of the hash lookups or in wildcards_ by the shape of its pattern. match gathers matching
 * indices from all of them, then keeps only those with the highest weight and, among those, the
 * longest glob. system_mime_globs builds the system's table once and hands out that one table.
 */
#include "mime_globs.h"

#include <fnmatch.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

#include "../ascii_lower.h"

namespace tessarine::platform {
namespace {

// These are the three characters fnmatch treats as special; a pattern without any of them can only
// match itself.
bool has_wildcard(std::string_view text) {
  return text.find_first_of("*?[") != std::string_view::npos;
}

// Splits "a:b:c:d" into at most `count` fields; the last keeps any colons.
std::vector<std::string_view> fields(std::string_view line, std::size_t count) {
  // With count 4, "50:text/x-c:*.c:cs:z" gives "50", "text/x-c", "*.c" and "cs:z"; a line with no
  // colon gives one field.
  std::vector<std::string_view> parts;
  while (parts.size() + 1 < count) {
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) break;
    parts.push_back(line.substr(0, colon));
    line.remove_prefix(colon + 1);
  }
  parts.push_back(line);
  return parts;
}

// Each comma-separated item must equal `wanted` exactly: "cs,x" has "cs", "csx" does not, and
// empty flags have none.
bool flag_set(std::string_view flags, std::string_view wanted) {
  while (!flags.empty()) {
    const std::size_t comma = flags.find(',');
    if (flags.substr(0, comma) == wanted) return true;
    if (comma == std::string_view::npos) break;
    flags.remove_prefix(comma + 1);
  }
  return false;
}

}  // namespace

MimeGlobs MimeGlobs::parse(std::string_view text) {
  MimeGlobs table;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;

    const auto parts = fields(line, 4);
    if (parts.size() < 3 || parts[1].empty() || parts[2].empty()) continue;
    // "__NOGLOBS__" only cancels globs of lower-priority tables; there is
    // just one table here.
    if (parts[1] == "__NOGLOBS__") continue;
    Glob glob;
    const auto [ptr, ec] =
        std::from_chars(parts[0].data(), parts[0].data() + parts[0].size(), glob.weight);
    // A weight that is not wholly a number, such as "5x" or "", drops the line.
    if (ec != std::errc() || ptr != parts[0].data() + parts[0].size()) continue;
    glob.mime = std::string(parts[1]);
    glob.length = parts[2].size();
    // Only the flags before any further colon are read: "cs:z" is checked as "cs".
    glob.case_sensitive = parts.size() == 4 && flag_set(fields(parts[3], 2)[0], "cs");
    glob.pattern = glob.case_sensitive ? std::string(parts[2]) : ascii_lower(parts[2]);
    table.add(std::move(glob));
  }
  return table;
}

void MimeGlobs::add(Glob glob) {
  const std::size_t at = globs_.size();
  // Keys are copied into the maps before glob is moved into globs_, since pattern views glob's own
  // string; parse rejects an empty glob, so front() always has a character.
  const std::string_view pattern = glob.pattern;
  if (!has_wildcard(pattern)) {
    (glob.case_sensitive ? names_cs_ : names_).emplace(pattern, at);
  } else if (pattern.front() == '*' && !has_wildcard(pattern.substr(1))) {
    (glob.case_sensitive ? tails_cs_ : tails_).emplace(pattern.substr(1), at);
  } else {
    wildcards_.push_back(at);
  }
  globs_.push_back(std::move(glob));
}

std::vector<std::string> MimeGlobs::match(std::string_view name) const {
  if (name.empty()) return {};
  // Both forms are built once: case-insensitive globs were stored lower-cased and are looked up
  // with `lowered`, case-sensitive ones with `exact`.
  const std::string lowered = ascii_lower(name);
  const std::string exact(name);

  std::vector<std::size_t> found;
  const auto collect = [&found](const Lookup& lookup, const std::string& key) {
    const auto [first, last] = lookup.equal_range(key);
    for (auto it = first; it != last; ++it) found.push_back(it->second);
  };
  collect(names_, lowered);
  collect(names_cs_, exact);
  // Every suffix is tried as a tail, the whole name included: for "a.tar.gz" the suffixes
  // ".tar.gz" and ".gz" hit "*.tar.gz" and "*.gz".
  for (std::size_t from = 0; from < name.size(); ++from) {
    collect(tails_, lowered.substr(from));
    collect(tails_cs_, exact.substr(from));
  }
  for (std::size_t at : wildcards_) {
    const Glob& glob = globs_[at];
    const std::string& subject = glob.case_sensitive ? exact : lowered;
    if (::fnmatch(glob.pattern.c_str(), subject.c_str(), 0) == 0) found.push_back(at);
  }

  std::vector<std::string> best;
  int best_weight = -1;
  std::size_t best_length = 0;
  for (std::size_t at : found) {
    const Glob& glob = globs_[at];
    // Worked case: "*.tar.gz" (length 8) and "*.gz" (length 4), both weight 50, are found; the
    // first sets 50 and 8, the second is skipped. A higher weight, or a longer glob at equal
    // weight, clears what was kept; an equal one is added unless its type is already there.
    if (glob.weight < best_weight || (glob.weight == best_weight && glob.length < best_length)) {
      continue;
    }
    if (glob.weight > best_weight || glob.length > best_length) best.clear();
    best_weight = glob.weight;
    best_length = glob.length;
    if (std::find(best.begin(), best.end(), glob.mime) == best.end()) best.push_back(glob.mime);
  }
  return best;
}

const MimeGlobs& system_mime_globs() {
  // A function-local static is built once even when several threads call at once; without the file
  // the text is empty and so is the table.
  static const MimeGlobs table = [] {
    std::ifstream file("/usr/share/mime/globs2", std::ios::binary);
    std::ostringstream text;
    if (file) text << file.rdbuf();
    return MimeGlobs::parse(text.str());
  }();
  return table;
}

}  // namespace tessarine::platform
