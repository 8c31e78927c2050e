#include "tessarine/clean_paths.h"

#include "../answer_cut.h"
#include "handlers.h"
#include "tessarine/string_table.h"
#include "tessarine/utf8.h"

namespace tessarine::mcp {

namespace {

// Paths handed to the core at a time. A request line can hold some 300,000
// paths; neither they nor their outcomes are ever all held at once. Each
// batch's outcomes become text rows as it ends, kept only while they could
// still fit in the answer.
constexpr std::size_t kBatch = 1000;

// The sentences the engine prints for moves the journal or the file index
// missed, with their reasons: the record says only that the moves
// succeeded.
std::vector<std::string> gap_notes(const JournalGap& journal, const IndexGap& index, Lang lang) {
  std::vector<std::string> notes;
  if (journal.moves > 0) {
    notes.push_back(lookup_text("journal.not_recorded", lang) + ": " + utf8_lossy(journal.reason));
  }
  if (index.moves > 0) {
    notes.push_back(lookup_text("index.not_updated", lang) + ": " + utf8_lossy(index.reason));
  }
  return notes;
}

// Adds a batch's gap to the whole call's, which keeps the first reason.
template <typename Gap>
void add_gap(Gap& total, Gap batch) {
  if (batch.moves == 0) return;
  if (total.moves == 0) total.reason = std::move(batch.reason);
  total.moves += batch.moves;
}

}  // namespace

Result<ToolRecord> run_clean_paths(const Arguments& arguments, const ToolContext& context) {
  DeleteResult total;               // its outcomes are the rows below
  RowTexts rows(kAnswerLineLimit);  // more never fits in one answer
  JournalGap gap;
  IndexGap index_gap;
  const auto clean = [&](const std::vector<std::string>& paths) {
    JournalGap batch_gap;
    IndexGap batch_index_gap;
    const DeleteResult batch =
        clean_paths(paths, "mcp", context.lang, &batch_gap, &batch_index_gap);
    total.freed_bytes += batch.freed_bytes;
    add_gap(gap, std::move(batch_gap));
    add_gap(index_gap, std::move(batch_index_gap));
    for (const DeleteOutcome& outcome : batch.outcomes) rows.add(to_json<SortedJson>(outcome));
  };
  if (!arguments.text_batches("paths", kBatch, clean) || rows.rows() == 0) {
    return fail("paths required");
  }
  return ToolRecord(to_json<SortedJson>(total), gap_notes(gap, index_gap, context.lang),
                    std::move(rows));
}

}  // namespace tessarine::mcp
