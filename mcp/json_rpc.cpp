#include "json_rpc.h"

#include <cmath>
#include <cstdlib>
#include <functional>

#include "answer_cut.h"
#include "echo_cut.h"
#include "initialize.h"
#include "line_reader.h"
#include "parse_budget.h"
#include "tool_catalogue.h"

namespace tessarine::mcp {
namespace {

// Follows JSON text a byte at a time and says which bytes belong to a
// string (its quotes included), for scans that must not look inside one.
class StringTracker {
 public:
  bool in_string(char c) {
    if (!inside_) {
      inside_ = c == '"';
      return inside_;
    }
    if (escaped_) {
      escaped_ = false;
    } else if (c == '\\') {
      escaped_ = true;
    } else if (c == '"') {
      inside_ = false;
    }
    return true;
  }

 private:
  bool inside_ = false;
  bool escaped_ = false;
};

// The deepest nesting of brackets outside strings. Counted before parsing so
// a line of a million brackets is turned away without building anything.
int nesting_depth(std::string_view text) {
  int depth = 0;
  int deepest = 0;
  StringTracker strings;
  for (char c : text) {
    if (strings.in_string(c)) continue;
    if (c == '[' || c == '{') {
      if (++depth > deepest) deepest = depth;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
}

// What a method may use besides its params.
struct Request {
  Lang lang;
  const ProgressOpener& open_progress;
  std::size_t max_result_bytes;  // what keeps the answer line under the limit
};

using Method = std::function<SortedJson(const SortedJson& params, const Request& request)>;

struct MethodRow {
  std::string_view name;
  Method run;
};

// The sink for the call's progress: a stream carrying the client's token when
// it sent one, else one that drops everything.
ProgressSink progress_for(const SortedJson& params, const ProgressOpener& open_progress) {
  if (!open_progress || !params.is_object()) return discard_progress();
  const auto meta = params.find("_meta");
  if (meta == params.end() || !meta->is_object()) return discard_progress();
  const auto token = meta->find("progressToken");
  if (token == meta->end() || !(token->is_string() || token->is_number())) {
    return discard_progress();
  }
  return open_progress(*token);
}

SortedJson call_tool_from(const SortedJson& params, const Request& request) {
  static const SortedJson kNone;
  std::string name;
  const SortedJson* arguments = &kNone;
  if (params.is_object()) {
    const auto n = params.find("name");
    if (n != params.end() && n->is_string()) name = n->get<std::string>();
    const auto a = params.find("arguments");
    if (a != params.end()) arguments = &*a;
  }
  const ToolContext context{request.lang, progress_for(params, request.open_progress)};
  return call_tool(name, *arguments, context, request.max_result_bytes);
}

const MethodRow kMethods[] = {
    {"ping", [](const SortedJson&, const Request&) { return SortedJson::object(); }},
    {"initialize", [](const SortedJson&, const Request&) { return initialize_result(); }},
    {"tools/list",
     [](const SortedJson&, const Request& request) { return tool_list(request.lang); }},
    {"tools/call", call_tool_from},
};

// The bytes a result may take in `envelope` (which holds `id` and `jsonrpc`)
// for the line and its line feed to stay under kAnswerLineLimit.
std::size_t max_result_bytes(SortedJson envelope) {
  envelope["result"] = SortedJson::object();
  const std::size_t frame = dump_compact(envelope).size() - 2 + 1;  // less "{}", plus "\n"
  return kAnswerLineLimit - 1 > frame ? kAnswerLineLimit - 1 - frame : 0;
}

// What rules a line out before the parser sees it.
bool may_be_json(std::string_view line) {
  // The parser skips a byte-order mark, but JSON text on the wire has none
  // (RFC 8259), and a line that starts with one is not a request.
  if (line.starts_with("\xEF\xBB\xBF")) return false;
  // The parser takes a NUL byte for the end of its input and would answer
  // whatever stood before it. A NUL is never valid JSON (not even inside a
  // string), so such a line is not one JSON value.
  if (line.find('\0') != std::string_view::npos) return false;
  return nesting_depth(line) <= kMaxJsonDepth;
}

// An error answer whose request's id could not be read.
std::string error_without_id(int code, std::string_view message) {
  const SortedJson envelope = {
      {"error", {{"code", code}, {"message", message}}}, {"id", nullptr}, {"jsonrpc", "2.0"}};
  return dump_compact(envelope);
}

bool is_number_start(char c) {
  return c == '-' || (c >= '0' && c <= '9');
}

bool is_number_part(char c) {
  return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

// A number token beyond the range of a double (1e400, or 400 digits): the
// parser turns such a line away whole. Too small a number is no trouble: it
// reads as 0.
bool out_of_range(std::string_view token) {
  const std::string text(token);
  return std::isinf(std::strtod(text.c_str(), nullptr));
}

// `text` with every number token outside strings that is out of range
// replaced by 0; nullopt when there is none.
std::optional<std::string> without_huge_numbers(std::string_view text) {
  std::string out;
  bool replaced = false;
  StringTracker strings;
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (strings.in_string(c) || !is_number_start(c)) {
      out += c;
      ++i;
      continue;
    }
    std::size_t end = i + 1;
    while (end < text.size() && is_number_part(text[end])) ++end;
    const std::string_view token = text.substr(i, end - i);
    if (out_of_range(token)) {
      out += '0';
      replaced = true;
    } else {
      out += token;
    }
    i = end;
  }
  if (!replaced) return std::nullopt;
  return out;
}

}  // namespace

std::optional<SortedJson> parse_message(std::string_view line) {
  if (!may_be_json(line) || !parses_within(line)) return std::nullopt;
  SortedJson value = SortedJson::parse(line, nullptr, /*allow_exceptions=*/false);
  if (value.is_discarded()) return std::nullopt;
  return value;
}

std::optional<std::string> answer(const SortedJson& message, Lang lang,
                                  const ProgressOpener& open_progress) {
  if (!message.is_object()) return std::nullopt;
  const auto id = message.find("id");
  if (id == message.end() || id->is_null()) return std::nullopt;

  std::string method;
  if (const auto m = message.find("method"); m != message.end() && m->is_string()) {
    method = m->get<std::string>();
  }
  static const SortedJson kNoParams;
  const auto p = message.find("params");
  const SortedJson& params = p != message.end() ? *p : kNoParams;

  SortedJson envelope = SortedJson::object();
  envelope["id"] = *id;
  envelope["jsonrpc"] = "2.0";
  for (const MethodRow& row : kMethods) {
    if (row.name == method) {
      const Request request{lang, open_progress, max_result_bytes(envelope)};
      envelope["result"] = row.run(params, request);
      return dump_compact(envelope);
    }
  }
  envelope["error"] = {{"code", -32601}, {"message", "method not found: " + echo_cut(method)}};
  return dump_compact(envelope);
}

std::optional<std::string> answer_unparsed(std::string_view line) {
  if (!may_be_json(line)) return std::nullopt;
  // JSON all the same: it was turned away for what it would take to hold.
  if (SortedJson::accept(line)) {
    return error_without_id(-32700, "parse error: request too large to hold");
  }
  const std::optional<std::string> tamed = without_huge_numbers(line);
  if (!tamed) return std::nullopt;
  const std::optional<SortedJson> message = parse_message(*tamed);
  if (!message || !message->is_object()) return std::nullopt;
  const auto id = message->find("id");
  if (id == message->end() || id->is_null()) return std::nullopt;  // a notification
  return error_without_id(-32600, "invalid request: a number is out of range");
}

std::string answer_too_long() {
  return error_without_id(
      -32700, "parse error: line longer than " + std::to_string(kMaxLineBytes) + " bytes");
}

}  // namespace tessarine::mcp
