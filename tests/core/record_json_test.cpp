/*
 * Tests the JSON writer for report records. to_json builds either an OrderedJson that keeps each
 * record's declared field order or a SortedJson with keys sorted at every depth. It adds a
 * human-readable size beside each byte count and a local date beside last_used. dump_compact must
 * keep UTF-8, replace invalid bytes and never write null, and junk items are sorted into tiers by
 * confidence and summed into reclaimable totals.
 */
#include "tessarine/record_json.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <string>
#include <vector>

namespace tessarine {
namespace {

// Collects keys in iteration order, which for OrderedJson is insertion order, so the result shows
// the order in which the writer emitted fields.
std::vector<std::string> keys_of(const OrderedJson& j) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : j.items()) keys.push_back(key);
  return keys;
}

using Keys = std::vector<std::string>;

// 209715200 is 200 × 1048576. A last_used of 0 is a set value, the epoch, rather than an absent
// one.
TopFile sample_file() {
  TopFile f;
  f.path = "/home/u/movie.mkv";
  f.bytes = 209715200;
  f.type_key = "type.video";
  f.type_label = "Video";
  f.last_used = 0;
  return f;
}

TEST(RecordJson, DirectWriterKeepsDeclaredFieldOrder) {
  EXPECT_EQ(keys_of(to_json<OrderedJson>(sample_file())),
            (Keys{"path", "bytes", "bytes_human", "type_key", "type_label", "last_used",
                  "last_used_str"}));
  // Default-constructed records are used, so each list pins the full key layout even with every
  // field at its default.
  EXPECT_EQ(keys_of(to_json<OrderedJson>(VolumeInfo{})),
            (Keys{"total_bytes", "total_human", "free_bytes", "free_human", "used_bytes",
                  "used_human", "purgeable_bytes", "purgeable_human", "free_after_purge_bytes",
                  "free_after_purge_human", "snapshots"}));
  EXPECT_EQ(keys_of(to_json<OrderedJson>(Report{})),
            (Keys{"volume", "types", "top", "forgotten", "ai_junk", "hoards", "reclaimable_bytes",
                  "reclaimable_human", "index_degraded", "unmeasured_bytes", "unmeasured_human", "freed_total_bytes", "freed_total_human",
                  "next_actions", "scope_notes", "elapsed_ms", "lang"}));
  EXPECT_EQ(keys_of(to_json<OrderedJson>(FastReport{})),
            (Keys{"volume", "types", "top", "forgotten", "index_degraded", "elapsed_ms", "lang",
                  "not_included", "scope_notes"}));
  EXPECT_EQ(keys_of(to_json<OrderedJson>(JunkItem{})),
            (Keys{"rule", "label", "bytes", "bytes_human", "count", "confidence",
                  "confidence_label", "tier", "reason", "top_paths"}));
  EXPECT_EQ(keys_of(to_json<OrderedJson>(HoardReport{})),
            (Keys{"entries", "inaccessible", "complete", "total_bytes", "total_human",
                  "measured_total_bytes", "elapsed_ms"}));
  EXPECT_EQ(keys_of(to_json<OrderedJson>(HotspotEntry{})),
            (Keys{"path", "depth", "bytes", "bytes_human"}));
}

