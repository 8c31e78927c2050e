// The report language: which column of the localisation table every label,
// reason and note comes from. Resolved once per process by each front end.
#pragma once

#include <optional>
#include <string_view>

namespace tessarine {

enum class Lang { zh_TW, en, ja };  // zh_TW is the default and the fallback

// "zh-TW", "en" or "ja": the `lang` field of reports and the table column.
std::string_view lang_code(Lang lang);

// Picks the language a language string names: its first two letters,
// ASCII case ignored, "en" or "ja"; anything else (or fewer than two bytes)
// is zh-TW. "EN", "en_US.UTF-8" and "english" all give en.
Lang lang_from_string(std::string_view text);

// The language from the environment: TESSARINE_LANG when it is set, valid
// UTF-8 and not empty (even if it names no language), else LANG, else zh-TW.
Lang resolve_lang();

// The same rule over given values, for callers and tests that do not read the
// process environment. nullopt means "not set".
Lang resolve_lang(std::optional<std::string_view> tessarine_lang,
                  std::optional<std::string_view> lang);

}  // namespace tessarine
