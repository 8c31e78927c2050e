#include "tessarine/text_fill.h"

#include <gtest/gtest.h>

namespace tessarine {
namespace {

TEST(TextFill, MarkersTakeTheirNumberedValue) {
  struct Case {
    const char* text;
    const char* expected;
  } cases[] = {
      {"%1$@ of %2$@ files", "3 of 40 files"},
      {"%2$@ 件のうち %1$@ 件", "40 件のうち 3 件"},  // a language's own order
      {"%1$@, %1$@ again", "3, 3 again"},
      {"no markers, 100%", "no markers, 100%"},
      {"%3$@ has no value", "%3$@ has no value"},
      {"%0$@ %1$ %1@ %$@ %1", "%0$@ %1$ %1@ %$@ %1"},  // not markers
      {"%1$@%2$@", "340"},
  };
  for (const Case& c : cases) EXPECT_EQ(fill_text(c.text, {"3", "40"}), c.expected) << c.text;
  // A value is put in as it is, even when it looks like a marker.
  EXPECT_EQ(fill_text("%1$@ and %2$@", {"%2$@", "b"}), "%2$@ and b");
}

TEST(TextFill, LooksUpTheTextInTheLanguage) {
  EXPECT_EQ(lookup_filled("index.progress.ready", Lang::en, {"12"}), "Index ready: 12 files");
}

}  // namespace
}  // namespace tessarine
