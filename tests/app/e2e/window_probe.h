// What the whole-window tests share: a message handler that turns a broken
// QML binding into a failure, the search for a named item, the app's
// singletons, and pictures of the window for a person to look at.
#pragma once

#include <QQuickItem>
#include <QQuickWindow>
#include <QString>
#include <QStringList>
#include <QtQml/qqml.h>
#include <cstdio>

#include "launch_options.h"
#include "navigation.h"
#include "tessarine_app.h"

namespace e2e {

// The QML warnings seen since the last clear: a broken binding or a value
// of the wrong type is only a warning to Qt, and a fault to these tests.
inline QStringList& qmlErrors() {
  static QStringList errors;
  return errors;
}

inline void recordQmlErrors(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type != QtDebugMsg && (message.contains("ReferenceError") || message.contains("TypeError") ||
                             message.contains("Cannot assign") || message.contains("Unable to assign"))) {
    qmlErrors() << message;
  }
  std::fprintf(stderr, "%s\n", qPrintable(message));
}

// Items made by loaders and repeaters are not QObject children of the
// window, so the search follows the visual tree. Popups live in the
// overlay, which is a child of the window's root item, so searching from
// `contentItem()` finds them too.
inline QQuickItem* findItem(QQuickItem* root, const QString& name) {
  if (root->objectName() == name) return root;
  for (QQuickItem* child : root->childItems()) {
    if (QQuickItem* found = findItem(child, name)) return found;
  }
  return nullptr;
}

inline QQuickItem* item(TessarineApp& app, const QString& name) {
  return findItem(app.window()->contentItem(), name);
}

template <typename T>
T* singleton(TessarineApp& app, const char* name) {
  return app.qmlEngine().singletonInstance<T*>(qmlTypeId("Tessarine", 1, 0, name));
}

// Shows `tab` the way the sidebar does.
inline void showTab(TessarineApp& app, const QString& tab) {
  singleton<Navigation>(app, "Navigation")->show(tab);
}

// The app's options; APP_E2E_SIZE ("WxH") sets the window's size, for
// pictures of the sheets at other sizes than the default.
inline LaunchOptions launchOptions() {
  const QString size = qEnvironmentVariable("APP_E2E_SIZE");
  if (size.isEmpty()) return {};
  auto options = parseLaunchOptions({QStringLiteral("tessarine"), QStringLiteral("--size"), size});
  return options ? *options : LaunchOptions{};
}

// With APP_E2E_SHOTS set to a folder, the window as the test sees it at
// each step.
inline void keepShot(TessarineApp& app, const QString& name) {
  const QString folder = qEnvironmentVariable("APP_E2E_SHOTS");
  if (!folder.isEmpty()) app.window()->grabWindow().save(folder + "/" + name + ".png");
}

}  // namespace e2e
