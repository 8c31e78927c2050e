// An engine command: a subcommand of the command line and what it runs.
// Each command lives in commands/<name>.cpp; main.cpp lists them.
#pragma once

#include <CLI/CLI.hpp>
#include <functional>

#include "common_options.h"

namespace tessarine::engine {

// What main runs once the command line is parsed; returns the exit status.
using CommandRun = std::function<int()>;

// Adds a command to `app`. When the user picks it, it stores its run in
// `chosen`; `options` is filled in by the time the run is called.
using AddCommand = void (*)(CLI::App& app, const CommonOptions& options, CommandRun& chosen);

void add_walk_commands(CLI::App& app, const CommonOptions& options, CommandRun& chosen);
void add_clean_command(CLI::App& app, const CommonOptions& options, CommandRun& chosen);
void add_index_list_commands(CLI::App& app, const CommonOptions& options, CommandRun& chosen);
void add_hotspots_command(CLI::App& app, const CommonOptions& options, CommandRun& chosen);
void add_special_check_command(CLI::App& app, const CommonOptions& options, CommandRun& chosen);
void add_index_command(CLI::App& app, const CommonOptions& options, CommandRun& chosen);

}  // namespace tessarine::engine
