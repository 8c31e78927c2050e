/*
 * Parses a size as people write it into bytes: leading spaces, a decimal number, then a unit. The
 * unit is lower-cased with its spaces dropped and matched against a table of names and factors; no
 * match, or an empty number, gives nullopt.
 */
#include "size_argument.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <string>

namespace tessarine::engine {
namespace {

struct Unit {
  std::string_view name;  // lower case
  double factor;
};

constexpr Unit kUnits[] = {
    {"", 1},           {"b", 1},
    {"kb", 1e3},       {"mb", 1e6},       {"gb", 1e9},        {"tb", 1e12},
    {"kib", 1024.0},   {"mib", 1048576.0}, {"gib", 1073741824.0}, {"tib", 1099511627776.0},
};

}  // namespace

std::optional<std::int64_t> parse_size(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  std::size_t digits = 0;
  // Only digits and dots count, so a sign or exponent ends the number. from_chars then rejects
  // "1.2.3" because it stops short of the scanned end.
  while (digits < text.size() && (std::isdigit(static_cast<unsigned char>(text[digits])) || text[digits] == '.')) {
    ++digits;
  }
  if (digits == 0) return std::nullopt;
  double number = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + digits, number);
  if (ec != std::errc() || end != text.data() + digits) return std::nullopt;

  std::string unit;
  for (char c : text.substr(digits)) {
    if (c != ' ') unit += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  for (const Unit& u : kUnits) {
    if (u.name != unit) continue;
    const double bytes = std::round(number * u.factor);
    // The limit literal becomes 2^63 as a double, so every accepted value fits in int64. For
    // example, "10 TiB" gives 10995116277760.
    if (!(bytes < 9223372036854775807.0)) return std::nullopt;
    return static_cast<std::int64_t>(bytes);
  }
  return std::nullopt;
}

}  // namespace tessarine::engine
