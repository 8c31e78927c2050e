// The environment's settings, each kind read by one rule.

#include "../../core/src/platform/env.h"

#include <gtest/gtest.h>

#include "support/env_guard.h"

namespace tessarine::platform {
namespace {

TEST(Env, NumbersAndPathsAreTakenOnlyWhenWhole) {
  struct Case {
    std::optional<std::string> value;
    std::optional<std::int64_t> number;  // within [1, 256]
    std::optional<std::string> path;
  } cases[] = {
      {std::nullopt, std::nullopt, std::nullopt},
      {"", std::nullopt, std::nullopt},
      {"8", 8, std::nullopt},
      {"0", std::nullopt, std::nullopt},    // below the range
      {"257", std::nullopt, std::nullopt},  // above it
      {"8 ", std::nullopt, std::nullopt},   // trailing text
      {"-3", std::nullopt, std::nullopt},
      {"/data/x", std::nullopt, "/data/x"},
      {"data/x", std::nullopt, std::nullopt},  // relative: ignored, as XDG says
  };
  for (const Case& c : cases) {
    const testing::EnvGuard guard("TESSARINE_ENV_TEST", c.value);
    EXPECT_EQ(env_int("TESSARINE_ENV_TEST", 1, 256), c.number) << c.value.value_or("(unset)");
    EXPECT_EQ(env_path("TESSARINE_ENV_TEST"), c.path) << c.value.value_or("(unset)");
    EXPECT_EQ(env_text("TESSARINE_ENV_TEST").has_value(), c.value.has_value());
  }
}

}  // namespace
}  // namespace tessarine::platform
