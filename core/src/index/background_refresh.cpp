// The refresh a front end starts and does not wait for: a build in a process
// of its own, so that it finishes however short the front end's own life is
// and never competes with the questions the front end answers.

#include "../platform/linux/detached_process.h"
#include "tessarine/file_index.h"

namespace tessarine {
namespace {

// The engine ships beside every front end; "index --if-stale" judges
// freshness again under the build lock, so a build that finished meanwhile
// is not repeated.
constexpr const char* kEngine = "tessarine-engine";

}  // namespace

Result<BackgroundRefresh> start_background_refresh() {
  const auto status = file_index_status();
  if (status && !status->stale) return BackgroundRefresh::not_needed;
  const auto engine = platform::program_beside_self(kEngine);
  if (!engine) return BackgroundRefresh::no_engine;
  // A stale index answers while it is replaced, so its refresh takes only
  // what the machine leaves idle. With no index at all, the first question
  // that needs one waits for this very build: at idle priority on a busy
  // machine that wait could last minutes.
  const auto priority = status ? platform::Priority::idle : platform::Priority::normal;
  const auto started = platform::start_detached({*engine, "index", "--if-stale"}, priority);
  if (!started) return std::unexpected(started.error());
  return BackgroundRefresh::started;
}

}  // namespace tessarine
