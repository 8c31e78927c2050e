// The commands answered from the file index, through the real engine over a
// pretend home folder.

#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "support/build_paths.h"
#include "support/child_process.h"
#include "support/env_guard.h"
#include "support/home_fixture.h"
#include "support/index_meta.h"
#include "tessarine/clock.h"
#include "tessarine/string_table.h"
#include "tessarine/text_fill.h"

namespace tessarine::engine {
namespace {

using testing::HomeFixture;

class IndexCommands : public ::testing::Test {
 protected:
  testing::ChildResult engine(std::vector<std::string> args) {
    args.insert(args.begin(), testing::engine_bin());
    testing::ChildOptions options;
    options.env = home_.env();
    return testing::run_child(args, "", options);
  }

  nlohmann::json json(std::vector<std::string> args) {
    args.insert(args.begin(), "--json");
    const auto r = engine(args);
    EXPECT_EQ(r.exit_status, 0) << r.err;
    return nlohmann::json::parse(r.out, nullptr, false);
  }

  static std::vector<std::string> paths(const nlohmann::json& rows) {
    std::vector<std::string> out;
    for (const auto& row : rows) out.push_back(row["path"]);
    return out;
  }

  HomeFixture home_;
};

TEST_F(IndexCommands, IndexThenListByTypeAndSize) {
  const auto summary = json({"index"});
  EXPECT_EQ(summary["files"], 3);  // not the hidden one, not the small one
  EXPECT_EQ(summary["bytes"], 452000000);

  EXPECT_EQ(
      paths(json({"top", "-n", "30", "--min", "10MB"})),
      (std::vector<std::string>{home_.path("Videos/big.mkv"), home_.path("Downloads/old.iso")}));
  EXPECT_EQ(paths(json({"top", "--type", "type.video", "-n", "30", "--min", "10MB"})),
            std::vector<std::string>{home_.path("Videos/big.mkv")});
  EXPECT_EQ(paths(json({"top", "--type", "disk_image"})),
            std::vector<std::string>{home_.path("Downloads/old.iso")});
  EXPECT_EQ(paths(json({"top", "-n", "1", "--min", "1MiB"})),
            std::vector<std::string>{home_.path("Videos/big.mkv")});

  const auto old = json({"forgotten"});
  ASSERT_EQ(old.size(), 1u);
  EXPECT_EQ(old[0]["path"], home_.path("Downloads/old.iso"));
  EXPECT_EQ(old[0]["last_used"], 1577836800);

  const auto types = json({"types"});
  ASSERT_EQ(types.size(), 2u);  // notes.txt is below the 10 MiB floor
  EXPECT_EQ(types[0]["key"], "type.video");
  EXPECT_EQ(types[1]["key"], "type.disk_image");

  const auto status = json({"index", "--status"});
  EXPECT_EQ(status["exists"], true);
  EXPECT_EQ(status["files"], 3);
  EXPECT_EQ(status["stale"], false);
}

TEST_F(IndexCommands, ReadableOutputForPeople) {
  ASSERT_EQ(engine({"index"}).exit_status, 0);
  const auto top = engine({"--lang", "en", "top"});
  ASSERT_EQ(top.exit_status, 0) << top.err;
  EXPECT_NE(top.out.find("Size"), std::string::npos);
  EXPECT_NE(top.out.find("~/Videos/big.mkv"), std::string::npos) << top.out;
  const auto none = engine({"--lang", "en", "top", "--min", "1TB"});
  EXPECT_EQ(none.out, "No matching results\n");
  const auto report = engine({"--lang", "en", "fast-report"});
  ASSERT_EQ(report.exit_status, 0) << report.err;
  EXPECT_NE(report.out.find("Largest Files"), std::string::npos) << report.out;
  // The index's own lines come from the table too.
  const auto status = engine({"--lang", "ja", "index", "--status"});
  ASSERT_EQ(status.exit_status, 0) << status.err;
  for (const char* key : {"engine.index.title", "engine.index.files", "engine.index.age"}) {
    EXPECT_NE(status.out.find(lookup_text(key, Lang::ja)), std::string::npos) << key << status.out;
  }
}

// Every run of digits as one '#': a progress line with its counts hidden.
std::string counts_hidden(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) {
      out += c;
    } else if (out.empty() || out.back() != '#') {
      out += '#';
    }
  }
  return out;
}

