// Reads a tool call's `arguments`. Each reader accepts one JSON shape and
// otherwise gives the default (or "missing"); none ever fails. Arguments that
// are absent or not an object read as an empty object.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tessarine/record_json.h"

namespace tessarine::mcp {

class Arguments {
 public:
  explicit Arguments(const SortedJson& arguments) : args_(arguments) {}

  // True only for the JSON value true.
  bool flag(std::string_view name) const;
  // A JSON integer that fits a signed 64-bit value, else `fallback`.
  std::int64_t signed_int(std::string_view name, std::int64_t fallback) const;
  // A JSON integer from 0 to 2^64-1, else `fallback`.
  std::uint64_t unsigned_int(std::string_view name, std::uint64_t fallback) const;
  // A JSON string, else missing.
  std::optional<std::string> text(std::string_view name) const;
  // The string elements of a JSON array, in order, others skipped, handed to
  // `take` at most `batch` at a time, so a list as long as a request can hold
  // is never copied whole. False when the argument is not an array.
  bool text_batches(std::string_view name, std::size_t batch,
                    const std::function<void(const std::vector<std::string>&)>& take) const;

 private:
  const SortedJson* get(std::string_view name) const;
  const SortedJson& args_;
};

}  // namespace tessarine::mcp
