// The special check: gathers what this machine holds now (the capture
// folders, the call log, the ledger, the flags and the process), then sets it
// against the window asked for, as current totals (an explicit start time) or
// as exact changes (since the saved baseline).

#include "tessarine/special_check.h"

#include <cerrno>
#include <cstring>

#include "../platform/linux/process_list.h"
#include "../platform/linux/session_idle.h"
#include "capture_counts.h"
#include "capture_places.h"
#include "codex_config.h"
#include "gap_texts.h"
#include "gap_verdict.h"
#include "memories_ledger.h"
#include "session_logs.h"
#include "special_baseline.h"
#include "tessarine/clock.h"
#include "tessarine/data_dir.h"
#include "tessarine/home_dir.h"
#include "tessarine/human_size.h"
#include "tessarine/string_table.h"
#include "usage_ledger.h"
#include "window_text.h"

namespace tessarine {
namespace spc {
namespace {

// A locked ledger is some other program's business: wait briefly, then say so.
constexpr int kLedgerBusyMs = 400;

// The window the figures are set against.
struct Span {
  std::int64_t since = 0;
  std::int64_t until = 0;
  const Baseline* baseline = nullptr;  // set in baseline mode, when one is saved
  bool baseline_missing = false;
  // Baseline mode with a baseline saved for other folders: why its changes
  // cannot be had.
  std::optional<std::string> baseline_elsewhere;