// The build's progress lines with --json are the table's texts in the
// language asked for: start, the files seen so far, sorting, then ready.
TEST_F(IndexCommands, IndexProgressLinesComeInTheChosenLanguage) {
  for (const Lang lang : {Lang::ja, Lang::en}) {
    const std::string code(lang_code(lang));
    const auto r = engine({"--json", "--lang", code, "index"});
    ASSERT_EQ(r.exit_status, 0) << code << ": " << r.err;
    std::vector<std::string> messages;
    std::istringstream lines(r.err);
    for (std::string line; std::getline(lines, line);) {
      const auto progress = nlohmann::json::parse(line, nullptr, false);
      ASSERT_TRUE(progress.is_object() && progress["msg"].is_string()) << code << ": " << line;
      messages.push_back(progress["msg"]);
    }
    ASSERT_GE(messages.size(), 4u) << code << ": " << r.err;
    EXPECT_EQ(messages.front(), lookup_text("index.progress.start", lang)) << code;
    const std::string walking =
        counts_hidden(lookup_filled("index.progress.walking", lang, {"0", "0"}));
    for (std::size_t i = 1; i + 2 < messages.size(); ++i) {
      EXPECT_EQ(counts_hidden(messages[i]), walking) << code << ": " << messages[i];
    }
    EXPECT_EQ(messages[messages.size() - 2], lookup_text("index.progress.sorting", lang)) << code;
    EXPECT_EQ(messages.back(), lookup_filled("index.progress.ready", lang, {"3"})) << code;
  }
  EXPECT_NE(lookup_text("index.progress.start", Lang::ja),
            lookup_text("index.progress.start", Lang::en));
}

TEST_F(IndexCommands, MissingIndexIsBuiltOnFirstQuery) {
  const auto rows = json({"top"});
  EXPECT_EQ(rows.size(), 2u);
}

// "index --if-stale" builds only an index that needs it: not a fresh one, but
// one whose build time lies ahead of now, as after the clock was set back.
TEST_F(IndexCommands, IfStaleRebuildsOnlyAnIndexThatNeedsIt) {
  const std::string db = home_.data_path("index.db");
  const auto first = json({"index"});
  const auto fresh = json({"index", "--if-stale"});
  EXPECT_EQ(fresh["exists"], true) << fresh;  // nothing built: the status record
  EXPECT_EQ(testing::index_built_at(db), first["built_at"].get<std::int64_t>());

  ASSERT_TRUE(testing::set_index_built_at(db, now_seconds() + 3600));
  std::filesystem::remove(home_.path("Videos/big.mkv"));
  EXPECT_EQ(json({"index", "--status"})["stale"], true);
  const auto rebuilt = json({"index", "--if-stale"});
  EXPECT_EQ(rebuilt["files"], 2) << rebuilt;
  EXPECT_EQ(paths(json({"top", "--min", "10MB"})),
            std::vector<std::string>{home_.path("Downloads/old.iso")});
  EXPECT_EQ(json({"index", "--status"})["stale"], false);
}

