// Where the app keeps what it remembers between launches: QSettings in its
// native format, so the file is $XDG_CONFIG_HOME/tessarine/tessarine.conf.
#pragma once

#include <QSettings>
#include <QString>

namespace settings {

inline constexpr auto kScanApproved = "scanApproved";
inline constexpr auto kLangOverride = "tessarineLangOverride";
inline constexpr auto kUIScale = "tessarineUIScale";
inline constexpr auto kSandboxRoot = "sandboxRootBookmark";

// A fresh handle on the settings file. QSettings re-reads a file changed by
// another process, so short-lived handles never see stale values.
inline QSettings open() {
  return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("tessarine"),
                   QStringLiteral("tessarine"));
}

// A stored Boolean, read strictly: the file is text a person may edit, and a
// stray word must not count as a yes.
bool readBool(const QSettings& s, const char* key);

}  // namespace settings