  TimeSpan time() const { return {since, until}; }
};

// What this machine holds now, each figure with its reason when unknown.
struct Findings {
  PlaceRoots roots;
  Measure cache_bytes;
  Measure ocr_files;
  Measure frames;  // written within the span
  Measure summaries;
  Measure calls;  // made within the span
  Measure calls_attributed;
  std::string ledger_source;
  std::optional<LedgerRows> ledger;
  std::string ledger_reason;
  Measure window_tokens;      // the session logs' responses within the span
  Measure summaries_written;  // the memories ledger's summaries within the span
  CaptureFlags flags;
  std::optional<std::string> config_reason;
  std::optional<bool> process_running;
  std::optional<std::int64_t> idle_secs;
};

std::string text(const char* key, Lang lang) {
  return lookup_text(key, lang);
}

std::string out_of_time(Lang lang) {
  return text("special.reason.time_budget", lang);
}

// What was found in place of a file, as a reason.
const char* found_key(platform::FoundKind found) {
  switch (found) {
    case platform::FoundKind::directory:
      return "special.reason.found_directory";
    case platform::FoundKind::fifo:
      return "special.reason.found_fifo";
    case platform::FoundKind::socket:
      return "special.reason.found_socket";
    case platform::FoundKind::device:
      return "special.reason.found_device";
    case platform::FoundKind::link:
      return "special.reason.found_link";
    default:
      return "special.reason.found_other";
  }
}

// Why a file at `path` was not read to its end; empty when it was, or when
// it was not there (each caller says where it looked).
std::string read_reason(const ReadOutcome& read, const std::string& path, Lang lang) {
  switch (read.end) {
    case ReadEnd::done:
    case ReadEnd::missing:
      return {};
    case ReadEnd::not_regular:
      return text(found_key(read.refusal.found), lang) + ": " + path;
    case ReadEnd::cannot_open:
      return text("special.reason.cannot_open", lang) + ": " + path + " (" + std::strerror(read.refusal.error) + ")";
    case ReadEnd::cannot_read:
      return text("special.reason.cannot_open", lang) + ": " + path + " (" + std::strerror(read.error) + ")";
    case ReadEnd::line_too_long:
      return text("special.reason.line_too_long", lang) + ": " + path;
    case ReadEnd::file_too_large:
      return text("special.reason.file_too_large", lang) + ": " + path;
    case ReadEnd::out_of_time:
      return out_of_time(lang);
  }
  return {};
}

std::string cannot_read(const std::string& path, int error, Lang lang) {
  return text("special.reason.cannot_open", lang) + ": " + path + " (" + std::strerror(error) + ")";
}

// Why a folder could not be counted whole.
std::string folder_reason(const FolderFailure& failed, Lang lang) {
  return failed.out_of_time ? out_of_time(lang) : cannot_read(failed.path, failed.error, lang);
}

// Why a place that was not found gives no figure: it is not there (with
// where we looked, or `absent_key`'s text), the system would not say, or
// what is there is not plainly the user's own.
std::string lookup_reason(const Lookup& found, Place place, const PlaceRoots& roots, Lang lang,
                          const char* absent_key = "special.reason.not_found") {
  switch (found.state) {
    case Lookup::State::blocked:
      return cannot_read(found.path, found.error, lang);
    case Lookup::State::untrusted: {
      const char* key = found.distrust == platform::PathTrust::link          ? "special.reason.shared_link"
                        : found.distrust == platform::PathTrust::other_owner ? "special.reason.not_owned"
                                                                             : "special.reason.others_write";
      return text(key, lang) + ": " + found.path;
    }
    default:
      return text(absent_key, lang) + ": " + looked_in(place, roots);
  }
}

// A figure of a place not found: the budget ran out first, or the reason.
Measure missing_figure(const Lookup& found, Place place, const Findings& f, const CheckBudget& budget, Lang lang) {
  return Measure::unknown(budget.spent() ? out_of_time(lang) : lookup_reason(found, place, f.roots, lang));
}

template <class T>
Measure counted(const std::expected<T, FolderFailure>& n, Lang lang) {
  return n ? Measure::known(*n) : Measure::unknown(folder_reason(n.error(), lang));
}

void find_capture(Findings& f, TimeSpan span, const CheckBudget& budget, Lang lang) {
  const Lookup folder = look_up(Place::recordings, f.roots);
  const Lookup cache = look_up(Place::capture_cache, f.roots);
  std::optional<std::expected<RecordingCounts, FolderFailure>> counts;
  if (cache.found()) {
    const CacheSurvey survey = survey_cache(cache.path, folder.found() ? folder.path : "", span, budget);
    f.cache_bytes = survey.failed ? Measure::unknown(folder_reason(*survey.failed, lang)) : Measure::known(survey.bytes);
    if (survey.recordings) counts = *survey.recordings;
    if (survey.recordings_failed) counts = std::unexpected(*survey.recordings_failed);
  } else {
    f.cache_bytes = missing_figure(cache, Place::capture_cache, f, budget, lang);
  }
  if (!counts && folder.found()) counts = count_recordings(folder.path, span, budget);
  if (counts && *counts) {
    f.frames = Measure::known((*counts)->frames_in_span);
    f.ocr_files = Measure::known((*counts)->ocr_files);
  } else if (counts) {
    f.frames = f.ocr_files = Measure::unknown(folder_reason(counts->error(), lang));
  } else {
    f.frames = f.ocr_files = missing_figure(folder, Place::recordings, f, budget, lang);
  }
  const Lookup summaries = look_up(Place::summaries, f.roots);
  f.summaries = summaries.found() ? counted(count_files(summaries.path, budget), lang)
                                  : missing_figure(summaries, Place::summaries, f, budget, lang);
}

void find_calls(Findings& f, TimeSpan span, const CheckBudget& budget, Lang lang) {
  const Lookup log = look_up(Place::call_record, f.roots);
  if (!log.found()) {
    f.calls = f.calls_attributed =
        Measure::unknown(lookup_reason(log, Place::call_record, f.roots, lang, "special.reason.no_call_record"));
    return;
  }
  const auto counts = count_calls(log.path, span.since, span.until, kAttributionMarker, budget);
  if (counts) {
    f.calls = Measure::known(counts->calls);
    f.calls_attributed = Measure::known(counts->attributed);
    return;
  }
  std::string why = read_reason(counts.error(), log.path, lang);
  // Gone between finding and opening it: not found, as if never there.
  if (why.empty()) why = text("special.reason.no_call_record", lang) + ": " + looked_in(Place::call_record, f.roots);
  f.calls = f.calls_attributed = Measure::unknown(why);
}

void find_ledger(Findings& f, const CheckBudget& budget, Lang lang) {
  const Lookup folder = look_up(Place::ledger_folder, f.roots);
  const std::expected<std::optional<std::string>, int> listed =
      folder.found() ? newest_ledger(folder.path) : std::optional<std::string>();
  if (folder.state == Lookup::State::blocked || !listed) {
    f.ledger_source = folder.path;
    const int error = listed ? folder.error : listed.error();
    f.ledger_reason = text("special.reason.ledger_unreadable", lang) + ": " + cannot_read(folder.path, error, lang);
    return;
  }
  const std::optional<std::string>& path = *listed;
  if (!path) {
    f.ledger_source = text("special.source.none", lang) + " " + looked_in(Place::ledger_folder, f.roots);
    f.ledger_reason = f.ledger_source;
    return;
  }
  f.ledger_source = *path;
  if (budget.spent()) {
    f.ledger_reason = out_of_time(lang);
    return;
  }
  const LedgerFiles files = inspect_ledger(*path);
  if (files.outcome.end != ReadEnd::done) {
    f.ledger_reason =
        text("special.reason.ledger_unreadable", lang) + ": " + read_reason(files.outcome, files.offender, lang);
    return;
  }
  auto rows = read_ledger(*path, kAttributionMarker, kLedgerBusyMs, files.in_use, budget);
  if (rows) {
    f.ledger = std::move(*rows);
  } else if (budget.spent()) {
    f.ledger_reason = out_of_time(lang);
  } else {
    f.ledger_reason = text("special.reason.ledger_unreadable", lang) + ": " + rows.error().message;
  }
}

void find_sessions(Findings& f, TimeSpan span, const CheckBudget& budget, Lang lang) {
  const auto sum = session_tokens(f.roots.codex_home, span.since, span.until, budget);
  if (sum) {
    f.window_tokens = Measure::known(sum->tokens);
    return;
  }
  const SessionLogTrouble& trouble = sum.error();
  if (trouble.outcome.end == ReadEnd::missing) {
    f.window_tokens = Measure::unknown(text("special.reason.no_session_logs", lang) + ": " + trouble.path);
  } else if (trouble.outcome.end == ReadEnd::out_of_time) {
    f.window_tokens = Measure::unknown(out_of_time(lang));
  } else {
    f.window_tokens = Measure::unknown(text("special.reason.session_log_unreadable", lang) + ": " +
                                       read_reason(trouble.outcome, trouble.path, lang));
  }
}

void find_memories(Findings& f, TimeSpan span, const CheckBudget& budget, Lang lang) {
  const auto listed = newest_memories_ledger(f.roots.codex_home);
  // No Codex home at all is simply no ledger; one that cannot be listed is
  // not.
  if (!listed && listed.error() != ENOENT && listed.error() != ENOTDIR) {
    f.summaries_written = Measure::unknown(text("special.reason.memories_unreadable", lang) + ": " +
                                           cannot_read(f.roots.codex_home, listed.error(), lang));
    return;
  }
  const std::optional<std::string> path = listed ? *listed : std::nullopt;
  if (!path) {
    f.summaries_written = Measure::unknown(text("special.reason.no_memories_ledger", lang) + " " + f.roots.codex_home);
    return;
  }
  if (budget.spent()) {
    f.summaries_written = Measure::unknown(out_of_time(lang));
    return;
  }
  const std::string unreadable = text("special.reason.memories_unreadable", lang) + ": ";
  const LedgerFiles files = inspect_ledger(*path);
  if (files.outcome.end != ReadEnd::done) {
    f.summaries_written = Measure::unknown(unreadable + read_reason(files.outcome, files.offender, lang));
    return;
  }
  const auto written = summaries_written(*path, span.since, span.until, kLedgerBusyMs, files.in_use, budget);
  if (written) {
    f.summaries_written = Measure::known(*written);
  } else {
    f.summaries_written = Measure::unknown(budget.spent() ? out_of_time(lang) : unreadable + written.error().message);
  }
}

void find_flags(Findings& f, const CheckBudget& budget, Lang lang) {
  const Lookup config = look_up(Place::config_file, f.roots);
  if (config.state == Lookup::State::absent) return;  // no configuration: the flags are simply absent
  if (!config.found()) {
    f.config_reason = lookup_reason(config, Place::config_file, f.roots, lang);
    return;
  }
  const ConfigRead read = read_capture_flags(config.path, budget);
  f.flags = read.flags;
  std::string why = read_reason(read.outcome, config.path, lang);
  if (why.empty() && !read.parse_error.empty()) {
    why = text("special.reason.not_toml", lang) + ": " + config.path + ": " + read.parse_error;
  }
  if (!why.empty()) f.config_reason = why;
}

Findings gather(const PlaceRoots& roots, TimeSpan span, const CheckBudget& budget, Lang lang) {
  Findings f;
  f.roots = roots;
  find_capture(f, span, budget, lang);
  find_calls(f, span, budget, lang);
  find_ledger(f, budget, lang);
  find_sessions(f, span, budget, lang);
  find_memories(f, span, budget, lang);
  find_flags(f, budget, lang);
  if (!budget.spent()) f.process_running = platform::user_runs_program(kCaptureProcess);
  f.idle_secs = platform::user_idle_seconds();
  return f;
}

// Why a baseline taken of other folders cannot be set against these, or
// none when it was taken of these.
std::optional<std::string> elsewhere(const Baseline& b, const PlaceRoots& roots, Lang lang) {
  if (b.codex_home == roots.codex_home && b.temp_dir == roots.temp_dir) return std::nullopt;
  return text("special.reason.baseline_elsewhere", lang) + ": " + b.codex_home + ", " + b.temp_dir;
}

// Without a baseline the window's own figures cannot be had.
Measure in_span(const Measure& m, const Span& span, Lang lang) {
  return span.baseline_missing ? Measure::unknown(text("spc.baseline.missing", lang)) : m;
}

// A figure set against the baseline's snapshot: unknown when the baseline
// was taken of other folders.
Measure against_baseline(const Measure& m, const Span& span) {
  return span.baseline_elsewhere ? Measure::unknown(*span.baseline_elsewhere) : m;
}

// A folder figure: the current total, or its change since the baseline.
Measure folder_figure(const Measure& now, const std::optional<std::int64_t>& then, const Span& span, Lang lang) {
  if (!span.baseline || !now.is_known()) return now;
  if (span.baseline_elsewhere) return Measure::unknown(*span.baseline_elsewhere);
  if (!then) return Measure::unknown(text("special.reason.no_baseline_figure", lang));
  return Measure::known(*now.value - *then);
}

std::optional<double> per_minute(const Measure& m, std::int64_t seconds, double scale = 1) {
  if (!m.is_known() || seconds <= 0) return std::nullopt;
  return static_cast<double>(*m.value) / scale / (static_cast<double>(seconds) / 60.0);
}

std::string signed_size(const Measure& m, Lang lang) {
  if (!m.is_known()) return text("spc.unknown", lang);
  return *m.value < 0 ? "-" + human_size(-*m.value) : human_size(*m.value);
}

SpcCapture capture_column(const Findings& f, const Span& span, Lang lang) {
  SpcCapture c;
  c.cache_is_delta = span.baseline != nullptr;
  c.frames = in_span(f.frames, span, lang);
  c.ocr_files = folder_figure(f.ocr_files, span.baseline ? span.baseline->ocr_files : std::nullopt, span, lang);
  c.cache_bytes = folder_figure(f.cache_bytes, span.baseline ? span.baseline->cache_bytes : std::nullopt, span, lang);
  c.cache_bytes_human = signed_size(c.cache_bytes, lang);
  const std::int64_t seconds = span.until - span.since;
  c.frames_per_min = per_minute(c.frames, seconds);
  if (c.cache_is_delta) c.cache_mb_per_min = per_minute(c.cache_bytes, seconds, 1e6);
  return c;
}

SpcBilled billed_column(const Findings& f, const Span& span, Lang lang) {
  SpcBilled b;
  b.calls = in_span(f.calls, span, lang);
  b.calls_attributed = in_span(f.calls_attributed, span, lang);
  b.attribution_marker = kAttributionMarker;
  b.calls_per_min = per_minute(b.calls, span.until - span.since);
  b.summaries = folder_figure(f.summaries, span.baseline ? span.baseline->summaries : std::nullopt, span, lang);
  b.summaries_in_window = in_span(f.summaries_written, span, lang);
  return b;
}

bool within(std::int64_t t, const Span& span) {
  return t >= span.since && t <= span.until;
}

// The tokens added since the baseline: each thread's growth; a thread new
// since then adds all of its tokens.
Measure tokens_since_baseline(const LedgerRows& rows, const Baseline& baseline, Lang lang) {
  if (!baseline.threads) return Measure::unknown(text("special.reason.no_baseline_figure", lang));
  std::int64_t added = 0;
  for (const LedgerThread& t : rows.threads) {
    const auto then = baseline.threads->find(t.id);
    const std::int64_t before = then == baseline.threads->end() ? 0 : then->second.tokens;
    if (t.tokens_used > before) added += t.tokens_used - before;
  }
  return Measure::known(added);
}

// Sessions created, sessions touched and marker rows touched in the window.
struct WindowCounts {
  Measure created, touched, marked;
};

// Against the saved snapshot: a thread it lacks is new, one whose tokens or
// update time moved was touched. Whole-second times could not tell a thread
// made in the second of the reset from one made just before it.
WindowCounts counts_since_baseline(const LedgerRows& rows, const Baseline& baseline, Lang lang) {
  if (!baseline.threads) {
    const Measure none = Measure::unknown(text("special.reason.no_baseline_figure", lang));
    return {none, none, none};
  }
  std::int64_t created = 0, touched = 0, marked = 0;
  for (const LedgerThread& t : rows.threads) {
    const auto then = baseline.threads->find(t.id);
    const bool is_new = then == baseline.threads->end();
    const bool moved = is_new || then->second != ThreadMark{t.tokens_used, t.updated_at};
    created += is_new ? 1 : 0;
    touched += moved ? 1 : 0;
    marked += moved && t.attributed ? 1 : 0;
  }
  return {Measure::known(created), Measure::known(touched), Measure::known(marked)};
}

// By the threads' own times, which must be whole seconds to be set against
// the window.
WindowCounts counts_by_time(const LedgerRows& rows, const Span& span, Lang lang) {
  if (rows.time_fault) {
    const Measure none = Measure::unknown(text("special.reason.ledger_times", lang) + ": " + *rows.time_fault);
    return {none, none, none};
  }
  std::int64_t created = 0, touched = 0, marked = 0;
  for (const LedgerThread& t : rows.threads) {
    created += within(t.created_at, span) ? 1 : 0;
    touched += within(t.updated_at, span) ? 1 : 0;
    marked += t.attributed && within(t.updated_at, span) ? 1 : 0;
  }
  return {Measure::known(created), Measure::known(touched), Measure::known(marked)};
}

SpcLedger ledger_column(const Findings& f, const Span& span, Lang lang) {
  SpcLedger l;
  l.source = f.ledger_source;
  if (!f.ledger) {
    const Measure unknown = Measure::unknown(f.ledger_reason);
    l.sessions_total = l.tokens_total = l.sessions_in_window = l.tokens_in_window = l.sessions_touched_in_window =
        l.attributed_rows_in_window = l.attributed_rows_total = unknown;
    // The session logs are read on their own: they may tell what the ledger cannot.
    if (!span.baseline && !span.baseline_missing) l.tokens_in_window = f.window_tokens;
    return l;
  }
  std::int64_t tokens = 0, marked = 0;
  for (const LedgerThread& t : f.ledger->threads) {
    tokens += t.tokens_used;
    marked += t.attributed ? 1 : 0;
  }
  l.sessions_total = Measure::known(static_cast<std::int64_t>(f.ledger->threads.size()));
  l.tokens_total = Measure::known(tokens);
  l.attributed_rows_total = Measure::known(marked);
  const WindowCounts counts =
      span.baseline ? counts_since_baseline(*f.ledger, *span.baseline, lang) : counts_by_time(*f.ledger, span, lang);
  l.sessions_in_window = against_baseline(in_span(counts.created, span, lang), span);
  l.sessions_touched_in_window = against_baseline(in_span(counts.touched, span, lang), span);
  l.attributed_rows_in_window = against_baseline(in_span(counts.marked, span, lang), span);
  if (span.baseline) {
    l.tokens_in_window = against_baseline(tokens_since_baseline(*f.ledger, *span.baseline, lang), span);
  } else if (span.baseline_missing) {
    l.tokens_in_window = Measure::unknown(text("spc.baseline.missing", lang));
  } else {
    // Rows grow in place, so their tokens cannot be split by time; the
    // session logs time each response.
    l.tokens_in_window = f.window_tokens;
  }
  return l;
}

SpcStatus status_of(const Findings& f, Lang lang) {
  return SpcStatus{.process_running = f.process_running,
                   .config_enabled = f.flags.capture_enabled,
                   .consent_accepted = f.flags.consent_accepted,
                   .config_reason = f.config_reason,
                   .user_idle_secs = f.idle_secs,
                   .idle_pauses = Measure::unknown(text("special.reason.no_pause_record", lang))};
}

std::vector<std::string> notes_for(const Span& span, const SpcLedger& ledger, Lang lang) {
  std::vector<std::string> notes;
  if (span.baseline_missing) notes.push_back(text("spc.baseline.missing", lang));
  if (span.baseline_elsewhere) notes.push_back(*span.baseline_elsewhere);
  // The folder figures are current totals, marked "*", whenever there is no
  // baseline to set them against.
  if (!span.baseline) notes.push_back(text("spc.note.snapshot_marker", lang));
  if (!span.baseline && !span.baseline_missing && !ledger.tokens_in_window.is_known()) {
    notes.push_back(text("spc.note.tokens_window_unknown", lang));
  }
  return notes;
}

SpcTool chronicle_tool(const Findings& f, const Span& span, Lang lang) {
  SpcTool tool;
  tool.id = "chatgpt_chronicle";
  tool.display = text("spc.tool.chatgpt_chronicle", lang);
  tool.capture = capture_column(f, span, lang);
  tool.billed = billed_column(f, span, lang);
  tool.ledger = ledger_column(f, span, lang);
  tool.gap = gap_verdict(tool.billed, tool.ledger);
  if (span.baseline_missing) tool.gap.reason = text("spc.baseline.missing", lang);
  if (span.baseline_elsewhere && !tool.gap.reason) tool.gap.reason = *span.baseline_elsewhere;
  compose_gap_texts(tool.gap, lang);
  tool.status = status_of(f, lang);
  tool.notes = notes_for(span, tool.ledger, lang);
  return tool;
}

SpcWindow window_of(const Span& span, Lang lang) {
  SpcWindow w;
  w.mode = text(span.baseline || span.baseline_missing ? "spc.window.baseline" : "spc.window.explicit", lang);
  w.since_epoch = span.since;
  w.until_epoch = span.until;
  w.since_label = local_minute(span.since);
  w.until_label = local_minute(span.until);
  w.elapsed_secs = span.until > span.since ? span.until - span.since : 0;
  w.shared_by_b_and_c = true;  // both columns are counted over this one span
  w.baseline_missing = span.baseline_missing;
  return w;
}

}  // namespace
}  // namespace spc

SpecialCheckReport special_check(const SpecialCheckWindow& asked, Lang lang, std::chrono::milliseconds budget) {
  using namespace spc;
  const CheckBudget allowed(budget);
  const std::int64_t now = now_seconds();
  SpecialCheckReport report;
  report.generated_at = now;

  const auto roots = place_roots(home_dir());
  std::optional<Baseline> baseline;
  Span span{.since = asked.since, .until = now};
  if (asked.kind == SpecialCheckWindow::Kind::since_baseline) {
    const auto folder = data_dir();
    if (folder) baseline = load_baseline(baseline_path(*folder));
    span.since = baseline ? baseline->saved_at : now;
    span.baseline = baseline ? &*baseline : nullptr;
    span.baseline_missing = !baseline;
    if (baseline && roots) span.baseline_elsewhere = elsewhere(*baseline, *roots, lang);
  }
  // A start in the future is refused by the caller; a clock set back since
  // the baseline was saved leaves an empty window rather than a negative one.
  if (span.since > span.until) span.since = span.until;

  report.window = window_of(span, lang);
  if (!roots) return report;  // no home and no CODEX_HOME: nothing to check
  const Findings findings = gather(*roots, span.time(), allowed, lang);
  report.tools.push_back(chronicle_tool(findings, span, lang));
  return report;
}

Result<std::int64_t> reset_special_check_baseline() {
  using namespace spc;
  const auto folder = ensure_data_dir();
  if (!folder) return fail(folder.error().message);
  const std::int64_t now = now_seconds();
  Baseline b;
  b.saved_at = now;
  if (const auto roots = place_roots(home_dir())) {
    b.codex_home = roots->codex_home;
    b.temp_dir = roots->temp_dir;
    const Findings f = gather(*roots, {now, now}, CheckBudget(kSpecialCheckBudget), Lang::en);
    b.cache_bytes = f.cache_bytes.value;
    b.ocr_files = f.ocr_files.value;
    b.summaries = f.summaries.value;
    if (f.ledger) {
      auto& marks = b.threads.emplace();
      marks.reserve(f.ledger->threads.size());
      for (const LedgerThread& t : f.ledger->threads) marks.emplace(t.id, ThreadMark{t.tokens_used, t.updated_at});
    }
  }
  if (auto saved = save_baseline(baseline_path(*folder), b); !saved) return fail(saved.error().message);
  return now;
}

}  // namespace tessarine
