#include "report_tables.h"

#include "tessarine/home_dir.h"
#include "tessarine/human_size.h"
#include "tessarine/local_date.h"
#include "tessarine/text_table.h"
#include "tessarine/utf8.h"
#include "text_table.h"

namespace tessarine::engine {
namespace {

std::string no_results(Lang lang) { return lookup_text("cli.no_results", lang) + "\n"; }

}  // namespace

std::string files_table(const std::vector<TopFile>& files, Lang lang) {
  if (files.empty()) return no_results(lang);
  TextTable table({{lookup_text("col.size", lang), TextTable::Align::right},
                   {lookup_text("col.type", lang), TextTable::Align::left},
                   {lookup_text("col.last_used", lang), TextTable::Align::left},
                   {lookup_text("col.path", lang), TextTable::Align::left}});
  for (const TopFile& f : files) {
    table.add_row({human_size(f.bytes), f.type_label, f.last_used ? local_date(*f.last_used) : "-",
                   utf8_lossy(abbreviate_home(f.path))});
  }
  return table.render();
}

std::string types_table(const std::vector<TypeSlice>& types, Lang lang) {
  if (types.empty()) return no_results(lang);
  TextTable table({{lookup_text("col.type", lang), TextTable::Align::left},
                   {lookup_text("col.size", lang), TextTable::Align::right},
                   {lookup_text("col.count", lang), TextTable::Align::right}});
  for (const TypeSlice& t : types) {
    table.add_row({t.label, human_size(t.bytes), std::to_string(t.count)});
  }
  return table.render();
}

std::string volume_lines(const VolumeInfo& volume, Lang lang) {
  TextTable table({{lookup_text("report.volume", lang), TextTable::Align::left},
                   {human_size(volume.total_bytes), TextTable::Align::right}});
  table.add_row({lookup_text("report.total_used", lang), human_size(volume.used_bytes)});
  table.add_row({lookup_text("report.total_free", lang), human_size(volume.free_bytes)});
  if (volume.purgeable_bytes > 0) {
    table.add_row({lookup_text("report.purgeable", lang), human_size(volume.purgeable_bytes)});
    table.add_row({lookup_text("report.free_after_purge", lang),
                   human_size(volume.free_after_purge_bytes)});
  }
  return table.render();
}

}  // namespace tessarine::engine
