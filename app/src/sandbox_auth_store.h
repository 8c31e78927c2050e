// Folder access inside a sandbox. The app counts as sandboxed when it runs
// under Flatpak (FLATPAK_ID set and not empty): then it may read only the
// folder the user chose through the desktop portal's folder chooser, whose
// document store keeps the grant. The chosen path is remembered in the
// settings and restored at launch while it is still a readable folder.
//
// Outside a sandbox none of this is active: nothing is asked, nothing stored.
#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace SandboxAuth {
// Whether `flatpakId` (the value of FLATPAK_ID) marks a sandbox.
bool isSandboxedBy(const QString& flatpakId);
bool isSandboxed();  // computed once per process
}  // namespace SandboxAuth

class SandboxAuthStore : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(bool isSandboxed READ isSandboxed CONSTANT)
  Q_PROPERTY(QUrl authorizedUrl READ authorizedUrl NOTIFY changed)
  Q_PROPERTY(bool isAuthorized READ isAuthorized NOTIFY changed)
  Q_PROPERTY(bool isStale READ isStale NOTIFY changed)
  // Where the folder chooser opens: the user's own home folder.
  Q_PROPERTY(QUrl homeFolder READ homeFolder CONSTANT)

 public:
  explicit SandboxAuthStore(QObject* parent = nullptr);
  SandboxAuthStore(bool sandboxed, QObject* parent);

  bool isSandboxed() const { return sandboxed_; }
  QUrl authorizedUrl() const { return authorized_; }
  bool isAuthorized() const { return !authorized_.isEmpty(); }
  bool isStale() const { return stale_; }
  static QUrl homeFolder();

  // Restores the remembered folder, or forgets it when it is gone.
  Q_INVOKABLE void restoreAtLaunch();
  // Takes the folder the user chose; returns whether it was taken.
  Q_INVOKABLE bool adopt(const QUrl& folder);

 signals:
  void changed();

 private:
  bool sandboxed_;
  QUrl authorized_;
  bool stale_ = false;
};
