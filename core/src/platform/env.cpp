/*
 * Reads environment variables through getenv and returns views into the environment's own storage.
 * It also parses absolute paths and bounded integers from that text.
 */
#include "env.h"

#include <charconv>
#include <cstdlib>

namespace tessarine::platform {

std::optional<std::string_view> env_text(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string_view(value);
}

std::optional<std::string> env_path(const char* name) {
  const auto text = env_text(name);
  if (!text || !text->starts_with('/')) return std::nullopt;
  return std::string(*text);
}

std::optional<std::int64_t> env_int(const char* name, std::int64_t low, std::int64_t high) {
  const auto text = env_text(name);
  if (!text || text->empty()) return std::nullopt;
  std::int64_t n = 0;
  const char* end = text->data() + text->size();
  const auto [stop, ec] = std::from_chars(text->data(), end, n);
  // The whole text must be the number: "12" passes, but "+12", " 12" and "12x" fail, and so does a
  // value outside the int64 range.
  if (ec != std::errc() || stop != end || n < low || n > high) return std::nullopt;
  return n;
}

}  // namespace tessarine::platform
