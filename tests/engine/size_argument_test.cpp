/*
 * Checks parse_size on decimal units (KB, MB, GB, TB in powers of 1000) and binary ones (KiB, MiB,
 * GiB in powers of 1024), in either case and with a space allowed, and checks that empty,
 * malformed, negative or overflowing text gives nullopt.
 */
#include "size_argument.h"

#include <gtest/gtest.h>

namespace tessarine::engine {
namespace {

TEST(SizeArgument, UnitsInBothBases) {
  struct Case {
    const char* text;
    std::optional<std::int64_t> bytes;
  } cases[] = {
      {"0", 0},
      {"1048576", 1048576},
      {"10MB", 10000000},
      {"10mb", 10000000},
      {"10 MB", 10000000},
      {"1.5GB", 1500000000},
      {"2KB", 2000},
      {"1TB", 1000000000000},
      {"1KiB", 1024},
      {"10MiB", 10485760},
      {"1GiB", 1073741824},
      {"512B", 512},
      {"", std::nullopt},
      {"MB", std::nullopt},
      {"-5MB", std::nullopt},
      {"10XB", std::nullopt},
      {"1.2.3MB", std::nullopt},
      {"99999999999TB", std::nullopt},  // beyond 2^63-1
  };
  // Each failure names the text that caused it.
  for (const Case& c : cases) EXPECT_EQ(parse_size(c.text), c.bytes) << c.text;
}

}  // namespace
}  // namespace tessarine::engine
