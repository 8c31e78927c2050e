// The localisation table: every text the programs show, by key and language.
// The table is compiled into the programs from i18n/strings.json.
//
// Thread rules: lookup_text may be called from any thread; the embedded table
// is parsed exactly once, concurrent first callers wait for it, and later
// lookups take no lock.
#pragma once

#include <array>
#include <expected>
#include <string>
#include <string_view>
#include <unordered_map>

#include "tessarine/lang.h"

namespace tessarine {

// The text for `key` in `lang`; falls back to the zh-TW text when that is
// missing or empty, and to the key itself when neither exists.
std::string lookup_text(std::string_view key, Lang lang);

// A parsed table. lookup_text uses the embedded one; tests build their own.
class StringTable {
 public:
  // Parses the table's JSON form: an object whose members are text keys with
  // an object of language code to text. Members that are not objects (such as
  // `_comment`) and texts that are not strings carry no text.
  static std::expected<StringTable, std::string> parse(std::string_view json);

  std::string lookup(std::string_view key, Lang lang) const;
  std::size_t size() const { return texts_.size(); }

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using Texts = std::array<std::string, 3>;  // indexed by Lang; empty = absent
  std::unordered_map<std::string, Texts, Hash, std::equal_to<>> texts_;
};

// The table compiled into the program, parsed on first use.
const StringTable& embedded_string_table();

}  // namespace tessarine
