// "special-check --since STAMP | --baseline | --reset": the receipt of what a
// background capture pipeline spent, as the app's record or a terminal page.

#include <cstdio>
#include <optional>
#include <string>

#include "../output.h"
#include "../terminal_table.h"
#include "../usage_error.h"
#include "commands.h"
#include "tessarine/clock.h"
#include "tessarine/record_json.h"
#include "tessarine/special_check.h"
#include "tessarine/string_table.h"
#include "tessarine/text_fill.h"

namespace tessarine::engine {
namespace {

// Exactly one of since, baseline and reset must be set. This is checked in run, not by the parser.
struct Request {
  std::string since;
  bool baseline = false;
  bool reset = false;
};

std::string grouped(std::int64_t n) {
  std::string digits = std::to_string(n < 0 ? -n : n);
  // Commas are inserted every three digits from the right. The loop stops above three digits, so
  // there is never a leading comma. For example, -1234567 becomes "1,234,567" and then
  // "-1,234,567".
  for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
  return n < 0 ? "-" + digits : digits;
}

std::string rate_text(double r) {
  char text[32];
  // Positive rates below 0.1 get three decimals so that 0.042 does not print as "0.0". Others get
  // one decimal, for example 2.36 gives "2.4" and 0 gives "0.0".
  std::snprintf(text, sizeof text, r > 0 && r < 0.1 ? "%.3f" : "%.1f", r);
  return text;
}

// Builds the terminal page as one growing string. Every text lookup uses the language given at
// construction.
class Page {
 public:
  explicit Page(Lang lang) : lang_(lang) {}
  std::string t(const char* key) const { return lookup_text(key, lang_); }
  std::string t(const char* key, std::initializer_list<std::string_view> values) const {
    return lookup_filled(key, lang_, values);
  }
  std::string measure(const Measure& m, const char* marker = "") const {
    // A known value is digit-grouped with the optional marker appended, for example " *". An
    // unknown value shows the localised unknown text with no marker.
    return m.is_known() ? grouped(*m.value) + marker : t("spc.unknown");
  }
  std::string flag(const std::optional<bool>& on) const {
    // A tri-state flag: empty means unknown, otherwise on or off.
    return on ? t(*on ? "spc.status.on" : "spc.status.off") : t("spc.unknown");
  }
  std::string rate(const std::optional<double>& r, const std::string& unit) const {
    // An absent rate yields an empty string, so the third cell stays blank.
    return r ? rate_text(*r) + " " + unit : "";
  }

  void line(const std::string& s = "") { text_ += s + "\n"; }
  void table(TerminalTable& table) { text_ += table.render() + "\n"; }
  const std::string& text() const { return text_; }

