// The records the app reads, key by key. Every key is required except those
// an older or smaller engine may leave out.
#include "record_decoder.h"

namespace records {
namespace {

using enum Kind;

// Each key becomes a camelCase map key, so free_after_purge_bytes becomes freeAfterPurgeBytes.
// Byte figures come paired with their ready-made text. Every volume key is required, so an engine
// that omits one fails the whole report.
constexpr Field kVolumeFields[] = {
    {"total_bytes", integer, true},          {"total_human", text, true},
    {"free_bytes", integer, true},           {"free_human", text, true},
    {"used_bytes", integer, true},           {"used_human", text, true},
    {"purgeable_bytes", integer, true},      {"purgeable_human", text, true},
    {"free_after_purge_bytes", integer, true}, {"free_after_purge_human", text, true},
    {"snapshots", texts, true},
};
// Schemas reached only through another field stay in the unnamed namespace. Each must be defined
// before the field array that points at it, because those pointers are taken in constant
// expressions.
constexpr Schema kVolume{kVolumeFields};

constexpr Field kTypeSliceFields[] = {
    {"key", text, true},     {"label", text, true}, {"bytes", integer, true},
    {"bytes_human", text, true}, {"count", count, true},
};
constexpr Schema kTypeSlice{kTypeSliceFields};

// last_used and last_used_str are optional, so a row without them decodes with those keys absent
// rather than as zero or empty.
constexpr Field kTopFileFields[] = {
    {"path", text, true},       {"bytes", integer, true},   {"bytes_human", text, true},
    {"type_key", text, true},   {"type_label", text, true}, {"last_used", integer, false},
    {"last_used_str", text, false},
};
// kTopFileRow serves rows inside a report; the same field array is exported as kTopFile for
// decoding a single row.
constexpr Schema kTopFileRow{kTopFileFields};

constexpr Field kPathSizeFields[] = {
    {"path", text, true}, {"bytes", integer, true}, {"bytes_human", text, true},
};
constexpr Schema kPathSize{kPathSizeFields};

// confidence is a count, so a negative confidence is refused. top_paths reuses kPathSize, the rows
// that report_pruning drops or shrinks.
constexpr Field kJunkItemFields[] = {
    {"rule", text, true},       {"label", text, true},
    {"bytes", integer, true},   {"bytes_human", text, true},
    {"count", count, true},     {"confidence", count, true},
    {"confidence_label", text, true}, {"tier", text, true},
    {"reason", text, true},           {"top_paths", objects, true, &kPathSize},
};
constexpr Schema kJunkItem{kJunkItemFields};

// Per-tier sums over the items; report_pruning subtracts lost item bytes and counts from these by
// tier name.
constexpr Field kJunkTierFields[] = {
    {"tier", text, true}, {"bytes", integer, true}, {"bytes_human", text, true},
    {"count", count, true},
};
constexpr Schema kJunkTier{kJunkTierFields};

constexpr Field kJunkAbsentFields[] = {
    {"rule", text, true}, {"label", text, true}, {"reason", text, true},
};
constexpr Schema kJunkAbsent{kJunkAbsentFields};

// absent and next_target may be left out. The reclaimable_bytes here and the one in kReportFields
// are separate figures that pruning lowers together.
constexpr Field kJunkReportFields[] = {
    {"total_bytes", integer, true},  {"total_human", text, true},
    {"items", objects, true, &kJunkItem}, {"absent", objects, false, &kJunkAbsent},
    {"tiers", objects, true, &kJunkTier},
    {"reclaimable_bytes", integer, true}, {"reclaimable_human", text, true},
    {"next_target", text, false},
    {"note", text, true},            {"elapsed_ms", count, true},
};
constexpr Schema kJunkReport{kJunkReportFields};

// measured_total_bytes is optional. inaccessible is a list of texts, and every element must be a
// string.
constexpr Field kHoardReportFields[] = {
    {"entries", objects, true, &kPathSize}, {"inaccessible", texts, true},
    {"complete", boolean, true},            {"total_bytes", integer, true},
    {"total_human", text, true},            {"measured_total_bytes", integer, false},
    {"elapsed_ms", count, true},
};
constexpr Schema kHoardReport{kHoardReportFields};

// The top-level report requires all six nested records. index_degraded, the unmeasured pair and
// the freed_total pair may be missing; report_pruning writes freedTotalBytes and freedTotalHuman
// itself when it needs them.
constexpr Field kReportFields[] = {
    {"volume", object, true, &kVolume},
    {"types", objects, true, &kTypeSlice},
    {"top", objects, true, &kTopFileRow},
    {"forgotten", objects, true, &kTopFileRow},
    {"ai_junk", object, true, &kJunkReport},
    {"hoards", object, true, &kHoardReport},
    {"reclaimable_bytes", integer, true},
    {"reclaimable_human", text, true},
    {"index_degraded", boolean, false},
    {"unmeasured_bytes", integer, false},
    {"unmeasured_human", text, false},
    {"freed_total_bytes", integer, false},
    {"freed_total_human", text, false},
    {"elapsed_ms", count, true},
    {"lang", text, true},
};

// error is optional, so an ok outcome need not carry one. cleanupNotice and movedOf read ok, path,
// bytes and error from these rows.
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

// depth is a count, so it must be a whole number of zero or more.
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

// The special check: what a background capture pipeline spent, per tool.
constexpr Field kSpcWindowFields[] = {
    {"mode", text, true},         {"since_epoch", integer, true}, {"until_epoch", integer, true},
    {"since_label", text, true},  {"until_label", text, true},    {"elapsed_secs", integer, true},
    {"shared_by_b_and_c", boolean, true},
    {"baseline_missing", boolean, false},
};
// All window keys except baseline_missing are required, so a window without its labels or epochs
// fails the special check as a whole.
constexpr Schema kSpcWindow{kSpcWindowFields};

// frames, ocr_files and cache_bytes are measures, each decoding to {known, value, reason}. The
// per-minute rates are optional reals and must be finite when present.
constexpr Field kSpcCaptureFields[] = {
    {"frames", measure, true},          {"frames_per_min", real, false},
    {"ocr_files", measure, true},       {"cache_bytes", measure, true},
    {"cache_bytes_human", text, true},  {"cache_mb_per_min", real, false},
    {"cache_is_delta", boolean, true},  {"note_key", text, true},
};
constexpr Schema kSpcCapture{kSpcCaptureFields};

// summaries_in_window is the only optional measure here. When absent, the key is left out of the
// map rather than reading as an unknown measure.
constexpr Field kSpcBilledFields[] = {
    {"calls", measure, true},            {"calls_per_min", real, false},
    {"calls_attributed", measure, true}, {"attribution_marker", text, false},
    {"summaries", measure, true},        {"summaries_in_window", measure, false},
    {"note_key", text, true},
};
constexpr Schema kSpcBilled{kSpcBilledFields};

// Every ledger figure is a required measure, so the engine must send each one, known or not.
constexpr Field kSpcLedgerFields[] = {
    {"source", text, true},
    {"sessions_total", measure, true},
    {"tokens_total", measure, true},
    {"sessions_in_window", measure, true},
    {"tokens_in_window", measure, true},
    {"sessions_touched_in_window", measure, true},
    {"attributed_rows_in_window", measure, true},
    {"attributed_rows_total", measure, true},
    {"accuracy_note_key", text, true},
};
constexpr Schema kSpcLedger{kSpcLedgerFields};

// Only verdict is required; the counts and texts around it may each be left out.
constexpr Field kSpcGapFields[] = {
    {"verdict", text, true},          {"calls", integer, false},
    {"attributed_calls", integer, false}, {"ledger_rows_in_window", integer, false},
    {"ledger_rows_total", integer, false}, {"marker", text, false},
    {"sessions_delta", integer, false}, {"sessions_touched", integer, false},
    {"reason", text, false},
    {"headline", text, false},
    {"body", text, false},
    {"detail", text, false},
    {"tone", text, false},
};
constexpr Schema kSpcGap{kSpcGapFields};

// The status flags are optional booleans, while idle_pauses must be present as a measure.
constexpr Field kSpcStatusFields[] = {
    {"process_running", boolean, false}, {"config_enabled", boolean, false},
    {"consent_accepted", boolean, false}, {"user_idle_secs", integer, false},
    {"idle_pauses", measure, true},
};
constexpr Schema kSpcStatus{kSpcStatusFields};

// Each tool requires all five nested records and a notes list of strings.
constexpr Field kSpcToolFields[] = {
    {"id", text, true},
    {"display", text, true},
    {"capture", object, true, &kSpcCapture},
    {"billed", object, true, &kSpcBilled},
    {"ledger", object, true, &kSpcLedger},
    {"gap", object, true, &kSpcGap},
    {"status", object, true, &kSpcStatus},
    {"notes", texts, true},
};
constexpr Schema kSpcTool{kSpcToolFields};

// generated_at is an integer, so a fractional value is refused. The tools array fails as a whole
// on its first bad tool.
constexpr Field kSpecialCheckReportFields[] = {
    {"generated_at", integer, true},
    {"window", object, true, &kSpcWindow},
    {"tools", objects, true, &kSpcTool},
    {"read_only_note_key", text, true},
};

}  // namespace

// These definitions match the extern declarations in record_decoder.h. The field arrays they span
// have static storage, so the spans stay valid.
const Schema kReport{kReportFields};
const Schema kSpecialCheckReport{kSpecialCheckReportFields};
const Schema kDeleteResult{kDeleteResultFields};
const Schema kHotspotReport{kHotspotReportFields};
const Schema kTopFile{kTopFileFields};

}  // namespace records
