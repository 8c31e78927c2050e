// Runs the tst_*.qml files of this folder with the app's QML module linked
// in statically, as the app itself has it.
#include <QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuickTest/quicktest.h>

Q_IMPORT_QML_PLUGIN(TessarinePlugin)

class Setup : public QObject {
  Q_OBJECT
 public slots:
  // The module's files live in the resources; 6.4 does not look there.
  void qmlEngineAvailable(QQmlEngine* engine) {
    engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
  }
};

QUICK_TEST_MAIN_WITH_SETUP(tessarine_qml, Setup)

#include "main.moc"
