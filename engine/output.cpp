#include "output.h"

#include <cstdio>
#include <string>

namespace tessarine::engine {

int print_text(std::string_view text) {
  const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
  if (std::fflush(stdout) != 0 || !written) {
    std::fputs("cannot write to standard output\n", stderr);
    return 1;
  }
  return 0;
}

int print_record(const OrderedJson& record) { return print_text(dump_compact(record) + "\n"); }

int print_failure(std::string_view message) {
  std::string line(message);
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), stderr);
  return 1;
}

}  // namespace tessarine::engine
