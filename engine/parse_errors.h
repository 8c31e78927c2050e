// The parser's failures in our own words: each kind of CLI11 error becomes a
// UsageError that names what was typed, so the user reads one line in their
// language instead of the parser's English.
#pragma once

#include <CLI/CLI.hpp>
#include <span>
#include <string>

#include "usage_error.h"

namespace tessarine::engine {

// What went wrong when `app` failed to parse `args` (the words after the
// program name) with `error`. Help requests are not errors and never come here.
UsageError usage_error(const CLI::App& app, const CLI::ParseError& error,
                       std::span<const char* const> args);

// No command at all, with the commands there are.
UsageError no_command(const CLI::App& app);

}  // namespace tessarine::engine
