#include "../../core/src/analysis/junk/model_roots.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tessarine::junk {
namespace {

using Paths = std::vector<std::string>;

TEST(OutermostPaths, SortsByComponentAndDropsRepeatsAndNestedPaths) {
  struct Case {
    const char* name;
    Paths in;
    Paths out;
  };
  const Case cases[] = {
      {"empty", {}, {}},
      {"repeats, with and without a trailing slash", {"/h/.a", "/h/.a/", "/h/.a"}, {"/h/.a"}},
      // As plain text "/h/.a.b" sorts between "/h/.a" and "/h/.a/x", which
      // would hide the nesting from a look at the previous path only.
      {"dot after a name", {"/h/.a/x", "/h/.a.b", "/h/.a"}, {"/h/.a", "/h/.a.b"}},
      {"nested several deep", {"/h/z/1/2", "/h/.b", "/h/z", "/h/z/1"}, {"/h/.b", "/h/z"}},
      {"a shared text prefix is not nesting",
       {"/h/.cache2", "/h/.cache"},
       {"/h/.cache", "/h/.cache2"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(outermost_paths(c.in), c.out) << c.name;
  }
}

}  // namespace
}  // namespace tessarine::junk
