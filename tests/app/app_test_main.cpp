#include <QCoreApplication>
#include <QGuiApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtQml/QQmlExtensionPlugin>

#include "app_test.h"
#include "l10n.h"
#include "support/test_process.h"

Q_IMPORT_QML_PLUGIN(TessarinePlugin)

namespace apptest {
namespace {
QTemporaryDir* homeDir = nullptr;
}

std::vector<Factory>& registry() {
  static std::vector<Factory> all;
  return all;
}

QString home() { return homeDir->path(); }
QString sourceDir() { return QStringLiteral(TESSARINE_APP_TEST_DIR); }

void installFakeEngine() {
  const QString target = QCoreApplication::applicationDirPath() + QStringLiteral("/tessarine-engine");
  QFile::remove(target);
  QFile::copy(sourceDir() + QStringLiteral("/fake_engine.sh"), target);
  QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void removeFakeEngine() {
  QFile::remove(QCoreApplication::applicationDirPath() + QStringLiteral("/tessarine-engine"));
}

void resetState() {
  QDir(home() + QStringLiteral("/config")).removeRecursively();
  QDir(home() + QStringLiteral("/data")).removeRecursively();
  // The language in use is kept in memory: it follows the emptied settings.
  l10n::Language::instance().reload();
}

}  // namespace apptest

int main(int argc, char** argv) {
  // Out of ctest's process group: see test_process.h.
  tessarine::testing::leave_runners_process_group();
  // Never the real home: settings, data and the engine's state all land here.
  QTemporaryDir dir;
  apptest::homeDir = &dir;
  qputenv("HOME", dir.path().toLocal8Bit());
  qputenv("XDG_CONFIG_HOME", (dir.path() + "/config").toLocal8Bit());
  qputenv("XDG_DATA_HOME", (dir.path() + "/data").toLocal8Bit());
  qputenv("XDG_CACHE_HOME", (dir.path() + "/cache").toLocal8Bit());
  qputenv("TESSARINE_LANG", "en");
  qunsetenv("FLATPAK_ID");
  // A GUI application: the clipboard and views made by the QML engine need one.
  QGuiApplication app(argc, argv);
  int failures = 0;
  for (const auto& make : apptest::registry()) {
    const auto test = make();
    failures += QTest::qExec(test.get(), argc, argv);
  }
  apptest::removeFakeEngine();
  return failures == 0 ? 0 : 1;
}
