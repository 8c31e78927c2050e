// Cutting a tool's record to fit one answer: exact byte accounting (rows are
// measured as they will be escaped inside the result's text), prefixes kept,
// the last list giving up rows first, and the note that says so.

#include "answer_cut.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "row_texts.h"
#include "tessarine/string_table.h"
#include "tessarine/text_fill.h"
#include "tool_result.h"

namespace tessarine::mcp {
namespace {

std::size_t text_size(const SortedJson& record) {
  return escaped_size(dump_compact(record));
}

TEST(AnswerCut, EscapedSizeIsWhatTheWriterWrites) {
  std::vector<std::string> texts = {"", "plain", "\xE6\x9D\xB1\xF0\x9F\x98\x80", "a\"b\\c/d\x7F"};
  for (int c = 0; c < 0x80; ++c) texts.emplace_back(1, static_cast<char>(c));
  for (const std::string& text : texts) {
    EXPECT_EQ(escaped_size(text), SortedJson(text).dump().size() - 2) << SortedJson(text).dump();
  }
}

// A scan record whose rows need escaping of every kind: quotes, backslashes,
// line feeds, a control byte written as \u0001, and non-ASCII text.
SortedJson scan_record(std::size_t rows) {
  const char* const paths[] = {
      "/r/\"quoted\"", "/r/back\\slash", "/r/line\nfeed", "/r/\x01", "/r/\xE6\x9D\xB1\xE4\xBA\xAC",
      "/r/plain"};
  SortedJson record = {{"root", "/r"}, {"total_bytes", 6}, {"entries", SortedJson::array()}};
  for (std::size_t i = 0; i < rows; ++i) {
    record["entries"].push_back({{"bytes", 6 - i}, {"depth", 1}, {"path", paths[i]}});
  }
  return record;
}

TEST(AnswerCut, KeepsTheLongestPrefixThatFits) {
  const std::vector<std::string_view> lists = {"/entries"};
  std::vector<std::size_t> size_with;  // the text's size with the first k rows
  for (std::size_t k = 0; k <= 6; ++k) size_with.push_back(text_size(scan_record(k)));

  struct Case {
    const char* name;
    std::size_t budget;
    std::size_t kept;
  } cases[] = {
      {"everything fits", size_with[6], 6},    {"one byte short", size_with[6] - 1, 5},
      {"exactly three rows", size_with[3], 3}, {"one byte short of three", size_with[3] - 1, 2},
      {"exactly one row", size_with[1], 1},    {"only the empty list fits", size_with[0], 0},
      {"not even that", size_with[0] - 1, 0},  {"nothing", 0, 0},
  };
  for (const Case& c : cases) {
    SortedJson record = scan_record(6);
    const CutOutcome outcome = cut_lists(record, lists, c.budget);
    EXPECT_EQ(record, scan_record(c.kept)) << c.name;
    EXPECT_EQ(outcome.rows, 6u) << c.name;
    EXPECT_EQ(outcome.left_out, 6 - c.kept) << c.name;
  }
}

TEST(AnswerCut, LaterListsGiveUpRowsFirst) {
  const auto record_of = [](SortedJson first, SortedJson second, SortedJson last) {
    return SortedJson{{"items", {{{"top_paths", first}}, {{"top_paths", second}}}},
                      {"inaccessible", last},
                      {"note", "n"}};
  };
  SortedJson record = record_of({"a", "b", "c"}, {"d", "e"}, {"x", "y"});
  // Names that lead nowhere, or through a text, are skipped.
  const std::vector<std::string_view> lists = {"/items/*/top_paths", "/inaccessible", "/missing",
                                               "/note/*", "/items/*/absent"};
  EXPECT_EQ(count_rows(record, lists), 7u);

  const SortedJson expected = record_of({"a", "b", "c"}, {"d"}, SortedJson::array());
  const CutOutcome outcome = cut_lists(record, lists, text_size(expected));
  EXPECT_EQ(record, expected);
  EXPECT_EQ(outcome.left_out, 3u);

  SortedJson files = {"f1", "f2", "f3"};  // "" names the record itself
  const std::vector<std::string_view> whole = {""};
  EXPECT_EQ(cut_lists(files, whole, text_size(SortedJson{"f1"})).left_out, 2u);
  EXPECT_EQ(files, SortedJson({"f1"}));
}

// A large_files record: `rows` file rows under long paths.
SortedJson file_rows(std::size_t rows) {
  SortedJson record = SortedJson::array();
  for (std::size_t i = 0; i < rows; ++i) {
    record.push_back({{"bytes", 1048576},
                      {"bytes_human", "1.05 MB"},
                      {"path", "/home/u/" + std::string(200, 'x') + "/" + std::to_string(i)},
                      {"type_key", "type.other"},
                      {"type_label", "Other"}});
  }
  return record;
}

const CutRule kFilesCut = {.lists = {""}, .note_key = "mcp.cut.large_files"};

TEST(AnswerCut, ResultFitsWithARecordBlockAndANote) {
  const SortedJson record = file_rows(1000);
  const std::string text = dump_compact(record);

  // At exactly its own size the whole record is the one block.
  const SortedJson whole = {{"content", {{{"text", text}, {"type", "text"}}}}};
  const std::size_t whole_size = dump_compact(whole).size();
  EXPECT_EQ(record_result(record, kFilesCut, Lang::en, whole_size), whole);

  for (const std::size_t max_bytes : {whole_size - 1, std::size_t{100000}, std::size_t{20000}}) {
    const SortedJson result = record_result(record, kFilesCut, Lang::en, max_bytes);
    EXPECT_LE(dump_compact(result).size(), max_bytes);
    ASSERT_EQ(result["content"].size(), 2u) << max_bytes;
    EXPECT_FALSE(result.contains("isError"));

    const SortedJson kept = SortedJson::parse(result["content"][0]["text"].get<std::string>());
    ASSERT_TRUE(kept.is_array());
    ASSERT_GT(kept.size(), 0u);
    EXPECT_TRUE(std::equal(kept.begin(), kept.end(), record.begin())) << "a prefix, in order";
    const std::size_t left_out = 1000 - kept.size();
    EXPECT_EQ(result["content"][1],
              SortedJson({{"type", "text"},
                          {"text", std::to_string(left_out) +
                                       " of 1000 files were left out to keep this answer under "
                                       "8 MiB; the ones listed are the largest. To narrow the "
                                       "list, ask again with a higher min_bytes or a limit."}}));
    // Nearly full: no more than one row's worth of room is left over.
    EXPECT_GT(dump_compact(result).size() + dump_compact(record[0]).size() + 300, max_bytes);
  }
}

TEST(AnswerCut, NoteIsInTheServersLanguage) {
  const SortedJson result = record_result(file_rows(100), kFilesCut, Lang::ja, 5000);
  ASSERT_EQ(result["content"].size(), 2u);
  const std::string note = result["content"][1]["text"];
  EXPECT_NE(note.find("100 \xE4\xBB\xB6"), std::string::npos) << note;  // "100 件"
  EXPECT_EQ(note.find("%"), std::string::npos) << note;
  EXPECT_NE(note, lookup_text("mcp.cut.large_files", Lang::en));
}

// A list kept as text rows (a cleanup's outcomes) answers exactly as the same
// rows held as values would: fitting whole, cut at any size, beside a note.
// The rows need escaping of every kind, and the list is not the record's
// last member, so the text must go in the right place.
TEST(AnswerCut, TextRowsAnswerAsTheRowsThemselves) {
  const CutRule cut = {.lists = {"/entries"}, .note_key = "mcp.cut.scan_folder"};
  const std::vector<std::string> notes = {"a note \"quoted\""};
  const SortedJson full = scan_record(6);
  const SortedJson empty = scan_record(0);
  const auto as_text = [&full](std::size_t budget) {
    RowTexts rows(budget);
    for (const SortedJson& row : full["entries"]) rows.add(row);
    return rows;
  };
  const std::size_t whole =
      dump_compact(record_result({full, notes}, cut, Lang::en, SIZE_MAX)).size();
  for (const std::size_t max_bytes :
       {whole, whole - 1, whole / 2 + 100, std::size_t{300}, std::size_t{0}}) {
    const SortedJson expected = record_result({full, notes}, cut, Lang::en, max_bytes);
    const SortedJson actual =
        record_result({empty, notes, as_text(kAnswerLineLimit)}, cut, Lang::en, max_bytes);
    EXPECT_EQ(dump_compact(actual), dump_compact(expected)) << max_bytes;
  }

  // Rows left out as they came (the texts' budget held three) are counted in
  // the note, even in an answer with room for all.
  const std::size_t three = text_size(scan_record(3)) - text_size(empty);
  const SortedJson result = record_result({empty, notes, as_text(three)}, cut, Lang::en, SIZE_MAX);
  ASSERT_EQ(result["content"].size(), 3u);
  EXPECT_EQ(result["content"][0]["text"], dump_compact(scan_record(3)));
  EXPECT_EQ(result["content"][1]["text"], notes[0]);
  EXPECT_EQ(result["content"][2]["text"],
            lookup_filled("mcp.cut.scan_folder", Lang::en, {"3", "6"}));
}

TEST(AnswerCut, ARecordWithoutRowsToGiveIsLeftWhole) {
  const SortedJson record = {{"root", std::string(1000, 'r')}, {"entries", SortedJson::array()}};
  const SortedJson result = record_result(
      record, {.lists = {"/entries"}, .note_key = "mcp.cut.scan_folder"}, Lang::en, 100);
  ASSERT_EQ(result["content"].size(), 1u);
  EXPECT_EQ(result["content"][0]["text"], dump_compact(record));
}

}  // namespace
}  // namespace tessarine::mcp
