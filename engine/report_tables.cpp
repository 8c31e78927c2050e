/*
 * Renders the records as text for people, with each heading and label looked up in the caller's
 * language and laid out by TerminalTable. Empty lists come back as the no-results line.
 * full_report_text joins every section in a fixed order under its heading and ends with totals and
 * the elapsed time.
 */
#include "report_tables.h"

#include <cstdio>

#include "tessarine/home_dir.h"
#include "tessarine/human_size.h"
#include "tessarine/junk_tier.h"
#include "tessarine/local_date.h"
#include "tessarine/string_table.h"
#include "tessarine/utf8.h"
#include "terminal_table.h"

namespace tessarine::engine {
namespace {

// Ends with a line feed so it can stand where a rendered table would, since render ends every line
// with one too.
std::string no_results(Lang lang) { return lookup_text("cli.no_results", lang) + "\n"; }

}  // namespace

std::string files_table(const std::vector<TopFile>& files, Lang lang) {
  if (files.empty()) return no_results(lang);
  TerminalTable table({{lookup_text("col.size", lang), TerminalTable::Align::right},
                   {lookup_text("col.type", lang), TerminalTable::Align::left},
                   {lookup_text("col.last_used", lang), TerminalTable::Align::left},
                   {lookup_text("col.path", lang), TerminalTable::Align::left}});
  for (const TopFile& f : files) {
    // A file with no last-used time shows "-" in that column.
    table.add_row({human_size(f.bytes), f.type_label, f.last_used ? local_date(*f.last_used) : "-",
                   utf8_lossy(abbreviate_home(f.path))});
  }
  return table.render();
}

std::string types_table(const std::vector<TypeSlice>& types, Lang lang) {
  if (types.empty()) return no_results(lang);
  TerminalTable table({{lookup_text("col.type", lang), TerminalTable::Align::left},
                   {lookup_text("col.size", lang), TerminalTable::Align::right},
                   {lookup_text("col.count", lang), TerminalTable::Align::right}});
  for (const TypeSlice& t : types) {
    table.add_row({t.label, human_size(t.bytes), std::to_string(t.count)});
  }
  return table.render();
}

std::string volume_lines(const VolumeInfo& volume, Lang lang) {
  // The capacity sits in the heading row, so the used and free rows line up under it with their
  // sizes right-aligned.
  TerminalTable table({{lookup_text("report.volume", lang), TerminalTable::Align::left},
                   {human_size(volume.total_bytes), TerminalTable::Align::right}});
  table.add_row({lookup_text("report.total_used", lang), human_size(volume.used_bytes)});
  table.add_row({lookup_text("report.total_free", lang), human_size(volume.free_bytes)});
  // The two purge rows appear only when purgeable_bytes is above zero.
  if (volume.purgeable_bytes > 0) {
    table.add_row({lookup_text("report.purgeable", lang), human_size(volume.purgeable_bytes)});
    table.add_row({lookup_text("report.free_after_purge", lang),
                   human_size(volume.free_after_purge_bytes)});
  }
  return table.render();
}

namespace {

// Blank line, heading, then a line feed, so each section is set off from the one before.
std::string section(const char* key, Lang lang) { return "\n" + lookup_text(key, lang) + "\n"; }

}  // namespace

std::string junk_tables(const JunkReport& junk, Lang lang) {
  if (junk.items.empty()) return no_results(lang);
  std::string out;
  // One table per tier sum, in the order junk_tier_sums returns them. Each pass scans every item
  // and keeps those whose confidence maps to that tier.
  for (const JunkTierSum& tier : junk_tier_sums(junk.items)) {
    TerminalTable table({{lookup_text("col.category", lang), TerminalTable::Align::left},
                     {lookup_text("col.size", lang), TerminalTable::Align::right},
                     {lookup_text("col.count", lang), TerminalTable::Align::right},
                     {lookup_text("col.confidence", lang), TerminalTable::Align::right}});
    for (const JunkItem& item : junk.items) {
      if (junk_tier(item.confidence) != tier.tier) continue;
      // Confidence shows as a score out of ten: 8 becomes "8/10".
      table.add_row({item.label, human_size(item.bytes), std::to_string(item.count),
                     std::to_string(item.confidence) + "/10"});
    }
    // Tier title, the tier's subtotal in parentheses, then its table and a blank line.
    out += lookup_text(junk_tier_title_key(tier.tier), lang) + "  (" +
           lookup_text("junk.tier.subtotal", lang) + " " + human_size(tier.bytes) + ")\n" +
           table.render() + "\n";
  }
  // The grand total is total_bytes as given, not a sum of the tier subtotals.
  out += lookup_text("junk.total", lang) + ": " + human_size(junk.total_bytes) + "\n";
  out += lookup_text("junk.note_detect_only", lang) + "\n";
  return out;
}

std::string hoards_tables(const HoardReport& hoards, Lang lang) {
  std::string out;
  // Unlike the other tables, an empty list still goes on to the note, the inaccessible paths and
  // the incomplete warning.
  if (hoards.entries.empty()) {
    out += no_results(lang);
  } else {
    TerminalTable table({{lookup_text("col.size", lang), TerminalTable::Align::right},
                     {lookup_text("col.path", lang), TerminalTable::Align::left}});
    for (const PathSize& e : hoards.entries) {
      table.add_row({human_size(e.bytes), utf8_lossy(abbreviate_home(e.path))});
    }
    out += table.render();
  }
  out += lookup_text("hoards.note", lang) + "\n";
  if (!hoards.inaccessible.empty()) {
    out += "\n" + lookup_text("hoards.locked", lang) + "\n";
    // Each path that could not be measured goes on its own line, indented two spaces and passed
    // through the same helpers as the table's paths.
    for (const std::string& path : hoards.inaccessible) out += "  " + utf8_lossy(abbreviate_home(path)) + "\n";
  }
  // Added when complete is false, after any inaccessible paths.
  if (!hoards.complete) out += "\n" + lookup_text("hoards.incomplete", lang) + "\n";
  return out;
}

std::string full_report_text(const Report& report, Lang lang) {
  std::string out = lookup_text("report.title", lang) + "\n\n" + volume_lines(report.volume, lang);
  if (!report.volume.snapshots.empty()) {
    out += lookup_text("report.snapshot_holding", lang) + ":\n";
    for (const std::string& s : report.volume.snapshots) out += "  " + s + "\n";
  }
  out += section("report.section.types", lang) + types_table(report.types, lang);
  // Top and forgotten files share files_table, so an empty list shows the no-results line under
  // its section heading.
  out += section("report.section.top", lang) + files_table(report.top, lang);
  out += section("report.section.forgotten", lang) + files_table(report.forgotten, lang);
  out += section("report.section.ai_junk", lang) + junk_tables(report.ai_junk, lang);
  out += section("report.section.hoards", lang) + hoards_tables(report.hoards, lang);
  // The closing lines keep a fixed order: unmeasured space, freed total, the degraded-index note
  // when flagged, then elapsed time.
  out += "\n" + lookup_text("report.unmeasured", lang) + ": " + human_size(report.unmeasured_bytes) + "\n";
  out += lookup_text("hero.freed_total", lang) + ": " + human_size(report.freed_total_bytes) + "\n";
  if (report.index_degraded) out += "\n" + lookup_text("report.index_degraded", lang) + "\n";
  out += lookup_text("report.elapsed", lang) + ": " + seconds_text(report.elapsed_ms) + "\n";
  return out;
}

}  // namespace tessarine::engine
