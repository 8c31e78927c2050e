// What a call into the system answers: its value, or one line saying why the
// system refused. This layer keeps to the standard library and the system's
// own headers; the core takes these answers as its own results.
#pragma once

#include <expected>
#include <string>
#include <utility>

namespace tessarine::platform {

// Every function answering one is [[nodiscard]]: a refusal is never dropped
// by accident.
template <class T>
using SysResult = std::expected<T, std::string>;

inline std::unexpected<std::string> sys_fail(std::string message) {
  return std::unexpected(std::move(message));
}

}  // namespace tessarine::platform
