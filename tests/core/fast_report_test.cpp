// The fast report and the index lists over a fake index: the thresholds,
// the cut-offs and the degraded rule are where off-by-one faults hide.

#include "tessarine/fast_report.h"

#include <gtest/gtest.h>

#include <map>

#include "support/same_digest.h"

namespace tessarine {
namespace {

constexpr std::int64_t kNow = 1800000000;

IndexHit hit(std::string path, std::int64_t size, std::optional<std::int64_t> last_used = {},
             std::optional<std::string> type = {}) {
  return {std::move(path), size, std::move(type), last_used};
}

// A fake index: answers with the given hits (filtered by size, cut to the
// limit, as a real index does) and remembers the last query.
struct FakeIndex {
  std::vector<IndexHit> hits = {};
  std::optional<std::string> failure = {};
  IndexQuery last = {};

  IndexQueryFn fn() {
    return index_from_lists([this](const IndexQuery& q) -> Result<std::vector<IndexHit>> {
      last = q;
      if (failure) return fail(*failure);
      std::vector<IndexHit> out;
      for (const IndexHit& h : hits) {
        if (!q.min_bytes || h.size >= *q.min_bytes) out.push_back(h);
      }
      if (q.limit != 0 && out.size() > q.limit) out.resize(q.limit);
      return out;
    });
  }
};

// The digest of a list of hits, largest first, as a query would hand them over.
IndexDigest digest_index_hits(const std::vector<IndexHit>& hits, Lang lang, std::int64_t now) {
  IndexDigester digester(lang, now);
  for (const IndexHit& h : hits) digester.add(h);
  return std::move(digester).finish();
}

std::vector<std::string> paths(const std::vector<TopFile>& rows) {
  std::vector<std::string> out;
  for (const TopFile& r : rows) out.push_back(r.path);
  return out;
}

TEST(FastReport, TopTakesTheTenLargestFromTwoHundredMiB) {
  std::vector<IndexHit> hits;
  for (int i = 0; i < 12; ++i) hits.push_back(hit("/h/big" + std::to_string(i), 300000000 - i));
  hits.push_back(hit("/h/edge.mkv", 209715200));
  hits.push_back(hit("/h/under.mkv", 209715199));
  const IndexDigest d = digest_index_hits(hits, Lang::en, kNow);
  ASSERT_EQ(d.top.size(), 10u);
  EXPECT_EQ(d.top.front().path, "/h/big0");
  EXPECT_EQ(d.top.back().path, "/h/big9");

  const IndexDigest edge = digest_index_hits(
      {hit("/h/edge.mkv", 209715200), hit("/h/under.mkv", 209715199)}, Lang::en, kNow);
  EXPECT_EQ(paths(edge.top), std::vector<std::string>{"/h/edge.mkv"});
  EXPECT_EQ(edge.top[0].type_key, "type.video");
  EXPECT_EQ(edge.top[0].type_label, "Video");
}

TEST(FastReport, ForgottenNeedsAnOldEnoughLastUse) {
  const std::int64_t cutoff = kNow - 15552000;
  const IndexDigest d = digest_index_hits(
      {
          hit("/h/exactly", 200000000, cutoff),  // not strictly before the cut-off
          hit("/h/one-second-older", 200000000, cutoff - 1),
          hit("/h/never-used", 200000000),  // no date never qualifies
          hit("/h/small-old", 104857599, 0),
          hit("/h/just-big-enough", 104857600, 0),
      },
      Lang::en, kNow);
  EXPECT_EQ(paths(d.forgotten),
            (std::vector<std::string>{"/h/one-second-older", "/h/just-big-enough"}));
  EXPECT_EQ(d.forgotten[0].last_used, cutoff - 1);
}

TEST(FastReport, FoldersStayOutOfTypesButNotOutOfTotalsOrLists) {
  const IndexDigest d = digest_index_hits(
      {
          hit("/h/bundle", 500000000, 0, "public.folder"),
          hit("/h/a.mp4", 30000000),
          hit("/h/b.mp4", 20000000),
          hit("/h/c.zip", 60000000),
      },
      Lang::en, kNow);
  EXPECT_EQ(d.total_bytes, 610000000);
  ASSERT_EQ(d.types.size(), 2u);
  EXPECT_EQ(d.types[0].key, "type.archive");
  EXPECT_EQ(d.types[0].bytes, 60000000);
  EXPECT_EQ(d.types[1].key, "type.video");
  EXPECT_EQ(d.types[1].bytes, 50000000);
  EXPECT_EQ(d.types[1].count, 2u);
  EXPECT_EQ(d.types[1].label, "Video");
  EXPECT_EQ(paths(d.top), std::vector<std::string>{"/h/bundle"});
  EXPECT_EQ(paths(d.forgotten), std::vector<std::string>{"/h/bundle"});
}

TEST(FastReport, DegradedRule) {
  struct Case {
    std::int64_t used;
    std::int64_t index_total;
    bool degraded;
  } cases[] = {
      {20000000000, 0, false},  // not more than 20 GB used
      {20000000001, 0, true},
      {100000000000, 4900000000, true},
      {100000000000, 5000000000, false},  // exactly a twentieth is enough
  };
  for (const Case& c : cases) {
    EXPECT_EQ(index_degraded_fast(c.used, c.index_total), c.degraded)
        << c.used << " " << c.index_total;
  }
}

TEST(FastReport, ReportAsksOnceAboveTheFloorAndSurvivesAFailingIndex) {
  FakeIndex index{.hits = {hit("/h/x.iso", 300000000)}};
  const auto report = fast_report(index.fn(), Lang::ja);
  ASSERT_TRUE(report.has_value()) << report.error().message;
  EXPECT_EQ(index.last.min_bytes, 10485760);
  EXPECT_TRUE(index.last.extensions.empty());
  EXPECT_TRUE(index.last.scopes.empty());
  EXPECT_EQ(index.last.limit, 0u);
  EXPECT_EQ(report->lang, "ja");
  ASSERT_EQ(report->top.size(), 1u);
  EXPECT_EQ(report->top[0].type_key, "type.disk_image");
  EXPECT_GT(report->volume.total_bytes, 0);

  FakeIndex broken{.failure = "index is gone"};
  const auto degraded = fast_report(broken.fn(), Lang::en);
  ASSERT_TRUE(degraded.has_value());
  EXPECT_TRUE(degraded->types.empty());
  EXPECT_TRUE(degraded->top.empty());
  EXPECT_TRUE(degraded->forgotten.empty());
  EXPECT_EQ(degraded->index_degraded, degraded->volume.used_bytes > 20000000000);
}

// With totals kept by the index, the report reads only the hits its lists
// need and ends the query once both are settled; the digest is still the one
// every hit of the floor gives. Without totals, or with a failing query, it
// is today's digest of every hit.
TEST(FastReport, KeptTotalsGiveTheDigestOfEveryHit) {
  const std::int64_t old = kNow - 15552000 - 1;
  struct Case {
    std::optional<std::int64_t> big_last_used;
    std::size_t hits_read;
  } cases[] = {
      {kNow, 15},  // the forgotten list never fills: every hit of 100 MiB is read
      {old, 10},   // both lists fill with the ten largest
  };
  for (const Case& c : cases) {
    std::vector<IndexHit> hits;
    for (int i = 0; i < 12; ++i) {
      hits.push_back(hit("/h/big" + std::to_string(i) + ".mkv", 300000000 - i, c.big_last_used));
    }
    hits.push_back(hit("/h/bundle", 250000000, old, "public.folder"));
    hits.push_back(hit("/h/edge.iso", 209715200));
    hits.push_back(hit("/h/old.zip", 104857600, old));
    hits.push_back(hit("/h/mid.pdf", 50000000, old));
    for (int i = 0; i < 50; ++i) hits.push_back(hit("/h/s" + std::to_string(i) + ".jpg", 20000000));
    hits.push_back(hit("/h/floor.blob", 10485760, {}, "public.zip-archive"));
    hits.push_back(hit("/h/under.mkv", 10485759));
    FakeIndex index{.hits = hits};
    TypeTotals kept;
    for (const IndexHit& h : hits) {
      if (h.size >= kReportFloorBytes) kept.add(h.path, h.content_type, h.size);
    }
    std::vector<std::int64_t> floors;
    const IndexTotalsFn totals = [&](std::int64_t floor) -> std::optional<TypeTotals> {
      floors.push_back(floor);
      return kept;
    };
    std::size_t read = 0;
    const IndexQueryFn counted = [&](const IndexQuery& q, const IndexHitVisitor& visit) {
      return index.fn()(q, [&](IndexHit& h) {
        ++read;
        return visit(h);
      });
    };
    hits.pop_back();  // below the floor
    const IndexDigest want = digest_index_hits(hits, Lang::ja, kNow);

    testing::expect_same_digest(digest_fast(counted, totals, Lang::ja, kNow), want);
    EXPECT_EQ(floors, std::vector<std::int64_t>{kReportFloorBytes});
    EXPECT_EQ(index.last.min_bytes, kForgottenMinBytes);
    EXPECT_EQ(read, c.hits_read);

    const IndexTotalsFn none = [](std::int64_t) { return std::nullopt; };
    testing::expect_same_digest(digest_fast(index.fn(), none, Lang::ja, kNow), want);
    EXPECT_EQ(index.last.min_bytes, kReportFloorBytes);

    index.failure = "index is gone";
    const IndexDigest failed = digest_fast(index.fn(), totals, Lang::ja, kNow);
    EXPECT_EQ(failed.total_bytes, 0);
    EXPECT_TRUE(failed.types.empty());
  }
}

TEST(FastReport, LargeFilesPassTheLimitToTheIndex) {
  FakeIndex index{.hits = {hit("/h/a", 500), hit("/h/b", 400), hit("/h/c", 300)}};
  auto rows = list_large_files(index.fn(), -1, 0, Lang::en);  // 0: every hit
  ASSERT_TRUE(rows.has_value());
  EXPECT_EQ(rows->size(), 3u);
  EXPECT_EQ(index.last.min_bytes, -1);
  rows = list_large_files(index.fn(), 350, 5, Lang::en);
  EXPECT_EQ(paths(*rows), (std::vector<std::string>{"/h/a", "/h/b"}));
  EXPECT_EQ(index.last.limit, 5u);

  FakeIndex broken{.failure = "MDQueryExecute failed for query: kMDItemFSSize >= 1"};
  const auto failed = list_large_files(broken.fn(), 1, 0, Lang::en);
  ASSERT_FALSE(failed.has_value());
  EXPECT_EQ(failed.error().message, "MDQueryExecute failed for query: kMDItemFSSize >= 1");
}

TEST(FastReport, ForgottenFilesCutOffAndLimit) {
  FakeIndex index{.hits = {hit("/h/a", 900, kNow - 3 * 2592000 - 1), hit("/h/b", 800, kNow - 1),
                           hit("/h/c", 700, kNow), hit("/h/d", 600)}};
  struct Case {
    std::int64_t months;
    std::uint64_t limit;
    std::vector<std::string> expected;
  } cases[] = {
      {3, 50, {"/h/a"}},
      {0, 50, {"/h/a", "/h/b"}},  // the cut-off is now itself
      {0, 1, {"/h/a"}},
      {0, 0, {}},  // limit 0 means none here
      {-1, 50, {"/h/a", "/h/b", "/h/c"}},
  };
  for (const Case& c : cases) {
    const auto rows = list_forgotten_files(index.fn(), 100, c.months, c.limit, Lang::en, kNow);
    ASSERT_TRUE(rows.has_value());
    EXPECT_EQ(paths(*rows), c.expected) << c.months << "/" << c.limit;
    EXPECT_EQ(index.last.limit, 0u);  // the list filters everything before cutting
  }
}

// A disk as a row check finds it: what each path holds now (no entry: as the
// index says; nullopt: gone), and every path checked, in order.
struct FakeDisk {
  struct Now {
    std::int64_t size;
    std::optional<std::int64_t> last_used = {};
  };
  std::map<std::string, std::optional<Now>> files = {};
  std::vector<std::string> checked = {};

