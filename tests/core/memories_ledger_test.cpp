// The memories ledger: which file is read, and the summaries it counts by
// the time each was written.

#include "../../core/src/special_check/memories_ledger.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <sqlite3.h>

#include "support/temp_tree.h"

namespace tessarine::spc {
namespace {

// The table as the Codex CLI creates it.
constexpr const char* kStage1Outputs =
    "CREATE TABLE stage1_outputs (thread_id TEXT PRIMARY KEY, source_updated_at INTEGER NOT NULL, "
    "raw_memory TEXT NOT NULL, rollout_summary TEXT NOT NULL, rollout_slug TEXT, generated_at "
    "INTEGER NOT NULL, "
    "usage_count INTEGER, last_usage INTEGER, selected_for_phase2 INTEGER NOT NULL DEFAULT 0, "
    "selected_for_phase2_source_updated_at INTEGER)";

// Creates an SQLite database at path and runs sql, which may hold several statements. ASSERT_EQ in
// a void helper only returns from the helper, so a failed open skips the exec without stopping the
// test.
void make_ledger(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
      << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

// Builds an INSERT for one stage1_outputs row whose source_updated_at and generated_at both equal
// generated_at. thread goes between single quotes in the SQL text, so it must not contain one.
std::string summary(const char* thread, std::int64_t generated_at) {
  const std::string at = std::to_string(generated_at);
  return "INSERT INTO stage1_outputs (thread_id, source_updated_at, raw_memory, rollout_summary, "
         "generated_at) "
         "VALUES ('" +
         std::string(thread) + "', " + at + ", 'raw', 'summary', " + at + ");";
}

TEST(MemoriesLedger, CountsTheNewestLedgersSummariesWrittenInTheWindow) {
  testing::TempTree t;
  // memories_12 must be chosen over memories_1, so the row at 150 in memories_1 is never counted
  // even though it falls inside the window.
  make_ledger(t.path("memories_1.sqlite"), std::string(kStage1Outputs) + ";" + summary("old", 150));
  make_ledger(t.path("memories_12.sqlite"),
              std::string(kStage1Outputs) + ";" + summary("before", 99) + summary("first", 100) +
                  summary("inside", 150) + summary("last", 200) + summary("after", 201));
  // Not memories_<N>: another store's name, and one with no number.
  make_ledger(t.path("memories_v2_99.sqlite"), kStage1Outputs);
  make_ledger(t.path("memories_.sqlite"), kStage1Outputs);
  // The result is two-layered: the outer layer fails with an errno value, and the inner optional
  // is empty when no ledger is found.
  const auto listed = newest_memories_ledger(t.path());
  ASSERT_TRUE(listed && *listed);
  const std::optional<std::string> path = *listed;
  EXPECT_EQ(*path, t.path("memories_12.sqlite"));

  const CheckBudget budget(std::chrono::seconds(60));
  for (const bool in_use : {false, true}) {
    // The window is 100 to 200 with both ends included: of the rows at 99, 100, 150, 200 and 201,
    // the three at 100, 150 and 200 count. The count must be the same for both values of in_use.
    const auto written = summaries_written(*path, 100, 200, 100, in_use, budget);
    ASSERT_TRUE(written) << written.error().message;
    EXPECT_EQ(*written, 3);
  }
}

TEST(MemoriesLedger, ALedgerWithoutTheTableFailsWithTheReason) {
  testing::TempTree t;
  make_ledger(t.path("memories_1.sqlite"), "CREATE TABLE jobs (kind TEXT)");
  // A ledger lacking stage1_outputs must fail with a message naming that table rather than report
  // a count.
  const auto written = summaries_written(t.path("memories_1.sqlite"), 0, 1, 100, false,
                                         CheckBudget(std::chrono::seconds(60)));
  ASSERT_FALSE(written);
  EXPECT_NE(written.error().message.find("stage1_outputs"), std::string::npos)
      << written.error().message;
  // A missing directory is an error carrying ENOENT, while an existing empty directory succeeds
  // and holds no ledger.
  const auto nowhere = newest_memories_ledger(t.path("nowhere"));
  ASSERT_FALSE(nowhere);
  EXPECT_EQ(nowhere.error(), ENOENT);
  t.dir("empty");
  const auto none = newest_memories_ledger(t.path("empty"));
  ASSERT_TRUE(none);
  EXPECT_FALSE(*none);
}

}  // namespace
}  // namespace tessarine::spc
