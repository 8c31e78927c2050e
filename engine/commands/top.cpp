// "top [--type TYPE] [-n N] [--min SIZE]": the largest files of the index.

#include <memory>
#include <optional>
#include <string>

#include "../file_list_output.h"
#include "../output.h"
#include "../value_options.h"
#include "commands.h"
#include "tessarine/classify_type.h"
#include "tessarine/fast_report.h"
#include "tessarine/file_index.h"
#include "tessarine/string_table.h"

namespace tessarine::engine {
namespace {

struct TopArgs {
  std::optional<std::string> type_key;
  std::uint64_t count = 20;
  std::int64_t min_bytes = 10'000'000;
};

// "type.video" or just "video"; anything else names the type keys there are.
std::string type_key(const std::string& text) {
  const std::string key = text.starts_with("type.") ? text : "type." + text;
  std::string keys;
  for (std::string_view k : kTypeKeys) {
    if (k == key) return key;
    keys += (keys.empty() ? "" : ", ") + std::string(k);
  }
  throw BadArgument({text, "engine.error.unknown_type", keys});
}

int run(const CommonOptions& options, const TopArgs& args) {
  const std::optional<std::string>& key = args.type_key;
  // No limit for the index: a row found gone gives way to the next one, and
  // with a type the filter comes before the cut. The visit ends once the
  // list is full, so only the rows listed and those found gone are checked.
  IndexQuery query;
  query.min_bytes = args.min_bytes;
  std::vector<TopFile> rows;
  const auto answered = file_index_query(query, [&](IndexHit& hit) {
    if (key && classify_type(hit.path, hit.content_type) != *key) return true;
    if (!hit_still_holds(file_index_row_check, hit, args.min_bytes)) return true;
    rows.push_back(file_row(hit, options.lang));
    return rows.size() < args.count;
  });
  if (!answered) return print_failure("engine.error.index_query", answered.error(), options.lang);
  sort_rows_by_size(rows);
  return print_files(options, rows);
}

CommandRun add_options(CLI::App& cmd, const CommonOptions& options) {
  auto args = std::make_shared<TopArgs>();
  const Lang lang = options.lang;
  add_checked_option(
      cmd, "--type", [args](const std::string& text) { args->type_key = type_key(text); },
      lookup_text("engine.opt.type", lang), "TYPE");
  add_whole_number_option(cmd, "-n", args->count, 1, "engine.error.count",
                          lookup_text("engine.opt.top_count", lang));
  add_size_option(cmd, "--min", args->min_bytes, lookup_text("engine.opt.top_min", lang));
  return [&options, args] { return run(options, *args); };
}

}  // namespace

const Command kTopCommand{"top", "cli.cmd.top", add_options};

}  // namespace tessarine::engine
