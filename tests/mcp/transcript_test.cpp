// End-to-end transcripts: the real tessarine-mcp binary, fed request bytes on
// its standard input, must print exactly the expected answer lines.
//
// Pinned behaviour:
// - ids of every JSON type are echoed as parsed; null or missing ids get no answer
// - blank, white-space-only and carriage-return lines are skipped, not fatal
// - lines that are not exactly one JSON value are ignored, and serving goes on;
//   a NUL byte anywhere in a line makes it not JSON
// - nesting deeper than 128 is ignored without a crash, however deep
// - a last request without a line feed is answered before the exit
// - invalid UTF-8 and a closed standard output end the server with status 1
// - a line over 4 MiB, or one too costly to hold once parsed, gets a parse
//   error with a null id, whatever it holds, and serving goes on
// - a byte-order mark makes a line not JSON; a request holding a number
//   beyond a double's range gets "invalid request" with a null id
// - a client's method or tool name is quoted back cut to 1,024 bytes and "…"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "support/build_paths.h"
#include "support/child_process.h"

namespace tessarine::mcp {
namespace {

using testing::ChildOptions;
using testing::ChildResult;
using testing::run_child;

// In English whatever the language of whoever runs the tests: the tools'
// titles follow the server's language.
ChildResult serve(const std::string& input, ChildOptions options = {}) {
  // options is taken by value, so the caller's ChildOptions is left unchanged by this addition.
  options.env.push_back("TESSARINE_LANG=en");
  return run_child({testing::mcp_bin()}, input, options);
}

// The exact line a failed tools/call with id 1 produces: an ordinary result with isError true and
// the text as its only content item, keys sorted. text is spliced in unescaped, so it must already
// be valid inside a JSON string.
std::string failure(const std::string& text) {
  return R"({"id":1,"jsonrpc":"2.0","result":{"content":[{"text":")" + text +
         R"(","type":"text"}],"isError":true}})"
         "\n";
}

// client is fed whole to standard input; server is the exact standard output expected, byte for
// byte.
struct Transcript {
  const char* name;
  std::string client;
  std::string server;
};

// Each transcript runs in its own server process, so nothing passes between them; besides the
// output, a pass needs exit status 0 and an empty standard error.
void expect_transcripts(const std::vector<Transcript>& transcripts) {
  for (const Transcript& t : transcripts) {
    const ChildResult r = serve(t.client);
    EXPECT_EQ(r.out, t.server) << t.name;
    EXPECT_EQ(r.exit_status, 0) << t.name;
    EXPECT_EQ(r.err, "") << t.name;
  }
}

// The answer to a ping with id 1, keys sorted as id, jsonrpc, result whatever order the request
// used.
const std::string kPong1 = R"({"id":1,"jsonrpc":"2.0","result":{}})"
                           "\n";

