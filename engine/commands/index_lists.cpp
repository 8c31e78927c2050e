// The commands answered from the file index: "top", "types", "forgotten" and
// "fast-report".

#include <memory>
#include <string>

#include "../command.h"
#include "../output.h"
#include "../report_tables.h"
#include "../size_argument.h"
#include "tessarine/classify_type.h"
#include "tessarine/clock.h"
#include "tessarine/fast_report.h"
#include "tessarine/file_index.h"
#include "tessarine/text_table.h"

namespace tessarine::engine {
namespace {

// Sizes on the command line: "10MB", "1GiB" or plain bytes.
CLI::Validator size_validator() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        return parse_size(text) ? std::string() : "not a size: " + text + " (e.g. 10MB, 1GiB)";
      },
      "SIZE");
}

// "type.video" or just "video".
std::optional<std::string> type_key(const std::string& text) {
  const std::string key = text.starts_with("type.") ? text : "type." + text;
  for (std::string_view k : kTypeKeys) {
    if (k == key) return key;
  }
  return std::nullopt;
}

int print_files(const CommonOptions& options, const Result<std::vector<TopFile>>& rows) {
  if (!rows) return print_failure(rows.error().message);
  if (options.json) return print_record(to_json<OrderedJson>(*rows));
  return print_text(files_table(*rows, options.lang));
}

struct TopArgs {
  std::string type;
  std::uint64_t count = 20;
  std::string min = "10MB";
};

int run_top(const CommonOptions& options, const TopArgs& args) {
  std::optional<std::string> key;
  if (!args.type.empty() && !(key = type_key(args.type))) {
    return print_failure("unknown type: " + args.type);
  }
  IndexQuery query;
  query.min_bytes = parse_size(args.min);
  if (!key) query.limit = args.count;  // with a type, the filter comes before the cut
  std::vector<TopFile> rows;
  const auto answered = file_index_query(query, [&](IndexHit& hit) {
    TopFile row = file_row(hit, options.lang);
    if (!key || row.type_key == *key) rows.push_back(std::move(row));
    return args.count == 0 || rows.size() < args.count;
  });
  if (!answered) return print_failure(answered.error().message);
  return print_files(options, rows);
}

void add_top(CLI::App& app, const CommonOptions& options, CommandRun& chosen) {
  CLI::App* cmd = app.add_subcommand("top", lookup_text("cli.cmd.top", options.lang));
  auto args = std::make_shared<TopArgs>();
  cmd->add_option("--type", args->type, "Only files of this type key (e.g. type.video)");
  cmd->add_option("-n", args->count, "How many files at most (default 20; 0: all)");
  cmd->add_option("--min", args->min, "Smallest size listed (default 10MB)")
      ->check(size_validator());
  cmd->callback(
      [&options, &chosen, args] { chosen = [&options, args] { return run_top(options, *args); }; });
}

void add_types(CLI::App& app, const CommonOptions& options, CommandRun& chosen) {
  CLI::App* cmd = app.add_subcommand("types", lookup_text("cli.cmd.types", options.lang));
  cmd->callback([&options, &chosen] {
    chosen = [&options] {
      IndexQuery query;
      query.min_bytes = kIndexFloorBytes;
      IndexDigester digester(options.lang, now_seconds());
      const auto answered = file_index_query(query, [&digester](IndexHit& hit) {
        digester.add(hit);
        return true;
      });
      if (!answered) return print_failure(answered.error().message);
      const IndexDigest digest = std::move(digester).finish();
      if (options.json) {
        OrderedJson array = OrderedJson::array();
        for (const TypeSlice& t : digest.types) array.push_back(to_json<OrderedJson>(t));
        return print_record(array);
      }
      return print_text(types_table(digest.types, options.lang));
    };
  });
}

struct ForgottenArgs {
  std::int64_t months = 6;
  std::string min = "100MiB";
  std::uint64_t count = 50;
};

void add_forgotten(CLI::App& app, const CommonOptions& options, CommandRun& chosen) {
  CLI::App* cmd = app.add_subcommand("forgotten", lookup_text("cli.cmd.forgotten", options.lang));
  auto args = std::make_shared<ForgottenArgs>();
  cmd->add_option("--months", args->months, "Not used for this many months (default 6)");
  cmd->add_option("--min", args->min, "Smallest size listed (default 100MiB)")
      ->check(size_validator());
  cmd->add_option("-n", args->count, "How many files at most (default 50)");
  cmd->callback([&options, &chosen, args] {
    chosen = [&options, args] {
      return print_files(
          options, list_forgotten_files(file_index_query, *parse_size(args->min), args->months,
                                        args->count, options.lang, now_seconds()));
    };
  });
}

void add_fast_report(CLI::App& app, const CommonOptions& options, CommandRun& chosen) {
  CLI::App* cmd = app.add_subcommand(
      "fast-report", "Volume, type breakdown, largest and forgotten files from the file index");
  cmd->callback([&options, &chosen] {
    chosen = [&options] {
      const auto report = fast_report(file_index_query, options.lang);
      if (!report) return print_failure(report.error().message);
      if (options.json) return print_record(to_json<OrderedJson>(*report));
      const Lang lang = options.lang;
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

void add_index_list_commands(CLI::App& app, const CommonOptions& options, CommandRun& chosen) {
  add_top(app, options, chosen);
  add_types(app, options, chosen);
  add_forgotten(app, options, chosen);
  add_fast_report(app, options, chosen);
}

}  // namespace tessarine::engine
