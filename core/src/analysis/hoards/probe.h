// The probe: before a candidate is measured, a throw-away thread tries to open
// it, and the candidate's task waits a short while for the verdict. Opening a
// protected folder can block while the system asks someone for permission
// (or a network mount hangs); the probe keeps that from stalling the whole
// measurement.
#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "tessarine/folder_hoards.h"

namespace tessarine::hoards {

using ProbeFn = std::function<FolderAccess(const std::string& path)>;

// Opens the folder as a directory and closes it again: readable, locked
// (EACCES, EPERM) or skipped (any other failure).
FolderAccess open_probe(const std::string& path);

// Runs `probe` on a detached thread and waits up to `wait` for its verdict.
// The probe's answer, or locked when none came in time or the probe ended
// without one. A probe
// still blocked keeps its thread and its verdict is dropped when it comes.
FolderAccess probe_access(const std::string& path, const ProbeFn& probe, std::chrono::milliseconds wait);

}  // namespace tessarine::hoards