// The unsigned 64-bit maximum and 1.5 come back unchanged, and an object id's keys come back
// sorted at every level, so the echo is the parsed value written out again, not the request's raw
// bytes.
TEST(McpTranscript, IdsAreEchoedAsParsed) {
  expect_transcripts({
      {"number",
       R"({"jsonrpc":"2.0","id":1,"method":"ping"})"
       "\n",
       kPong1},
      {"zero",
       R"({"id":0,"method":"ping"})"
       "\n",
       R"({"id":0,"jsonrpc":"2.0","result":{}})"
       "\n"},
      {"negative",
       R"({"id":-7,"method":"ping"})"
       "\n",
       R"({"id":-7,"jsonrpc":"2.0","result":{}})"
       "\n"},
      {"largest unsigned",
       R"({"id":18446744073709551615,"method":"ping"})"
       "\n",
       R"({"id":18446744073709551615,"jsonrpc":"2.0","result":{}})"
       "\n"},
      {"fraction",
       R"({"id":1.5,"method":"ping"})"
       "\n",
       R"({"id":1.5,"jsonrpc":"2.0","result":{}})"
       "\n"},
      {"string",
       R"({"id":"a-1","method":"ping"})"
       "\n",
       R"({"id":"a-1","jsonrpc":"2.0","result":{}})"
       "\n"},
      {"empty string",
       R"({"id":"","method":"ping"})"
       "\n",
       R"({"id":"","jsonrpc":"2.0","result":{}})"
       "\n"},
      {"booleans",
       R"({"id":true,"method":"ping"})"
       "\n"
       R"({"id":false,"method":"ping"})"
       "\n",
       R"({"id":true,"jsonrpc":"2.0","result":{}})"
       "\n"
       R"({"id":false,"jsonrpc":"2.0","result":{}})"
       "\n"},
      {"array",
       R"({"id":[1,"x",null],"method":"ping"})"
       "\n",
       R"({"id":[1,"x",null],"jsonrpc":"2.0","result":{}})"
       "\n"},
      {"object, keys sorted",
       R"({"id":{"z":1,"a":{"y":2,"b":3}},"method":"ping"})"
       "\n",
       R"({"id":{"a":{"b":3,"y":2},"z":1},"jsonrpc":"2.0","result":{}})"
       "\n"},
      {"unicode string", "{\"id\":\"\xE6\x9D\xB1\",\"method\":\"ping\"}\n",
       "{\"id\":\"\xE6\x9D\xB1\",\"jsonrpc\":\"2.0\",\"result\":{}}\n"},
  });
}

// None of these gets any output: a null or missing id, a JSON array (batches are not served) and
// bare scalars are all read and passed over without ending the server.
TEST(McpTranscript, NotificationsAndNonRequestsGetNoAnswer) {
  expect_transcripts({
      {"null id",
       R"({"id":null,"method":"ping"})"
       "\n",
       ""},
      {"no id",
       R"({"jsonrpc":"2.0","method":"notifications/initialized"})"
       "\n",
       ""},
      {"cancelled",
       R"({"method":"notifications/cancelled","params":{"requestId":1}})"
       "\n",
       ""},
      {"batch array",
       R"([{"id":1,"method":"ping"}])"
       "\n",
       ""},
      {"scalars", "1\n\"ping\"\ntrue\nnull\n", ""},
      {"unknown method without id",
       R"({"method":"nope"})"
       "\n",
       ""},
  });
}

TEST(McpTranscript, UnknownMethodsGetErrorAnswers) {
  expect_transcripts({
      {"unknown",
       R"({"id":1,"method":"resources/list"})"
       "\n",
       R"({"error":{"code":-32601,"message":"method not found: resources/list"},"id":1,"jsonrpc":"2.0"})"
       "\n"},
      {"missing method",
       R"({"id":1})"
       "\n",
       R"({"error":{"code":-32601,"message":"method not found: "},"id":1,"jsonrpc":"2.0"})"
       "\n"},
      {"method not a string",
       R"({"id":1,"method":42})"
       "\n",
       R"({"error":{"code":-32601,"message":"method not found: "},"id":1,"jsonrpc":"2.0"})"
       "\n"},
      {"case matters",
       R"({"id":1,"method":"PING"})"
       "\n",
       R"({"error":{"code":-32601,"message":"method not found: PING"},"id":1,"jsonrpc":"2.0"})"
       "\n"},
      {"escapes round-trip",
       R"({"id":1,"method":"a\nb\"\u00e9"})"
       "\n",
       "{\"error\":{\"code\":-32601,\"message\":\"method not found: a\\nb\\\"\xC3\xA9\"},"
       "\"id\":1,\"jsonrpc\":\"2.0\"}\n"},
  });
}

