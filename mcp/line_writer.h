// Writes the server's lines to standard output. Answers come from the loop's
// thread while progress notifications come from whichever thread an analysis
// reports on (the junk inventory reports from its pool workers), so every
// line is written whole under one lock and none lands inside another.
//
// A progress stream belongs to the request being served: the answer to it
// closes the stream under that same lock before the answer is written, so no
// notification ever follows its answer, even from a worker that outlives the
// call. A call that opens no stream writes exactly its answer.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "tessarine/progress_sink.h"
#include "tessarine/record_json.h"
#include "tessarine/result.h"

namespace tessarine::mcp {

// Writes all of `bytes`, retrying interrupted and partial writes.
Result<void> write_all(int fd, std::string_view bytes);

class LineWriter : public std::enable_shared_from_this<LineWriter> {
 public:
  explicit LineWriter(int fd) : fd_(fd) {}

  // Closes the open progress stream, then writes `line` and a line feed
  // unbuffered, so the answer is out at once.
  Result<void> write_answer(std::string line);

  // Opens the progress stream of the request being served. Each call of the
  // returned sink writes one `notifications/progress` line carrying `token`,
  // when its percentage is above the last one written (progress must
  // increase), until the next answer. The sink is thread-safe and keeps this
  // writer alive, which must therefore be owned by a shared_ptr.
  ProgressSink open_progress(SortedJson token);

 private:
  struct Stream {
    SortedJson token;
    std::int64_t last_pct = -1;
    bool open = true;  // guarded by the writer's mutex
  };
  void notify(Stream& stream, std::uint32_t pct, std::string_view message);

  const int fd_;
  std::mutex mutex_;
  std::shared_ptr<Stream> stream_;  // the open one, if any; guarded by mutex_
};

}  // namespace tessarine::mcp
