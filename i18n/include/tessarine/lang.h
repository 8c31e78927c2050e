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

// The language two settings name: the program's own (TESSARINE_LANG) when it
// is set, valid UTF-8 and not empty (even if it names no language), else the
// system's (LANG, or the desktop's first preferred language), else zh-TW.
// nullopt means "not set". The process environment is read by the core's
// resolve_lang() (tessarine/report_lang.h); this library reads nothing.
Lang resolve_lang(std::optional<std::string_view> tessarine_lang,
                  std::optional<std::string_view> lang);

}  // namespace tessarine