TEST(McpTranscript, FramingAndParseRules) {
  const std::string ping = R"({"id":1,"method":"ping"})";
  const std::string nul(1, '\0');
  // The outer object counts as one level, so 127 brackets make 128 levels in all, the deepest
  // accepted; 128 brackets make 129, which is ignored while the ping after it is still answered.
  const std::string deep_ok =
      R"({"id":1,"method":"ping","params":)" + std::string(127, '[') + std::string(127, ']') + "}";
  const std::string too_deep =
      R"({"id":1,"method":"ping","params":)" + std::string(128, '[') + std::string(128, ']') + "}";
  // In "trailing garbage" each of the three lines holds a valid value followed by something more,
  // and none is answered; the million unclosed brackets and braces are ignored without a crash;
  // and the last ping in "answers keep request order" has no line feed yet is answered.
  expect_transcripts({
      {"blank lines", "\n   \n\t\n\r\n\r\n" + ping + "\n", kPong1},
      {"unicode white space", "\xC2\xA0\xE3\x80\x80\n" + ping + "\n", kPong1},
      {"crlf", ping + "\r\n", kPong1},
      {"no final line feed", ping, kPong1},
      {"trailing white space", ping + " \t \r\n", kPong1},
      {"not json, then a request", "hello there\n{\n" + ping + "\n", kPong1},
      {"trailing garbage", ping + " x\n" + ping + "}\n" + ping + " " + ping + "\n", ""},
      {"comment is not json", "// " + ping + "\n", ""},
      // The parser must not stop at a NUL byte as if the line ended there.
      {"NUL after the value", ping + nul + "\n", ""},
      {"NUL, then garbage", ping + nul + "x\n" + ping + " " + nul + " \n", ""},
      {"NUL, then a second value", ping + nul + ping + "\n", ""},
      {"NUL before the value", nul + ping + "\n", ""},
      {"NUL between tokens",
       R"({"id":1,)" + nul +
           R"("method":"ping"})"
           "\n",
       ""},
      {"NUL inside a string",
       R"({"id":1,"method":"ping","x":"a)" + nul +
           R"("})"
           "\n",
       ""},
      {"NUL line, then a request", nul + "\n" + ping + "\n", kPong1},
      {"128 levels", deep_ok + "\n", kPong1},
      {"129 levels", too_deep + "\n" + ping + "\n", kPong1},
      {"a million brackets",
       std::string(1000000, '[') + "\n" + std::string(1000000, '{') + "\n" + ping + "\n", kPong1},
      {"answers keep request order",
       R"({"id":3,"method":"ping"})"
       "\n"
       R"({"id":1,"method":"ping"})"
       "\n"
       R"({"id":2,"method":"ping"})",
       R"({"id":3,"jsonrpc":"2.0","result":{}})"
       "\n" +
           kPong1 +
           R"({"id":2,"jsonrpc":"2.0","result":{}})"
           "\n"},
      {"empty input", "", ""},
  });
}

// 4194304 is 4 MiB, the kLimit of the next test; the id is null because the line is never parsed.
const std::string kTooLong =
    R"({"error":{"code":-32700,"message":"parse error: line longer than 4194304 bytes"},)"
    R"("id":null,"jsonrpc":"2.0"})"
    "\n";
// The answer for a line within the length limit whose parsed form would cost too much to hold.
const std::string kTooCostly =
    R"({"error":{"code":-32700,"message":"parse error: request too large to hold"},)"
    R"("id":null,"jsonrpc":"2.0"})"
    "\n";
// The id is null even when the request had one, as in the "in the params" case with id 1.
const std::string kOutOfRange =
    R"({"error":{"code":-32600,"message":"invalid request: a number is out of range"},)"
    R"("id":null,"jsonrpc":"2.0"})"
    "\n";

