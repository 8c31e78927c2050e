// Runs the tst_*.qml files of this folder with the app's QML module linked
// in statically, as the app itself has it. The fake engine stands beside
// this executable; `testEnv` lets a test pick its scenario and read what it
// logged.
#include <QDir>
#include <QFile>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuickTest/quicktest.h>

#include "support/test_process.h"

Q_IMPORT_QML_PLUGIN(TessarinePlugin)

// The environment the engine runs in, from QML: a process started later
// inherits what is set here.
class TestEnv : public QObject {
  Q_OBJECT
 public:
  Q_INVOKABLE void set(const QString& name, const QString& value) {
    qputenv(name.toLocal8Bit().constData(), value.toLocal8Bit());
  }
  Q_INVOKABLE void unset(const QString& name) { qunsetenv(name.toLocal8Bit().constData()); }
  // The test home (HOME, emptied before each run).
  Q_INVOKABLE QString home() const { return QDir::homePath(); }
  Q_INVOKABLE QString sourceDir() const { return QStringLiteral(TESSARINE_APP_TEST_DIR); }
  // The file's text, or empty when it does not exist.
  Q_INVOKABLE QString readFile(const QString& path) const {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  }
  Q_INVOKABLE void removeFile(const QString& path) const { QFile::remove(path); }
  Q_INVOKABLE bool makeDir(const QString& path) const { return QDir().mkpath(path); }
  Q_INVOKABLE bool writeFile(const QString& path, const QString& text) const {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) >= 0;
  }
};

class Setup : public QObject {
  Q_OBJECT
 public slots:
  // The module's files live in the resources; 6.4 does not look there.
  void qmlEngineAvailable(QQmlEngine* engine) {
    engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine->rootContext()->setContextProperty(QStringLiteral("testEnv"), &env_);
  }

 private:
  TestEnv env_;
};

int main(int argc, char** argv) {
  // Out of ctest's process group: see test_process.h.
  tessarine::testing::leave_runners_process_group();
  QTEST_SET_MAIN_SOURCE_PATH
  Setup setup;
  return quick_test_main_with_setup(argc, argv, "tessarine_qml", nullptr, &setup);
}

#include "main.moc"
