#include "tool_catalogue.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include "support/build_paths.h"
#include "tool.h"

namespace tessarine::mcp {
namespace {

// The shipped table, read from the source tree rather than through
// lookup_text, which would answer a missing text with the Chinese one or
// the key itself.
nlohmann::json shipped_strings() {
  std::ifstream in(std::string(testing::source_dir()) + "/i18n/strings.json");
  std::stringstream text;
  text << in.rdbuf();
  return nlohmann::json::parse(text.str());
}

// A tool added to the table without its title in some language would show
// its key, or another language's words, to that language's users.
TEST(ToolCatalogue, EveryToolHasItsOwnTitleInEachLanguage) {
  const nlohmann::json strings = shipped_strings();
  for (Lang lang : {Lang::zh_TW, Lang::en, Lang::ja}) {
    const std::string code(lang_code(lang));
    const SortedJson& tools = tool_list(lang).at("tools");
    ASSERT_EQ(tools.size(), tool_table().size()) << code;
    std::set<std::string> titles;
    for (std::size_t i = 0; i < tools.size(); ++i) {
      const Tool& row = tool_table()[i];
      const std::string where = std::string(row.name) + " in " + code;
      EXPECT_EQ(tools[i].at("name"), row.name) << where;
      const auto entry = strings.find(std::string(row.title_key));
      ASSERT_NE(entry, strings.end()) << where << ": no " << row.title_key;
      const auto text = entry->find(code);
      ASSERT_TRUE(text != entry->end() && text->is_string() && !text->get<std::string>().empty())
          << where;
      EXPECT_EQ(tools[i].value("title", ""), text->get<std::string>()) << where;
      EXPECT_TRUE(titles.insert(text->get<std::string>()).second) << where << ": title taken";
    }
  }
}

}  // namespace
}  // namespace tessarine::mcp
