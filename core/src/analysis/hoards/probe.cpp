#include "probe.h"

#include <cerrno>
#include <system_error>
#include <thread>

#include "../../platform/linux/dir_reader.h"
#include "channel.h"

namespace tessarine::hoards {
FolderAccess open_probe(const std::string& path) {
  const int error = platform::try_open_directory(path);
  if (error == 0) return FolderAccess::readable;
  return error == EACCES || error == EPERM ? FolderAccess::locked : FolderAccess::skipped;
}

FolderAccess probe_access(const std::string& path, const ProbeFn& probe, std::chrono::milliseconds wait) {
  auto [verdicts, verdict_rx] = make_channel<FolderAccess>();
  try {
    // The thread owns everything it touches: its copy of the path and of the
    // probe, and its end of the channel.
    std::thread([path, probe, verdicts = std::move(verdicts)] {
      try {
        verdicts.send(probe(path));
      } catch (...) {
        // Ends without a verdict, which counts as locked.
      }
    }).detach();
  } catch (const std::system_error&) {
    // No thread to spare, most likely because earlier probes are still
    // blocked in their opening. Opening here instead could block this task
    // and with it a worker of the shared pool for as long as the system
    // pleases; the folder is reported as locked, which is what it most likely
    // is, and it stays visible to the user rather than silently dropped.
    return FolderAccess::locked;
  }
  FolderAccess verdict{};
  const auto deadline = std::chrono::steady_clock::now() + wait;
  if (verdict_rx.receive_until(verdict, deadline) != Received::value) return FolderAccess::locked;
  return verdict;
}

}  // namespace tessarine::hoards
