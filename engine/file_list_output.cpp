/*
 * Turns a file query's result into output and an exit status: the query's error on standard error,
 * otherwise JSON or a table depending on --json.
 */
#include "file_list_output.h"

#include "output.h"
#include "report_tables.h"

namespace tessarine::engine {

int print_files(const CommonOptions& options, const Result<std::vector<TopFile>>& rows) {
  if (!rows) return print_failure("engine.error.index_query", rows.error(), options.lang);
  if (options.json) return print_record(to_json<OrderedJson>(*rows), options.lang);
  return print_text(files_table(*rows, options.lang), options.lang);
}

}  // namespace tessarine::engine
