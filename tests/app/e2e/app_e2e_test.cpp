// The whole app as a user meets it: Main.qml with its stores, driven through
// its object tree, with the real engine on a fixture home. The engine beside
// this executable is a small wrapper that runs the real one and keeps a copy
// of what it printed.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtQml/QQmlExtensionPlugin>
#include <QtTest>
#include <memory>

#include "report_store.h"
#include "support/test_process.h"
#include "window_probe.h"
#include "tessarine_app.h"

// Registers the statically linked TessarinePlugin, so the QML engine resolves the Tessarine module
// and its singletons from inside this executable.
Q_IMPORT_QML_PLUGIN(TessarinePlugin)

namespace {

// An unreadable or missing file gives an empty array, so callers cannot tell "not written" from
// "written empty"; the first-launch test checks both cases by requiring a non-empty copy.
QByteArray readFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

ReportStore* reportStore(TessarineApp& app) { return e2e::singleton<ReportStore>(app, "ReportStore"); }

QQuickItem* item(TessarineApp& app, const char* name) { return e2e::item(app, QString::fromLatin1(name)); }

using e2e::keepShot;

// Null counts as not shown, so the result of item() can be passed straight in even when the object
// is not in the tree; an item that is visible but fully transparent also counts as hidden.
bool showing(QQuickItem* it) { return it != nullptr && it->isVisible() && it->opacity() > 0; }

// The screen shown for the chosen tab.
QString shownTab(TessarineApp& app) { return item(app, "screen")->property("tab").toString(); }

// The paths the junk tab lists.
QStringList junkPaths(const ReportStore& store) {
  QStringList out;
  // The store exposes the report with camelCase keys (aiJunk, topPaths), unlike the engine's
  // printed JSON; any missing level yields an empty map or list, so the result is then an empty
  // list rather than an error.
  const QVariantMap junk = store.report().toMap().value("aiJunk").toMap();
  for (const QVariant& item : junk.value("items").toList()) {
    for (const QVariant& path : item.toMap().value("topPaths").toList()) {
      out << path.toMap().value("path").toString();
    }
  }
  return out;
}

}  // namespace

// QTest runs the slots in the order they are declared, and they share one home:
// laterLaunchShowsTheCachedReportAtOnce needs the cache that firstLaunchWaitsForTheStartButton
// leaves, and cleanupLeavesTheReport needs the node_modules folder that initTestCase creates.
class AppEndToEndTest : public QObject {
  Q_OBJECT

  QTemporaryDir home_;
  // The app's cache folder under XDG_DATA_HOME, where last_report.json is written after a scan.
  QString data() const { return home_.path() + "/data/tessarine"; }

 private slots:
  void initTestCase() {
    QVERIFY(home_.isValid());
    const QString h = home_.path();
    // HOME is a subfolder of the temporary directory, so the fixture files below land in the
    // scanned home while config, data and cache stay beside it and are never scanned.
    qputenv("HOME", (h + "/home").toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (h + "/config").toLocal8Bit());
    qputenv("XDG_DATA_HOME", (h + "/data").toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (h + "/cache").toLocal8Bit());
    // The wrapper engine writes a copy of what it printed to this file; its absence is how the
    // first test knows no engine ran.
    qputenv("ENGINE_COPY", (h + "/engine_stdout").toLocal8Bit());
    // A small home: a video, a node_modules folder and a pip cache.
    for (const auto& [path, size] : std::initializer_list<std::pair<const char*, int>>{
             {"/home/Videos/holiday.mp4", 12'000'000},
             {"/home/code/app/node_modules/left-pad/blob.bin", 3'000'000},
             {"/home/.cache/pip/wheel.whl", 2'000'000}}) {
      const QString file = h + path;
      QDir().mkpath(QFileInfo(file).path());
      QFile f(file);
      QVERIFY(f.open(QIODevice::WriteOnly));
      // Files filled with that many bytes (12 MB, 3 MB, 2 MB), so the engine has real sizes to
      // report; the node_modules one is trashed later in cleanupLeavesTheReport.
      f.write(QByteArray(size, 'x'));
    }
    // Records QML warnings for the whole run; cleanup fails any test during which one was logged,
    // and init clears the list so each test is judged alone.
    qInstallMessageHandler(e2e::recordQmlErrors);
  }

