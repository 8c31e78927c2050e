/*
 * Maps languages to codes and picks one from setting strings; resolve_lang prefers the program's
 * setting over the system's and reads each through lang_from_string.
 */
#include "tessarine/lang.h"

#include "tessarine/utf8.h"

namespace tessarine {
namespace {

constexpr char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

}  // namespace

std::string_view lang_code(Lang lang) {
  switch (lang) {
    case Lang::en:
      return "en";
    case Lang::ja:
      return "ja";
    case Lang::zh_TW:
      // zh_TW, and any value outside the enum, falls through to "zh-TW".
      break;
  }
  return "zh-TW";
}

Lang lang_from_string(std::string_view text) {
  if (text.size() < 2) return Lang::zh_TW;
  const char a = ascii_lower(text[0]);
  const char b = ascii_lower(text[1]);
  if (a == 'e' && b == 'n') return Lang::en;
  if (a == 'j' && b == 'a') return Lang::ja;
  return Lang::zh_TW;
}

Lang resolve_lang(std::optional<std::string_view> tessarine_lang,
                  std::optional<std::string_view> lang) {
  // An empty or ill-formed program setting is passed over, which leaves LANG to decide.
  if (tessarine_lang && !tessarine_lang->empty() && is_valid_utf8(*tessarine_lang)) {
    return lang_from_string(*tessarine_lang);
  }
  if (!lang || !is_valid_utf8(*lang)) return Lang::zh_TW;
  return lang_from_string(*lang);
}

}  // namespace tessarine
