// How the engine prints: records on standard output, failures on standard
// error. Exit status 0 means standard output holds the whole record.
#pragma once

#include <string_view>

#include "tessarine/lang.h"
#include "tessarine/result.h"
#include "tessarine/record_json.h"

namespace tessarine::engine {

// Prints the record as one line of JSON in its declared field order. A
// failed write is said on standard error in `lang`.
int print_record(const OrderedJson& record, Lang lang);

// Prints text for people as it is; a failed write as for print_record.
int print_text(std::string_view text, Lang lang);

// Prints "message" as one line on standard error; returns the failure status.
int print_failure(std::string_view message);
// A failure of the core: the table's sentence for `key` in the caller's
// language, with the core's one-line reason in it.
int print_failure(std::string_view key, const Error& error, Lang lang);

}  // namespace tessarine::engine
