// The commands answered from the file index: "top", "types", "forgotten" and
// "fast-report".

#include <memory>
#include <string>

#include "../command.h"
#include "../output.h"
#include "../report_tables.h"
#include "../value_options.h"
#include "tessarine/classify_type.h"
#include "tessarine/clock.h"
#include "tessarine/fast_report.h"
#include "tessarine/file_index.h"
#include "tessarine/string_table.h"

namespace tessarine::engine {
namespace {

// "type.video" or just "video"; anything else names the type keys there are.
std::string type_key(const std::string& text) {
  // The "type." prefix is added when missing, so "video" and "type.video" both become
  // "type.video". keys gathers a comma-separated list of every known key for the error, and the
  // return on the first match skips the rest of the list.
  const std::string key = text.starts_with("type.") ? text : "type." + text;
  std::string keys;
  for (std::string_view k : kTypeKeys) {
    if (k == key) return key;
    keys += (keys.empty() ? "" : ", ") + std::string(k);
  }
  // Reached only when nothing matched. The error carries the user's text and the full list of
  // accepted keys.
  throw BadArgument({text, "engine.error.unknown_type", keys});
}

int print_files(const CommonOptions& options, const Result<std::vector<TopFile>>& rows) {
  // This version passes only the error's message and no language.
  if (!rows) return print_failure(rows.error().message);
  if (options.json) return print_record(to_json<OrderedJson>(*rows));
  return print_text(files_table(*rows, options.lang));
}

struct TopArgs {
  std::optional<std::string> type_key;
  // The defaults are 20 rows and 10,000,000 bytes.
  std::uint64_t count = 20;
  std::int64_t min_bytes = 10'000'000;
};

int run_top(const CommonOptions& options, const TopArgs& args) {
  const std::optional<std::string>& key = args.type_key;
  IndexQuery query;
  query.min_bytes = args.min_bytes;
  if (!key) query.limit = args.count;  // with a type, the filter comes before the cut
  std::vector<TopFile> rows;
  const auto answered = file_index_query(query, [&](IndexHit& hit) {
    // A row is built for every hit, including hits the type filter then drops.
    TopFile row = file_row(hit, options.lang);
    if (!key || row.type_key == *key) rows.push_back(std::move(row));
    // Returning false ends the visit once count rows are kept. With --type, unmatched rows do not
    // count, so "-n 5 --type video" keeps visiting until five videos are found.
    return rows.size() < args.count;
  });
  // A failed query is reported before any rows are printed.
  if (!answered) return print_failure(answered.error().message);
  return print_files(options, rows);
}

void add_top(CLI::App& app, const CommonOptions& options, CommandRun& chosen) {
  CLI::App* cmd = app.add_subcommand("top", lookup_text("cli.cmd.top", options.lang));
  auto args = std::make_shared<TopArgs>();
  const Lang lang = options.lang;
  add_checked_option(
      *cmd, "--type", [args](const std::string& text) { args->type_key = type_key(text); },
      lookup_text("engine.opt.type", lang), "TYPE");
  add_whole_number_option(*cmd, "-n", args->count, 1, "engine.error.count",
                          lookup_text("engine.opt.top_count", lang));
  add_size_option(*cmd, "--min", args->min_bytes, lookup_text("engine.opt.top_min", lang));
  cmd->callback(
      [&options, &chosen, args] { chosen = [&options, args] { return run_top(options, *args); }; });
}

void add_types(CLI::App& app, const CommonOptions& options, CommandRun& chosen) {
  CLI::App* cmd = app.add_subcommand("types", lookup_text("cli.cmd.types", options.lang));
  cmd->callback([&options, &chosen] {
    chosen = [&options] {
      IndexQuery query;
      // Only rows at or above kReportFloorBytes reach the digest.
      query.min_bytes = kReportFloorBytes;
      IndexDigester digester(options.lang, now_seconds());
      const auto answered = file_index_query(query, [&digester](IndexHit& hit) {
        digester.add(hit);
        // Always true, so every row above the floor is digested.
        return true;
      });
      if (!answered) return print_failure(answered.error().message);
      // The digester is moved into finish and must not be used afterwards.
      const IndexDigest digest = std::move(digester).finish();
      if (options.json) {
        OrderedJson array = OrderedJson::array();
        // The JSON output is a bare array of type slices, not an object.
        for (const TypeSlice& t : digest.types) array.push_back(to_json<OrderedJson>(t));
        return print_record(array);
      }
      return print_text(types_table(digest.types, options.lang));
    };
  });
}

struct ForgottenArgs {
  std::int64_t months = kForgottenMonths;
  std::int64_t min_bytes = kForgottenMinBytes;
  std::uint64_t count = kFileListLength;
};

void add_forgotten(CLI::App& app, const CommonOptions& options, CommandRun& chosen) {
  CLI::App* cmd = app.add_subcommand("forgotten", lookup_text("cli.cmd.forgotten", options.lang));
  auto args = std::make_shared<ForgottenArgs>();
  const Lang lang = options.lang;
  add_whole_number_option(*cmd, "--months", args->months, 0, "engine.error.months",
                          lookup_text("engine.opt.months", lang));
  add_size_option(*cmd, "--min", args->min_bytes, lookup_text("engine.opt.forgotten_min", lang));
  add_whole_number_option(*cmd, "-n", args->count, 1, "engine.error.count",
                          lookup_text("engine.opt.forgotten_count", lang));
  cmd->callback([&options, &chosen, args] {
    chosen = [&options, args] {
      return print_files(options,
                         list_forgotten_files(file_index_query, args->min_bytes, args->months,
                                              args->count, options.lang, now_seconds()));
    };
  });
}

void add_fast_report(CLI::App& app, const CommonOptions& options, CommandRun& chosen) {
  CLI::App* cmd =
      app.add_subcommand("fast-report", lookup_text("engine.cmd.fast_report", options.lang));
  cmd->callback([&options, &chosen] {
    chosen = [&options] {
      // fast_report gets both the query function and the totals function, and one error check
      // covers the whole report.
      const auto report = fast_report(file_index_query, options.lang, file_index_totals);
      if (!report) return print_failure(report.error().message);
      if (options.json) return print_record(to_json<OrderedJson>(*report));
      const Lang lang = options.lang;
      // The text sections always come in a fixed order: volume, types, largest files, forgotten
      // files, and last the degraded-index note when it applies.
      std::string text = volume_lines(report->volume, lang);
      text += "\n" + lookup_text("report.section.types", lang) + "\n" +
              types_table(report->types, lang);
      text +=
          "\n" + lookup_text("report.section.top", lang) + "\n" + files_table(report->top, lang);
      text += "\n" + lookup_text("report.section.forgotten", lang) + "\n" +
              files_table(report->forgotten, lang);
      if (report->index_degraded) text += "\n" + lookup_text("report.index_degraded", lang) + "\n";
      return print_text(text);
    };
  });
}

}  // namespace

// All four subcommands share one chosen slot. Only the subcommand whose callback fires fills it.
void add_index_list_commands(CLI::App& app, const CommonOptions& options, CommandRun& chosen) {
  add_top(app, options, chosen);
  add_types(app, options, chosen);
  add_forgotten(app, options, chosen);
  add_fast_report(app, options, chosen);
}

}  // namespace tessarine::engine
