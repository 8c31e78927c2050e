// An engine command: a word of the command line, its line in --help, its own
// options and what it runs. Each command is one Command in
// commands/<name>.cpp; command_list.cpp lists them all, and add_commands
// registers every one of them the same way.
#pragma once

#include <CLI/CLI.hpp>
#include <functional>
#include <span>

#include "common_options.h"

namespace tessarine::engine {

// What main runs once the command line is parsed; returns the exit status.
using CommandRun = std::function<int()>;

struct Command {
  const char* name;      // the word on the command line
  const char* help_key;  // the table's key of its line in --help
  // Adds the command's own options and arguments to `cmd` and returns its
  // run. The run reads their values, and `options`, only once the whole
  // command line is parsed.
  CommandRun (*add_options)(CLI::App& cmd, const CommonOptions& options);
};

// The `add_options` of a command that has no options of its own: its run is
// `run` with the common ones.
template <int (*run)(const CommonOptions&)>
CommandRun without_options(CLI::App& /*cmd*/, const CommonOptions& options) {
  return [&options] { return run(options); };
}

// Every command, in the order --help lists them.
std::span<const Command* const> all_commands();

// Adds every command to `app`. The one the user picks stores its run in
// `chosen`; `options` is filled in by the time the run is called.
void add_commands(CLI::App& app, const CommonOptions& options, CommandRun& chosen);

}  // namespace tessarine::engine
