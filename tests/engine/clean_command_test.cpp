// "clean" through the real engine: the confirmation and the record.

#include <gtest/gtest.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "support/child_process.h"
#include "support/temp_tree.h"

namespace tessarine::engine {
namespace {

using testing::TempTree;

class CleanCommand : public ::testing::Test {
 protected:
  testing::ChildResult engine(std::vector<std::string> args, const std::string& input) {
    args.insert(args.begin(), TESSARINE_ENGINE_BIN);
    testing::ChildOptions options;
    options.env = {"HOME=" + t_.path("home"), "XDG_DATA_HOME=" + t_.path("home/.local/share"),
                   "TESSARINE_LANG=en"};
    return testing::run_child(args, input, options);
  }

  bool exists(const std::string& relative) { return ::access(t_.path(relative).c_str(), F_OK) == 0; }

  void SetUp() override {
    t_.file("home/junk/a.bin", 5000);
    t_.file("home/junk/b.bin", 7000);
  }

  TempTree t_;
};

TEST_F(CleanCommand, AsksAndGoesOnOnlyOnYes) {
  struct Case {
    std::string answer;
    bool moves;
  } cases[] = {{"no\n", false}, {"", false}, {"y\n", false}, {"YES\n", false}, {"yes\n", true}};
  for (const Case& c : cases) {
    const auto r = engine({"clean", t_.path("home/junk/a.bin")}, c.answer);
    EXPECT_NE(r.out.find("These items will be moved to Trash"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Type yes to continue"), std::string::npos);
    EXPECT_EQ(exists("home/junk/a.bin"), !c.moves) << c.answer;
    if (c.moves) {
      EXPECT_EQ(r.exit_status, 0) << r.err;
      EXPECT_NE(r.out.find("Moved to Trash"), std::string::npos) << r.out;
      EXPECT_NE(r.out.find("deletion journal"), std::string::npos);
    } else {
      EXPECT_NE(r.exit_status, 0);
      EXPECT_NE(r.err.find("Cancelled"), std::string::npos) << r.err;
    }
  }
}

TEST_F(CleanCommand, YesPrintsTheDeleteResult) {
  const auto r = engine({"--json", "clean", "--yes", t_.path("home/junk/b.bin"), t_.path("home/none")}, "");
  ASSERT_EQ(r.exit_status, 0) << r.err;
  const auto result = nlohmann::ordered_json::parse(r.out);
  EXPECT_EQ(result.begin().key(), "outcomes");
  ASSERT_EQ(result["outcomes"].size(), 2u);
  EXPECT_EQ(result["outcomes"][0]["ok"], true);
  EXPECT_EQ(result["outcomes"][1]["ok"], false);
  EXPECT_EQ(result["method"], "trash");
  EXPECT_FALSE(exists("home/junk/b.bin"));
  EXPECT_TRUE(exists("home/.local/share/Trash/files/b.bin"));
}

}  // namespace
}  // namespace tessarine::engine
