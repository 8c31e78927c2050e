#include "tessarine/string_table.h"

#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>

// The bytes of i18n/strings.json, embedded by the build.
extern const char tessarine_strings_json[];
extern const std::size_t tessarine_strings_json_size;

namespace tessarine {
namespace {

constexpr Lang kLangs[] = {Lang::zh_TW, Lang::en, Lang::ja};

std::size_t column(Lang lang) {
  return static_cast<std::size_t>(lang);
}

}  // namespace

std::expected<StringTable, std::string> StringTable::parse(std::string_view json) {
  const nlohmann::json doc = nlohmann::json::parse(json, nullptr, /*allow_exceptions=*/false);
  if (!doc.is_object()) return std::unexpected("i18n/strings.json malformed");

  StringTable table;
  for (const auto& [key, entry] : doc.items()) {
    if (!entry.is_object()) continue;  // `_comment` and other notes
    Texts texts;
    for (Lang lang : kLangs) {
      const auto it = entry.find(lang_code(lang));
      if (it != entry.end() && it->is_string()) texts[column(lang)] = it->get<std::string>();
    }
    table.texts_.emplace(key, std::move(texts));
  }
  return table;
}

std::string StringTable::lookup(std::string_view key, Lang lang) const {
  const auto it = texts_.find(key);
  if (it == texts_.end()) return std::string(key);
  const Texts& texts = it->second;
  if (!texts[column(lang)].empty()) return texts[column(lang)];
  if (!texts[column(Lang::zh_TW)].empty()) return texts[column(Lang::zh_TW)];
  return std::string(key);
}

const StringTable& embedded_string_table() {
  // A function-local static is built exactly once; concurrent first callers
  // wait for it, later callers read it without a lock.
  static const StringTable table = [] {
    auto parsed =
        StringTable::parse(std::string_view(tessarine_strings_json, tessarine_strings_json_size));
    if (!parsed) {
      // The table is part of the build and checked by the tests; a broken
      // one must never reach users, so this is a build fault, not input.
      std::fputs("i18n/strings.json malformed\n", stderr);
      std::abort();
    }
    return std::move(*parsed);
  }();
  return table;
}

std::string lookup_text(std::string_view key, Lang lang) {
  return embedded_string_table().lookup(key, lang);
}

}  // namespace tessarine
