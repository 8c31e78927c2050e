// clean_paths through the real server: moves, the journal's "mcp" rows, and
// the freed total a deep report then shows.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "support/build_paths.h"
#include "support/child_process.h"
#include "support/env_guard.h"
#include "support/mount_namespace.h"
#include "support/protected_places.h"
#include "support/temp_tree.h"
#include "tessarine/string_table.h"

namespace tessarine::mcp {
namespace {

using testing::TempTree;

class CleanPathsTool : public ::testing::Test {
 protected:
  // Sends the requests in one session and returns each answer's tool text.
  std::vector<std::string> session(const std::vector<nlohmann::json>& calls) {
    std::string input;
    int id = 1;
    for (const auto& call : calls) {
      input += nlohmann::json(
                   {{"jsonrpc", "2.0"}, {"id", id++}, {"method", "tools/call"}, {"params", call}})
                   .dump() +
               "\n";
    }
    testing::ChildOptions options;
    options.env = {"HOME=" + t_.path("home"), "XDG_DATA_HOME=" + t_.path("data")};
    const auto r = testing::run_child({testing::mcp_bin()}, input, options);
    EXPECT_EQ(r.exit_status, 0) << r.err;
    std::vector<std::string> texts;
    std::size_t at = 0;
    for (std::size_t nl; (nl = r.out.find('\n', at)) != std::string::npos; at = nl + 1) {
      const auto answer = nlohmann::json::parse(r.out.substr(at, nl - at));
      texts.push_back(answer["result"]["content"][0]["text"]);
    }
    return texts;
  }

  TempTree t_;
};

TEST_F(CleanPathsTool, MovesJournalsAndCountsAsFreed) {
  t_.file("home/old/a.bin", 20000);
  t_.file("home/b.bin", 3000);
  const auto texts = session({
      {{"name", "clean_paths"},
       {"arguments",
        {{"paths", {t_.path("home/old"), 7, t_.path("home/b.bin"), t_.path("home/gone")}}}}},
      {{"name", "disk_report"}, {"arguments", {{"deep", true}}}},
  });
  ASSERT_EQ(texts.size(), 2u);
  const auto result = nlohmann::json::parse(texts[0]);
  ASSERT_EQ(result["outcomes"].size(), 3u);  // the number is skipped
  EXPECT_EQ(result["outcomes"][0]["ok"], true);
  EXPECT_EQ(result["outcomes"][1]["ok"], true);
  EXPECT_EQ(result["outcomes"][1]["bytes"], 3000);  // a file counts its length
  EXPECT_EQ(result["outcomes"][2]["ok"], false);
  EXPECT_TRUE(result["outcomes"][2]["error"].get<std::string>().starts_with(
      "Error during a `trash` operation: "));
  EXPECT_EQ(::access(t_.path("home/old").c_str(), F_OK), -1);

  const std::int64_t freed = result["freed_bytes"];
  EXPECT_EQ(freed, result["outcomes"][0]["bytes"].get<std::int64_t>() + 3000);
  const auto report = nlohmann::json::parse(texts[1]);
  EXPECT_EQ(report["freed_total_bytes"], freed);

  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(t_.path("data/tessarine/cache.db").c_str(), &db, SQLITE_OPEN_READONLY,
                            nullptr),
            SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "SELECT count(*), min(rule), max(rule), min(method) FROM deletions", -1,
                     &st, nullptr);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(st, 0), 2);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)), "mcp");
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)), "mcp");
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)), "trash");
  sqlite3_finalize(st);
  sqlite3_close(db);
}

// A JSON string may hold U+0000. Cut at the NUL, "<home>/sub\0/etc/passwd"
// would name <home>/sub/passwd and "thesis.docx\0.tmp" thesis.docx itself:
// files nobody asked to move. Such a path is refused before the disk is touched.
TEST_F(CleanPathsTool, PathWithNulByteMovesNothing) {
  t_.file("home/sub/passwd", 4000);
  t_.file("home/keep/thesis.docx", 5000);
  t_.file("home/b.bin", 3000);
  const std::string with_nul[] = {t_.path("home/sub") + std::string("\0/etc/passwd", 12),
                                  t_.path("home/keep/thesis.docx") + std::string("\0.tmp", 5)};
  const auto texts = session({
      {{"name", "clean_paths"}, {"arguments", {{"paths", {with_nul[0], with_nul[1]}}}}},
  });
  ASSERT_EQ(texts.size(), 1u);
  const auto result = nlohmann::json::parse(texts[0]);
  ASSERT_EQ(result["outcomes"].size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    const auto& outcome = result["outcomes"][i];
    EXPECT_EQ(outcome["path"], with_nul[i]);
    EXPECT_EQ(outcome["ok"], false);
    EXPECT_EQ(outcome["bytes"], 0);
    const std::string error = outcome["error"];
    EXPECT_TRUE(error.starts_with("Error during a `trash` operation: ")) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
    EXPECT_EQ(error.find('\0'), std::string::npos);
  }
  EXPECT_EQ(result["freed_bytes"], 0);
  EXPECT_EQ(::access(t_.path("home/sub/passwd").c_str(), F_OK), 0);
  EXPECT_EQ(::access(t_.path("home/keep/thesis.docx").c_str(), F_OK), 0);
  // No info file was written, and nothing was journalled.
  EXPECT_EQ(::access(t_.path("data/Trash/info").c_str(), F_OK), -1);
  EXPECT_EQ(::access(t_.path("data/Trash/files").c_str(), F_OK), -1);
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(t_.path("data/tessarine/cache.db").c_str(), &db, SQLITE_OPEN_READONLY,
                      nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT count(*) FROM deletions", -1, &st, nullptr) == SQLITE_OK) {
      ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
      EXPECT_EQ(sqlite3_column_int(st, 0), 0);
    }
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
}

