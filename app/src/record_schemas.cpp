// The records the app reads, key by key. Every key is required except those
// an older or smaller engine may leave out.
#include "record_decoder.h"

namespace records {
namespace {

using enum Kind;

constexpr Field kVolumeFields[] = {
    {"total_bytes", integer, true},          {"total_human", text, true},
    {"free_bytes", integer, true},           {"free_human", text, true},
    {"used_bytes", integer, true},           {"used_human", text, true},
    {"purgeable_bytes", integer, true},      {"purgeable_human", text, true},
    {"free_after_purge_bytes", integer, true}, {"free_after_purge_human", text, true},
    {"snapshots", texts, true},
};
constexpr Schema kVolume{kVolumeFields};

constexpr Field kTypeSliceFields[] = {
    {"key", text, true},     {"label", text, true}, {"bytes", integer, true},
    {"bytes_human", text, true}, {"count", count, true},
};
constexpr Schema kTypeSlice{kTypeSliceFields};

constexpr Field kTopFileFields[] = {
    {"path", text, true},       {"bytes", integer, true},   {"bytes_human", text, true},
    {"type_key", text, true},   {"type_label", text, true}, {"last_used", integer, false},
    {"last_used_str", text, false},
};
constexpr Schema kTopFileRow{kTopFileFields};

constexpr Field kPathSizeFields[] = {
    {"path", text, true}, {"bytes", integer, true}, {"bytes_human", text, true},
};
constexpr Schema kPathSize{kPathSizeFields};

constexpr Field kJunkItemFields[] = {
    {"rule", text, true},       {"label", text, true},
    {"bytes", integer, true},   {"bytes_human", text, true},
    {"count", count, true},     {"confidence", count, true},
    {"confidence_label", text, true}, {"reason", text, true},
    {"top_paths", objects, true, &kPathSize},
};
constexpr Schema kJunkItem{kJunkItemFields};

constexpr Field kJunkAbsentFields[] = {
    {"rule", text, true}, {"label", text, true}, {"reason", text, true},
};
constexpr Schema kJunkAbsent{kJunkAbsentFields};

constexpr Field kJunkReportFields[] = {
    {"total_bytes", integer, true},  {"total_human", text, true},
    {"items", objects, true, &kJunkItem}, {"absent", objects, false, &kJunkAbsent},
    {"note", text, true},            {"elapsed_ms", count, true},
};
constexpr Schema kJunkReport{kJunkReportFields};

constexpr Field kHoardReportFields[] = {
    {"entries", objects, true, &kPathSize}, {"inaccessible", texts, true},
    {"complete", boolean, true},            {"total_bytes", integer, true},
    {"total_human", text, true},            {"measured_total_bytes", integer, false},
    {"elapsed_ms", count, true},
};
constexpr Schema kHoardReport{kHoardReportFields};

constexpr Field kReportFields[] = {
    {"volume", object, true, &kVolume},
    {"types", objects, true, &kTypeSlice},
    {"top", objects, true, &kTopFileRow},
    {"forgotten", objects, true, &kTopFileRow},
    {"ai_junk", object, true, &kJunkReport},
    {"hoards", object, true, &kHoardReport},
    {"index_degraded", boolean, false},
    {"unmeasured_bytes", integer, false},
    {"unmeasured_human", text, false},
    {"freed_total_bytes", integer, false},
    {"freed_total_human", text, false},
    {"elapsed_ms", count, true},
    {"lang", text, true},
};

constexpr Field kDeleteOutcomeFields[] = {
    {"path", text, true}, {"bytes", integer, true}, {"bytes_human", text, true},
    {"ok", boolean, true}, {"error", text, false},
};
constexpr Schema kDeleteOutcome{kDeleteOutcomeFields};

constexpr Field kDeleteResultFields[] = {
    {"outcomes", objects, true, &kDeleteOutcome},
    {"freed_bytes", integer, true},
    {"freed_human", text, true},
    {"method", text, true},
};

constexpr Field kHotspotEntryFields[] = {
    {"path", text, true}, {"depth", count, true}, {"bytes", integer, true},
    {"bytes_human", text, true},
};
constexpr Schema kHotspotEntry{kHotspotEntryFields};

constexpr Field kHotspotReportFields[] = {
    {"root", text, true},        {"total_bytes", integer, true},
    {"total_human", text, true}, {"entries", objects, true, &kHotspotEntry},
    {"elapsed_ms", count, true},
};

}  // namespace

const Schema kReport{kReportFields};
const Schema kDeleteResult{kDeleteResultFields};
const Schema kHotspotReport{kHotspotReportFields};
const Schema kTopFile{kTopFileFields};

}  // namespace records