// A build killed halfway leaves its file behind; the next builder holds the
// lock, so nobody can still be writing it, and removes it.
TEST_F(IndexCommands, NextBuildRemovesWhatAKilledBuildLeft) {
  // Enough files that the build is still walking when it is killed.
  for (int i = 0; i < 400; ++i) {
    const std::string path =
        home_.path("many/d" + std::to_string(i / 50) + "/f" + std::to_string(i) + ".bin");
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream{path}.close();
    std::filesystem::resize_file(path, 1048576);
  }
  const std::string leftover = home_.data_path("index.db.build");
  testing::ChildOptions options;
  options.env = home_.env();
  testing::Conversation build({testing::engine_bin(), "--json", "index"}, options);
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!std::filesystem::exists(leftover) && std::chrono::steady_clock::now() < give_up) {
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  build.signal(SIGKILL);
  build.finish();
  ASSERT_TRUE(std::filesystem::exists(leftover)) << "the build was not caught in the middle";
  ASSERT_FALSE(std::filesystem::exists(home_.data_path("index.db")));

  const auto rebuilt = json({"index", "--if-stale"});
  EXPECT_EQ(rebuilt["files"], 403) << rebuilt;
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(home_.data_path(""))) {
    left.push_back(entry.path().filename());
  }
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"index.db", "index.db.lock", "index.lock"}));
}

// A process that may start no thread: the build answers with its one-line
// error instead of ending in an uncaught exception. Only root can become
// another user whose process limit then binds (root's own never does).
TEST_F(IndexCommands, BuildThatCannotStartAThreadFailsWithAMessage) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to run the engine as another user";
  // The other user must reach the pretend home and write its data folder.
  for (std::filesystem::path dir = home_.home(); dir != dir.root_path(); dir = dir.parent_path()) {
    if (dir == std::filesystem::temp_directory_path()) break;
    std::filesystem::permissions(dir, std::filesystem::perms::all);
  }
  std::filesystem::create_directories(home_.data_path(""));
  std::filesystem::permissions(home_.data_path(""), std::filesystem::perms::all);
  const auto no_threads = [](void*) {
    const rlimit none{0, 0};
    return ::setgroups(0, nullptr) == 0 && ::setgid(65534) == 0 && ::setuid(65534) == 0 &&
           ::setrlimit(RLIMIT_NPROC, &none) == 0;
  };
  // The child inherits this environment: point it at the pretend home.
  const std::vector<std::string> entries = home_.env();
  std::vector<std::string> names;
  names.reserve(entries.size() + 1);  // the guards keep pointers to the names
  std::vector<std::unique_ptr<testing::EnvGuard>> env;
  for (const std::string& entry : entries) {
    const std::size_t eq = entry.find('=');
    names.push_back(entry.substr(0, eq));
    env.push_back(std::make_unique<testing::EnvGuard>(names.back().c_str(), entry.substr(eq + 1)));
  }
  // The leak check of a sanitizer build runs in a thread of its own at exit,
  // which this process may not start either; without it the exit is quiet.
  const char* asan = ::getenv("ASAN_OPTIONS");
  const std::string quiet =
      (asan && *asan ? std::string(asan) + ":" : std::string()) + "detect_leaks=0";
  names.push_back("ASAN_OPTIONS");
  env.push_back(std::make_unique<testing::EnvGuard>(names.back().c_str(), quiet));
  // The sentence comes in the chosen language, the core's reason within it.
  env.push_back(std::make_unique<testing::EnvGuard>("TESSARINE_LANG", "ja"));
  const auto r = testing::run_prepared_child({testing::engine_bin(), "index"}, no_threads, nullptr);
  if (r.exit_status == 77) GTEST_SKIP() << "cannot become another user";
  EXPECT_EQ(r.exit_status, 1) << r.err;
  EXPECT_TRUE(r.err.starts_with(lookup_filled("engine.error.index_build", Lang::ja,
                                              {"cannot start the walk of " + home_.home() + ": "})))
      << r.err;
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
}

TEST_F(IndexCommands, BadArguments) {
  for (const auto& args : {std::vector<std::string>{"top", "--min", "lots"},
                           std::vector<std::string>{"top", "--type", "type.nonsense"},
                           std::vector<std::string>{"forgotten", "--months", "x"}}) {
    const auto r = engine(args);
    EXPECT_NE(r.exit_status, 0) << args[1];
    EXPECT_EQ(r.out, "");
    EXPECT_FALSE(r.err.empty());
  }
}

}  // namespace
}  // namespace tessarine::engine