  void init() { e2e::qmlErrors().clear(); }
  void cleanup() { QVERIFY2(e2e::qmlErrors().isEmpty(), qPrintable(e2e::qmlErrors().join('\n'))); }

  void firstLaunchWaitsForTheStartButton() {
    TessarineApp app(LaunchOptions{});
    QVERIFY(app.start());
    QVERIFY(QTest::qWaitForWindowExposed(app.window()));
    QQuickItem* start = item(app, "startButton");
    QVERIFY(showing(start));
    // Half a second is given for an engine to start on its own; without a config that approves
    // scanning, no engine_stdout may appear.
    QTest::qWait(500);
    QVERIFY2(!QFile::exists(home_.path() + "/engine_stdout"), "an engine ran before the user agreed");
    QVERIFY(!reportStore(app)->isRefreshing());
    keepShot(app, "onboarding");

    ReportStore* store = reportStore(app);
    QSignalSpy progress(store, &ReportStore::progressChanged);
    QList<int> percents;
    // Each progress signal stores the percentage at that moment, so the test can later prove that
    // some value above zero arrived during the scan.
    connect(store, &ReportStore::progressChanged, this, [&] { percents << store->progressPct(); });
    // mouseClick takes window coordinates, so the button's centre is mapped from its own
    // coordinates to the scene first.
    const QPointF centre = start->mapToScene(QPointF(start->width() / 2, start->height() / 2));
    QTest::mouseClick(app.window(), Qt::LeftButton, {}, centre.toPoint());
    // Checked right after the click, with no event loop turn in between: the click itself must
    // start the refresh.
    QVERIFY(store->isRefreshing());
    QTest::qWait(30);
    keepShot(app, "first-scan");
    QVERIFY(QTest::qWaitFor([&] { return !store->isRefreshing(); }, 120000));
    QVERIFY2(store->errorMessage().isEmpty(), qPrintable(store->errorMessage()));
    QVERIFY(store->hasReport());
    QVERIFY(!store->isStale());
    QVERIFY2(std::any_of(percents.begin(), percents.end(), [](int p) { return p > 0; }),
             "no progress arrived from the engine");
    QVERIFY(!showing(item(app, "startButton")));
    QVERIFY(showing(item(app, "overviewPage")));
    // The cache holds exactly what the engine printed.
    const QByteArray printed = readFile(home_.path() + "/engine_stdout");
    QVERIFY(!printed.isEmpty());
    // Byte for byte: the cache must be exactly the engine's output, not a re-serialised form of
    // it.
    QCOMPARE(readFile(data() + "/last_report.json"), printed);
  }

  void laterLaunchShowsTheCachedReportAtOnce() {
    // Relies on the cache written by the previous slot; the test fails here if run alone.
    const QByteArray cached = readFile(data() + "/last_report.json");
    QVERIFY(!cached.isEmpty());
    TessarineApp app(LaunchOptions{});
    QVERIFY(app.start());
    ReportStore* store = reportStore(app);
    // Before the first frame: the cached report is there, marked, and a
    // refresh is under way.
    QVERIFY(store->hasReport());
    // These three are checked straight after start(), before the window is exposed: the cached
    // report is loaded synchronously and marked stale while the refresh runs.
    QVERIFY(store->isStale());
    QVERIFY(store->isRefreshing());
    QVERIFY(QTest::qWaitForWindowExposed(app.window()));
    QVERIFY(showing(item(app, "overviewPage")));
    QVERIFY(showing(item(app, "statusRefreshingCache")));
    keepShot(app, "cached");
    QCOMPARE(item(app, "statusRefreshingCache")->property("text").toString(),
             QString("(cached result, refreshing in background)"));
    // The progress message gives way; the note is never cut.
    QQuickItem* note = item(app, "statusRefreshingCache");
    // A width at least the implicit width means the note's text is shown in full, not elided.
    QVERIFY2(note->width() >= note->implicitWidth(),
             qPrintable(QString("%1 < %2").arg(note->width()).arg(note->implicitWidth())));
    QVERIFY(QTest::qWaitFor([&] { return !store->isRefreshing(); }, 120000));
    QVERIFY(!store->isStale());
    QVERIFY(!showing(item(app, "statusFromCache")));
    QVERIFY(showing(item(app, "statusElapsed")));
  }

