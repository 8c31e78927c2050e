// The commands answered from the file index, through the real engine over a
// pretend home folder.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/child_process.h"
#include "support/home_fixture.h"
#include "tessarine/text_table.h"

namespace tessarine::engine {
namespace {

using testing::HomeFixture;

class IndexCommands : public ::testing::Test {
 protected:
  testing::ChildResult engine(std::vector<std::string> args) {
    args.insert(args.begin(), TESSARINE_ENGINE_BIN);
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

  EXPECT_EQ(paths(json({"top", "-n", "30", "--min", "10MB"})),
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

TEST_F(IndexCommands, MissingIndexIsBuiltOnFirstQuery) {
  const auto rows = json({"top"});
  EXPECT_EQ(rows.size(), 2u);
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
