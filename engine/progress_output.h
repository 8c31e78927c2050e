// Progress on standard error, in the two forms the engine offers: one JSON
// line per call for the app, or a bar redrawn in place for a person at a
// terminal. Both accept calls from several threads at once and never
// interleave two calls within a line.
#pragma once

#include "common_options.h"
#include "tessarine/progress_sink.h"

namespace tessarine::engine {

// {"msg":"…","pct":N} and a line feed per call, each line written whole.
ProgressSink json_progress_lines();

// A bar with the percentage and message, redrawn on one line; nothing at all
// when standard error is not a terminal.
ProgressSink terminal_progress_bar();

// What a command shows while it works: JSON lines for the app with --json,
// else the bar for a person at a terminal.
ProgressSink progress_for(const CommonOptions& options);

// Clears the bar's line, if one was drawn.
void clear_progress_bar();

}  // namespace tessarine::engine
