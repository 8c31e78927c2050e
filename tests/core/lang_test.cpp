/*
 * Tests language selection: resolve_lang takes an override value and a LANG value, either of which
 * may be unset, and falls back to zh_TW when neither selects a language. lang_code and
 * lang_from_string must round-trip each of the three languages.
 */
#include "tessarine/lang.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace tessarine {
namespace {

TEST(Lang, ResolvesFromTheEnvironmentValues) {
  using Env = std::optional<std::string_view>;
  // Each row holds the override, the LANG value and the expected language. Any set, non-empty,
  // valid override decides the result, even when it names nothing known. An empty or non-UTF-8
  // override leaves the choice to LANG.
  struct Case {
    Env tessarine_lang;
    Env lang;
    Lang expected;
  } cases[] = {
      {std::nullopt, std::nullopt, Lang::zh_TW},
      {std::nullopt, "ja_JP.UTF-8", Lang::ja},
      {std::nullopt, "en_US.UTF-8", Lang::en},
      {std::nullopt, "zh_CN.UTF-8", Lang::zh_TW},
      {std::nullopt, "fr_FR.UTF-8", Lang::zh_TW},
      {std::nullopt, "", Lang::zh_TW},
      {std::nullopt, "C", Lang::zh_TW},
      {std::nullopt, "en\xFF", Lang::zh_TW},  // LANG not valid UTF-8
      {"EN", "ja_JP.UTF-8", Lang::en},
      {"english", std::nullopt, Lang::en},
      {"ja", "en_US.UTF-8", Lang::ja},
      {"fr", "en_US.UTF-8", Lang::zh_TW},   // set and non-empty wins, even naming nothing
      {"", "ja_JP.UTF-8", Lang::ja},        // empty counts as unset
      {"e", "en_US.UTF-8", Lang::zh_TW},    // a single letter selects nothing
      {"ja\xFF", "en_US.UTF-8", Lang::en},  // not valid UTF-8: LANG decides
  };
  for (const Case& c : cases) {
    // Both inputs are printed so a failure names its row, since every case runs inside this one
    // test.
    EXPECT_EQ(resolve_lang(c.tessarine_lang, c.lang), c.expected)
        << testing::PrintToString(c.tessarine_lang) << " / " << testing::PrintToString(c.lang);
  }
}

TEST(Lang, CodesAreTheTableColumns) {
  EXPECT_EQ(lang_code(Lang::zh_TW), "zh-TW");
  EXPECT_EQ(lang_code(Lang::en), "en");
  EXPECT_EQ(lang_code(Lang::ja), "ja");
  // Round trip: reading each code back with lang_from_string must give the same Lang.
  for (Lang l : {Lang::zh_TW, Lang::en, Lang::ja}) EXPECT_EQ(lang_from_string(lang_code(l)), l);
}

}  // namespace
}  // namespace tessarine
