/*
 * Turns the report records into JSON for either SortedJson or OrderedJson. Every text passes
 * through utf8_lossy, and every byte count is paired with its human_size text. Reports also get
 * fields derived at write time from their items: tier sums, reclaimable bytes and next target,
 * plus two fixed lists of follow-up tools and scope notes. The templates are defined here, so the
 * macro at the end instantiates each to_json for both types.
 */
#include "tessarine/record_json.h"

#include "tessarine/human_size.h"
#include "tessarine/junk_tier.h"
#include "tessarine/local_date.h"
#include "tessarine/utf8.h"

namespace tessarine {

// The em dashes are written as universal character escapes; Report writes this list as
// next_actions, and FastReport as not_included.
const std::vector<std::string> kNextActions = {
    "ai_junk \u2014 AI/dev junk with deletion confidence 1-10 (walks directories, slower)",
    "folder_hoards \u2014 biggest folders measured on disk (walks directories, slower)",
    "scan_folder \u2014 deep scan of one folder, e.g. the biggest entry above",
    "clean_paths \u2014 moves paths to the Trash (recoverable). The ONLY tool that writes. Show "
    "the "
    "user exactly what will be moved and get explicit confirmation first.",
};

// Both Report and FastReport carry these as scope_notes, next to the three figures they describe.
const std::vector<std::string> kScopeNotes = {
    "volume.used_bytes = whole startup volume, everything including the system",
    "hoards.total_bytes = only folders under your home directory, measured on disk",
    "sum(types[].bytes) = only files >= 10 MB present in the file index",
    "these three legitimately differ; never present one as another",
};

namespace {

// Every text enters JSON through here: paths may hold any bytes.
std::string text(const std::string& s) {
  // Every text goes through utf8_lossy, so dump never meets invalid UTF-8 from a record.
  return utf8_lossy(s);
}

template <class Json>
void put_size(Json& j, const char* bytes_key, const char* human_key, std::int64_t bytes) {
  // Writes the count twice: 1500000 goes under bytes_key as a number and under human_key as "1.50
  // MB".
  j[bytes_key] = bytes;
  j[human_key] = human_size(bytes);
}

template <class Json, class Record>
Json array_of(const std::vector<Record>& records) {
  Json a = Json::array();
  // Each element goes through the to_json overload for its own type, in the vector's order.
  for (const Record& r : records) a.push_back(to_json<Json>(r));
  return a;
}

template <class Json>
Json text_array(const std::vector<std::string>& texts) {
  Json a = Json::array();
  for (const std::string& s : texts) a.push_back(text(s));
  return a;
}

}  // namespace

template <class Json>
Json to_json(const VolumeInfo& r) {
  Json j = Json::object();
  put_size(j, "total_bytes", "total_human", r.total_bytes);
  put_size(j, "free_bytes", "free_human", r.free_bytes);
  put_size(j, "used_bytes", "used_human", r.used_bytes);
  put_size(j, "purgeable_bytes", "purgeable_human", r.purgeable_bytes);
  put_size(j, "free_after_purge_bytes", "free_after_purge_human", r.free_after_purge_bytes);
  j["snapshots"] = text_array<Json>(r.snapshots);
  return j;
}

template <class Json>
Json to_json(const TypeSlice& r) {
  Json j = Json::object();
  j["key"] = text(r.key);
  j["label"] = text(r.label);
  put_size(j, "bytes", "bytes_human", r.bytes);
  j["count"] = r.count;
  return j;
}

template <class Json>
Json to_json(const TopFile& r) {
  Json j = Json::object();
  j["path"] = text(r.path);
  put_size(j, "bytes", "bytes_human", r.bytes);
  j["type_key"] = text(r.type_key);
  j["type_label"] = text(r.type_label);
  // Without last_used, both last_used and last_used_str are left out rather than written as null.
  if (r.last_used) {
    j["last_used"] = *r.last_used;
    j["last_used_str"] = local_date(*r.last_used);
  }
  return j;
}

template <class Json>
Json to_json(const PathSize& r) {
  Json j = Json::object();
  j["path"] = text(r.path);
  put_size(j, "bytes", "bytes_human", r.bytes);
  return j;
}

template <class Json>
Json to_json(const JunkItem& r) {
  Json j = Json::object();
  j["rule"] = text(r.rule);
  j["label"] = text(r.label);
  put_size(j, "bytes", "bytes_human", r.bytes);
  j["count"] = r.count;
  j["confidence"] = r.confidence;
  j["confidence_label"] = text(r.confidence_label);
  // The tier is not stored on the item but derived from its confidence: confidence 9 is written as
  // "low".
  j["tier"] = std::string(junk_tier_code(junk_tier(r.confidence)));
  j["reason"] = text(r.reason);
  j["top_paths"] = array_of<Json>(r.top_paths);
  return j;
}

template <class Json>
Json to_json(const JunkAbsent& r) {
  Json j = Json::object();
  j["rule"] = text(r.rule);
  j["label"] = text(r.label);
  j["reason"] = text(r.reason);
  return j;
}

template <class Json>
Json to_json(const JunkTierSum& r) {
  Json j = Json::object();
  j["tier"] = std::string(junk_tier_code(r.tier));
  put_size(j, "bytes", "bytes_human", r.bytes);
  j["count"] = r.items;
  return j;
}

template <class Json>
Json to_json(const JunkReport& r) {
  Json j = Json::object();
  put_size(j, "total_bytes", "total_human", r.total_bytes);
  j["items"] = array_of<Json>(r.items);
  // tiers, reclaimable_bytes and next_target are computed from the items here. next_target is the
  // rule of the largest zero- or low-tier item, and it is left out when there is none.
  j["tiers"] = array_of<Json>(junk_tier_sums(r.items));
  put_size(j, "reclaimable_bytes", "reclaimable_human", junk_reclaimable_bytes(r.items));
  const JunkItem* next = junk_next_target(r.items);
  if (next != nullptr) j["next_target"] = text(next->rule);
  j["absent"] = array_of<Json>(r.absent);
  j["note"] = text(r.note);
  j["confidence_scale"] = text(r.confidence_scale);
  j["elapsed_ms"] = r.elapsed_ms;
  return j;
}

template <class Json>
Json to_json(const HoardReport& r) {
  Json j = Json::object();
  j["entries"] = array_of<Json>(r.entries);
  j["inaccessible"] = text_array<Json>(r.inaccessible);
  j["complete"] = r.complete;
  put_size(j, "total_bytes", "total_human", r.total_bytes);
  // measured_total_bytes is written as a plain number, with no human form.
  j["measured_total_bytes"] = r.measured_total_bytes;
  j["elapsed_ms"] = r.elapsed_ms;
  return j;
}

template <class Json>
Json to_json(const HotspotEntry& r) {
  Json j = Json::object();
  j["path"] = text(r.path);
  j["depth"] = r.depth;
  put_size(j, "bytes", "bytes_human", r.bytes);
  return j;
}

template <class Json>
Json to_json(const HotspotReport& r) {
  Json j = Json::object();
  j["root"] = text(r.root);
  put_size(j, "total_bytes", "total_human", r.total_bytes);
  j["entries"] = array_of<Json>(r.entries);
  j["elapsed_ms"] = r.elapsed_ms;
  return j;
}

template <class Json>
Json to_json(const DeleteOutcome& r) {
  Json j = Json::object();
  j["path"] = text(r.path);
  put_size(j, "bytes", "bytes_human", r.bytes);
  j["ok"] = r.ok;
  // The error key appears only when the outcome carries one.
  if (r.error) j["error"] = text(*r.error);
  return j;
}

template <class Json>
Json to_json(const DeleteResult& r) {
  Json j = Json::object();
  j["outcomes"] = array_of<Json>(r.outcomes);
  put_size(j, "freed_bytes", "freed_human", r.freed_bytes);
  j["method"] = text(r.method);
  return j;
}

template <class Json>
Json to_json(const FastReport& r) {
  Json j = Json::object();
  j["volume"] = to_json<Json>(r.volume);
  j["types"] = array_of<Json>(r.types);
  j["top"] = array_of<Json>(r.top);
  j["forgotten"] = array_of<Json>(r.forgotten);
  j["index_degraded"] = r.index_degraded;
  j["elapsed_ms"] = r.elapsed_ms;
  j["lang"] = text(r.lang);
  j["not_included"] = text_array<Json>(kNextActions);
  j["scope_notes"] = text_array<Json>(kScopeNotes);
  return j;
}

template <class Json>
Json to_json(const Report& r) {
  Json j = Json::object();
  j["volume"] = to_json<Json>(r.volume);
  j["types"] = array_of<Json>(r.types);
  j["top"] = array_of<Json>(r.top);
  j["forgotten"] = array_of<Json>(r.forgotten);
  j["ai_junk"] = to_json<Json>(r.ai_junk);
  j["hoards"] = to_json<Json>(r.hoards);
  // Adds purgeable volume space to the zero- and low-tier junk: 2000000 plus 3000000 is written as
  // 5000000 and "5.00 MB".
  put_size(j, "reclaimable_bytes", "reclaimable_human",
           r.volume.purgeable_bytes + junk_reclaimable_bytes(r.ai_junk.items));
  j["index_degraded"] = r.index_degraded;
  put_size(j, "unmeasured_bytes", "unmeasured_human", r.unmeasured_bytes);
  put_size(j, "freed_total_bytes", "freed_total_human", r.freed_total_bytes);
  j["next_actions"] = text_array<Json>(kNextActions);
  j["scope_notes"] = text_array<Json>(kScopeNotes);
  j["elapsed_ms"] = r.elapsed_ms;
  j["lang"] = text(r.lang);
  return j;
}

template <class Json>
Json to_json(const std::vector<TopFile>& files) {
  return array_of<Json>(files);
}

template <class Json>
static std::string dump(const Json& value) {
  // The replace handler keeps dump from throwing should an invalid text
  // arrive by a path other than the records (for example a parsed request).
  return value.dump(-1, ' ', false, nlohmann::detail::error_handler_t::replace);
}

std::string dump_compact(const SortedJson& value) {
  return dump(value);
}
std::string dump_compact(const OrderedJson& value) {
  return dump(value);
}

// The templates are defined only in this file, so each record must be instantiated here for both
// JSON types, or callers elsewhere fail to link.
#define TESSARINE_INSTANTIATE(Record)                     \
  template SortedJson to_json<SortedJson>(const Record&); \
  template OrderedJson to_json<OrderedJson>(const Record&);

TESSARINE_INSTANTIATE(VolumeInfo)
TESSARINE_INSTANTIATE(TypeSlice)
TESSARINE_INSTANTIATE(TopFile)
TESSARINE_INSTANTIATE(PathSize)
TESSARINE_INSTANTIATE(JunkItem)
TESSARINE_INSTANTIATE(JunkAbsent)
TESSARINE_INSTANTIATE(JunkReport)
TESSARINE_INSTANTIATE(HoardReport)
TESSARINE_INSTANTIATE(HotspotEntry)
TESSARINE_INSTANTIATE(HotspotReport)
TESSARINE_INSTANTIATE(DeleteOutcome)
TESSARINE_INSTANTIATE(DeleteResult)
TESSARINE_INSTANTIATE(FastReport)
TESSARINE_INSTANTIATE(Report)
TESSARINE_INSTANTIATE(std::vector<TopFile>)

#undef TESSARINE_INSTANTIATE

}  // namespace tessarine
