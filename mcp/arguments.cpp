/*
 * Reads typed values from a tool call's arguments object. Every reader goes through get, which
 * yields null when the arguments are not an object or lack the name. Each reader then accepts one
 * JSON type and otherwise returns its fallback, nullopt or false. Values are read in place through
 * a reference, so an Arguments must not outlive the JSON it was built from.
 */
#include "arguments.h"

#include <limits>

namespace tessarine::mcp {

const SortedJson* Arguments::get(std::string_view name) const {
  if (!args_.is_object()) return nullptr;
  const auto it = args_.find(name);
  return it == args_.end() ? nullptr : &*it;
}

bool Arguments::flag(std::string_view name) const {
  const SortedJson* v = get(name);
  return v != nullptr && v->is_boolean() && v->get<bool>();
}

std::int64_t Arguments::signed_int(std::string_view name, std::int64_t fallback) const {
  const SortedJson* v = get(name);
  if (v == nullptr) return fallback;
  // Checked first because an unsigned value also passes is_number_integer, and reading it as int64
  // would wrap large values.
  if (v->is_number_unsigned()) {
    const auto u = v->get<std::uint64_t>();
    // For example, 9223372036854775808 is one past the int64 maximum, so it reads as the fallback
    // instead of turning negative.
    if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return fallback;
    return static_cast<std::int64_t>(u);
  }
  if (v->is_number_integer()) return v->get<std::int64_t>();
  return fallback;
}

std::uint64_t Arguments::unsigned_int(std::string_view name, std::uint64_t fallback) const {
  const SortedJson* v = get(name);
  if (v == nullptr) return fallback;
  if (v->is_number_unsigned()) return v->get<std::uint64_t>();
  if (v->is_number_integer()) {
    const auto i = v->get<std::int64_t>();
    // A negative integer such as -1 gives the fallback rather than wrapping to 2^64-1.
    return i < 0 ? fallback : static_cast<std::uint64_t>(i);
  }
  return fallback;
}

std::optional<std::string> Arguments::text(std::string_view name) const {
  const SortedJson* v = get(name);
  if (v == nullptr || !v->is_string()) return std::nullopt;
  return v->get<std::string>();
}

bool Arguments::text_batches(
    std::string_view name, std::size_t batch,
    const std::function<void(const std::vector<std::string>&)>& take) const {
  const SortedJson* v = get(name);
  if (v == nullptr || !v->is_array()) return false;
  std::vector<std::string> texts;
  texts.reserve(batch);
  for (const SortedJson& element : *v) {
    // Skipped elements do not count toward a batch.
    if (!element.is_string()) continue;
    texts.push_back(element.get<std::string>());
    if (texts.size() == batch) {
      take(texts);
      texts.clear();
    }
  }
  // Flushes the remainder: five strings with batch 2 reach take as 2, 2, then 1. An empty array
  // calls take never and still returns true.
  if (!texts.empty()) take(texts);
  return true;
}

}  // namespace tessarine::mcp