// The data folder read-only: the move still happens and the record says so
// as the design fixes it, and a text block after it gives the engine's
// sentence for a move the journal missed, with the reason.
TEST_F(CleanPathsTool, AMoveTheJournalMissedIsSaidAfterTheRecord) {
  struct Plan {
    std::string data;     // bound read-only in the child
    std::string request;  // a file the child reads as its standard input
  };
  const auto prepare = [](void* p) -> bool {
    const auto* plan = static_cast<const Plan*>(p);
    const char* where = plan->data.c_str();
    if (!testing::enter_private_mount_namespace() ||
        ::mount(where, where, nullptr, MS_BIND, nullptr) != 0 ||
        ::mount(nullptr, where, nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
      return false;
    }
    const int fd = ::open(plan->request.c_str(), O_RDONLY);
    return fd >= 0 && ::dup2(fd, 0) == 0;
  };
  const auto clean = [this](const std::string& relative) {
    t_.file(relative, 3000);
    return nlohmann::json(
               {{"jsonrpc", "2.0"},
                {"id", 1},
                {"method", "tools/call"},
                {"params",
                 {{"name", "clean_paths"}, {"arguments", {{"paths", {t_.path(relative)}}}}}}})
               .dump() +
           "\n";
  };
  testing::EnvGuard home("HOME", t_.path("home"));
  testing::EnvGuard data("XDG_DATA_HOME", t_.path("data"));
  testing::EnvGuard lang("TESSARINE_LANG", "en");

  // A journal that already holds a row, so the read-only one opens and fails
  // on the write; a move it records gets no note.
  const auto first = testing::run_child({testing::mcp_bin()}, clean("home/a.bin"));
  ASSERT_EQ(first.exit_status, 0) << first.err;
  EXPECT_EQ(nlohmann::json::parse(first.out)["result"]["content"].size(), 1u);
  // An index built now, not by a background build that may or may not have
  // finished: it cannot forget the move in the read-only folder either.
  ASSERT_EQ(testing::run_child({testing::engine_bin(), "index"}, "").exit_status, 0);

  const Plan plan{t_.path("data/tessarine"), t_.path("request")};
  std::ofstream(plan.request) << clean("home/b.bin");
  const auto r = testing::run_prepared_child({testing::mcp_bin()}, prepare, (void*)&plan);
  if (r.exit_status == 77) GTEST_SKIP() << testing::kCannotMount;
  ASSERT_EQ(r.exit_status, 0) << r.err;
  EXPECT_EQ(::access(t_.path("home/b.bin").c_str(), F_OK), -1);
  const auto answer = nlohmann::json::parse(r.out);
  const auto& content = answer["result"]["content"];
  ASSERT_EQ(content.size(), 3u) << r.out;
  EXPECT_FALSE(answer["result"].contains("isError"));
  const auto record = nlohmann::json::parse(content[0]["text"].get<std::string>());
  EXPECT_EQ(record["outcomes"][0]["ok"], true);
  EXPECT_EQ(record["freed_bytes"], 3000);
  EXPECT_EQ(content[1]["type"], "text");
  const std::string note = content[1]["text"];
  const std::string sentence =
      "Moved to the Trash, but not recorded in the deletion journal, so the freed total will "
      "not count it: ";
  EXPECT_TRUE(note.starts_with(sentence)) << note;
  EXPECT_GT(note.size(), sentence.size()) << "the reason follows";
  EXPECT_EQ(note.find('\n'), std::string::npos);
  const std::string index_note = content[2]["text"];
  EXPECT_TRUE(index_note.starts_with("Moved to the Trash, but the file index could not be updated"))
      << index_note;
}

// An answer longer than clients read is cut to fit, whatever the length of
// the request's id, and the session goes on. The paths are still all handled.
TEST_F(CleanPathsTool, OutcomesTooLongForOneAnswerAreCut) {
  t_.file("home/moved.bin", 5000);
  nlohmann::json paths = {t_.path("home/moved.bin")};
  const std::string folder = t_.path("home/" + std::string(250, 'd') + "/");
  // Each outcome names its path twice, and a backslash is escaped once in the
  // record and again in the result's text: about 10 MB of answer from a
  // request within the 4 MiB a line may have.
  for (int i = 0; i < 1600; ++i) {
    paths.push_back(folder + std::string(500, '\\') + std::to_string(i));
  }
  const std::string id(50000, 'i');
  const std::string input =
      nlohmann::json({{"jsonrpc", "2.0"},
                      {"id", id},
                      {"method", "tools/call"},
                      {"params", {{"name", "clean_paths"}, {"arguments", {{"paths", paths}}}}}})
          .dump() +
      "\n"
      R"({"id":2,"method":"ping"})"
      "\n";
  testing::ChildOptions options;
  options.env = {"HOME=" + t_.path("home"), "XDG_DATA_HOME=" + t_.path("data"),
                 "TESSARINE_LANG=en"};
  const auto r = testing::run_child({testing::mcp_bin()}, input, options);
  ASSERT_EQ(r.exit_status, 0) << r.err;

  const std::size_t first_end = r.out.find('\n');
  ASSERT_NE(first_end, std::string::npos);
  EXPECT_LT(first_end + 1, 8u * 1024 * 1024) << "the line with its line feed";
  EXPECT_GT(first_end + 1, 8u * 1024 * 1024 - 10000) << "no more cut than needed";
  EXPECT_EQ(r.out.substr(first_end + 1), R"({"id":2,"jsonrpc":"2.0","result":{}})"
                                         "\n");

  const auto answer = nlohmann::json::parse(r.out.substr(0, first_end));
  EXPECT_EQ(answer["id"], id);
  const auto& content = answer["result"]["content"];
  ASSERT_EQ(content.size(), 2u);
  const auto result = nlohmann::json::parse(content[0]["text"].get<std::string>());
  const auto& outcomes = result["outcomes"];
  ASSERT_GT(outcomes.size(), 100u);
  ASSERT_LT(outcomes.size(), paths.size());
  for (std::size_t i = 0; i < outcomes.size(); ++i) EXPECT_EQ(outcomes[i]["path"], paths[i]);
  EXPECT_EQ(outcomes[0]["ok"], true);
  EXPECT_EQ(result["freed_bytes"], 5000);
  const std::string left_out = std::to_string(paths.size() - outcomes.size());
  EXPECT_TRUE(content[1]["text"].get<std::string>().starts_with("The outcomes of " + left_out +
                                                                " of 1601 paths were left out"))
      << content[1];
}

// Places never cleaned, asked for by an AI client in one call: each refused
// with its reason in the server's language, and nothing moved but what may
// move.
TEST(CleanPathsToolProtectedPlaces, AreRefusedOneByOneAndNothingMoves) {
  TempTree t;
  const auto cases = testing::protected_places(t);
  nlohmann::json paths = {t.path("home/keep.bin")};
  for (const auto& c : cases) paths.push_back(c.path);
  std::string input;
  int id = 1;
  // The first call makes the journal, so the data folder exists.
  for (const auto& list : {nlohmann::json{paths[0]}, paths}) {
    input +=
        nlohmann::json({{"jsonrpc", "2.0"},
                        {"id", id++},
                        {"method", "tools/call"},
                        {"params", {{"name", "clean_paths"}, {"arguments", {{"paths", list}}}}}})
            .dump() +
        "\n";
  }
  const auto r = testing::run_child({testing::mcp_bin()}, input,
                                    {.env = testing::protected_places_env(t, "ja")});
  ASSERT_EQ(r.exit_status, 0) << r.err;
  const std::string second = r.out.substr(r.out.find('\n') + 1);
  const auto answer = nlohmann::json::parse(second.substr(0, second.find('\n')));
  const auto outcomes =
      nlohmann::json::parse(answer["result"]["content"][0]["text"].get<std::string>())["outcomes"];
  ASSERT_EQ(outcomes.size(), cases.size() + 1);
  EXPECT_EQ(outcomes[0]["ok"], false) << "moved by the first call";
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const auto& c = cases[i];
    const auto& outcome = outcomes[i + 1];
    if (c.key.empty()) {
      EXPECT_EQ(outcome["ok"], true) << c.path << ": " << outcome;
      continue;
    }
    EXPECT_EQ(outcome["ok"], false) << c.path;
    EXPECT_EQ(outcome["bytes"], 0) << c.path;
    const std::string reason =
        lookup_text(c.key, Lang::ja) + (c.resolved.empty() ? "" : ": \"" + c.resolved + "\"");
    EXPECT_EQ(outcome["error"], "Error during a `trash` operation: " + reason) << c.path;
    EXPECT_TRUE(std::filesystem::exists(c.path)) << c.path;
  }
  EXPECT_TRUE(std::filesystem::is_symlink(t.path("data/Trash/files/link-to-home")));
  EXPECT_EQ(testing::journal_rows(t.path("data/tessarine/cache.db")), 3);
}

}  // namespace
}  // namespace tessarine::mcp