TEST(McpTranscript, LinesTooLongOrTooCostlyGetAParseErrorAndServingGoesOn) {
  // The limit counts a line's bytes without its line feed; the carriage return does count, since
  // padded(kLimit - 1) plus "\r" is exactly kLimit bytes and is still answered.
  constexpr std::size_t kLimit = 4 * 1024 * 1024;
  const std::string ping = R"({"id":1,"method":"ping"})";
  // A request padded with spaces to exactly `size` bytes.
  const auto padded = [&ping](std::size_t size) {
    // size must be at least ping.size(), or the subtraction wraps around.
    return ping + std::string(size - ping.size(), ' ');
  };
  // "é" is two bytes: the limit falls between them.
  const std::string split_at_limit = std::string(kLimit - 1, 'a') + "\xC3\xA9";
  // Starts at 1 byte and grows by 3, stopping at 1 + 3k >= kLimit - 3, that is at 4194301 bytes (k
  // = 1398100); the closing "{}]" brings it to exactly 4194304, so it passes the length check and
  // fails only as too costly.
  std::string costly = "[";
  while (costly.size() < kLimit - 3) costly += "{},";
  costly += "{}]";
  // In "cut by end of input" the too-long error follows the earlier answer, keeping input order.
  expect_transcripts({
      {"exactly the limit", padded(kLimit) + "\n", kPong1},
      {"exactly the limit with a carriage return", padded(kLimit - 1) + "\r\n", kPong1},
      {"one byte over", padded(kLimit + 1) + "\n" + ping + "\n", kTooLong + kPong1},
      {"limit inside a UTF-8 sequence", split_at_limit + "\n" + ping + "\n", kTooLong + kPong1},
      // Thrown away unread, so not fatal as a short line of it would be.
      {"invalid UTF-8", std::string(kLimit + 10, '\xFF') + "\n" + ping + "\n", kTooLong + kPong1},
      {"cut by end of input", ping + "\n" + padded(kLimit + 1), kPong1 + kTooLong},
      {"a million empty objects", costly + "\n" + ping + "\n", kTooCostly + kPong1},
  });
}

TEST(McpTranscript, ByteOrderMarksAndNumbersBeyondADouble) {
  // Both lines that start with a byte-order mark are passed over, the second being the mark alone,
  // so only the id 1 ping is answered. Numbers beyond a double's range get -32600 only in a
  // request with a usable id; in a notification, with a null id, in an array or in a line that is
  // not JSON, nothing is written. 1e-400 underflows to 0 and is accepted.
  expect_transcripts({
      {"byte-order mark",
       "\xEF\xBB\xBF"
       R"({"id":2,"method":"ping"})"
       "\n"
       "\xEF\xBB\xBF\n"
       R"({"id":1,"method":"ping"})"
       "\n",
       kPong1},
      {"id 1e400",
       R"({"id":1e400,"method":"ping"})"
       "\n",
       kOutOfRange},
      {"id -1e400",
       R"({"id":-1e400,"method":"ping"})"
       "\n",
       kOutOfRange},
      {"id of 400 digits",
       R"({"id":)" + std::string(400, '9') +
           R"(,"method":"ping"})"
           "\n",
       kOutOfRange},
      {"in the params",
       R"({"id":1,"method":"tools/call","params":{"name":"large_files","arguments":{"limit":1e999}}})"
       "\n",
       kOutOfRange},
      {"tiny numbers read as 0",
       R"({"id":1,"method":"ping","params":{"x":1e-400}})"
       "\n",
       kPong1},
      {"inside a string it is text",
       R"({"id":"1e400","method":"ping"})"
       "\n",
       R"({"id":"1e400","jsonrpc":"2.0","result":{}})"
       "\n"},
      {"in a notification",
       R"({"method":"ping","x":1e400})"
       "\n",
       ""},
      {"null id",
       R"({"id":null,"method":"ping","x":1e400})"
       "\n",
       ""},
      {"in an array", "[1e400]\n", ""},
      {"and not JSON besides",
       R"({"id":1e400,"method":"ping")"
       "\n",
       ""},
  });
}

