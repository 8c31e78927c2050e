// Fuzz target for every byte an MCP client can send tessarine-mcp.
//
// One input is the whole of standard input. The server's own LineReader
// splits it into lines (read from a memory file), and each line goes the way
// server_loop.cpp sends it: a too-long line gets the parse-error answer, the
// others the UTF-8 check (a bad line ends the server, so it ends the input
// here too), the carriage-return strip, the blank test, parse_message and
// answer, or answer_unparsed for a line that does not parse. The reader's
// limit is far lower than the server's, so that inputs of the size afl-fuzz
// makes reach the skipping of too-long lines.
//
// Tool calls are the exception. A tool walks the disk or moves files to the
// Trash, so a tools/call naming a catalogue tool never reaches answer: its
// arguments go through every reader of Arguments instead, under each of the
// tool's declared property names and each name the input itself brings. A
// tools/call naming no tool runs nothing and is answered whole.
//
// Besides the sanitizers, a few properties abort the run when broken: the lines
// put back together give the input again (a too-long line standing for more
// bytes than the limit, up to its line feed), every answer is one line of
// valid JSON that echoes the request's id (null for a line that could not be
// parsed), and a reader returns either its fallback or a value that does not
// depend on the fallback.

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "arguments.h"
#include "blank_line.h"
#include "json_rpc.h"
#include "line_reader.h"
#include "tessarine/lang.h"
#include "tessarine/record_json.h"
#include "tessarine/utf8.h"
#include "tool_catalogue.h"

