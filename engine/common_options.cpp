/*
 * Finds the report language in the raw arguments before any parsing, so help texts can already use
 * it. It then registers --json and --lang, whose values the parse writes into the shared
 * CommonOptions.
 */
#include "common_options.h"

#include <string>
#include <string_view>

#include "tessarine/report_lang.h"
#include "tessarine/string_table.h"

namespace tessarine::engine {

Lang lang_from_arguments(int argc, const char* const* argv) {
  constexpr std::string_view kFlag = "--lang";
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // A final "--lang" with no word after it matches neither test and ends at the environment's
    // language.
    if (arg == kFlag && i + 1 < argc) return lang_from_string(argv[i + 1]);
    // Needs the '=' right after the flag, so "--language" is not taken; "--lang=en" yields "en".
    if (arg.starts_with(kFlag) && arg.size() > kFlag.size() && arg[kFlag.size()] == '=') {
      return lang_from_string(arg.substr(kFlag.size() + 1));
    }
    if (arg == "--") break;
  }
  return resolve_lang();
}

void add_common_options(CLI::App& app, CommonOptions& options) {
  app.add_flag("--json", options.json, lookup_text("engine.opt.json", options.lang));
  app.add_option_function<std::string>(
         "--lang", [&options](const std::string& code) { options.lang = lang_from_string(code); },
         lookup_text("engine.opt.lang", options.lang))
      ->type_name("CODE");
}

}  // namespace tessarine::engine
