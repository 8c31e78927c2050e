// "hotspots PATH [--depth N]": the folder scan.

#include <cstdint>
#include <map>
#include <string>

#include "../output.h"
#include "../terminal_table.h"
#include "../value_options.h"
#include "commands.h"
#include "tessarine/home_dir.h"
#include "tessarine/human_size.h"
#include "tessarine/scan_folder.h"
#include "tessarine/string_table.h"
#include "tessarine/utf8.h"

namespace tessarine::engine {
namespace {

// People read the scan as a tree: each folder followed by its subfolders,
// largest first, indented by depth. The rows arrive largest first overall.
void add_tree(TerminalTable& table, const HotspotReport& report) {
  // Keys each entry by its parent path, which is everything before the last '/'. For example
  // "/home/a/b" is filed under "/home/a". The pointers refer into report.entries, so report must
  // outlive by_parent.
  std::multimap<std::string, const HotspotEntry*> by_parent;
  for (const HotspotEntry& e : report.entries) {
    by_parent.emplace(e.path.substr(0, e.path.find_last_of('/')), &e);
  }
  // A lambda cannot name itself, so it receives itself as self in order to recurse. The walk is
  // depth first, so each folder's whole subtree is printed directly below it.
  const auto add_children = [&](const auto& self, const std::string& parent) -> void {
    const auto [first, last] = by_parent.equal_range(parent);
    for (auto it = first; it != last; ++it) {  // multimap keeps insertion order
      const HotspotEntry& e = *it->second;
      // Indentation is two spaces per depth level, so an entry at depth 3 gets 6 leading spaces.
      table.add_row({human_size(e.bytes), std::string(2 * e.depth, ' ') + utf8_lossy(abbreviate_home(e.path))});
      self(self, e.path);
    }
  };
  // The root row shows the report's total rather than an entry, and it is not indented.
  table.add_row({human_size(report.total_bytes), utf8_lossy(abbreviate_home(report.root))});
  // Trailing slashes are trimmed so that "/data/" matches the key "/data" computed from the
  // children's paths. The size check keeps "/" itself intact.
  std::string root = report.root;
  while (root.size() > 1 && root.back() == '/') root.pop_back();
  add_children(add_children, root);
}

int run(const CommonOptions& options, const std::string& path, std::uint32_t depth) {
  const HotspotReport report = scan_folder(path, depth);
  if (options.json) return print_record(to_json<OrderedJson>(report), options.lang);

  TerminalTable table({{lookup_text("col.size", options.lang), TerminalTable::Align::right},
                   {lookup_text("col.path", options.lang), TerminalTable::Align::left}});
  add_tree(table, report);
  // The elapsed scan time goes on its own line under the table, and only in text mode.
  return print_text(table.render() + "\n" + lookup_text("report.elapsed", options.lang) + ": " +
                        std::to_string(report.elapsed_ms) + " ms\n",
                    options.lang);
}

CommandRun add_options(CLI::App& cmd, const CommonOptions& options) {
  auto path = std::make_shared<std::string>();
  // The depth starts at kScanDepth and is overwritten when --depth is given. It is shared for the
  // same lifetime reason as path.
  auto depth = std::make_shared<std::uint32_t>(kScanDepth);
  // PATH is a required positional argument. The empty type_name leaves no type placeholder beside
  // it in the help text.
  cmd.add_option("PATH", *path, lookup_text("engine.opt.hotspots_path", options.lang))
      ->required()
      ->type_name("");
  add_whole_number_option(cmd, "--depth", *depth, 0, "engine.error.depth",
                          lookup_text("engine.opt.depth", options.lang));
  return [&options, path, depth] { return run(options, *path, *depth); };
}

}  // namespace

const Command kHotspotsCommand{"hotspots", "cli.cmd.hotspots", add_options};

}  // namespace tessarine::engine
