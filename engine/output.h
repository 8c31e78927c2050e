// How the engine prints: records on standard output, failures on standard
// error. Exit status 0 means standard output holds the whole record.
#pragma once

#include <string_view>

#include "tessarine/record_json.h"

namespace tessarine::engine {

// Prints the record as one line of JSON in its declared field order.
int print_record(const OrderedJson& record);

// Prints text for people as it is.
int print_text(std::string_view text);

// Prints "message" as one line on standard error; returns the failure status.
int print_failure(std::string_view message);

}  // namespace tessarine::engine
