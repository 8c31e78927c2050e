/*
 * Tests the type detail sheet built from QML by its module's component. open() puts the fake
 * engine's scenario in the environment, then creates the sheet with a fixed video slice. Each test
 * waits for the sheet's loading to end, then looks at its rows and its "none" label, found by
 * objectName. The fake logs its arguments to a file that is deleted before each test, so the exact
 * engine call can be compared.
 */
#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <memory>

#include "app_test.h"

namespace {

// Depth-first in child order, so matches come out in tree order; the starting item itself is never
// compared.
void collect(QQuickItem* item, const QString& name, QList<QQuickItem*>& found) {
  for (QQuickItem* child : item->childItems()) {
    if (child->objectName() == name) found.append(child);
    collect(child, name, found);
  }
}

QList<QQuickItem*> itemsNamed(QQuickItem* root, const QString& name) {
  QList<QQuickItem*> found;
  collect(root, name, found);
  return found;
}

}  // namespace

// The type detail sheet as it runs: made by the QML engine, asking the
// (fake) engine program for the type's largest files.
class TypeDetailSheetTest : public QObject {
  Q_OBJECT

  std::unique_ptr<QQmlEngine> qml_;
  QString log_;

  std::unique_ptr<QQuickItem> open(const QString& scenario) {
    qputenv("FAKE_ENGINE", scenario.toLocal8Bit());
    QQmlComponent component(qml_.get());
    component.setData("import Tessarine\nTypeDetailSheet {}", QUrl("qrc:/type_detail_sheet_test.qml"));
    const QVariantMap slice{{"key", "type.video"}, {"label", "Videos"}, {"bytes", 3020000000LL},
                            {"bytesHuman", "3.02 GB"}, {"count", 2}};
    // measuredTotal 0 gives the subtitle's "—" in place of a share of measured space.
    QObject* made = component.createWithInitialProperties(
        {{"slice", slice}, {"measuredTotal", 0}});
    // On failure the errors are logged and an empty pointer is returned, which the tests'
    // QVERIFY(sheet) catches.
    if (!made) qWarning() << component.errors();
    return std::unique_ptr<QQuickItem>(qobject_cast<QQuickItem*>(made));
  }

 private slots:
  void initTestCase() {
    qml_ = std::make_unique<QQmlEngine>();
    // Lets `import Tessarine` resolve from the module compiled into resources.
    qml_->addImportPath("qrc:/qt/qml");
    log_ = apptest::home() + "/engine.log";
    qputenv("FAKE_ENGINE_LOG", log_.toLocal8Bit());
  }
  void init() {
    apptest::installFakeEngine();
    QFile::remove(log_);
  }
  void cleanupTestCase() {
    qunsetenv("FAKE_ENGINE_LOG");
    qml_.reset();
  }

  void showsTheFilesTheEngineLists() {
    const auto sheet = open("top-files");
    QVERIFY(sheet);
    QCOMPARE(sheet->property("title").toString(), QString("Videos"));
    QCOMPARE(sheet->property("subtitle").toString(),
             QString("3.02 GB  ·  2 files  ·  — of measured space"));
    // The engine answers after creation, so loading is still true at first.
    QVERIFY(sheet->property("loading").toBool());
    QTRY_VERIFY_WITH_TIMEOUT(!sheet->property("loading").toBool(), 20000);

    const auto rows = itemsNamed(sheet.get(), "fileRow");
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[0]->property("path").toString(), QString("/home/u/Videos/a.mov"));
    QCOMPARE(rows[0]->property("size").toString(), QString("3.00 GB"));
    // The expected path holds U+FFFD, the Unicode replacement character, and the row is still
    // listed.
    QCOMPARE(rows[1]->property("path").toString(), QString("/home/u/Videos/b\uFFFD.mp4"));
    QVERIFY(!itemsNamed(sheet.get(), "none").first()->isVisible());

    QFile log(log_);
    QVERIFY(log.open(QIODevice::ReadOnly));
    // The exact arguments: the type's key, at most 30 files, and none under 10000000 bytes.
    QCOMPARE(log.readAll(), QByteArray("--json --lang en top --type type.video -n 30 --min 10000000\n"));
  }

  void anyFailureShowsNoFiles_data() {
    QTest::addColumn<QString>("scenario");
    QTest::newRow("engine fails") << "fail";
    QTest::newRow("not a list of files") << "args";
    QTest::newRow("no output") << "empty";
  }
  // Each failure, whether an error exit, output that is not a file list, or no output, ends in the
  // same state: no rows and the "none" text shown.
  void anyFailureShowsNoFiles() {
    QFETCH(QString, scenario);
    const auto sheet = open(scenario);
    QVERIFY(sheet);
    QTRY_VERIFY_WITH_TIMEOUT(!sheet->property("loading").toBool(), 20000);
    QVERIFY(itemsNamed(sheet.get(), "fileRow").isEmpty());
    QQuickItem* none = itemsNamed(sheet.get(), "none").first();
    QVERIFY(none->isVisible());
    QCOMPARE(none->property("text").toString(),
             QString("No listable files of this type in the index."));
  }
};

APP_TEST(TypeDetailSheetTest)
#include "type_detail_sheet_test.moc"
