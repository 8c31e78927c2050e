// The special check's pieces that decide from text: the configuration flags,
// the working-folder pattern, the window's start time and the record's JSON.

#include "tessarine/special_check.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "../../core/src/special_check/bounded_lines.h"
#include "../../core/src/special_check/capture_counts.h"
#include "../../core/src/special_check/codex_config.h"
#include "../../core/src/special_check/gap_texts.h"
#include "../../core/src/special_check/usage_ledger.h"
#include "support/env_guard.h"
#include "support/temp_tree.h"
#include "tessarine/record_json.h"
#include "tessarine/string_table.h"

namespace tessarine {
namespace {

// Each flag is read at its own key, where `codex features enable chronicle`
// writes the first; keys that merely mention the feature are no flag.
TEST(SpecialCheck, FlagsComeOnlyFromTheirOwnKeys) {
  // std::nullopt in a case means the key was absent or held no boolean, which is kept apart from
  // an explicit false.
  struct Case {
    const char* toml;
    std::optional<bool> enabled;
    std::optional<bool> consent;
  } cases[] = {
      {"[features]\nchronicle = true\n", true, std::nullopt},
      {"[features]\nchronicle = false\nchronicle_consent_accepted = true\n", false, true},
      {"features.chronicle = true\n", true, std::nullopt},  // the same key, dotted
      {"[features]\nchronicle = false\n[notice]\nhide_chronicle_intro = true\n", false, std::nullopt},
      {"[features]\nChronicle = true\nchronicle_enabled = true\n", std::nullopt, std::nullopt},
      {"[chronicle]\nenabled = true\nconsent_accepted = true\n", std::nullopt, std::nullopt},
      {"[features]\nchronicle = \"yes\"\n", std::nullopt, std::nullopt},  // not a boolean: no guess
      {"[features]\nmemories = true\n", std::nullopt, std::nullopt},
      {"model = \"o3\"\n[features\nchronicle = true\n", std::nullopt, std::nullopt},  // not TOML
  };
  testing::TempTree t;
  const spc::CheckBudget budget(std::chrono::seconds(60));
  for (const Case& c : cases) {
    // The temporary stream truncates the shared file and is closed at the end of this statement,
    // so the read below sees only this case's text.
    std::ofstream(t.path("config.toml")) << c.toml;
    const auto flags = spc::read_capture_flags(t.path("config.toml"), budget).flags;
    EXPECT_EQ(flags.capture_enabled, c.enabled) << c.toml;
    EXPECT_EQ(flags.consent_accepted, c.consent) << c.toml;
  }
  // An unclosed table header is not TOML, so parse_error must carry a message instead of staying
  // empty.
  std::ofstream(t.path("config.toml")) << "[features\n";
  EXPECT_NE(spc::read_capture_flags(t.path("config.toml"), budget).parse_error, "");
  const auto none = spc::read_capture_flags(t.path("missing.toml"), budget);
  // optional<bool> converts to has_value here, so this checks that neither flag was set at all,
  // not merely that both read false.
  EXPECT_FALSE(none.flags.capture_enabled || none.flags.consent_accepted);
  EXPECT_EQ(none.outcome.end, spc::ReadEnd::missing);
}

// The verdict's words, composed once for the engine's page and the app.
TEST(SpecialCheck, EachVerdictHasItsWordsAndTint) {
  // Every count is filled in, so each verdict's expected text shows which of them that verdict
  // actually prints.
  const auto gap = [](GapVerdict v) {
    SpcGap g;
    g.verdict = v;
    g.calls = 1234;
    g.attributed_calls = 40;
    g.ledger_rows_in_window = 1;
    g.ledger_rows_total = 2;
    g.marker = "%chronicle%";
    g.sessions_delta = 3;
    g.reason = "no call log";
    return g;
  };
  // Built from attributed_calls 40 and ledger_rows_in_window 1; calls 1234 and sessions_delta 3 do
  // not appear in the attributed verdicts.
  const std::string attributed = "40 attributable background calls · 1 matching ledger rows";
  struct Case {
    GapVerdict verdict;
    std::string headline, body, detail;
    GapTone tone;
  } cases[] = {
      {GapVerdict::attributed_gap, attributed, lookup_text("spc.gap.gap", Lang::en),
       "Attribution basis: cwd LIKE %chronicle%   ·   " + lookup_text("spc.gap.rows_total", Lang::en) + " 2", GapTone::red},
      {GapVerdict::attributed_recorded, attributed, lookup_text("spc.gap.recorded", Lang::en), "", GapTone::green},
      {GapVerdict::gap, "1,234 calls · ledger +3 / +0", lookup_text("spc.gap.gap", Lang::en), "", GapTone::red},
      {GapVerdict::ledger_also_changed, "1,234 calls · ledger +3 / +0", lookup_text("spc.gap.also_changed", Lang::en),
       "", GapTone::secondary},
      {GapVerdict::no_background_calls, lookup_text("spc.gap.none", Lang::en), "", "", GapTone::green},
      {GapVerdict::unknown, lookup_text("spc.gap.unknown", Lang::en), "no call log", "", GapTone::secondary},
  };
  for (const Case& c : cases) {
    SpcGap g = gap(c.verdict);
    spc::compose_gap_texts(g, Lang::en);
    // verdict_name labels a failing case by its verdict.
    EXPECT_EQ(g.headline, c.headline) << verdict_name(c.verdict);
    EXPECT_EQ(g.body, c.body) << verdict_name(c.verdict);
    EXPECT_EQ(g.detail, c.detail) << verdict_name(c.verdict);
    EXPECT_EQ(g.tone, c.tone) << verdict_name(c.verdict);
  }
  // Counts the verdict does not rest on read 0.
  SpcGap bare;
  // A default SpcGap with only the verdict set leaves every count at zero and the marker empty.
  bare.verdict = GapVerdict::attributed_gap;
  spc::compose_gap_texts(bare, Lang::en);
  EXPECT_EQ(bare.headline, "0 attributable background calls · 0 matching ledger rows");
  // With an empty marker, "cwd LIKE " runs straight into the three-space separator, which gives
  // four spaces in a row.
  EXPECT_EQ(bare.detail, "Attribution basis: cwd LIKE    ·   " + lookup_text("spc.gap.rows_total", Lang::en) + " 0");
  // And the words come in the language asked for.
  spc::compose_gap_texts(bare, Lang::ja);
  EXPECT_EQ(bare.body, lookup_text("spc.gap.gap", Lang::ja));
}

// spc::like must agree with SQLite's LIKE: ASCII letters match without regard to case, % stands
// for any run of characters including none, and _ stands for exactly one.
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
  // Midnight of that day is 1714521600; adding 01:30:15, which is 5415 seconds, gives 1714527015.
  EXPECT_EQ(parse_utc_stamp("2024-05-01 01:30:15Z"), 1714527015);
  // The epoch itself is accepted; one second earlier is rejected below.
  EXPECT_EQ(parse_utc_stamp("1970-01-01 00:00:00Z"), 0);
  // Rejected forms include a missing Z, a T separator, an impossible day or month, a single-digit
  // hour, an empty string and a sign in place of a year digit.
  for (const char* bad : {"2024-05-01 01:30:15", "2024-05-01T01:30:15Z", "2024-02-30 00:00:00Z",
                          "2024-13-01 00:00:00Z", "1969-12-31 23:59:59Z", "2024-05-01 1:30:15Z", "",
                          "+024-05-01 01:30:15Z"}) {
    EXPECT_FALSE(parse_utc_stamp(bad)) << bad;
  }
}

TEST(SpecialCheck, MeasureHasExactlyTwoJsonForms) {
  // A known measure carries only a value, which may be negative, and an unknown one carries only a
  // reason.
  EXPECT_EQ(dump_compact(to_json<OrderedJson>(Measure::known(-5))), R"({"state":"known","value":-5})");
  EXPECT_EQ(dump_compact(to_json<OrderedJson>(Measure::unknown("why"))), R"({"state":"unknown","reason":"why"})");
  // Optional fields that hold nothing are left out; the required ones are there.
  SpecialCheckReport r;
  // A default tool is enough to check which optional fields are left out of the JSON and which
  // required ones still appear.
  r.tools.push_back(SpcTool{});
  const auto j = to_json<OrderedJson>(r);
  EXPECT_FALSE(j["tools"][0]["status"].contains("process_running"));
  EXPECT_FALSE(j["tools"][0]["capture"].contains("frames_per_min"));
  // idle_pauses is required, so even unset it appears, as unknown.
  EXPECT_EQ(j["tools"][0]["status"]["idle_pauses"]["state"], "unknown");
  EXPECT_EQ(j["read_only_note_key"], "spc.read_only");
}

TEST(SpecialCheck, LinesAreReadOnlyFromRegularFilesWithinBounds) {
  testing::TempTree t;
  const spc::CheckBudget budget(std::chrono::seconds(60));
  t.dir("folder");
  ASSERT_EQ(::mkfifo(t.path("fifo").c_str(), 0600), 0);
  // Four lines: the empty line counts, and so does the unterminated "last".
  std::ofstream(t.path("lines")) << "a\n\nbc\nlast";
  // The short first line is delivered; reading then stops at the line one byte over kMaxLineBytes.
  std::ofstream(t.path("long")) << "short\n" << std::string(spc::kMaxLineBytes + 1, 'x') << "\n";
  // Exactly at the bound is still read.
  std::ofstream(t.path("at_bound")) << std::string(spc::kMaxLineBytes, 'x') << "\nend\n";
  // A sparse file passes the size bound without filling the disk; it is rejected before any line
  // is read.
  t.sparse_file("huge", spc::kMaxFileBytes + 1, 0);
  // Without follow_link the link counts as not regular; with it, the target's four lines are read.
  t.symlink(t.path("lines"), "link");
  struct Case {
    const char* name;
    bool follow_link;
    spc::ReadEnd end;
    std::size_t lines;
  } cases[] = {
      {"lines", false, spc::ReadEnd::done, 4},         {"at_bound", false, spc::ReadEnd::done, 2},
      {"long", false, spc::ReadEnd::line_too_long, 1}, {"huge", false, spc::ReadEnd::file_too_large, 0},
      {"fifo", true, spc::ReadEnd::not_regular, 0},  // returns at once, with no writer
      {"folder", true, spc::ReadEnd::not_regular, 0},  {"link", false, spc::ReadEnd::not_regular, 0},
      {"link", true, spc::ReadEnd::done, 4},           {"missing", true, spc::ReadEnd::missing, 0},
  };
  for (const Case& c : cases) {
    std::size_t lines = 0;
    const auto read = spc::read_lines(t.path(c.name), c.follow_link, budget, [&](std::string_view) { ++lines; });
    EXPECT_EQ(read.end, c.end) << c.name;
    EXPECT_EQ(lines, c.lines) << c.name;
  }
  // A budget of zero ends even a readable regular file with out_of_time.
  const spc::CheckBudget spent(std::chrono::milliseconds(0));
  EXPECT_EQ(spc::read_lines(t.path("lines"), false, spent, [](std::string_view) {}).end, spc::ReadEnd::out_of_time);
}

// SQLite takes the URI's path through percent-decoding, and stops the path at
// "?" and "#": a ledger in a folder named with them is still the one read.
TEST(SpecialCheck, LedgerUriKeepsEveryPathByte) {
  testing::TempTree t;
  // The folder name holds the characters that percent-decoding and the ? and # cut-offs would
  // otherwise change.
  const std::string dir = "a?b#c%41 d&e=f";
  t.dir(dir);
  const std::string path = t.path(dir + "/state_1.sqlite");
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db,
                         "CREATE TABLE threads (id TEXT, created_at INTEGER, updated_at INTEGER, cwd TEXT, "
                         "tokens_used INTEGER); INSERT INTO threads VALUES ('t', 1, 2, '/x/chronicle', 7)",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  const spc::CheckBudget budget(std::chrono::seconds(60));
  // Both settings of the in-use flag must open this same file and find the row.
  for (const bool in_use : {false, true}) {
    const auto rows = spc::read_ledger(path, "%chronicle%", 100, in_use, budget);
    ASSERT_TRUE(rows) << rows.error().message;
    ASSERT_EQ(rows->threads.size(), 1u);
    EXPECT_EQ(rows->threads[0].tokens_used, 7);
    // cwd '/x/chronicle' matches "%chronicle%", so the row counts as attributed.
    EXPECT_TRUE(rows->threads[0].attributed);
  }
  // Space, %, ? and # are percent-encoded as %20, %25, %3F and %23, while slashes stay as they
  // are; passing true adds mode=ro and immutable=1.
  EXPECT_EQ(spc::ledger_uri("/a b/%?#", true), "file:/a%20b/%25%3F%23?mode=ro&immutable=1");
}

// When the budget is spent before anything is measured, every figure is
// unknown with that reason, and the record still comes back whole.
TEST(SpecialCheck, ASpentBudgetLeavesEveryFigureUnknownWithThatReason) {
  testing::TempTree t;
  // Each figure gets a file to measure, so the spent budget is the only reason left for it to come
  // out unknown.
  t.file("codex/memories/m.md", 10);
  t.file("tmp/chronicle/screen_recording/frame-0-0000Z.jpg", 10);
  std::ofstream(t.path("tmp/chronicle/model_calls.jsonl")) << "{\"ts\": 1}\n";
  std::ofstream(t.path("codex/state_1.sqlite")) << "";
  // The guards point both environment variables into the temporary tree and restore them when the
  // test ends.
  const testing::EnvGuard codex("CODEX_HOME", t.path("codex"));
  const testing::EnvGuard tmp("TMPDIR", t.path("tmp"));
  const auto r =
      special_check({.kind = SpecialCheckWindow::Kind::since_time, .since = 0}, Lang::en, std::chrono::milliseconds(0));
  ASSERT_EQ(r.tools.size(), 1u);
  const SpcTool& tool = r.tools[0];
  for (const Measure* m : {&tool.capture.frames, &tool.capture.ocr_files, &tool.capture.cache_bytes, &tool.billed.calls,
                           &tool.billed.summaries, &tool.ledger.sessions_total}) {
    EXPECT_FALSE(m->is_known());
    // Each unknown reason must mention the time limit rather than some other failure.
    EXPECT_NE(m->reason.find("time limit"), std::string::npos) << m->reason;
  }
}

}  // namespace
}  // namespace tessarine
