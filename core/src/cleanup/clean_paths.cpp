#include "tessarine/clean_paths.h"

#include <optional>

#include "../index/index_removal.h"
#include "../numbers/saturating.h"
#include "../platform/linux/entry_status.h"
#include "tessarine/clock.h"
#include "tessarine/dir_size.h"
#include "tessarine/state_db.h"
#include "trash_path.h"

namespace tessarine {
namespace {

// The size a path frees, taken just before the move: a folder by the blocks
// of its tree, anything else by its own length, 0 when it cannot be read. A
// link is moved itself, never its target, so it frees only its own length
// even when it leads to a folder.
std::int64_t measure(const std::string& path) {
  const auto status = platform::link_status(path);
  if (!status) return 0;
  if (status->kind == platform::EntryKind::directory) return as_bytes(dir_size(path));
  return status->logical_bytes;
}

}  // namespace

DeleteResult clean_paths(const std::vector<std::string>& paths, std::string_view source,
                         JournalGap* gap, IndexGap* index_gap) {
  // Without the journal the moves still happen; later reports then simply
  // do not count them as freed, and the caller hears of it.
  JournalGap missed;
  const auto note_gap = [&missed](const std::string& reason) {
    if (missed.moves++ == 0) missed.reason = reason;
  };
  auto opened = open_deletion_journal();
  std::optional<StateDb> journal;
  if (opened) journal.emplace(std::move(*opened));

  // The file index forgets each moved path right after its journal row; a
  // failure there, like a journal gap, never undoes the move.
  index::IndexRemoval index_rows;
  IndexGap index_missed;

  DeleteResult result;
  for (const std::string& path : paths) {
    DeleteOutcome outcome{.path = path, .bytes = 0, .ok = false, .error = {}};
    // A path refused before any move is tried is not measured: refusing
    // "/" or the home folder must not first walk all of it.
    const auto resolved = cleanup::resolve_for_trash(path);
    if (!resolved) {
      outcome.error = resolved.error().message;
      result.outcomes.push_back(std::move(outcome));
      continue;
    }
    outcome.bytes = measure(*resolved);
    if (auto moved = cleanup::move_resolved_to_trash(*resolved); moved) {
      outcome.ok = true;
      result.freed_bytes += outcome.bytes;
      // A journal row that cannot be written does not undo the move.
      if (!journal) {
        note_gap(opened.error().message);
      } else if (auto row = journal->journal_deletion(path, outcome.bytes, source, now_seconds());
                 !row) {
        note_gap(row.error().message);
      }
      if (auto forgotten = index_rows.remove(*resolved); !forgotten) {
        if (index_missed.moves++ == 0) index_missed.reason = forgotten.error().message;
      }
    } else {
      outcome.error = moved.error().message;
    }
    result.outcomes.push_back(std::move(outcome));
  }
  if (gap != nullptr) *gap = std::move(missed);
  if (index_gap != nullptr) *index_gap = std::move(index_missed);
  return result;
}

}  // namespace tessarine
