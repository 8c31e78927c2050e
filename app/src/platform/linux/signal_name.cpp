#include "platform/signal_name.h"

#include <cstring>

namespace platform {

QString signalName(int signal) {
  // sigabbrev_np gives the untranslated abbreviation, unlike strsignal's
  // description in the C library's language.
  if (const char* name = sigabbrev_np(signal); name != nullptr) {
    return QStringLiteral("SIG") + QString::fromLatin1(name);
  }
  return QStringLiteral("signal %1").arg(signal);
}

}  // namespace platform
