// Result<T>: the value of an operation, or the one-line message saying why it
// failed. Core operations return this instead of throwing; front ends turn the
// message into their own output (a tool result, an exit status).
#pragma once

#include <expected>
#include <string>
#include <utility>

namespace tessarine {

struct Error {
  std::string message;  // one line, no trailing newline
};

template <class T>
using Result = std::expected<T, Error>;

inline std::unexpected<Error> fail(std::string message) {
  return std::unexpected(Error{std::move(message)});
}

}  // namespace tessarine
