/*
 * Writes records and texts to standard output and failures to standard error. Every printer
 * returns the exit status: 0 on success, 1 for any failure.
 */
#include "output.h"

#include <cstdio>
#include <string>

#include "tessarine/string_table.h"
#include "tessarine/text_fill.h"

namespace tessarine::engine {

int print_text(std::string_view text, Lang lang) {
  const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
  // The flush runs even after a short write, so data still buffered that cannot be written also
  // counts as a failed write.
  if (std::fflush(stdout) != 0 || !written) {
    return print_failure(lookup_text("engine.error.write_failed", lang));
  }
  return 0;
}

int print_record(const OrderedJson& record, Lang lang) {
  return print_text(dump_compact(record) + "\n", lang);
}

int print_failure(std::string_view key, const Error& error, Lang lang) {
  return print_failure(lookup_filled(key, lang, {error.message}));
}

int print_failure(std::string_view message) {
  std::string line(message);
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), stderr);
  return 1;
}

}  // namespace tessarine::engine