  // The language menu and the text size apply to the whole window; a
  // screen's tab request switches tabs once.
  void settingsApplyToTheWindow() {
    TessarineApp app(LaunchOptions{});
    QVERIFY(app.start());
    QVERIFY(QTest::qWaitForWindowExposed(app.window()));
    // Re-read on every call, because the label's binding changes when the language does.
    auto label = [&] { return item(app, "tab-overview")->property("label").toString(); };
    QCOMPARE(label(), QString("Overview"));
    // LocaleStore is reached as a QML singleton by module, version and name; "choose" and
    // "followSystem" are invoked by name through the meta-object system.
    QObject* locale = app.qmlEngine().singletonInstance<QObject*>(qmlTypeId("Tessarine", 1, 0, "LocaleStore"));
    QMetaObject::invokeMethod(locale, "choose", Q_ARG(QString, "ja"));
    QVERIFY(QTest::qWaitFor([&] { return label() == QString("概要"); }, 2000));
    QMetaObject::invokeMethod(locale, "followSystem");
    QVERIFY(QTest::qWaitFor([&] { return label() == QString("Overview"); }, 2000));

    QQuickItem* smaller = item(app, "textSmaller");
    for (int i = 0; i < 3; ++i) {
      // Fetched again on each pass, so a delegate rebuilt by the size change is still the one
      // clicked.
      smaller = item(app, "textSmaller");
      const QPointF c = smaller->mapToScene(QPointF(smaller->width() / 2, smaller->height() / 2));
      QTest::mouseClick(app.window(), Qt::LeftButton, {}, c.toPoint());
      QTest::qWait(50);
    }
    QCOMPARE(item(app, "textSizeLabel")->property("text").toString(), QString("80%"));
    // At 80% the smaller button turns disabled, so three clicks reach the lowest size.
    QVERIFY(!item(app, "textSmaller")->isEnabled());
    QObject* scale = app.qmlEngine().singletonInstance<QObject*>(qmlTypeId("Tessarine", 1, 0, "ScaleStore"));
    QMetaObject::invokeMethod(scale, "set", Q_ARG(double, 1.0));

    ReportStore* store = reportStore(app);
    e2e::showTab(app, "aiJunk");
    QVERIFY(QTest::qWaitFor([&] { return shownTab(app) == "aiJunk"; }, 2000));
    // Every slot waits out the refresh its launch started before the app goes out of scope.
    QVERIFY(QTest::qWaitFor([&] { return !store->isRefreshing(); }, 120000));
  }

  // TESSARINE_TEST_SHOW_WINDOW=1 brings every window back a second after
  // start, for automated runs that need it in front.
  void showHookRaisesTheWindow() {
    // Set only around start(), where the hook is read; it is unset at once so later launches do
    // not inherit it.
    qputenv("TESSARINE_TEST_SHOW_WINDOW", "1");
    TessarineApp app(LaunchOptions{});
    QVERIFY(app.start());
    qunsetenv("TESSARINE_TEST_SHOW_WINDOW");
    app.window()->hide();
    QTest::qWait(500);
    // Still hidden after half a second: the window must not come back before the hook fires.
    QVERIFY(!app.window()->isVisible());
    QVERIFY(QTest::qWaitFor([&] { return app.window()->isVisible(); }, 3000));
    ReportStore* store = reportStore(app);
    QVERIFY(QTest::qWaitFor([&] { return !store->isRefreshing(); }, 120000));
  }

  void everyTabDrawsWithoutBindingErrors() {
    TessarineApp app(LaunchOptions{});
    QVERIFY(app.start());
    QVERIFY(QTest::qWaitForWindowExposed(app.window()));
    // Each tab row is named "tab-" plus the tab name; every tab is clicked and must render a
    // frame, and cleanup then fails the test if any binding error was logged along the way.
    for (const QString& tab : Navigation::names()) {
      QQuickItem* row = item(app, qPrintable("tab-" + tab));
      QVERIFY2(row != nullptr, qPrintable(tab));
      const QPointF centre = row->mapToScene(QPointF(row->width() / 2, row->height() / 2));
      QTest::mouseClick(app.window(), Qt::LeftButton, {}, centre.toPoint());
      QVERIFY(QTest::qWaitFor([&] { return shownTab(app) == tab; }, 2000));
      QVERIFY(!app.window()->grabWindow().isNull());
    }
    ReportStore* store = reportStore(app);
    QVERIFY(QTest::qWaitFor([&] { return !store->isRefreshing(); }, 120000));
  }