TEST(McpTranscript, ClientStringsAreQuotedBackCut) {
  // 1024 bytes, then the three-byte UTF-8 ellipsis.
  const std::string cut = std::string(1024, 'm') + "\u2026";
  // 3 MiB stays under the 4 MiB line limit, so the line is parsed and the name reaches the lookup
  // that quotes it.
  const std::string long_method = std::string(3 * 1024 * 1024, 'm');
  // 1023 bytes of "a" and then "é": the cut keeps whole characters.
  const std::string accented = std::string(1023, 'a') + "\xC3\xA9";
  // Exactly 1024 bytes comes back whole with no ellipsis; the accented name is 1025 bytes, and
  // cutting at 1024 would split the last character, so the cut falls back to 1023 bytes.
  expect_transcripts({
      {"method",
       R"({"id":1,"method":")" + long_method +
           R"("})"
           "\n",
       R"({"error":{"code":-32601,"message":"method not found: )" + cut +
           R"("},"id":1,"jsonrpc":"2.0"})"
           "\n"},
      {"method at the limit",
       R"({"id":1,"method":")" + std::string(1024, 'm') +
           R"("})"
           "\n",
       R"({"error":{"code":-32601,"message":"method not found: )" + std::string(1024, 'm') +
           R"("},"id":1,"jsonrpc":"2.0"})"
           "\n"},
      {"method cut before a whole character",
       R"({"id":1,"method":")" + accented +
           R"("})"
           "\n",
       R"({"error":{"code":-32601,"message":"method not found: )" + std::string(1023, 'a') +
           "\u2026"
           R"("},"id":1,"jsonrpc":"2.0"})"
           "\n"},
      {"tool name",
       R"({"id":1,"method":"tools/call","params":{"name":")" + long_method +
           R"("}})"
           "\n",
       failure("error: unknown tool: " + cut)},
  });
}

// Lines are handled in order: id 1 is answered before the invalid byte in the second line ends the
// server, and id 3 is never answered.
TEST(McpTranscript, InvalidUtf8IsFatalAfterEarlierAnswers) {
  const ChildResult r = serve(R"({"id":1,"method":"ping"})"
                              "\n"
                              "{\"id\":2,\"method\":\"\xFF\"}\n"
                              R"({"id":3,"method":"ping"})"
                              "\n");
  EXPECT_EQ(r.out, kPong1);
  EXPECT_EQ(r.exit_status, 1);
  EXPECT_TRUE(r.err.starts_with("Error: ")) << r.err;
  // Standard error is exactly one line: its only line feed is its last byte.
  EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
}

TEST(McpTranscript, ClosedStandardOutputIsFatal) {
  ChildOptions options;
  // With standard output closed early, writing the answer fails, and the server must report it and
  // exit with status 1.
  options.close_stdout_early = true;
  const ChildResult r = serve(R"({"id":1,"method":"ping"})"
                              "\n",
                              options);
  EXPECT_EQ(r.exit_status, 1);
  EXPECT_TRUE(r.err.starts_with("Error: ")) << r.err;
}

TEST(McpTranscript, MissingStandardInputReadsAsEmpty) {
  ChildOptions options;
  // A closed standard input is read as empty input: no output, nothing on standard error, exit
  // status 0.
  options.stdin_closed = true;
  const ChildResult r = serve("", options);
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "");
}

// Standard input stays open, so each answer must arrive within 20 seconds before the next request
// is sent; output held back until end of input would fail here.
TEST(McpTranscript, EachAnswerIsFlushedWhileTheClientWaits) {
  testing::Conversation server({testing::mcp_bin()});
  for (int id = 1; id <= 3; ++id) {
    server.send(R"({"id":)" + std::to_string(id) +
                R"(,"method":"ping"})"
                "\n");
    const auto line = server.read_line(std::chrono::seconds(20));
    ASSERT_TRUE(line.has_value()) << "no answer to request " << id << " while stdin is open";
    EXPECT_EQ(*line, R"({"id":)" + std::to_string(id) + R"(,"jsonrpc":"2.0","result":{}})");
  }
  // After the three exchanges, finish must report exit status 0.
  EXPECT_EQ(server.finish(), 0);
}

