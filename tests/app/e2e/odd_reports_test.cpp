// Reports at the edges of what the engine can send, shown in the whole
// window: empty lists, missing optional fields, a confidence above the scale,
// paths with replaced bytes and names of 255 bytes, ten thousand hoards.
// Every tab must draw them without a broken binding, and a path cut to fit
// must still say in its tooltip which file it is.
#include <signal.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtQml/QQmlExtensionPlugin>
#include <QtTest>
#include <functional>

#include "launch_options.h"
#include "report_store.h"
#include "support/test_process.h"
#include "tessarine_app.h"
#include "window_probe.h"

Q_IMPORT_QML_PLUGIN(TessarinePlugin)

namespace {

QJsonObject baseReport() {
  QFile file(QStringLiteral(TESSARINE_APP_TEST_DIR "/report.json"));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QJsonDocument::fromJson(file.readAll()).object();
}

// Edits `object[key]` (an object) in place.
void edit(QJsonObject& object, const QString& key, const std::function<void(QJsonObject&)>& change) {
  QJsonObject inner = object.value(key).toObject();
  change(inner);
  object.insert(key, inner);
}

QJsonObject pathSize(const QString& path, qint64 bytes) {
  return {{"path", path}, {"bytes", bytes}, {"bytes_human", QString::number(bytes / 1e6, 'f', 2) + " MB"}};
}

QJsonObject topFile(const QString& path, qint64 bytes) {
  QJsonObject file = pathSize(path, bytes);
  file.insert("type_key", "type.video");
  file.insert("type_label", "Video");
  return file;
}

QJsonObject junkItem(const QString& rule, int confidence, const QJsonArray& paths,
                     const QString& tier = QStringLiteral("low")) {
  return {{"rule", rule}, {"label", rule}, {"bytes", qint64{5'000'000'000}}, {"bytes_human", "5.00 GB"},
          {"count", static_cast<qint64>(paths.size())}, {"confidence", confidence}, {"confidence_label", "?"},
          {"tier", tier}, {"reason", "why"}, {"top_paths", paths}};
}

QString home() { return QDir::homePath(); }

// A name of exactly 255 bytes in UTF-8: three-byte characters and padding.
QString longName() {
  QString name;
  while (name.toUtf8().size() + 3 <= 251) name += QChar(0x8CC7);  // 資
  while (name.toUtf8().size() < 251) name += QLatin1Char('x');
  return name + QStringLiteral(".mov");
}

void collectPathTexts(QQuickItem* item, QList<QQuickItem*>& out) {
  if (!item->isVisible()) return;
  if (QString::fromLatin1(item->metaObject()->className()).startsWith("PathText")) out << item;
  for (QQuickItem* child : item->childItems()) collectPathTexts(child, out);
}

}  // namespace

class OddReportsTest : public QObject {
  Q_OBJECT

  QTemporaryDir dir_;

  QString cacheFile() const { return dir_.path() + "/data/tessarine/last_report.json"; }

  // Shows `report` from the cache (the engine never answers) and visits
  // every tab; `check` runs on each tab's screen.
  void showEveryTab(const QJsonObject& report,
                    const std::function<void(const QString&, QQuickItem*)>& check = {}) {
    QDir().mkpath(QFileInfo(cacheFile()).path());
    QFile file(cacheFile());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QJsonDocument(report).toJson(QJsonDocument::Compact));
    file.close();

    TessarineApp app(LaunchOptions{});
    QVERIFY(app.start());
    QVERIFY(QTest::qWaitForWindowExposed(app.window()));
    auto* store = e2e::singleton<ReportStore>(app, "ReportStore");
    QVERIFY2(store->hasReport(), qPrintable(store->errorMessage()));
    for (const QString& tab : Navigation::names()) {
      e2e::showTab(app, tab);
      QSignalSpy frames(app.window(), &QQuickWindow::frameSwapped);
      app.window()->update();
      QVERIFY2(frames.wait(5000), qPrintable("no frame for " + tab));
      QQuickItem* screen = e2e::findItem(app.window()->contentItem(), "screen");
      QVERIFY(screen != nullptr);
      if (check) check(tab, screen);
    }
    QVERIFY2(e2e::qmlErrors().isEmpty(), qPrintable(e2e::qmlErrors().join('\n')));
  }

 private slots:
  void initTestCase() {
    QVERIFY(dir_.isValid());
    const QString h = dir_.path();
    qputenv("HOME", (h + "/home").toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (h + "/config").toLocal8Bit());
    qputenv("XDG_DATA_HOME", (h + "/data").toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (h + "/cache").toLocal8Bit());
    // The engine beside this executable is the fake one, which never ends:
    // the cached report stays on screen.
    qputenv("FAKE_ENGINE", "hang");
    qputenv("FAKE_ENGINE_PID", (h + "/engine.pid").toLocal8Bit());
    QDir().mkpath(h + "/home");
    QDir().mkpath(h + "/config/tessarine");
    QFile conf(h + "/config/tessarine/tessarine.conf");
    QVERIFY(conf.open(QIODevice::WriteOnly));
    conf.write("[General]\nscanApproved=true\n");
    QVERIFY(!baseReport().isEmpty());
    qInstallMessageHandler(e2e::recordQmlErrors);
  }

  void init() { e2e::qmlErrors().clear(); }

  void emptyLists() {
    QJsonObject report = baseReport();
    for (const char* key : {"types", "top", "forgotten"}) report.insert(key, QJsonArray());
    edit(report, "ai_junk", [](QJsonObject& junk) {
      junk.insert("items", QJsonArray());
      junk.insert("absent", QJsonArray());
      junk.insert("total_bytes", 0);
    });
    edit(report, "hoards", [](QJsonObject& hoards) {
      hoards.insert("entries", QJsonArray());
      hoards.insert("inaccessible", QJsonArray());
    });
    showEveryTab(report);
  }

  void missingOptionalFields() {
    QJsonObject report = baseReport();
    for (const char* key : {"index_degraded", "unmeasured_bytes", "unmeasured_human",
                            "freed_total_bytes", "freed_total_human"}) {
      report.remove(key);
    }
    QJsonArray top;
    for (const QJsonValue& file : report.value("top").toArray()) {
      QJsonObject f = file.toObject();
      f.remove("last_used");
      f.remove("last_used_str");
      top << f;
    }
    report.insert("top", top);
    report.insert("forgotten", top);
    edit(report, "ai_junk", [](QJsonObject& junk) { junk.remove("absent"); });
    edit(report, "hoards", [](QJsonObject& hoards) { hoards.remove("measured_total_bytes"); });
    showEveryTab(report);
  }

  void confidenceAboveTheScale() {
    QJsonObject report = baseReport();
    edit(report, "ai_junk", [](QJsonObject& junk) {
      junk.insert("items", QJsonArray{junkItem("odd", 11, {}), junkItem("odder", 4000, {}, "none"),
                                      junkItem("fine", 9, {pathSize(home() + "/.cache/pip", 1)})});
      junk.insert("next_target", "a rule no item has");
    });
    showEveryTab(report);
  }

  void replacedBytesAndLongNames() {
    const QString odd = home() + QStringLiteral("/Downloads/bad\uFFFDname\uFFFD/") + longName();
    const QString folder = home() + QStringLiteral("/") + longName().chopped(4);
    QJsonObject report = baseReport();
    report.insert("top", QJsonArray{topFile(odd, 9'000'000'000), topFile(home() + "/a.mov", 1)});
    report.insert("forgotten", QJsonArray{topFile(odd, 9'000'000'000)});
    edit(report, "ai_junk", [&](QJsonObject& junk) {
      junk.insert("items", QJsonArray{junkItem("node_modules", 8, {pathSize(folder, 7'000'000)})});
    });
    edit(report, "hoards", [&](QJsonObject& hoards) {
      hoards.insert("entries", QJsonArray{pathSize(folder, 8'000'000'000), pathSize(odd, 1)});
      hoards.insert("inaccessible", QJsonArray{folder, odd, "/x", "/y", "/z"});
    });
    int cut = 0;
    showEveryTab(report, [&](const QString& tab, QQuickItem* screen) {
      QList<QQuickItem*> paths;
      collectPathTexts(screen, paths);
      for (QQuickItem* text : paths) {
        const QString shown = text->property("text").toString();
        const QString path = text->property("path").toString();
        QVERIFY2(!path.isEmpty(), qPrintable(tab));
        // What stays on screen is the start and the end of the path; the
        // tooltip (the path property) holds all of it.
        if (text->property("truncated").toBool()) ++cut;
        QVERIFY2(text->width() <= screen->width(), qPrintable(tab + ": " + shown));
      }
    });
    QVERIFY2(cut > 0, "no long path was cut to fit");
  }

  void tenThousandHoards() {
    QJsonObject report = baseReport();
    QJsonArray entries;
    for (int i = 0; i < 10'000; ++i) {
      entries << pathSize(home() + QStringLiteral("/hoard-%1").arg(i), 10'000'000'000 - i);
    }
    edit(report, "hoards", [&](QJsonObject& hoards) { hoards.insert("entries", entries); });
    showEveryTab(report);
  }

  // Each window ends the engine it started as it closes. The file names the
  // engine started last (or one long gone, whose pid may be another
  // process's by now): if that one is still our child, a window left it
  // running.
  void cleanupTestCase() {
    const pid_t last = tessarine::testing::read_pid_file((dir_.path() + "/engine.pid").toStdString());
    QVERIFY2(!tessarine::testing::signal_own_child(last, SIGKILL), "a window left its engine running");
  }
};

int main(int argc, char** argv) {
  // Out of ctest's process group: see test_process.h.
  tessarine::testing::leave_runners_process_group();
  QGuiApplication app(argc, argv);
  OddReportsTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "odd_reports_test.moc"
