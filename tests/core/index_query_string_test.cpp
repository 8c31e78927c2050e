/*
 * Tests how an IndexQuery becomes the index's predicate text: a size bound and an OR-group of name
 * patterns joined by &&, with scopes and limit left out, and an error when neither predicate is
 * set.
 */
#include <gtest/gtest.h>

#include "tessarine/index_query.h"

namespace tessarine {
namespace {

TEST(IndexQueryString, BuildsThePredicates) {
  struct Case {
    IndexQuery query;
    const char* text;
  } cases[] = {
      {{.min_bytes = 10485760}, "kMDItemFSSize >= 10485760"},
      {{.min_bytes = -1}, "kMDItemFSSize >= -1"},
      {{.min_bytes = 0}, "kMDItemFSSize >= 0"},
      {{.extensions = {"gguf"}}, "(kMDItemFSName == \"*.gguf\"c)"},
      {{.min_bytes = 52428800, .extensions = {"gguf", "onnx"}},
       "kMDItemFSSize >= 52428800 && (kMDItemFSName == \"*.gguf\"c || kMDItemFSName == \"*.onnx\"c)"},
      // Scopes and limits are not part of the predicate text.
      {{.min_bytes = 5, .scopes = {"/x"}, .limit = 3}, "kMDItemFSSize >= 5"},
  };
  // min_bytes is written as given, even 0 or -1, so any value that is set counts as a predicate.
  for (const Case& c : cases) {
    const auto text = index_query_string(c.query);
    ASSERT_TRUE(text.has_value()) << c.text;
    EXPECT_EQ(*text, c.text);
  }
}

TEST(IndexQueryString, NeedsAPredicate) {
  const auto text = index_query_string({.scopes = {"/home"}, .limit = 10});
  ASSERT_FALSE(text.has_value());
  EXPECT_EQ(text.error().message, "MetaQuery needs at least one predicate (min_bytes or extensions)");
}

}  // namespace
}  // namespace tessarine
