#include "usage_error.h"

#include "output.h"
#include "tessarine/string_table.h"

namespace tessarine::engine {

std::string usage_message(const UsageError& error, Lang lang) {
  std::string line = error.word.empty() ? std::string() : error.word + ": ";
  line += lookup_text(error.key, lang);
  if (!error.detail.empty()) line += ": " + error.detail;
  return line;
}

int print_usage_failure(const UsageError& error, Lang lang) {
  print_failure(usage_message(error, lang));
  return kUsageStatus;
}

// The parser's own text is never shown; the key stands in for it.
BadArgument::BadArgument(UsageError error)
    : CLI::ParseError("BadArgument", error.key, CLI::ExitCodes::ValidationError),
      error_(std::move(error)) {}

}  // namespace tessarine::engine
