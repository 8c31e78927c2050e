/*
 * Tests for the string table: parsing and its fallbacks, rejection of malformed text, the shape of
 * the shipped i18n/strings.json, answers from lookup_text in each language, the copy block's
 * markers, and lookups made from several threads at once. Each test builds its own cases, so no
 * state is shared between them.
 */
#include "tessarine/string_table.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/build_paths.h"

namespace tessarine {
namespace {

// The order is the requested language, then zh-TW, then the key. For example, a.no_en asked in en
// finds an empty en text and answers "中".
TEST(StringTable, LookupFallsBackToChineseThenToTheKey) {
  auto table = StringTable::parse(R"({
    "_comment": "notes",
    "a.full": {"zh-TW": "中", "en": "English", "ja": "日本語"},
    "a.no_en": {"zh-TW": "中", "en": "", "ja": "日本語"},
    "a.only_en": {"zh-TW": "", "en": "English", "ja": ""},
    "a.empty": {},
    "a.odd": {"zh-TW": 5, "en": "English"},
    "a.string": "not an entry"
  })");
  ASSERT_TRUE(table.has_value());
  struct Case {
    const char* key;
    Lang lang;
    const char* expected;
  } cases[] = {
      {"a.full", Lang::en, "English"},
      {"a.full", Lang::ja, "日本語"},
      {"a.full", Lang::zh_TW, "中"},
      {"a.no_en", Lang::en, "中"},           // empty text falls back to zh-TW
      {"a.only_en", Lang::ja, "a.only_en"},  // no usable text: the key itself
      {"a.only_en", Lang::en, "English"},
      {"a.empty", Lang::en, "a.empty"},
      {"a.odd", Lang::zh_TW, "a.odd"},  // a text that is not a string is absent
      {"a.string", Lang::en, "a.string"},
      {"_comment", Lang::en, "_comment"},
      {"missing.key", Lang::ja, "missing.key"},
      {"A.FULL", Lang::en, "A.FULL"},  // keys compare byte for byte
  };
  for (const Case& c : cases) EXPECT_EQ(table->lookup(c.key, c.lang), c.expected) << c.key;
}

TEST(StringTable, MalformedTableIsAnError) {
  // The inputs are empty text, an array, a cut-off object and a bare string. Each one fails, so
  // only a whole top-level object parses.
  for (const char* text : {"", "[1,2]", "{\"a\": ", "\"text\""}) {
    const auto table = StringTable::parse(text);
    ASSERT_FALSE(table.has_value()) << text;
    // The message is the same whatever went wrong, so callers cannot tell the causes apart.
    EXPECT_EQ(table.error(), "i18n/strings.json malformed");
  }
}

// The shipped table, read from the source tree: the shape every program relies on.
nlohmann::ordered_json shipped_table() {
  // If the file is missing, the stream stays empty and nlohmann's parse throws, which fails the
  // test instead of skipping it.
  std::ifstream in(std::string(testing::source_dir()) + "/i18n/strings.json");
  std::stringstream text;
  text << in.rdbuf();
  return nlohmann::ordered_json::parse(text.str());
}

TEST(StringTable, ShippedTableHasEveryKeyInEveryLanguage) {
  const auto doc = shipped_table();
  ASSERT_TRUE(doc.contains("_comment") && doc["_comment"].is_string());
  for (const auto& [key, entry] : doc.items()) {
    if (key == "_comment") continue;
    ASSERT_TRUE(entry.is_object()) << key;
    // Exactly three members are allowed, so an extra language column fails here even if the three
    // checked below pass.
    EXPECT_EQ(entry.size(), 3u) << key;
    for (const char* lang : {"zh-TW", "en", "ja"}) {
      ASSERT_TRUE(entry.contains(lang) && entry[lang].is_string()) << key << " " << lang;
      EXPECT_FALSE(entry[lang].get<std::string>().empty()) << key << " " << lang;
    }
  }
}

TEST(StringTable, EmbeddedTableAnswersInEachLanguage) {
  struct Case {
    const char* key;
    Lang lang;
    const char* expected;
  } cases[] = {
      {"type.disk_image", Lang::en, "Disk Images"},
      {"confidence.high", Lang::en, "High (rebuilds on rerun)"},
      {"progress.junk", Lang::en, "Taking stock of AI & dev junk"},
      {"cli.about", Lang::en, "Tessarine \u2014 where your space went, in 0.1s"},
      {"gui.tab.special_check", Lang::en, "ChatGPT quota\ncheck"},
      {"_comment", Lang::en, "_comment"},
  };
  // _comment is not an entry, so lookup_text hands back the key itself, as StringTable::lookup
  // does.
  for (const Case& c : cases) EXPECT_EQ(lookup_text(c.key, c.lang), c.expected) << c.key;
  // The other columns are real translations, not copies of the English.
  EXPECT_NE(lookup_text("type.video", Lang::ja), "Video");
  EXPECT_NE(lookup_text("type.video", Lang::zh_TW), "Video");
  EXPECT_NE(lookup_text("type.video", Lang::ja), lookup_text("type.video", Lang::zh_TW));
}

TEST(StringTable, CopyBlockCarriesTheServerPathFourTimesInEveryLanguage) {
  for (Lang lang : {Lang::zh_TW, Lang::en, Lang::ja}) {
    const std::string text = lookup_text("gui.pitch.copy_block", lang);
    std::size_t count = 0;
    // Each search starts one byte past the last hit, so every occurrence of %1$@ is counted once.
    for (std::size_t at = text.find("%1$@"); at != std::string::npos;
         at = text.find("%1$@", at + 1))
      ++count;
    EXPECT_EQ(count, 4u) << lang_code(lang);
    // The JSON snippet must stay byte for byte the same in each translation, with only the marker
    // left for the path.
    EXPECT_NE(text.find(R"({"mcpServers":{"tessarine":{"command":"%1$@"}}})"), std::string::npos);
  }
}

TEST(StringTable, FirstLookupsFromManyThreadsAgree) {
  std::vector<std::string> seen(8);
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < seen.size(); ++i) {
    // Each thread writes only its own slot of seen, and the results are read only after every
    // join.
    threads.emplace_back([&seen, i] { seen[i] = lookup_text("type.audio", Lang::en); });
  }
  for (auto& t : threads) t.join();
  for (const auto& s : seen) EXPECT_EQ(s, "Audio");
}

}  // namespace
}  // namespace tessarine
