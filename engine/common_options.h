// The options every engine command shares: output form and report language.
#pragma once

#include <CLI/CLI.hpp>

#include "tessarine/lang.h"

namespace tessarine::engine {

struct CommonOptions {
  bool json = false;  // print the record as JSON instead of a table for people
  Lang lang = Lang::zh_TW;
};

// The language the command line asks for with "--lang CODE" (or
// "--lang=CODE"), else the one the environment gives. Read before parsing so
// that even the help text comes out in that language.
Lang lang_from_arguments(int argc, const char* const* argv);

// Adds --json and --lang to `app`, writing into `options`.
void add_common_options(CLI::App& app, CommonOptions& options);

}  // namespace tessarine::engine
