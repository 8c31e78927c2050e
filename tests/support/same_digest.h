// Compares two report digests field by field, so a failure names the field
// that differs. Header-only.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tessarine/fast_report.h"

namespace tessarine::testing {

// Each row becomes "path type_key", so a change in either shows up in gtest's vector diff; any
// other fields of a row are not compared.
inline std::vector<std::string> digest_paths(const std::vector<TopFile>& rows) {
  std::vector<std::string> out;
  for (const TopFile& row : rows) out.push_back(row.path + " " + row.type_key);
  return out;
}

inline std::vector<std::string> digest_types(const std::vector<TypeSlice>& types) {
  std::vector<std::string> out;
  for (const TypeSlice& slice : types) {
    out.push_back(slice.key + " " + slice.label + " " + std::to_string(slice.bytes) + " " +
                  std::to_string(slice.count));
  }
  return out;
}

// Each field gets its own EXPECT, so one run reports every field that differs rather than stopping
// at the first; type slices compare key, label, bytes and count, in order.
inline void expect_same_digest(const IndexDigest& got, const IndexDigest& want) {
  EXPECT_EQ(got.total_bytes, want.total_bytes);
  EXPECT_EQ(digest_types(got.types), digest_types(want.types));
  EXPECT_EQ(digest_paths(got.top), digest_paths(want.top));
  EXPECT_EQ(digest_paths(got.forgotten), digest_paths(want.forgotten));
}

}  // namespace tessarine::testing
