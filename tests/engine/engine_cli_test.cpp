// The engine's common options, through the real binary.

#include <gtest/gtest.h>

#include "support/child_process.h"

namespace tessarine::engine {
namespace {

using testing::ChildOptions;
using testing::ChildResult;
using testing::run_child;

ChildResult engine(std::vector<std::string> args, std::vector<std::string> env = {}) {
  args.insert(args.begin(), TESSARINE_ENGINE_BIN);
  ChildOptions options;
  options.env = std::move(env);
  return run_child(args, "", options);
}

TEST(EngineCli, HelpOpensWithTheBannerInTheChosenLanguage) {
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> env;
    std::string banner;
  } cases[] = {
      {{"--lang", "en", "--help"}, {}, "Tessarine \u2014 where your space went, in 0.1s"},
      {{"--lang=en", "--help"},
       {"TESSARINE_LANG=ja"},
       "Tessarine \u2014 where your space went, in 0.1s"},
      {{"--help"}, {"TESSARINE_LANG=en"}, "Tessarine \u2014 where your space went, in 0.1s"},
      {{"--json", "--help"}, {"TESSARINE_LANG=ja"}, "Tessarine \u2014 \u30C7\u30A3\u30B9\u30AF"},
      {{"--help"}, {"TESSARINE_LANG=", "LANG=C"}, "Tessarine \u2014 0.1"},
  };
  for (const Case& c : cases) {
    const ChildResult r = engine(c.args, c.env);
    EXPECT_EQ(r.exit_status, 0) << c.args.back();
    EXPECT_TRUE(r.out.starts_with(c.banner)) << r.out;
    EXPECT_NE(r.out.find("--json"), std::string::npos);
    EXPECT_NE(r.out.find("--lang"), std::string::npos);
  }
}

TEST(EngineCli, BadUsageFailsWithAMessageOnStandardError) {
  for (const auto& args : {std::vector<std::string>{"--no-such-option"},
                           std::vector<std::string>{"--lang"}, std::vector<std::string>{}}) {
    const ChildResult r = engine(args);
    EXPECT_NE(r.exit_status, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_FALSE(r.err.empty());
  }
}

}  // namespace
}  // namespace tessarine::engine
