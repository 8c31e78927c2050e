// The records every analysis returns and every front end hands on as JSON.
//
// Byte counts are signed 64-bit; their `_human` texts are not stored here but
// derived from the number when a record is written (record_json.h), so the two
// can never disagree. Texts hold raw bytes (paths on Linux need not be UTF-8);
// the writers turn them into valid UTF-8. Optional fields are omitted from the
// JSON when empty, never written as null.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tessarine {

struct VolumeInfo {
  std::int64_t total_bytes = 0;
  std::int64_t free_bytes = 0;
  std::int64_t used_bytes = 0;
  std::int64_t purgeable_bytes = 0;
  std::int64_t free_after_purge_bytes = 0;
  std::vector<std::string> snapshots;  // always written, empty when none
};

struct TypeSlice {
  std::string key;  // one of kTypeKeys
  std::string label;
  std::int64_t bytes = 0;
  std::uint64_t count = 0;
};

struct TopFile {
  std::string path;
  std::int64_t bytes = 0;
  std::string type_key;
  std::string type_label;
  std::optional<std::int64_t> last_used;  // also decides `last_used_str`
};

struct PathSize {
  std::string path;
  std::int64_t bytes = 0;
};

struct JunkItem {
  std::string rule;
  std::string label;
  std::int64_t bytes = 0;
  std::uint64_t count = 0;
  std::uint32_t confidence = 0;  // 1 to 10
  std::string confidence_label;
  std::string reason;
  std::vector<PathSize> top_paths;
};

struct JunkAbsent {
  std::string rule;
  std::string label;
  std::string reason;
};

struct JunkReport {
  std::int64_t total_bytes = 0;
  std::vector<JunkItem> items;
  std::vector<JunkAbsent> absent;
  std::string note;
  std::string confidence_scale;
  std::uint64_t elapsed_ms = 0;
};

struct HoardReport {
  std::vector<PathSize> entries;
  std::vector<std::string> inaccessible;
  bool complete = false;
  std::int64_t total_bytes = 0;
  std::int64_t measured_total_bytes = 0;
  std::uint64_t elapsed_ms = 0;
};

struct HotspotEntry {
  std::string path;
  std::uint32_t depth = 0;
  std::int64_t bytes = 0;
};

struct HotspotReport {
  std::string root;
  std::int64_t total_bytes = 0;
  std::vector<HotspotEntry> entries;
  std::uint64_t elapsed_ms = 0;
};

struct DeleteOutcome {
  std::string path;
  std::int64_t bytes = 0;
  bool ok = false;
  std::optional<std::string> error;
};

struct DeleteResult {
  std::vector<DeleteOutcome> outcomes;
  std::int64_t freed_bytes = 0;
  std::string method = "trash";
};

// The fixed hints and scope notes every report carries. They address the AI
// client, so they are English in every report language.
extern const std::vector<std::string> kNextActions;
extern const std::vector<std::string> kScopeNotes;

struct FastReport {
  VolumeInfo volume;
  std::vector<TypeSlice> types;
  std::vector<TopFile> top;
  std::vector<TopFile> forgotten;
  bool index_degraded = false;
  std::uint64_t elapsed_ms = 0;
  std::string lang;
  // `not_included` and `scope_notes` are the fixed lists above.
};

struct Report {
  VolumeInfo volume;
  std::vector<TypeSlice> types;
  std::vector<TopFile> top;
  std::vector<TopFile> forgotten;
  JunkReport ai_junk;
  HoardReport hoards;
  bool index_degraded = false;
  std::int64_t unmeasured_bytes = 0;
  std::int64_t freed_total_bytes = 0;
  std::uint64_t elapsed_ms = 0;
  std::string lang;
  // `next_actions` and `scope_notes` are the fixed lists above.
};

}  // namespace tessarine