namespace tessarine::mcp {
namespace {

[[noreturn]] void broken(const char* what) {
  std::fprintf(stderr, "mcp_input_fuzzer: %s\n", what);
  std::abort();
}

void require(bool holds, const char* what) {
  if (!holds) broken(what);
}

// --- the process around the target ------------------------------------------

std::string g_home;

void remove_home() {
  ::rmdir(g_home.c_str());
}

// Nothing here runs a tool, but should that ever change by mistake, the
// files it could reach are those of an empty temporary home. It lives under
// TMPDIR when set: afl-fuzz ends the target with a kill, which leaves the
// folder behind, so scripts/fuzz.sh points TMPDIR into its output folder.
void isolate_home() {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern =
      std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/tessarine-fuzz-home-XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) broken("cannot create a temporary home");
  g_home = pattern;
  std::atexit(remove_home);
  ::setenv("HOME", g_home.c_str(), 1);
  ::setenv("XDG_DATA_HOME", (g_home + "/.local/share").c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", (g_home + "/.config").c_str(), 1);
  ::setenv("XDG_CACHE_HOME", (g_home + "/.cache").c_str(), 1);
  ::setenv("XDG_DATA_DIRS", (g_home + "/share").c_str(), 1);
}

// One memory file reused for every input: the reader sees a real descriptor.
int g_input_fd = -1;

// Written over the last input and then cut to size, so the file keeps its
// pages from one input to the next.
void load_input(const std::uint8_t* data, std::size_t size) {
  for (std::size_t done = 0; done < size;) {
    const ssize_t n = ::pwrite(g_input_fd, data + done, size - done, static_cast<off_t>(done));
    if (n <= 0) broken("cannot write the input file");
    done += static_cast<std::size_t>(n);
  }
  if (::ftruncate(g_input_fd, static_cast<off_t>(size)) != 0 ||
      ::lseek(g_input_fd, 0, SEEK_SET) != 0) {
    broken("cannot reset the input file");
  }
}

// --- lines --------------------------------------------------------------------

// The reader's limit here: a few chunks of the server's reads, so that long
// lines cross chunk ends on both sides of it.
constexpr std::size_t kLineLimit = 100000;

std::vector<Line> read_lines() {
  LineReader reader(g_input_fd, kLineLimit);
  std::vector<Line> lines;
  for (;;) {
    auto line = reader.next_line();
    if (!line) broken("reading a memory file failed");
    if (!*line) return lines;
    lines.push_back(std::move(**line));
  }
}

// Each line with its line feed given back, the last one only if the input
// ended with one, must make up the input byte for byte; a too-long line
// stands for a run of more than the limit without a line feed.
void check_framing(const std::vector<Line>& lines, std::string_view input) {
  for (const Line& line : lines) {
    require(!input.empty(), "more lines than the input holds");
    const std::size_t end = std::min(input.find('\n'), input.size());
    if (line.too_long) {
      require(line.text.empty(), "a too-long line keeps bytes");
      require(end > kLineLimit, "a line within the limit is called too long");
    } else {
      require(input.substr(0, end) == line.text, "the lines do not make up the input");
    }
    input.remove_prefix(std::min(end + 1, input.size()));
  }
  require(input.empty(), "the lines do not make up the input");
}

// --- tool calls -----------------------------------------------------------------

bool is_tool_call(const SortedJson& message) {
  if (!message.is_object()) return false;
  const auto method = message.find("method");
  return method != message.end() && method->is_string() &&
         method->get_ref<const std::string&>() == "tools/call";
}

// `name` and `arguments` taken from `params` the way the server takes them.
struct ToolCall {
  std::string name;
  const SortedJson* arguments;
};

ToolCall tool_call_in(const SortedJson& message) {
  static const SortedJson kNone;
  ToolCall call{{}, &kNone};
  const auto params = message.find("params");
  if (params == message.end() || !params->is_object()) return call;
  if (const auto n = params->find("name"); n != params->end() && n->is_string()) {
    call.name = n->get<std::string>();
  }
  if (const auto a = params->find("arguments"); a != params->end()) call.arguments = &*a;
  return call;
}

// The catalogue entry as tools/list shows it, or null for a name it lacks.
const SortedJson* find_tool(std::string_view name) {
  for (const SortedJson& tool : tool_list(Lang::en).at("tools")) {
    if (tool.at("name").get_ref<const std::string&>() == name) return &tool;
  }
  return nullptr;
}

void read_every_way(const Arguments& arguments, std::string_view name) {
  (void)arguments.flag(name);

  const std::int64_t s1 = arguments.signed_int(name, 1);
  const std::int64_t s2 = arguments.signed_int(name, 2);
  require(s1 == s2 || (s1 == 1 && s2 == 2), "signed_int depends on its fallback");

  const std::uint64_t u1 = arguments.unsigned_int(name, 1);
  const std::uint64_t u2 = arguments.unsigned_int(name, 2);
  require(u1 == u2 || (u1 == 1 && u2 == 2), "unsigned_int depends on its fallback");

  (void)arguments.text(name);
  (void)arguments.text_batches(name, 2, [](const std::vector<std::string>& batch) {
    require(!batch.empty() && batch.size() <= 2, "text_batches hands over a batch too large");
  });
}

void read_arguments(const SortedJson& tool, const SortedJson& given) {
  const Arguments arguments(given);
  for (const auto& property : tool.at("inputSchema").at("properties").items()) {
    read_every_way(arguments, property.key());
  }
  if (given.is_object()) {
    for (const auto& member : given.items()) read_every_way(arguments, member.key());
  }
  read_every_way(arguments, "");
}

// --- answers --------------------------------------------------------------------

// `id` is the request's, or null when the line could not be parsed.
void check_answer(const std::string& reply, const SortedJson& id) {
  for (const char c : reply) {
    require(static_cast<unsigned char>(c) >= 0x20, "an answer holds a control byte");
  }
  require(is_valid_utf8(reply), "an answer is not valid UTF-8");
  const auto parsed = parse_message(reply);
  require(parsed.has_value(), "an answer does not parse as one JSON value");
  require(parsed->is_object() && parsed->contains("id"), "an answer has no id");
  require(parsed->at("id") == id, "an answer changes the request's id");
}

void handle(std::string line) {
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (is_blank(line)) return;
  const auto message = parse_message(line);
  if (!message) {
    if (const auto reply = answer_unparsed(line)) check_answer(*reply, nullptr);
    return;
  }

  if (is_tool_call(*message)) {
    const ToolCall call = tool_call_in(*message);
    if (const SortedJson* tool = find_tool(call.name)) {
      read_arguments(*tool, *call.arguments);
      return;
    }
  }
  const auto reply = answer(*message, Lang::en);
  if (reply) check_answer(*reply, message->at("id"));
}

}  // namespace
}  // namespace tessarine::mcp

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  using namespace tessarine::mcp;
  isolate_home();
  g_input_fd = ::memfd_create("mcp-input", MFD_CLOEXEC);
  if (g_input_fd < 0) broken("memfd_create failed");
  (void)tool_list(tessarine::Lang::en);  // built once, before the first input is timed
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tessarine::mcp;
  load_input(data, size);
  const std::vector<Line> lines = read_lines();
  check_framing(lines, std::string_view(reinterpret_cast<const char*>(data), size));
  for (const Line& line : lines) {
    if (line.too_long) {
      check_answer(answer_too_long(), nullptr);
      continue;
    }
    if (!tessarine::is_valid_utf8(line.text)) break;  // the server stops here
    handle(line.text);
  }
  return 0;
}
