/*
 * Tests local_date, which formats seconds since the epoch as a YYYY-MM-DD day in the process's
 * time zone. ScopedTimeZone switches TZ for each case, and times that cannot be converted must
 * give "-".
 */
#include "tessarine/local_date.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <limits>
#include <optional>
#include <string>

namespace tessarine {
namespace {

// Sets TZ for one scope and restores the previous value afterwards.
class ScopedTimeZone {
 public:
  // Saves any current TZ before overwriting it. tzset makes the C library reread TZ, so later
  // local-time conversions see the new zone.
  explicit ScopedTimeZone(const char* zone) {
    if (const char* old = ::getenv("TZ")) old_ = old;
    ::setenv("TZ", zone, 1);
    ::tzset();
  }
  // Restores the saved zone, or removes TZ if there was none, then calls tzset again so later
  // tests are not left in this zone.
  ~ScopedTimeZone() {
    if (old_) {
      ::setenv("TZ", old_->c_str(), 1);
    } else {
      ::unsetenv("TZ");
    }
    ::tzset();
  }

 private:
  // Empty when TZ was unset at construction. The value is copied into a string because the pointer
  // from getenv may not stay valid after setenv.
  std::optional<std::string> old_;
};

TEST(LocalDate, UsesTheLocalTimeZone) {
  struct Case {
    const char* zone;
    std::int64_t seconds;
    const char* date;
  } cases[] = {
      {"UTC", 0, "1970-01-01"},
      {"UTC", 1709769600, "2024-03-07"},
      {"Asia/Taipei", 1709769600 - 1, "2024-03-07"},       // 07:59:59 in Taipei
      {"America/New_York", 1709769600 - 1, "2024-03-06"},  // still the day before
      {"UTC", -86400, "1969-12-31"},                       // before 1970 still converts
      {"UTC", 253402300799, "9999-12-31"},
      {"UTC", -62135596800, "0001-01-01"},  // zero-padded to four digits
  };
  for (const Case& c : cases) {
    // A new scope on each iteration restores the zone before the next row sets its own.
    ScopedTimeZone zone(c.zone);
    EXPECT_EQ(local_date(c.seconds), c.date) << c.zone << " " << c.seconds;
  }
}

TEST(LocalDate, UnconvertibleTimeGivesDash) {
  ScopedTimeZone zone("UTC");
  // Both int64 extremes must fail conversion and yield "-" rather than a date.
  EXPECT_EQ(local_date(std::numeric_limits<std::int64_t>::max()), "-");
  EXPECT_EQ(local_date(std::numeric_limits<std::int64_t>::min()), "-");
}

}  // namespace
}  // namespace tessarine
