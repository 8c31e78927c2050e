// A command line the engine did not understand, said in one line in the
// user's language: what was typed, what is wrong with it, and where it helps,
// what would have been right.
#pragma once

#include <CLI/CLI.hpp>
#include <string>

#include "tessarine/lang.h"

namespace tessarine::engine {

struct UsageError {
  std::string word;    // what the user typed (or the command it concerns); may be empty
  std::string key;     // the text that says what is wrong
  std::string detail;  // what follows the text: the choices, a missing argument; may be empty
};

// The exit status of a command line that was not understood; 1 stays for a
// command that was understood but failed.
inline constexpr int kUsageStatus = 2;

// "word: text: detail", leaving out the parts that are empty.
std::string usage_message(const UsageError& error, Lang lang);

// Prints the message as one line on standard error; returns kUsageStatus.
int print_usage_failure(const UsageError& error, Lang lang);

// Thrown by our own checks of option values while the parser runs them, so
// that the parse stops at the first bad value and the value names itself.
class BadArgument : public CLI::ParseError {
 public:
  explicit BadArgument(UsageError error);
  const UsageError& error() const { return error_; }

 private:
  UsageError error_;
};

}  // namespace tessarine::engine