  // A move through the app leaves the shown report at once, and the
  // engine's next report keeps it out.
  void cleanupLeavesTheReport() {
    TessarineApp app(LaunchOptions{});
    QVERIFY(app.start());
    ReportStore* store = reportStore(app);
    QVERIFY(QTest::qWaitFor([&] { return !store->isRefreshing(); }, 120000));
    // The node_modules folder created in initTestCase, which the engine lists as junk.
    const QString modules = qEnvironmentVariable("HOME") + "/code/app/node_modules";
    QVERIFY(junkPaths(*store).contains(modules));
    QSignalSpy moved(store, &ReportStore::pathsMoved);
    bool answered = false;
    store->trash({modules}, [&](std::expected<QVariantMap, QString> result) {
      QVERIFY(result.has_value());
      answered = true;
      // Runs inside the engine's answer: by then the path must already be gone from the shown
      // report, since it is removed before the engine replies.
      QVERIFY2(!junkPaths(*store).contains(modules), "still listed when the engine answered");
    });
    QVERIFY(QTest::qWaitFor([&] { return answered; }, 60000));
    QCOMPARE(moved.count(), 1);
    QVERIFY(!QFileInfo::exists(modules));
    // A completed move starts a new scan at once, which must also leave the path out.
    QVERIFY(store->isRefreshing());
    QVERIFY(QTest::qWaitFor([&] { return !store->isRefreshing(); }, 120000));
    QVERIFY2(!junkPaths(*store).contains(modules), "back after the refresh");
    QVERIFY(QTest::qWaitFor([&] { return !store->victory().isNull(); }, 5000));
    keepShot(app, "victory");
    QVERIFY(showing(item(app, "victoryTrashNote")));
  }

