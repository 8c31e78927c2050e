#include "tessarine/clean_paths.h"

#include <optional>

#include "../index/index_removal.h"
#include "../platform/linux/trash_sweep.h"
#include "protected_places.h"
#include "tessarine/clock.h"
#include "tessarine/state_db.h"
#include "trash_path.h"

namespace tessarine {

DeleteResult clean_paths(const std::vector<std::string>& paths, std::string_view source, Lang lang,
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

  const cleanup::ProtectedPlaces places = cleanup::ProtectedPlaces::current();
  platform::TrashSweeps sweeps;
  // The file index forgets each moved path right after its journal row; a
  // failure there, like a journal gap, never undoes the move.
  index::IndexRemoval index_rows;
  IndexGap index_missed;

  DeleteResult result;
  for (const std::string& path : paths) {
    DeleteOutcome outcome{.path = path, .bytes = 0, .ok = false, .error = {}};
    // A path refused before any move is tried is not measured: refusing
    // "/" or the home folder must not first walk all of it.
    const auto held = cleanup::hold_for_trash(path, places, lang);
    if (!held) {
      outcome.error = held.error().message;
      result.outcomes.push_back(std::move(outcome));
      continue;
    }
    outcome.bytes = cleanup::measure_held(*held);
    if (auto moved = cleanup::move_held_to_trash(*held, sweeps, lang); moved) {
      outcome.ok = true;
      result.freed_bytes += outcome.bytes;
      // A journal row that cannot be written does not undo the move.
      if (!journal) {
        note_gap(opened.error().message);
      } else if (auto row = journal->journal_deletion(path, outcome.bytes, source, now_seconds());
                 !row) {
        note_gap(row.error().message);
      }
      if (auto forgotten = index_rows.remove(held->resolved); !forgotten) {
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
