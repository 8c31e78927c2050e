// JSON-RPC 2.0 over one line: parsing a request line and answering it.
// Stateless: every line is handled on its own, and initialize is not required
// before other methods.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "tessarine/lang.h"
#include "tessarine/progress_sink.h"
#include "tessarine/record_json.h"

namespace tessarine::mcp {

// Deepest nesting of arrays and objects a message may have.
inline constexpr int kMaxJsonDepth = 128;

// Parses a line as exactly one JSON value (white space may follow it, nothing
// else). nullopt for anything that is not such a value or nests too deeply.
std::optional<SortedJson> parse_message(std::string_view line);

// Opens a progress stream for a `tools/call` whose params carry
// `_meta.progressToken` (a string or a number), given that token.
using ProgressOpener = std::function<ProgressSink(const SortedJson& token)>;

// The answer line (without its line feed) to a parsed message, or nullopt
// when no answer is due: notifications (no `id`, or a null one), and arrays or
// scalars, which have no `id`. The line stays under kAnswerLineLimit with its
// line feed (a tool's record is cut to fit), unless the request's own `id`
// or names are that long. Without `open_progress` no progress is reported.
std::optional<std::string> answer(const SortedJson& message, Lang lang,
                                  const ProgressOpener& open_progress = {});

}  // namespace tessarine::mcp