TEST(RecordJson, GenericWriterSortsKeysAtEveryDepth) {
  // The fields are key, label, bytes and count. 1500 bytes renders as "1.50 KB" and 1000 as "1.00
  // KB", so sizes use 1000-based units with two decimals.
  TypeSlice slice{"type.video", "Video", 1500, 2};
  EXPECT_EQ(
      dump_compact(to_json<SortedJson>(slice)),
      R"({"bytes":1500,"bytes_human":"1.50 KB","count":2,"key":"type.video","label":"Video"})");

  DeleteResult result;
  // The outcome fields are path, bytes, ok and an optional error. The nullopt error leaves the
  // error key out of the first outcome.
  result.outcomes.push_back({"/tmp/a", 1000, true, std::nullopt});
  result.outcomes.push_back({"/tmp/b", 0, false, "no such file"});
  result.freed_bytes = 1000;
  // method comes out as "trash" although the test never sets it.
  EXPECT_EQ(
      dump_compact(to_json<SortedJson>(result)),
      R"({"freed_bytes":1000,"freed_human":"1.00 KB","method":"trash","outcomes":[)"
      R"({"bytes":1000,"bytes_human":"1.00 KB","ok":true,"path":"/tmp/a"},)"
      R"({"bytes":0,"bytes_human":"0 B","error":"no such file","ok":false,"path":"/tmp/b"}]})");
}

TEST(RecordJson, OptionalFieldsAreOmittedNeverNull) {
  TopFile f = sample_file();
  // Resetting last_used must drop both it and the date string derived from it.
  f.last_used.reset();
  const SortedJson j = to_json<SortedJson>(f);
  EXPECT_FALSE(j.contains("last_used"));
  EXPECT_FALSE(j.contains("last_used_str"));

  Report report;
  // One inaccessible path is set, and the whole report goes through the writer; no value anywhere,
  // including default fields, may come out as null.
  report.hoards.inaccessible = {"/x"};
  const std::string text = dump_compact(to_json<SortedJson>(report));
  EXPECT_EQ(text.find("null"), std::string::npos) << text;
  // An empty snapshot list is written as an empty array, not left out.
  EXPECT_NE(text.find(R"("snapshots":[])"), std::string::npos);
}

JunkItem junk_item(const char* rule, std::uint32_t confidence, std::int64_t bytes) {
  JunkItem item;
  item.rule = rule;
  item.confidence = confidence;
  item.bytes = bytes;
  return item;
}

// Every front end reads the tiers, the safe total and the next target from
// the record; the confidences at each tier's edge decide where items land.
TEST(RecordJson, JunkCarriesItsTiersReclaimableBytesAndNextTarget) {
  Report report;
  report.volume.purgeable_bytes = 1000;
  // By confidence these rows tier as follows: 10 is zero, 8 and 9 are low, 5 and 7 are mid, and 1
  // and 4 are adv. Each tier entry sums its items, so low = 300 + 300 = 600, mid = 900 + 1 = 901
  // and adv = 50 + 2 = 52.
  report.ai_junk.items = {junk_item("a", 4, 50),  junk_item("b", 8, 300), junk_item("c", 10, 70),
                          junk_item("d", 5, 900), junk_item("e", 9, 300), junk_item("f", 7, 1),
                          junk_item("g", 1, 2)};
  const SortedJson j = to_json<SortedJson>(report);
  const SortedJson& junk = j["ai_junk"];
  std::vector<std::string> tiers;
  for (const auto& item : junk["items"]) tiers.push_back(item["tier"]);
  EXPECT_EQ(tiers, (Keys{"adv", "low", "zero", "mid", "low", "mid", "adv"}));
  EXPECT_EQ(junk["tiers"].dump(),
            R"([{"bytes":70,"bytes_human":"70 B","count":1,"tier":"zero"},)"
            R"({"bytes":600,"bytes_human":"600 B","count":2,"tier":"low"},)"
            R"({"bytes":901,"bytes_human":"901 B","count":2,"tier":"mid"},)"
            R"({"bytes":52,"bytes_human":"52 B","count":2,"tier":"adv"}])");
  // Only the zero and low tiers count as reclaimable: 70 + 300 + 300 = 670. The next target is the
  // largest item among them, and b and e tie at 300.
  EXPECT_EQ(junk["reclaimable_bytes"], 670);
  // The first of two equal safe items; the larger unsafe one is never a target.
  EXPECT_EQ(junk["next_target"], "b");
  // The overview's figure: what the system can purge plus the safe junk.
  EXPECT_EQ(j["reclaimable_bytes"], 1670);

  // With only a mid-tier item nothing is safe, so next_target is left out and the safe total is 0.
  report.ai_junk.items = {junk_item("d", 5, 900)};
  const SortedJson unsafe = to_json<SortedJson>(report)["ai_junk"];
  EXPECT_FALSE(unsafe.contains("next_target"));
  EXPECT_EQ(unsafe["reclaimable_bytes"], 0);
}

