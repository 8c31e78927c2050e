// The server keeps the file index fresh without making anyone wait: a stale
// index is rebuilt by the engine beside the server, started detached, so the
// build finishes even when the session is over in a moment, and leaves no
// child behind in a session that goes on.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <thread>

#include "support/build_paths.h"
#include "support/child_process.h"
#include "support/home_fixture.h"
#include "support/index_meta.h"
#include "tessarine/clock.h"

namespace tessarine::mcp {
namespace {

namespace fs = std::filesystem;

constexpr const char* kPing = "{\"jsonrpc\":\"2.0\",\"id\":1,\"method\":\"ping\"}\n";
constexpr const char* kPong = "{\"id\":1,\"jsonrpc\":\"2.0\",\"result\":{}}";

class IndexRefresh : public ::testing::Test {
 protected:
  // An index a day old, stale under the default maximum age, which still
  // lists a file deleted since.
  IndexRefresh() {
    options_.env = home_.env();
    options_.env.push_back("TESSARINE_INDEX_MAX_AGE=21600");
    const auto built = testing::run_child({testing::engine_bin(), "--json", "index"}, "", options_);
    EXPECT_EQ(built.exit_status, 0) << built.err;
    stale_built_at_ = now_seconds() - 86400;
    EXPECT_TRUE(testing::set_index_built_at(home_.data_path("index.db"), stale_built_at_));
    fs::remove(home_.path("Videos/big.mkv"));
  }

  // Waits (generously: the build runs at idle priority on a machine that may
  // be busy) until index.db is a newer one than the stale index.
  bool index_replaced() const {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    while (std::chrono::steady_clock::now() < give_up) {
      const auto built_at = testing::index_built_at(home_.data_path("index.db"));
      if (built_at && *built_at > stale_built_at_) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }

  std::vector<std::string> top_paths() const {
    const auto r = testing::run_child({testing::engine_bin(), "--json", "top"}, "", options_);
    EXPECT_EQ(r.exit_status, 0) << r.err;
    std::vector<std::string> paths;
    for (const auto& row : nlohmann::json::parse(r.out, nullptr, false))
      paths.push_back(row["path"]);
    return paths;
  }

  testing::HomeFixture home_;
  testing::ChildOptions options_;
  std::int64_t stale_built_at_ = 0;
};

TEST_F(IndexRefresh, StaleIndexIsReplacedAfterASessionThatEndsAtOnce) {
  const auto session = testing::run_child({testing::mcp_bin()}, kPing, options_);
  ASSERT_EQ(session.exit_status, 0) << session.err;
  EXPECT_EQ(session.out, std::string(kPong) + "\n");

  ASSERT_TRUE(index_replaced()) << "the stale index outlived the session";
  EXPECT_FALSE(fs::exists(home_.data_path("index.db.build")));
  EXPECT_EQ(top_paths(), std::vector<std::string>{home_.path("Downloads/old.iso")});
}

TEST_F(IndexRefresh, LongSessionKeepsNoChildOfTheRefresh) {
  testing::Conversation server({testing::mcp_bin()}, options_);
  server.send(kPing);
  EXPECT_EQ(server.read_line(std::chrono::seconds(20)), kPong);
  ASSERT_TRUE(index_replaced());
  EXPECT_EQ(testing::children_of(server.pid()), std::vector<pid_t>{})
      << "the refresh left a child of the server behind";
  server.send(kPing);
  EXPECT_EQ(server.read_line(std::chrono::seconds(20)), kPong);
  EXPECT_EQ(server.finish(), 0);
}

}  // namespace
}  // namespace tessarine::mcp
