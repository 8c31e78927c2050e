// Result<T>: the value of an operation, or the one-line message saying why it
// failed. Core operations return this instead of throwing; front ends turn the
// message into their own output (a tool result, an exit status).
//
// A Result must be looked at: the compiler warns where one is dropped. Where
// a failure truly changes nothing, drop it with (void) and a comment saying
// why.
#pragma once

#include <expected>
#include <string>
#include <utility>

namespace tessarine {

struct Error {
  Error() = default;
  // Implicit, so that an answer whose failure is a bare line (the platform
  // layer's) is taken as a Result as it stands.
  Error(std::string text) : message(std::move(text)) {}

  std::string message;  // one line, no trailing newline
};

// std::expected with [[nodiscard]] on the type, which a plain alias cannot
// carry; everything else is std::expected's own.
template <class T>
class [[nodiscard]] Result : public std::expected<T, Error> {
 public:
  using std::expected<T, Error>::expected;
  Result(const std::expected<T, Error>& other) : std::expected<T, Error>(other) {}
  Result(std::expected<T, Error>&& other) : std::expected<T, Error>(std::move(other)) {}
};

inline std::unexpected<Error> fail(std::string message) {
  return std::unexpected(Error{std::move(message)});
}

}  // namespace tessarine
