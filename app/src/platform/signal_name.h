// The name a signal that ended a process goes by, as people look it up.
#pragma once

#include <QString>

namespace platform {
// "SIGSEGV" for 11 here; "signal N" for a number the system has no name for.
QString signalName(int signal);
}
