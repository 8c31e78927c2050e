// The file-name half of shared-mime-info: its glob table (globs2), which
// names the MIME type of a file from its name alone, as file managers do.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tessarine::platform {

class MimeGlobs {
 public:
  // Reads globs2 text: "weight:mime/type:glob[:flags]" lines, '#' comments.
  // The flag "cs" makes a glob case-sensitive; all others match any case.
  static MimeGlobs parse(std::string_view text);

  // The MIME types whose globs best match a file name: the highest weight
  // wins, then the longest glob. More than one type comes back only when
  // several tie (*.vhd is both a disk image and VHDL source); none when no
  // glob matches.
  std::vector<std::string> match(std::string_view name) const;

  bool empty() const { return globs_.empty(); }

 private:
  struct Glob {
    std::string mime;
    int weight = 50;
    std::size_t length = 0;  // of the glob as written: longer is more specific
    std::string pattern;     // lower-cased unless case-sensitive
    bool case_sensitive = false;
  };
  using Lookup = std::unordered_multimap<std::string, std::size_t>;

  void add(Glob glob);

  std::vector<Glob> globs_;
  // Most globs are a whole name ("makefile") or "*" and a fixed tail
  // ("*.qcow2"): those are found by hashing instead of trying each in turn.
  Lookup names_, names_cs_, tails_, tails_cs_;
  std::vector<std::size_t> wildcards_;  // the rest, matched with fnmatch
};

// The system's table from /usr/share/mime/globs2, read once per process;
// empty when shared-mime-info is not installed.
const MimeGlobs& system_mime_globs();

}  // namespace tessarine::platform
