// The engine's common options, through the real binary.

#include <gtest/gtest.h>

#include <algorithm>

#include "support/build_paths.h"
#include "support/child_process.h"
#include "support/temp_tree.h"
#include "tessarine/string_table.h"

namespace tessarine::engine {
namespace {

using testing::ChildOptions;
using testing::ChildResult;
using testing::run_child;
using testing::TempTree;

// Runs the engine with no standard input and only the environment entries given.
ChildResult engine(std::vector<std::string> args, std::vector<std::string> env = {}) {
  args.insert(args.begin(), testing::engine_bin());
  ChildOptions options;
  options.env = std::move(env);
  return run_child(args, "", options);
}

// The cases cover --lang as a separate value and with "=", --lang winning over TESSARINE_LANG,
// --json still printing text help, and an empty TESSARINE_LANG with LANG=C, where only a short
// prefix of the banner is checked.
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
  // Every top-level help must mention both common options.
  for (const Case& c : cases) {
    const ChildResult r = engine(c.args, c.env);
    EXPECT_EQ(r.exit_status, 0) << c.args.back();
    EXPECT_TRUE(r.out.starts_with(c.banner)) << r.out;
    EXPECT_NE(r.out.find("--json"), std::string::npos);
    EXPECT_NE(r.out.find("--lang"), std::string::npos);
  }
}

// A pretend home, so that a command line wrongly taken as good cannot reach
// the real index or Trash.
std::vector<std::string> home_env(const TempTree& t, std::string lang) {
  // Each XDG variable gets its own folder in the tree, so config, cache and data cannot reach the
  // user's own files.
  return {"HOME=" + t.path("home"), "XDG_DATA_HOME=" + t.path("data"),
          "XDG_CONFIG_HOME=" + t.path("config"), "XDG_CACHE_HOME=" + t.path("cache"),
          "TESSARINE_LANG=" + std::move(lang)};
}

// Counts newline characters, so a message lacking its final newline counts one line short; the
// test checks ends_with as well.
std::size_t line_count(const std::string& text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// A bad command line must exit with 2, print nothing on standard output, and print one line naming
// what was wrong, e.g. "-n 0" for a zero count. For a number too large to read, only the number
// itself is named.
TEST(EngineCli, EachBadCommandLineFailsWithOneLineInTheUsersLanguage) {
  TempTree t;
  t.dir("home/folder");
  const std::string folder = t.path("home/folder");
  struct Case {
    std::vector<std::string> args;
    std::string word;  // what the user typed wrong, named in the message
    const char* key;   // the text that says what is wrong
  } cases[] = {
      {{}, "", "engine.error.no_command"},
      {{"frob"}, "frob", "engine.error.unknown_command"},
      {{"--no-such-option"}, "--no-such-option", "engine.error.unknown_option"},
      {{"top", "--bogus"}, "--bogus", "engine.error.unknown_option"},
      {{"--lang"}, "--lang", "engine.error.missing_value"},
      {{"top", "-n"}, "-n", "engine.error.missing_value"},
      {{"top", "-n", "5", "-n", "6"}, "-n", "engine.error.repeated_option"},
      {{"top", "-n", "0"}, "-n 0", "engine.error.count"},
      {{"top", "-n", "99999999999999999999999"},
       "99999999999999999999999",
       "engine.error.too_large"},
      {{"top", "-n", "ten"}, "-n ten", "engine.error.count"},
      {{"forgotten", "-n", "-3"}, "-n -3", "engine.error.count"},
      {{"forgotten", "--months", "x"}, "--months x", "engine.error.months"},
      {{"forgotten", "--months", "-1"}, "--months -1", "engine.error.months"},
      {{"top", "--min", "lots"}, "--min lots", "engine.error.size"},
      {{"forgotten", "--min", "-5MB"}, "--min -5MB", "engine.error.size"},
      {{"top", "--type", "type.nonsense"}, "type.nonsense", "engine.error.unknown_type"},
      {{"hotspots", folder, "--depth", "-1"}, "--depth -1", "engine.error.depth"},
      {{"hotspots", folder, "--depth", "two"}, "--depth two", "engine.error.depth"},
      {{"hotspots"}, "hotspots", "engine.error.missing_argument"},
      {{"clean"}, "clean", "engine.error.missing_argument"},
      {{"hoards", "extra"}, "extra", "engine.error.extra_argument"},
  };
  for (const Case& c : cases) {
    // English from --lang (which wins over the environment), Japanese from it.
    for (const Lang lang : {Lang::en, Lang::ja}) {
      // --lang goes before the command so it is read as a common option, not as one of the
      // command's own.
      std::vector<std::string> args = c.args;
      if (lang == Lang::en) args.insert(args.begin(), {"--lang", "en"});
      const ChildResult r = engine(args, home_env(t, "ja"));
      // Failure messages carry the key and language code, so each of the two runs of a case can be
      // told apart.
      const std::string row = c.key + std::string(" ") + std::string(lang_code(lang));
      EXPECT_EQ(r.exit_status, 2) << row << ": " << r.err;
      EXPECT_EQ(r.out, "") << row;
      EXPECT_EQ(line_count(r.err), 1u) << row << ": " << r.err;
      EXPECT_TRUE(r.err.ends_with("\n")) << row;
      EXPECT_NE(r.err.find(c.word), std::string::npos) << row << ": " << r.err;
      EXPECT_NE(r.err.find(lookup_text(c.key, lang)), std::string::npos) << row << ": " << r.err;
      // The message must not send the user to --help.
      EXPECT_EQ(r.err.find("--help"), std::string::npos) << row << ": " << r.err;
    }
  }
  // The two languages really differ, so the checks above tell them apart.
  for (const Case& c : cases) EXPECT_NE(lookup_text(c.key, Lang::en), lookup_text(c.key, Lang::ja));
}

// Both an empty command line and an unknown command must list the commands on standard error.
TEST(EngineCli, ACommandLineWithoutAKnownCommandListsTheCommands) {
  TempTree t;
  for (const auto& args : {std::vector<std::string>{}, std::vector<std::string>{"frob"}}) {
    const ChildResult r = engine(args, home_env(t, "en"));
    for (const char* command : {"report", "fast-report", "top", "types", "forgotten", "ai-junk",
                                "hoards", "hotspots", "clean", "index"}) {
      EXPECT_NE(r.err.find(command), std::string::npos) << command << ": " << r.err;
    }
  }
}

// Help is asked for in Japanese. Each listed key's Japanese text must appear in it, and none of
// the option parser's built-in English headings may.
TEST(EngineCli, HelpOfEveryCommandComesFromTheTable) {
  struct Case {
    std::vector<std::string> args;
    std::vector<const char*> keys;  // texts the help shows
  } cases[] = {
      {{"--help"},
       {"cli.about", "engine.cmd.fast_report", "engine.cmd.index", "engine.opt.json",
        "engine.opt.lang", "engine.help.help", "engine.help.usage", "engine.help.commands"}},
      {{"top", "--help"},
       {"cli.cmd.top", "engine.opt.type", "engine.opt.top_count", "engine.opt.top_min"}},
      {{"forgotten", "--help"},
       {"engine.opt.months", "engine.opt.forgotten_min", "engine.opt.forgotten_count"}},
      {{"hotspots", "--help"}, {"engine.opt.hotspots_path", "engine.opt.depth"}},
      {{"clean", "--help"}, {"engine.opt.yes", "engine.opt.clean_paths"}},
      {{"index", "--help"}, {"engine.cmd.index", "engine.opt.status", "engine.help.excludes"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    // Placed first so the language is set before the parser builds the help.
    args.insert(args.begin(), {"--lang", "ja"});
    const ChildResult r = engine(args);
    EXPECT_EQ(r.exit_status, 0) << c.args.front();
    for (const char* key : c.keys) {
      EXPECT_NE(r.out.find(lookup_text(key, Lang::ja)), std::string::npos) << key << "\n" << r.out;
    }
    // None of the parser's own English words are left.
    for (const char* english :
         {"Usage", "Options", "Subcommands", "Positionals", "Print this help", "Excludes"}) {
      EXPECT_EQ(r.out.find(english), std::string::npos) << english << "\n" << r.out;
    }
  }
}

}  // namespace
}  // namespace tessarine::engine
