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

using ProbeFn = std::function<ProbeVerdict(const std::string& path)>;

enum class Access { readable, locked, skipped };

// Opens the folder as a directory and closes it again: readable, permission
// refused (EACCES, EPERM) or another failure.
ProbeVerdict open_probe(const std::string& path);

// Runs `probe` on a detached thread and waits up to `wait` for its verdict.
// Readable is readable; permission refused, no verdict in time, or a probe
// that ended without one is locked; any other failure is skipped. A probe
// still blocked keeps its thread and its verdict is dropped when it comes.
Access probe_access(const std::string& path, const ProbeFn& probe, std::chrono::milliseconds wait);

}  // namespace tessarine::hoards
