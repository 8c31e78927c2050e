// Options whose values the engine checks itself while the command line is
// parsed: whole numbers and sizes. A bad value stops the parse with a
// BadArgument that names the option and the value as typed.
#pragma once

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>

#include "usage_error.h"

namespace tessarine::engine {

// Hands the one value of option `name` to `take`, which stores it or throws
// BadArgument.
CLI::Option* add_checked_option(CLI::App& cmd, const std::string& name,
                                std::function<void(const std::string&)> take,
                                const std::string& help, const std::string& type_name);

// Digits only, no sign or blanks, at least `least`. A number that is whole
// but beyond what T holds says so with its own text; any other value gets
// `error_key`, the text that says what the option takes.
template <class T>
T whole_number(const std::string& name, const std::string& text, std::type_identity_t<T> least,
               const char* error_key) {
  static_assert(std::is_integral_v<T>);
  const auto fail = [&](const char* key) { return BadArgument({name + " " + text, key, ""}); };
  if (text.empty() || text.front() == '-' || text.front() == '+') throw fail(error_key);
  T value{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec == std::errc::result_out_of_range) throw fail("engine.error.too_large");
  if (ec != std::errc() || end != text.data() + text.size() || value < least) throw fail(error_key);
  return value;
}

template <class T>
CLI::Option* add_whole_number_option(CLI::App& cmd, const std::string& name, T& target,
                                     std::type_identity_t<T> least, const char* error_key,
                                     const std::string& help) {
  return add_checked_option(
      cmd, name,
      [&target, name, least, error_key](const std::string& text) {
        target = whole_number<T>(name, text, least, error_key);
      },
      help, "N");
}

// A size such as 10MB, 1.5GiB or plain bytes (see parse_size).
CLI::Option* add_size_option(CLI::App& cmd, const std::string& name, std::int64_t& target,
                             const std::string& help);

}  // namespace tessarine::engine
