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
// else). nullopt for anything that is not such a value, nests too deeply or
// would take more memory than a request may (parse_budget.h); a line that
// begins with a byte-order mark is not JSON either.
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

// The answer line to a line parse_message turned away, or nullopt when none
// is due (it is not JSON). JSON too costly to hold gets a parse error
// (-32700) with a null id, like a line too long to read. A request that is
// JSON but holds a number beyond the range of a double, which the parser
// cannot hold, is told so: an "invalid request" error (-32600) with a null
// id, since its id may be that very number. A notification holding one is
// ignored like any other.
std::optional<std::string> answer_unparsed(std::string_view line);

// The answer line to a line longer than the server reads: a parse error
// (-32700) with a null id, as the line's id was never read.
std::string answer_too_long();

}  // namespace tessarine::mcp