 private:
  Lang lang_;
  std::string text_;
};

TerminalTable column(const Page& p, const char* title) {
  // Three columns: a label, a right-aligned value, and a left-aligned rate or note. Only the first
  // column has a title.
  return TerminalTable({{p.t(title), TerminalTable::Align::left},
                    {"", TerminalTable::Align::right},
                    {"", TerminalTable::Align::left}});
}

void status_line(Page& p, const SpcStatus& s) {
  // process_running is optional, so it reads as running, stopped or unknown.
  std::string process = s.process_running
                            ? p.t(*s.process_running ? "spc.status.running" : "spc.status.stopped")
                            : p.t("spc.unknown");
  std::string text = p.t("spc.status.process") + ": " + process + "   " + p.t("spc.status.config") + ": " +
                     p.flag(s.config_enabled) + "   " + p.t("spc.status.consent") + ": " +
                     p.flag(s.consent_accepted);
  // Idle seconds appear only when known.
  if (s.user_idle_secs) text += "   " + p.t("spc.status.idle") + ": " + std::to_string(*s.user_idle_secs) + "s";
  p.line(text + "   " + p.t("spc.status.pauses") + ": " + p.measure(s.idle_pauses));
}

void columns(Page& p, const SpcTool& tool) {
  // When the cache figures are not a delta over the window, a star is added to the OCR files,
  // cache and summaries cells. The cache rate is shown only in the delta case.
  const char* star = tool.capture.cache_is_delta ? "" : " *";
  const std::string per_min = p.t("spc.per_min");
  TerminalTable a = column(p, "spc.col.a");
  a.add_row({p.t("spc.frames"), p.measure(tool.capture.frames), p.rate(tool.capture.frames_per_min, per_min)});
  a.add_row({p.t("spc.ocr_files"), p.measure(tool.capture.ocr_files, star), ""});
  a.add_row({p.t("spc.cache"), tool.capture.cache_bytes_human + star,
             tool.capture.cache_is_delta ? p.rate(tool.capture.cache_mb_per_min, "MB " + per_min) : ""});
  p.table(a);
  p.line("  " + p.t(tool.capture.note_key.c_str()));
  p.line();

  TerminalTable b = column(p, "spc.col.b");
  b.add_row({p.t("spc.calls"), p.measure(tool.billed.calls), p.rate(tool.billed.calls_per_min, per_min)});
  // The attributed-calls row needs both a marker and a known count.
  if (tool.billed.attribution_marker && tool.billed.calls_attributed.is_known()) {
    b.add_row({p.t("spc.calls_attributed"), p.measure(tool.billed.calls_attributed),
               "cwd ~ " + *tool.billed.attribution_marker});
  }
  b.add_row({p.t("spc.summaries"), p.measure(tool.billed.summaries, star), ""});
  b.add_row({p.t("spc.summaries_window"), p.measure(tool.billed.summaries_in_window), ""});
  p.table(b);
  p.line("  " + p.t(tool.billed.note_key.c_str()));
  p.line();

  const SpcLedger& l = tool.ledger;
  TerminalTable c = column(p, "spc.col.c");
  c.add_row({p.t("spc.sessions"), p.measure(l.sessions_total), ""});
  c.add_row({p.t("spc.tokens"), p.measure(l.tokens_total), ""});
  c.add_row({p.t("spc.sessions_window"), p.measure(l.sessions_in_window), ""});
  // The optional ledger rows are added only when their counts are known.
  if (l.sessions_touched_in_window.is_known()) {
    c.add_row({p.t("spc.sessions_touched"), p.measure(l.sessions_touched_in_window), ""});
  }
  c.add_row({p.t("spc.tokens_window"), p.measure(l.tokens_in_window), ""});
  if (l.attributed_rows_total.is_known()) {
    c.add_row({p.t("spc.attributed_rows"), p.measure(l.attributed_rows_in_window),
               p.t("spc.gap.rows_total") + " " + p.measure(l.attributed_rows_total)});
  }
  p.table(c);
  p.line("  " + p.t(l.accuracy_note_key.c_str()));
  p.line("  " + p.t("spc.source") + ": " + l.source);
  p.line();
}

void verdict(Page& p, const SpcGap& g) {
  p.line(p.t("special.cli.verdict") + ": " + g.headline);
  if (!g.body.empty()) p.line("  " + g.body);
  if (!g.detail.empty()) p.line("  " + g.detail);
}

std::string page(const SpecialCheckReport& r, Lang lang) {
  Page p(lang);
  p.line(p.t("spc.title"));
  const SpcWindow& w = r.window;
  // Without a saved baseline there is no window to describe, only that.
  if (w.baseline_missing) {
    p.line(w.mode + ": " + p.t("spc.baseline.missing"));
  } else {
    // Minutes come from integer division, so 179 seconds shows as 2.
    p.line(w.mode + ": " + w.since_label + " \u2192 " + w.until_label + "   \u00b7   " +
           p.t("special.cli.minutes", {std::to_string(w.elapsed_secs / 60)}) + "   \u00b7   " +
           p.t("spc.window.shared"));
  }
  // Each tool gets its own block: name, status line, the three tables, the verdict, then its
  // notes.
  for (const SpcTool& tool : r.tools) {
    p.line();
    p.line(tool.display);
    status_line(p, tool.status);
    p.line();
    columns(p, tool);
    verdict(p, tool.gap);
    for (const std::string& note : tool.notes) p.line("\u00b7 " + note);
  }
  p.line();
  p.line(p.t(r.read_only_note_key.c_str()));
  return p.text();
}

int run(const CommonOptions& options, const Request& request) {
  // Counts the chosen modes. None, or two such as --baseline with --reset, fail as a usage error.
  const int chosen = (request.since.empty() ? 0 : 1) + (request.baseline ? 1 : 0) + (request.reset ? 1 : 0);
  if (chosen != 1) return print_usage_failure({"special-check", "engine.error.special_window", ""}, options.lang);
  // A reset saves a new baseline and returns without building any report.
  if (request.reset) {
    const auto saved = reset_special_check_baseline();
    if (!saved) return print_failure("engine.error.baseline", saved.error(), options.lang);
    if (options.json) return print_record(OrderedJson{{"baseline_saved_at", *saved}}, options.lang);
    return print_text(lookup_text("spc.baseline.saved", options.lang) + "\n", options.lang);
  }
  SpecialCheckWindow window;
  if (request.baseline) {
    // Baseline mode leaves window.since unset.
    window.kind = SpecialCheckWindow::Kind::since_baseline;
  } else {
    const auto since = parse_utc_stamp(request.since);
    // A stamp that cannot be parsed is a usage error that shows the text as given.
    if (!since) return print_usage_failure({request.since, "engine.error.stamp", ""}, options.lang);
    // A window that has not begun holds nothing to measure.
    if (*since > now_seconds()) return print_usage_failure({request.since, "engine.error.since_future", ""}, options.lang);
    window.since = *since;
  }
  // The report is returned directly, with no error branch.
  const SpecialCheckReport report = special_check(window, options.lang);
  if (options.json) return print_record(to_json<OrderedJson>(report), options.lang);
  return print_text(page(report, options.lang), options.lang);
}

CommandRun add_options(CLI::App& cmd, const CommonOptions& options) {
  auto request = std::make_shared<Request>();
  cmd.add_option("--since", request->since, lookup_text("engine.opt.since", options.lang))
      ->type_name("");
  cmd.add_flag("--baseline", request->baseline, lookup_text("engine.opt.baseline", options.lang));
  cmd.add_flag("--reset", request->reset, lookup_text("engine.opt.reset", options.lang));
  return [&options, request] { return run(options, *request); };
}

}  // namespace

const Command kSpecialCheckCommand{"special-check", "engine.cmd.special_check", add_options};

}  // namespace tessarine::engine
