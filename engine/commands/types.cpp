// "types": space by file type, from the file index.

#include "../output.h"
#include "../report_tables.h"
#include "commands.h"
#include "tessarine/clock.h"
#include "tessarine/fast_report.h"
#include "tessarine/file_index.h"

namespace tessarine::engine {
namespace {

int run(const CommonOptions& options) {
  IndexQuery query;
  query.min_bytes = kReportFloorBytes;
  // The digester is given the current time and the row check used for rows found gone.
  IndexDigester digester(options.lang, now_seconds(), file_index_row_check);
  const auto answered = file_index_query(query, [&digester](IndexHit& hit) {
    digester.add(hit);
    // Always true, so every row at or above kReportFloorBytes is digested.
    return true;
  });
  if (!answered) return print_failure("engine.error.index_query", answered.error(), options.lang);
  // The digester is moved into finish and must not be used afterwards.
  const IndexDigest digest = std::move(digester).finish();
  if (options.json) {
    OrderedJson array = OrderedJson::array();
    // The JSON output is a bare array of type slices.
    for (const TypeSlice& t : digest.types) array.push_back(to_json<OrderedJson>(t));
    return print_record(array, options.lang);
  }
  return print_text(types_table(digest.types, options.lang), options.lang);
}

}  // namespace

const Command kTypesCommand{"types", "cli.cmd.types", without_options<run>};

}  // namespace tessarine::engine