// The initialize instructions, one entry per line; empty entries are blank lines, and the test
// joins them with line feeds.
const char* const kInstructionLines[] = {
    "Tessarine answers disk questions without walking the filesystem, so most answers come back "
    "in well under a second.",
    "",
    "Start with `disk_report`. It does not walk directories and typically returns in ~0.3 s with "
    "volume usage, type distribution, the largest files and forgotten large files. Answer the user "
    "from that first, then offer to go deeper.",
    "",
    "Only call these when the user actually wants them \u2014 they walk directories and can take "
    "tens of seconds:",
    "  \u2022 `ai_junk` \u2014 model caches, package caches, build artifacts, virtualenvs, each "
    "with a deletion-confidence score 1-10 and the reason. Detection only.",
    "  \u2022 `folder_hoards` \u2014 the biggest folders measured on disk.",
    "  \u2022 `scan_folder` \u2014 deep scan of one folder you already suspect.",
    "",
    "`clean_paths` moves paths to the Trash (recoverable) and is the only tool that writes. Always "
    "show the user exactly what will be moved and get explicit confirmation first. Never call it "
    "on a path the user has not seen and approved.",
    "",
    "Report numbers as Tessarine gives them, including the honesty fields: `index_degraded` means "
    "this machine's file index is incomplete, so the index-derived lists cannot be trusted; "
    "`not_included` lists what this fast answer deliberately skipped.",
};

TEST(McpTranscript, InitializeAnswersWithTheFixedVersionAndInstructions) {
  std::string instructions = kInstructionLines[0];
  for (std::size_t i = 1; i < std::size(kInstructionLines); ++i) {
    instructions += '\n';
    instructions += kInstructionLines[i];
  }
  // The joined length is checked first, counting bytes, so the dashes and bullets count for more
  // than one each; an edit to the table shows up here before the long comparison below.
  ASSERT_EQ(instructions.size(), 1217u);
  std::string escaped;
  // Only line feeds need escaping: the text holds no quotes, backslashes or other control
  // characters, and its non-ASCII characters are expected as raw UTF-8.
  for (char c : instructions) escaped += c == '\n' ? std::string("\\n") : std::string(1, c);

  const std::string expected = R"({"id":1,"jsonrpc":"2.0","result":{"capabilities":{"tools":{}},)"
                               R"("instructions":")" +
                               escaped +
                               R"(","protocolVersion":"2024-11-05","serverInfo":)"
                               R"({"name":"tessarine","version":"0.1.0"}}})"
                               "\n";
  // A client asking for a newer protocol version still gets the fixed 2024-11-05 answer.
  expect_transcripts({
      {"initialize",
       R"({"jsonrpc":"2.0","id":1,"method":"initialize","params":{}})"
       "\n",
       expected},
      {"newer version asked",
       R"({"jsonrpc":"2.0","id":1,"method":"initialize","params":{"protocolVersion":"2025-06-18"}})"
       "\n",
       expected},
  });
}

