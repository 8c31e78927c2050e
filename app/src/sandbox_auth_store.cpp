/*
 * Decides once per process whether the app runs under Flatpak, and holds the folder the user
 * granted. adopt checks and stores a chosen folder; restoreAtLaunch reads it back from the
 * settings or deletes it. Both emit changed only on success.
 */
#include "sandbox_auth_store.h"

#include <QDir>
#include <QFileInfo>

#include "platform/user_folders.h"
#include "settings.h"

namespace SandboxAuth {

bool isSandboxedBy(const QString& flatpakId) { return !flatpakId.isEmpty(); }

bool isSandboxed() {
  // A function-local static, so FLATPAK_ID is read on the first call only; later changes to the
  // environment are not seen.
  static const bool sandboxed = isSandboxedBy(qEnvironmentVariable("FLATPAK_ID"));
  return sandboxed;
}

}  // namespace SandboxAuth

namespace {

bool isReadableFolder(const QString& path) {
  const QFileInfo info(path);
  return info.isAbsolute() && info.isDir() && info.isReadable() && info.isExecutable();
}

}  // namespace

SandboxAuthStore::SandboxAuthStore(QObject* parent)
    : SandboxAuthStore(SandboxAuth::isSandboxed(), parent) {}

SandboxAuthStore::SandboxAuthStore(bool sandboxed, QObject* parent)
    : QObject(parent), sandboxed_(sandboxed) {}

QUrl SandboxAuthStore::homeFolder() { return QUrl::fromLocalFile(platform::homeFolder()); }

void SandboxAuthStore::restoreAtLaunch() {
  if (!sandboxed_) return;
  QSettings s = settings::open();
  const QString path = s.value(QLatin1String(settings::kSandboxRoot)).toString();
  if (path.isEmpty()) return;
  // A stored folder that is no longer a readable directory is removed from the settings, so later
  // launches skip it.
  if (!isReadableFolder(path)) {
    s.remove(QLatin1String(settings::kSandboxRoot));
    return;
  }
  authorized_ = QUrl::fromLocalFile(path);
  stale_ = false;
  emit changed();
}

bool SandboxAuthStore::adopt(const QUrl& folder) {
  if (!sandboxed_ || !folder.isLocalFile()) return false;
  // One spelling per folder: cleanPath turns /home/a/docs/ into /home/a/docs before it is checked
  // and stored.
  const QString path = QDir::cleanPath(folder.toLocalFile());
  if (!isReadableFolder(path)) return false;
  settings::open().setValue(QLatin1String(settings::kSandboxRoot), path);
  authorized_ = QUrl::fromLocalFile(path);
  stale_ = false;
  emit changed();
  return true;
}
