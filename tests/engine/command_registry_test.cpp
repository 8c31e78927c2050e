// The engine's list of commands, read from the library itself.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "command.h"
#include "tessarine/string_table.h"

namespace tessarine::engine {
namespace {

TEST(CommandRegistry, EveryCommandHasAUniqueNameAndAHelpTextInEachLanguage) {
  std::set<std::string> names;
  for (const Command* command : all_commands()) {
    ASSERT_NE(command, nullptr);
    EXPECT_TRUE(names.insert(command->name).second) << "listed twice: " << command->name;
    EXPECT_NE(command->add_options, nullptr) << command->name;
    // lookup_text gives the key back for a key the table lacks.
    for (const Lang lang : {Lang::zh_TW, Lang::en, Lang::ja}) {
      EXPECT_NE(lookup_text(command->help_key, lang), command->help_key)
          << command->name << " " << lang_code(lang);
    }
  }
}

// --help lists the commands in this order; scripts and the manual page follow it.
TEST(CommandRegistry, CommandsComeInTheOrderOfTheHelp) {
  std::vector<std::string> names;
  for (const Command* command : all_commands()) names.emplace_back(command->name);
  EXPECT_EQ(names, (std::vector<std::string>{"report", "ai-junk", "hoards", "top", "types",
                                             "forgotten", "fast-report", "hotspots", "clean",
                                             "special-check", "index"}));
}

}  // namespace
}  // namespace tessarine::engine
