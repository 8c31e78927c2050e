/*
 * Tests how Arguments reads a tool call's JSON arguments. flag is true only for the literal true,
 * and the integer readers return the caller's fallback for anything that is not an integer in
 * their type's range. text gives nullopt for a value that is not a string, and text_batches hands
 * the list's strings to a callback in batches of a given size, returning false when the name does
 * not hold a list.
 */
#include "arguments.h"

#include <gtest/gtest.h>

namespace tessarine::mcp {
namespace {

// Parses the literal as it stands; each case's JSON is well formed.
SortedJson args(const char* text) {
  return SortedJson::parse(text);
}

TEST(Arguments, FlagIsTrueOnlyForTheValueTrue) {
  struct Case {
    const char* json;
    bool expected;
  } cases[] = {
      {R"({"deep":true})", true}, {R"({"deep":false})", false}, {R"({"deep":"true"})", false},
      {R"({"deep":1})", false},   {R"({"deep":null})", false},  {R"({})", false},
      {R"([true])", false},
  };
  // The last case, [true], is not an object, so no key can be read and the result is false.
  for (const Case& c : cases) EXPECT_EQ(Arguments(args(c.json)).flag("deep"), c.expected) << c.json;
}

// Each case's fallback is 50: -1 fits signed but gives 50 unsigned, and 9223372036854775808 fits
// unsigned but gives 50 signed.
TEST(Arguments, IntegerReadersFallBackOutsideTheirRange) {
  struct Case {
    const char* json;
    std::int64_t as_signed;
    std::uint64_t as_unsigned;
  } cases[] = {
      {R"({"n":5})", 5, 5},
      {R"({"n":-1})", -1, 50},
      {R"({"n":0})", 0, 0},
      {R"({"n":9223372036854775807})", 9223372036854775807, 9223372036854775807u},
      {R"({"n":9223372036854775808})", 50, 9223372036854775808u},
      {R"({"n":18446744073709551615})", 50, 18446744073709551615u},
      {R"({"n":-9223372036854775808})", INT64_MIN, 50},
      {R"({"n":1.5})", 50, 50},
      {R"({"n":5.0})", 50, 50},  // a fraction's notation is not an integer
      {R"({"n":"5"})", 50, 50},
      {R"({"n":null})", 50, 50},
      {R"({})", 50, 50},
      {R"("not an object")", 50, 50},
  };
  for (const Case& c : cases) {
    const SortedJson a = args(c.json);
    EXPECT_EQ(Arguments(a).signed_int("n", 50), c.as_signed) << c.json;
    EXPECT_EQ(Arguments(a).unsigned_int("n", 50), c.as_unsigned) << c.json;
  }
}

TEST(Arguments, TextAndTextList) {
  const SortedJson a =
      args(R"({"path":"/tmp","num":1,"paths":["a",1,null,"b",["c"]],"single":"a"})");
  const Arguments r(a);
  EXPECT_EQ(r.text("path"), "/tmp");
  EXPECT_EQ(r.text("num"), std::nullopt);
  EXPECT_EQ(r.text("missing"), std::nullopt);
  // FAIL inside the callback proves that it never runs when the value is a plain string.
  EXPECT_FALSE(r.text_batches("single", 2, [](const auto&) { FAIL(); }));  // not a list
}

TEST(Arguments, TextBatchesKeepOrderAndSkipOtherValues) {
  const auto batches_of = [](const char* json, std::size_t batch) {
    std::vector<std::vector<std::string>> batches;
    const SortedJson a = args(json);
    EXPECT_TRUE(Arguments(a).text_batches("paths", batch,
                                          [&](const auto& texts) { batches.push_back(texts); }));
    return batches;
  };
  using Batches = std::vector<std::vector<std::string>>;
  // Non-strings are dropped before batching, so the strings a, b, d and e fill two full batches of
  // 2.
  EXPECT_EQ(batches_of(R"({"paths":["a",1,null,"b",["c"],"d","e"]})", 2),
            (Batches{{"a", "b"}, {"d", "e"}}));
  EXPECT_EQ(batches_of(R"({"paths":["a","b","c"]})", 2), (Batches{{"a", "b"}, {"c"}}));
  // With no strings the callback never runs, yet the call still returns true because "paths" is a
  // list.
  EXPECT_EQ(batches_of(R"({"paths":[1,2]})", 2), Batches{});
}

}  // namespace
}  // namespace tessarine::mcp
