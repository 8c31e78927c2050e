// The special check's pieces that decide from text: the configuration flags,
// the working-folder pattern, the window's start time and the record's JSON.

#include <gtest/gtest.h>

#include <fstream>

#include "../../core/src/special_check/capture_counts.h"
#include "../../core/src/special_check/codex_config.h"
#include "support/temp_tree.h"
#include "tessarine/record_json.h"
#include "tessarine/special_check.h"

namespace tessarine {
namespace {

TEST(SpecialCheck, FlagsComeOnlyFromBooleanChronicleKeys) {
  struct Case {
    const char* toml;
    std::optional<bool> enabled;
    std::optional<bool> consent;
  } cases[] = {
      {"[features]\nchronicle = true\n", true, std::nullopt},
      {"[features]\nchronicle = false\nchronicle_consent = true\n", false, true},
      {"[features]\nChronicle_Enabled = true\n", true, std::nullopt},  // case does not matter
      {"[chronicle]\nenabled = false\nconsent_accepted = false\n", false, false},
      {"[features]\nchronicle = \"yes\"\n", std::nullopt, std::nullopt},  // not a boolean: no guess
      {"[features]\nmemories = true\n", std::nullopt, std::nullopt},
      {"model = \"o3\"\n[features\nchronicle = true\n", std::nullopt, std::nullopt},  // not TOML
      {"[features]\nchronicle_a = false\nchronicle_b = true\n", true, std::nullopt},  // on wins
  };
  testing::TempTree t;
  for (const Case& c : cases) {
    std::ofstream(t.path("config.toml")) << c.toml;
    const auto flags = spc::read_capture_flags(t.path("config.toml"));
    EXPECT_EQ(flags.capture_enabled, c.enabled) << c.toml;
    EXPECT_EQ(flags.consent_accepted, c.consent) << c.toml;
  }
  const auto none = spc::read_capture_flags(t.path("missing.toml"));
  EXPECT_FALSE(none.capture_enabled || none.consent_accepted);
}

TEST(SpecialCheck, LikeMatchesAsSqliteDoes) {
  struct Case {
    const char* text;
    const char* pattern;
    bool matches;
  } cases[] = {
      {"/home/u/.codex/chronicle/x", "%chronicle%", true}, {"/CHRONICLE", "%chronicle%", true},
      {"/home/u/proj", "%chronicle%", false},             {"", "%", true},
      {"abc", "a_c", true},                               {"abbc", "a_c", false},
      {"chronicl", "%chronicle%", false},                 {"xchronicle", "%chronicle", true},
  };
  for (const Case& c : cases) EXPECT_EQ(spc::like(c.text, c.pattern), c.matches) << c.text << " " << c.pattern;
}

TEST(SpecialCheck, StartTimeIsAUtcStampEndingInZ) {
  EXPECT_EQ(parse_utc_stamp("2024-05-01 01:30:15Z"), 1714527015);
  EXPECT_EQ(parse_utc_stamp("1970-01-01 00:00:00Z"), 0);
  for (const char* bad : {"2024-05-01 01:30:15", "2024-05-01T01:30:15Z", "2024-02-30 00:00:00Z",
                          "2024-13-01 00:00:00Z", "1969-12-31 23:59:59Z", "2024-05-01 1:30:15Z", "",
                          "+024-05-01 01:30:15Z"}) {
    EXPECT_FALSE(parse_utc_stamp(bad)) << bad;
  }
}

TEST(SpecialCheck, MeasureHasExactlyTwoJsonForms) {
  EXPECT_EQ(dump_compact(to_json<OrderedJson>(Measure::known(-5))), R"({"state":"known","value":-5})");
  EXPECT_EQ(dump_compact(to_json<OrderedJson>(Measure::unknown("why"))), R"({"state":"unknown","reason":"why"})");
  // Optional fields that hold nothing are left out; the required ones are there.
  SpecialCheckReport r;
  r.tools.push_back(SpcTool{});
  const auto j = to_json<OrderedJson>(r);
  EXPECT_FALSE(j["tools"][0]["status"].contains("process_running"));
  EXPECT_FALSE(j["tools"][0]["capture"].contains("frames_per_min"));
  EXPECT_EQ(j["tools"][0]["status"]["idle_pauses"]["state"], "unknown");
  EXPECT_EQ(j["read_only_note_key"], "spc.read_only");
}

}  // namespace
}  // namespace tessarine