// The whole English tools/list answer, byte for byte, with each tool's keys sorted (description,
// inputSchema, name, title). One piece uses the js delimiter because its text holds a closing
// parenthesis followed by a quote.
TEST(McpTranscript, ToolsListIsTheCatalogueWordForWord) {
  const std::string expected =
      R"({"id":1,"jsonrpc":"2.0","result":{"tools":[)"
      R"({"description":"START HERE. Fast disk report in ~0.3 s: volume usage, type distribution, largest files, forgotten large files. Does NOT walk directories. Pass deep=true only if the user wants AI/dev junk and folder hoards in the same call (adds tens of seconds); otherwise call ai_junk / folder_hoards separately when asked.",)"
      R"js("inputSchema":{"properties":{"deep":{"description":"Include ai_junk and folder_hoards (slow, walks directories)","type":"boolean"}},"type":"object"},"name":"disk_report","title":"Disk report"},)js"
      R"({"description":"Largest files ranking. Optional min_bytes (default 200MB) and limit (default 50).",)"
      R"("inputSchema":{"properties":{"limit":{"type":"integer"},"min_bytes":{"type":"integer"}},"type":"object"},"name":"large_files","title":"Large files"},)"
      R"({"description":"Large files not opened for months. Optional min_bytes (default 100MB), months (default 6), limit (default 50).",)"
      R"("inputSchema":{"properties":{"limit":{"type":"integer"},"min_bytes":{"type":"integer"},"months":{"type":"integer"}},"type":"object"},"name":"forgotten_files","title":"Forgotten files"},)"
      "{\"description\":\"Inventory of AI/dev junk (model caches, package caches, build artifacts, "
      "virtual envs) with size, deletability confidence 1-10 and reasons. Detection only \u2014 "
      "never deletes.\","
      R"("inputSchema":{"properties":{},"type":"object"},"name":"ai_junk","title":"AI and developer junk"},)"
      "{\"description\":\"Folder-level heavy hitters measured by direct traversal \u2014 catches "
      "what file-index queries miss: system storage areas, backup folders, and mountains of small "
      "files (e.g. a 100GB+ iPhone backup of 200k tiny files).\","
      R"("inputSchema":{"properties":{},"type":"object"},"name":"folder_hoards","title":"Folder hoards"},)"
      R"({"description":"Directed deep scan of one folder: subdirectory sizes sorted descending. Optional depth (default 2).",)"
      R"("inputSchema":{"properties":{"depth":{"type":"integer"},"path":{"type":"string"}},"required":["path"],"type":"object"},"name":"scan_folder","title":"Scan a folder"},)"
      R"({"description":"Move the given paths to Trash (recoverable, journaled). Only call with paths the user has explicitly confirmed they want removed.",)"
      R"("inputSchema":{"properties":{"paths":{"items":{"type":"string"},"type":"array"}},"required":["paths"],"type":"object"},"name":"clean_paths","title":"Move to Trash"})"
      R"(]}})"
      "\n";
  // The second request carries a cursor and still gets the same full list, so no paging is
  // applied.
  expect_transcripts({{"tools/list",
                       R"({"id":1,"method":"tools/list"})"
                       "\n",
                       expected},
                      {"twice, same answer",
                       R"({"id":1,"method":"tools/list"})"
                       "\n"
                       R"({"id":1,"method":"tools/list","params":{"cursor":"x"}})"
                       "\n",
                       expected + expected}});
}

// Bad tools/call input yields a result with isError, not a JSON-RPC error. Missing params and a
// non-string name both read as an empty tool name. A missing or non-string path, or arguments that
// are not an object, all give "path required", and clean_paths refuses both an array of numbers
// and a lone string.
TEST(McpTranscript, ToolCallFailuresAreResultsNotErrors) {
  expect_transcripts({
      {"no params",
       R"({"id":1,"method":"tools/call"})"
       "\n",
       failure("error: unknown tool: ")},
      {"name not a string",
       R"({"id":1,"method":"tools/call","params":{"name":7}})"
       "\n",
       failure("error: unknown tool: ")},
      {"unknown tool",
       R"({"id":1,"method":"tools/call","params":{"name":"rm_rf"}})"
       "\n",
       failure("error: unknown tool: rm_rf")},
      {"names compare exactly",
       R"({"id":1,"method":"tools/call","params":{"name":"Disk_Report"}})"
       "\n",
       failure("error: unknown tool: Disk_Report")},
      {"scan_folder without path",
       R"({"id":1,"method":"tools/call","params":{"name":"scan_folder","arguments":{}}})"
       "\n",
       failure("error: path required")},
      {"scan_folder path not a string",
       R"({"id":1,"method":"tools/call","params":{"name":"scan_folder","arguments":{"path":5}}})"
       "\n",
       failure("error: path required")},
      {"scan_folder arguments not an object",
       R"({"id":1,"method":"tools/call","params":{"name":"scan_folder","arguments":"/tmp"}})"
       "\n",
       failure("error: path required")},
      {"clean_paths only numbers",
       R"({"id":1,"method":"tools/call","params":{"name":"clean_paths","arguments":{"paths":[1,2]}}})"
       "\n",
       failure("error: paths required")},
      {"clean_paths a lone string",
       R"({"id":1,"method":"tools/call","params":{"name":"clean_paths","arguments":{"paths":"/tmp/x"}}})"
       "\n",
       failure("error: paths required")},
  });
}

}  // namespace
}  // namespace tessarine::mcp