  RowCheckFn fn() {
    return [this](IndexHit& h) {
      checked.push_back(h.path);
      const auto found = files.find(h.path);
      if (found == files.end()) return true;
      if (!found->second) return false;
      h.size = found->second->size;
      if (h.last_used && found->second->last_used) h.last_used = found->second->last_used;
      return true;
    };
  }
};

std::vector<std::string> sizes(const std::vector<TopFile>& rows) {
  std::vector<std::string> out;
  for (const TopFile& r : rows) out.push_back(r.path + " " + std::to_string(r.bytes));
  return out;
}

// The rows the lists reach are checked, whichever way the tallies come: a
// row found gone gives way to the next and leaves the tallies, a changed
// size is listed (or not, by the threshold) and tallied as found, and the
// lists come out largest first again. Rows no list can take are never
// checked.
TEST(FastReport, RowCheckKeepsListsAndTalliesTrue) {
  constexpr std::int64_t M = 1000000;
  const std::int64_t old = kNow - kForgottenAgeSeconds - 1;
  std::vector<IndexHit> hits = {
      hit("/h/gone.mkv", 900 * M, kNow),
      hit("/h/c.iso", 800 * M, old),
      hit("/h/shrunk.mkv", 700 * M, kNow),
  };
  std::int64_t fillers = 0;
  for (int i = 0; i <= 10; ++i) {
    hits.push_back(hit("/h/f" + std::to_string(i) + ".mkv", 400 * M - i, kNow));
    fillers += 400 * M - i;
  }
  hits.push_back(hit("/h/gone-old.zip", 200 * M, old));
  hits.push_back(hit("/h/old.pdf", 150 * M, old));
  hits.push_back(hit("/h/s.jpg", 20 * M, kNow));
  const std::map<std::string, std::optional<FakeDisk::Now>> disk = {
      {"/h/gone.mkv", std::nullopt},
      {"/h/c.iso", FakeDisk::Now{250 * M}},
      {"/h/shrunk.mkv", FakeDisk::Now{150 * M}},  // below the top's threshold now
      {"/h/gone-old.zip", std::nullopt},
  };

  std::vector<std::string> top;
  for (int i = 0; i <= 8; ++i)
    top.push_back("/h/f" + std::to_string(i) + ".mkv " + std::to_string(400 * M - i));
  top.push_back("/h/c.iso " + std::to_string(250 * M));  // listed as found, sorted again
  const std::vector<std::string> forgotten = {"/h/c.iso " + std::to_string(250 * M),
                                              "/h/old.pdf " + std::to_string(150 * M)};
  std::vector<std::string> checked = {"/h/gone.mkv", "/h/c.iso", "/h/shrunk.mkv"};
  for (int i = 0; i <= 8; ++i) checked.push_back("/h/f" + std::to_string(i) + ".mkv");
  checked.insert(checked.end(), {"/h/gone-old.zip", "/h/old.pdf"});

  TypeTotals kept;
  for (const IndexHit& h : hits) kept.add(h.path, h.content_type, h.size);
  const IndexTotalsFn totals = [&](std::int64_t) { return kept; };
  FakeIndex index{.hits = hits};
  struct Way {
    const char* what;
    IndexTotalsFn totals;
  } ways[] = {{"tallying every hit", {}}, {"from the kept totals", totals}};
  for (const Way& way : ways) {
    SCOPED_TRACE(way.what);
    FakeDisk checks{.files = disk};
    const IndexDigest d = digest_fast(index.fn(), way.totals, Lang::en, kNow, checks.fn());
    EXPECT_EQ(sizes(d.top), top);
    EXPECT_EQ(sizes(d.forgotten), forgotten);
    EXPECT_EQ(checks.checked, checked);
    EXPECT_EQ(d.total_bytes, fillers + 250 * M + 150 * M + 150 * M + 20 * M);
    EXPECT_EQ(testing::digest_types(d.types),
              (std::vector<std::string>{
                  "type.video Video " + std::to_string(fillers + 150 * M) + " 12",
                  "type.disk_image Disk Images " + std::to_string(250 * M) + " 1",
                  "type.document Documents " + std::to_string(150 * M) + " 1",
                  "type.image Images " + std::to_string(20 * M) + " 1",
              }));
  }
}

TEST(FastReport, CheckedListsTakeTheNextRowForOneThatNoLongerHolds) {
  FakeIndex index{.hits = {hit("/h/a", 500, 1), hit("/h/b", 400, 1), hit("/h/c", 300, kNow),
                           hit("/h/d", 200, 1), hit("/h/e", 100, 1)}};
  struct Case {
    const char* what;
    std::map<std::string, std::optional<FakeDisk::Now>> disk;
    std::vector<std::string> large, forgotten, checked_for_forgotten;
  } cases[] = {
      {"as indexed", {}, {"/h/a 500", "/h/b 400"}, {"/h/a 500", "/h/b 400"}, {"/h/a", "/h/b"}},
      {"gone, grown and shrunk",
       {{"/h/a", std::nullopt}, {"/h/b", FakeDisk::Now{50}}, {"/h/c", FakeDisk::Now{600}}},
       {"/h/c 600", "/h/d 200"},
       {"/h/d 200", "/h/e 100"},
       {"/h/a", "/h/b", "/h/d", "/h/e"}},  // c was used lately: never checked
      {"used again since",
       {{"/h/a", FakeDisk::Now{500, kNow}}},
       {"/h/a 500", "/h/b 400"},
       {"/h/b 400", "/h/d 200"},
       {"/h/a", "/h/b", "/h/d"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeDisk disk{.files = c.disk};
    const auto large = list_large_files(index.fn(), 100, 2, Lang::en, disk.fn());
    ASSERT_TRUE(large.has_value());
    EXPECT_EQ(sizes(*large), c.large);
    EXPECT_EQ(index.last.limit, 0u) << "a dropped row needs a later one";

    disk.checked.clear();
    const auto forgotten = list_forgotten_files(index.fn(), 100, 0, 2, Lang::en, kNow, disk.fn());
    ASSERT_TRUE(forgotten.has_value());
    EXPECT_EQ(sizes(*forgotten), c.forgotten);
    EXPECT_EQ(disk.checked, c.checked_for_forgotten);
  }
}

}  // namespace
}  // namespace tessarine
