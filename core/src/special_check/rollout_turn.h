// One line of the checked app's session log (a rollout-*.jsonl file): after
// each model response the app writes a token_count event with the tokens of
// that response and the thread's running total.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tessarine::spc {

struct TokenTurn {
  std::int64_t at = 0;                  // the line's timestamp, whole seconds since 1970
  std::int64_t tokens = 0;              // info.last_token_usage.total_tokens
  std::optional<std::int64_t> running;  // info.total_token_usage.total_tokens, when written
};

// The turn a line records, or none for any other line: another kind of
// event, a token_count without usage (a rate-limit update) or a line that is
// not the JSON the app writes.
std::optional<TokenTurn> token_turn(std::string_view line);

// "yyyy-MM-ddTHH:mm:ss" with an optional fraction and "Z" or "+hh:mm" /
// "-hh:mm", as whole seconds since 1970 (the fraction dropped); none for any
// other text.
std::optional<std::int64_t> iso_seconds(std::string_view text);

}  // namespace tessarine::spc
