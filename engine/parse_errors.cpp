#include "parse_errors.h"

#include <vector>

namespace tessarine::engine {
namespace {

// The commands, in the order --help lists them.
std::string command_list(const CLI::App& app) {
  std::string list;
  for (const CLI::App* command : app.get_subcommands([](const CLI::App*) { return true; })) {
    if (!list.empty()) list += ", ";
    list += command->get_name();
  }
  return list;
}

// The app and the command picked on the command line, if any.
std::vector<const CLI::App*> parsed_apps(const CLI::App& app) {
  std::vector<const CLI::App*> apps{&app};
  for (const CLI::App* command : app.get_subcommands()) apps.push_back(command);
  return apps;
}

bool looks_like_option(const std::string& word) {
  return word.size() > 1 && word.front() == '-';
}

// A word nobody took: an option no command knows, or a stray argument.
UsageError leftover(const CLI::App& app, const std::string& word) {
  if (looks_like_option(word)) return {word, "engine.error.unknown_option", ""};
  if (app.get_subcommands().empty())
    return {word, "engine.error.unknown_command", command_list(app)};
  return {word, "engine.error.extra_argument", ""};
}

// A required argument was missing, or no command was given at all (the
// parser says the same for a word that is not a command).
UsageError required(const CLI::App& app) {
  for (const CLI::App* scope : parsed_apps(app)) {
    for (const CLI::Option* option : scope->get_options()) {
      if (option->get_required() && option->count() == 0) {
        return {scope->get_name(), "engine.error.missing_argument", option->get_name()};
      }
    }
  }
  const std::vector<std::string> words = app.remaining(true);
  return words.empty() ? no_command(app) : leftover(app, words.front());
}

// An option given twice, or one that needs a value and came last with none.
UsageError mismatch(const CLI::App& app, std::span<const char* const> args) {
  for (const CLI::App* scope : parsed_apps(app)) {
    for (const CLI::Option* option : scope->get_options()) {
      // Flags may come twice; an option that takes one value may not.
      if (option->nonpositional() && option->get_type_size() > 0 && option->count() > 1) {
        return {option->get_name(), "engine.error.repeated_option", ""};
      }
    }
  }
  return {args.empty() ? std::string() : args.back(), "engine.error.missing_value", ""};
}

}  // namespace

UsageError no_command(const CLI::App& app) {
  return {"", "engine.error.no_command", command_list(app)};
}

UsageError usage_error(const CLI::App& app, const CLI::ParseError& error,
                       std::span<const char* const> args) {
  if (const auto* bad = dynamic_cast<const BadArgument*>(&error)) return bad->error();
  if (dynamic_cast<const CLI::RequiredError*>(&error)) return required(app);
  if (dynamic_cast<const CLI::ArgumentMismatch*>(&error)) return mismatch(app, args);
  if (dynamic_cast<const CLI::ExtrasError*>(&error)) {
    const std::vector<std::string> words = app.remaining(true);
    if (!words.empty()) return leftover(app, words.front());
  }
  // What is left (a flag given a value it cannot take) has no word to point at.
  return {"", "engine.error.not_understood", ""};
}

}  // namespace tessarine::engine
