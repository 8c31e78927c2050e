/*
 * Registers string-valued options whose callback checks and stores the value, so a bad value
 * throws BadArgument while the parser runs.
 */
#include "value_options.h"

#include "size_argument.h"

namespace tessarine::engine {

CLI::Option* add_checked_option(CLI::App& cmd, const std::string& name,
                                std::function<void(const std::string&)> take,
                                const std::string& help, const std::string& type_name) {
  return cmd.add_option_function<std::string>(name, std::move(take), help)->type_name(type_name);
}

CLI::Option* add_size_option(CLI::App& cmd, const std::string& name, std::int64_t& target,
                             const std::string& help) {
  return add_checked_option(
      cmd, name,
      [&target, name](const std::string& text) {
        const auto bytes = parse_size(text);
        // The word joins the option name and the value as typed, e.g. "--limit ten". On failure,
        // target keeps its earlier value.
        if (!bytes) throw BadArgument({name + " " + text, "engine.error.size", ""});
        target = *bytes;
      },
      help, "SIZE");
}

}  // namespace tessarine::engine
