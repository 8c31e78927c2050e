#include "tessarine/utf8.h"

#include <gtest/gtest.h>

namespace tessarine {
namespace {

TEST(Utf8, ValidityFollowsTheWellFormedTable) {
  struct Case {
    std::string bytes;
    bool valid;
  } cases[] = {
      {"", true},
      {"plain ascii", true},
      {"\xE4\xB8\xAD\xE6\x96\x87", true},  // 中文
      {"\xF0\x9F\x98\x80", true},          // U+1F600
      {"\xC0\xAF", false},                 // overlong "/"
      {"\xE0\x80\xAF", false},             // overlong, three bytes
      {"\xED\xA0\x80", false},             // surrogate U+D800
      {"\xF4\x90\x80\x80", false},         // above U+10FFFF
      {"\xE4\xB8", false},                 // truncated at the end
      {"\xFF", false},
      {std::string("a\0b", 3), true},  // NUL is a character
  };
  for (const Case& c : cases)
    EXPECT_EQ(is_valid_utf8(c.bytes), c.valid) << testing::PrintToString(c.bytes);
}

TEST(Utf8, LossyReplacesEachMaximalIllFormedSubpart) {
  struct Case {
    std::string bytes;
    std::string expected;
  } cases[] = {
      {"photo.jpg", "photo.jpg"},
      {"caf\xE9.txt", "caf\xEF\xBF\xBD.txt"},  // a Latin-1 name
      {"\xE4\xB8.", "\xEF\xBF\xBD."},          // truncated sequence: one replacement
      {"\xF0\x9F\x98", "\xEF\xBF\xBD"},
      {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},  // C0 never starts a sequence
      {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"ok\xE4\xB8\xAD", "ok\xE4\xB8\xAD"},
  };
  for (const Case& c : cases) {
    const std::string out = utf8_lossy(c.bytes);
    EXPECT_EQ(out, c.expected) << testing::PrintToString(c.bytes);
    EXPECT_TRUE(is_valid_utf8(out));
  }
}

}  // namespace
}  // namespace tessarine