  // The window's keys: Ctrl+digit picks a tab, Ctrl+O opens the folder
  // chooser and Ctrl+W closes it, F5 scans again, Ctrl+Q quits.
  void desktopKeys() {
    TessarineApp app(LaunchOptions{});
    QVERIFY(app.start());
    QVERIFY(QTest::qWaitForWindowExposed(app.window()));
    // Key events go to the focused window, so it has to be active before any shortcut is sent.
    app.window()->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(app.window()));
    ReportStore* store = reportStore(app);
    QVERIFY(QTest::qWaitFor([&] { return !store->isRefreshing(); }, 120000));
    QTest::keyClick(app.window(), Qt::Key_2, Qt::ControlModifier);
    QVERIFY(QTest::qWaitFor([&] { return shownTab(app) == Navigation::names()[1]; }, 2000));
    QTest::keyClick(app.window(), Qt::Key_1, Qt::ControlModifier);
    QVERIFY(QTest::qWaitFor([&] { return shownTab(app) == Navigation::names()[0]; }, 2000));
    QTest::keyClick(app.window(), Qt::Key_O, Qt::ControlModifier);
    QVERIFY(QTest::qWaitFor([&] { return showing(item(app, "scanButton")); }, 2000));
    QTest::keyClick(app.window(), Qt::Key_F5);
    // Checked right after the key: F5 is consumed by the open sheet and must not start a scan.
    QVERIFY2(!store->isRefreshing(), "F5 belongs to the sheet while one is open");
    QTest::keyClick(app.window(), Qt::Key_W, Qt::ControlModifier);
    QVERIFY(QTest::qWaitFor([&] { return item(app, "scanButton") == nullptr; }, 2000));
    QTest::keyClick(app.window(), Qt::Key_F5);
    QVERIFY(store->isRefreshing());
    QVERIFY(QTest::qWaitFor([&] { return !store->isRefreshing(); }, 120000));
    // Removes every connection to the engine's quit signal, so Ctrl+Q is only counted by the spy
    // and nothing it was wired to runs.
    QObject::disconnect(&app.qmlEngine(), &QQmlEngine::quit, nullptr, nullptr);
    QSignalSpy quit(&app.qmlEngine(), &QQmlEngine::quit);
    QTest::keyClick(app.window(), Qt::Key_Q, Qt::ControlModifier);
    QCOMPARE(quit.count(), 1);
  }

  // An engine that is missing, crashes or hangs leaves a window that says
  // what happened and offers to try again, and no engine running.
  void brokenEngineLeavesAUsableWindow_data() {
    QTest::addColumn<QString>("broken");
    QTest::addColumn<QString>("reason");
    // Each row gives the BROKEN_ENGINE mode passed to the engine and the exact failure text the
    // window must show.
    QTest::newRow("missing") << "missing" << "Analysis engine not found: tessarine-engine is not beside the app";
    QTest::newRow("crashed") << "crash" << "The analysis engine stopped unexpectedly (SIGSEGV)";
    // The "2 s" follows from TESSARINE_REPORT_TIMEOUT=2 set below.
    QTest::newRow("hung") << "hang" << "The engine did not finish within 2 s and was ended";
  }
  void brokenEngineLeavesAUsableWindow() {
    QFETCH(QString, broken);
    QFETCH(QString, reason);
    // Without a cache the window has nothing to show but the failure.
    QFile::remove(data() + "/last_report.json");
    const QString engine = QCoreApplication::applicationDirPath() + "/tessarine-engine";
    const QString pidFile = home_.path() + "/engine.pid";
    QFile::remove(pidFile);
    // A missing engine is made by renaming it aside; it is renamed back before the retry and by
    // the scope guard.
    if (broken == "missing") QVERIFY(QFile::rename(engine, engine + ".away"));
    qputenv("BROKEN_ENGINE", broken.toLocal8Bit());
    qputenv("BROKEN_ENGINE_PID", pidFile.toLocal8Bit());
    qputenv("TESSARINE_REPORT_TIMEOUT", "2");
    // The guard undoes the environment and the rename if a check returns early, so later rows and
    // slots get a working engine.
    auto restore = qScopeGuard([&] {
      if (broken == "missing") QFile::rename(engine + ".away", engine);
      qunsetenv("BROKEN_ENGINE");
      qunsetenv("TESSARINE_REPORT_TIMEOUT");
    });
    {
      TessarineApp app(LaunchOptions{});
      QVERIFY(app.start());
      QVERIFY(QTest::qWaitForWindowExposed(app.window()));
      ReportStore* store = reportStore(app);
      QVERIFY(QTest::qWaitFor([&] { return !store->isRefreshing(); }, 20000));
      QVERIFY(QTest::qWaitFor([&] { return showing(item(app, "retryButton")); }, 2000));
      keepShot(app, "broken-" + broken);
      QCOMPARE(item(app, "failureReason")->property("text").toString(), reason);
      QVERIFY(!showing(item(app, "ring")));
      if (broken == "hang") {
        // The wrapper writes the hung engine's pid to this file; the app must end that process
        // within five seconds of giving up.
        const pid_t pid = tessarine::testing::read_pid_file(pidFile.toStdString());
        QVERIFY(pid > 0);
        QVERIFY2(QTest::qWaitFor([&] { return !tessarine::testing::is_own_child(pid); }, 5000),
                 "the hung engine still runs");
      }
      // Trying again with a working engine brings the report.
      restore.dismiss();
      if (broken == "missing") QVERIFY(QFile::rename(engine + ".away", engine));
      qunsetenv("BROKEN_ENGINE");
      qunsetenv("TESSARINE_REPORT_TIMEOUT");
      QQuickItem* retry = item(app, "retryButton");
      const QPointF centre = retry->mapToScene(QPointF(retry->width() / 2, retry->height() / 2));
      QTest::mouseClick(app.window(), Qt::LeftButton, {}, centre.toPoint());
      // The retry click must start a new scan at once; with the engine restored it then has to
      // produce a report.
      QVERIFY(store->isRefreshing());
      QVERIFY(QTest::qWaitFor([&] { return !store->isRefreshing(); }, 120000));
      QVERIFY(store->hasReport());
    }
  }
};

int main(int argc, char** argv) {
  // Out of ctest's process group: see test_process.h.
  tessarine::testing::leave_runners_process_group();
  // One QGuiApplication serves every slot; each test creates and destroys its own TessarineApp
  // inside it.
  QGuiApplication app(argc, argv);
  AppEndToEndTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "app_e2e_test.moc"