// Pins TZ to UTC so that 1709769600 falls on the day the assertion names, whatever the machine's
// zone.
TEST(RecordJson, LastUsedCarriesItsLocalDay) {
  ::setenv("TZ", "UTC", 1);
  ::tzset();
  TopFile f = sample_file();
  f.last_used = 1709769600;
  const SortedJson j = to_json<SortedJson>(f);
  EXPECT_EQ(j["last_used"], 1709769600);
  EXPECT_EQ(j["last_used_str"], "2024-03-07");
  ::unsetenv("TZ");
  ::tzset();
}

TEST(RecordJson, PathsThatAreNotUtf8AreReplacedNotFatal) {
  // Each byte that does not form valid UTF-8 is swapped for the same three-byte sequence instead
  // of making the dump throw.
  PathSize p{"/home/u/caf\xE9/\xFF", 1};
  const std::string text = dump_compact(to_json<SortedJson>(p));
  EXPECT_EQ(
      text,
      "{\"bytes\":1,\"bytes_human\":\"1 B\",\"path\":\"/home/u/caf\xEF\xBF\xBD/\xEF\xBF\xBD\"}");

  HoardReport h;
  h.inaccessible = {"\xC0\xAF"};
  // An invalid sequence inside a list field must not throw either.
  EXPECT_NO_THROW((void)dump_compact(to_json<OrderedJson>(h)));
}

TEST(RecordJson, ReportsCarryTheFixedEnglishLists) {
  const SortedJson fast = to_json<SortedJson>(FastReport{});
  // FastReport carries four fixed not_included entries. A full Report reuses that list as
  // next_actions and shares the same scope_notes.
  ASSERT_EQ(fast["not_included"].size(), 4u);
  EXPECT_EQ(fast["not_included"][0],
            "ai_junk \u2014 AI/dev junk with deletion confidence 1-10 (walks directories, slower)");
  EXPECT_EQ(fast["scope_notes"][3],
            "these three legitimately differ; never present one as another");

  const SortedJson full = to_json<SortedJson>(Report{});
  EXPECT_EQ(full["next_actions"], fast["not_included"]);
  EXPECT_EQ(full["scope_notes"], fast["scope_notes"]);
}

TEST(RecordJson, FileListIsABareArray) {
  const std::vector<TopFile> files = {sample_file(), sample_file()};
  // A vector of records becomes a top-level JSON array with no wrapping object, and an empty
  // vector gives "[]".
  const SortedJson j = to_json<SortedJson>(files);
  ASSERT_TRUE(j.is_array());
  EXPECT_EQ(j.size(), 2u);
  EXPECT_EQ(dump_compact(to_json<SortedJson>(std::vector<TopFile>{})), "[]");
}

TEST(RecordJson, CompactTextKeepsNonAsciiAsUtf8) {
  TypeSlice slice{"type.video", "\xE5\xBD\xB1\xE7\x89\x87", 0, 0};  // 影片
  // The ordered writer emits key, label, bytes, bytes_human and count in that order, and it writes
  // multibyte UTF-8 as raw bytes rather than escapes.
  EXPECT_EQ(dump_compact(to_json<OrderedJson>(slice)),
            "{\"key\":\"type.video\",\"label\":\"\xE5\xBD\xB1\xE7\x89\x87\",\"bytes\":0,"
            "\"bytes_human\":\"0 B\",\"count\":0}");
}

}  // namespace
}  // namespace tessarine
