/*
 * Runs ReportStore against a fake engine whose behaviour is picked through environment variables.
 * It checks the cache on disk, the state flags during and after a refresh, trash requests and the
 * delayed victory. initTestCase points the engine at the fixture report and a run log for the
 * whole case. init resets the home, reinstalls the engine, deletes the log and removes any delay
 * before each test. Each test then sets FAKE_ENGINE before the store starts the engine, which
 * inherits that environment, and engineRuns reads the log to count how many times the engine was
 * started.
 */
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>

#include "app_test.h"
#include "report_store.h"
#include "support/test_process.h"

namespace {

QByteArray fixture(const QString& name) {
  QFile file(apptest::sourceDir() + "/" + name);
  file.open(QIODevice::ReadOnly);
  // The open result is not checked; a missing fixture reads as empty bytes.
  return file.readAll();
}

QByteArray readFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
  // Creates the parent folders first, so the cache file can be written before any store has run.
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  file.open(QIODevice::WriteOnly);
  file.write(bytes);
}

// The fixture report with its largest file at `path`, written in `lang`.
QByteArray reportWith(const QString& path, const QString& lang = "en") {
  // Only the first top row and the language change; everything else stays the fixture's, so the
  // cached report still decodes.
  QJsonObject report = QJsonDocument::fromJson(fixture("report.json")).object();
  QJsonArray top = report["top"].toArray();
  QJsonObject row = top[0].toObject();
  row["path"] = path;
  top[0] = row;
  report["top"] = top;
  report["lang"] = lang;
  return QJsonDocument(report).toJson(QJsonDocument::Compact);
}

QStringList topPaths(const ReportStore& store) {
  QStringList out;
  for (const QVariant& row : store.report().toMap().value("top").toList()) {
    out << row.toMap().value("path").toString();
  }
  return out;
}

// One line per engine start; a missing log reads as empty and counts as zero.
int engineRuns() { return readFile(apptest::home() + "/runs.log").count('\n'); }

bool waitIdle(ReportStore& store) {
  // Spins the event loop for up to 30 seconds, so the process signals can arrive; returns false on
  // timeout.
  return QTest::qWaitFor([&] { return !store.isRefreshing(); }, 30000);
}

}  // namespace

class ReportStoreTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    qputenv("FAKE_ENGINE_REPORT", (apptest::sourceDir() + "/report.json").toLocal8Bit());
    qputenv("FAKE_ENGINE_LOG", (apptest::home() + "/runs.log").toLocal8Bit());
  }
  void init() {
    apptest::resetState();
    apptest::installFakeEngine();
    QFile::remove(apptest::home() + "/runs.log");
    qputenv("FAKE_ENGINE_DELAY", "0");
  }

  void firstRefreshWithoutCache() {
    qputenv("FAKE_ENGINE", "report");
    // The 0.3 second delay keeps the refresh running for the checks right after the call:
    // refreshing, no report yet, and not stale since nothing was cached.
    qputenv("FAKE_ENGINE_DELAY", "0.3");
    ReportStore store;
    QSignalSpy progress(&store, &ReportStore::progressChanged);
    store.loadCachedThenRefresh();
    QVERIFY(store.isRefreshing());
    QVERIFY(!store.hasReport());
    QVERIFY(!store.isStale());
    QVERIFY(waitIdle(store));
    QVERIFY(store.hasReport());
    QVERIFY(!store.isStale());
    QVERIFY(store.errorMessage().isEmpty());
    QCOMPARE(store.progressPct(), 40);
    QCOMPARE(store.progressMsg(), QString("Measuring"));
    QVERIFY(store.lastUpdated().isValid());
    // The cache holds the engine's bytes unchanged.
    QCOMPARE(readFile(ReportStore::cacheFile()), fixture("report.json"));
    QCOMPARE(ReportStore::cacheFile(), apptest::home() + "/data/tessarine/last_report.json");
  }

  void corruptCacheIsDeletedThenReplaced() {
    // A truncated JSON prefix: loading must fail to decode it, delete the file and show no report,
    // all before the refresh ends.
    writeFile(ReportStore::cacheFile(), "{\"volume\": {\"total_");
    qputenv("FAKE_ENGINE", "report-fail");
    ReportStore store;
    store.loadCachedThenRefresh();
    QVERIFY(!store.hasReport());
    QVERIFY(!QFile::exists(ReportStore::cacheFile()));
    QVERIFY(waitIdle(store));
    qputenv("FAKE_ENGINE", "report");
    store.refresh();
    QVERIFY(waitIdle(store));
    QCOMPARE(readFile(ReportStore::cacheFile()), fixture("report.json"));
  }

  void failedRefreshKeepsTheCachedReport() {
    writeFile(ReportStore::cacheFile(), fixture("report.json"));
    qputenv("FAKE_ENGINE", "report-fail");
    ReportStore store;
    store.loadCachedThenRefresh();
    QVERIFY(store.hasReport());
    // A report from the cache counts as stale until a refresh succeeds. A failed refresh keeps
    // both it and its timestamp, and the fake engine's failure text becomes the error message.
    QVERIFY(store.isStale());
    const QDateTime cachedAt = store.lastUpdated();
    QVERIFY(cachedAt.isValid());
    QVERIFY(waitIdle(store));
    QVERIFY(store.hasReport());
    QVERIFY(store.isStale());
    QCOMPARE(store.lastUpdated(), cachedAt);
    QCOMPARE(store.errorMessage(), QString("no disk today"));
  }

  // The cached report shows at once without files deleted since; one in
  // another language than the app's waits for the refresh.
  void cachedReportIsCheckedBeforeItShows_data() {
    QTest::addColumn<bool>("fileExists");
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QStringList>("shownTop");
    QTest::addColumn<bool>("shown");
    QTest::newRow("file still there") << true << "en" << QStringList{"FILE"} << true;
    QTest::newRow("file deleted since") << false << "en" << QStringList{} << true;
    QTest::newRow("another language") << true << "ja" << QStringList{} << false;
  }
  void cachedReportIsCheckedBeforeItShows() {
    QFETCH(bool, fileExists);
    QFETCH(QString, lang);
    QFETCH(QStringList, shownTop);
    QFETCH(bool, shown);
    const QString path = apptest::home() + "/big.iso";
    QFile::remove(path);
    if (fileExists) writeFile(path, "x");
    writeFile(ReportStore::cacheFile(), reportWith(path, lang));
    qputenv("FAKE_ENGINE", "report");
    // The one second delay keeps the refresh from ending before the checks below, so they see only
    // what loading the cache produced.
    qputenv("FAKE_ENGINE_DELAY", "1");
    ReportStore store;
    store.loadCachedThenRefresh();
    QCOMPARE(store.hasReport(), shown);
    // The rows hold a placeholder because the home path is known only at run time.
    shownTop.replaceInStrings("FILE", path);
    if (shown) QCOMPARE(topPaths(store), shownTop);
    QVERIFY(waitIdle(store));
  }

  // What the engine moved leaves the shown report as soon as it answers,
  // and views holding rows of their own are told; what it refused stays.
  void trashTakesMovedPathsOutAtOnce() {
    const QString moved = apptest::home() + "/big.iso";
    writeFile(moved, "x");
    writeFile(ReportStore::cacheFile(), reportWith(moved));
    const QJsonObject ok{{"path", moved}, {"bytes", 1}, {"bytes_human", "1 B"}, {"ok", true}};
    const QJsonObject refused{{"path", "/elsewhere"}, {"bytes", 0}, {"bytes_human", "0 B"},
                              {"ok", false}, {"error", "Operation not permitted"}};
    const QJsonObject result{{"outcomes", QJsonArray{ok, refused}}, {"freed_bytes", 1},
                             {"freed_human", "1 B"}, {"method", "trash"}};
    writeFile(apptest::home() + "/clean.json", QJsonDocument(result).toJson());
    qputenv("FAKE_ENGINE_CLEAN", (apptest::home() + "/clean.json").toLocal8Bit());
    qputenv("FAKE_ENGINE", "report-fail");  // the launch refresh keeps the cached report
    ReportStore store;
    store.loadCachedThenRefresh();
    QVERIFY(waitIdle(store));
    QCOMPARE(topPaths(store), QStringList{moved});
    QSignalSpy told(&store, &ReportStore::pathsMoved);
    qputenv("FAKE_ENGINE", "clean");
    bool answered = false;
    // The callback runs after the store has already pruned the moved path, so the top list is
    // empty inside it. Switching the engine to fail there sets up the refresh that follows.
    store.trash({moved, "/elsewhere"}, [&](std::expected<QVariantMap, QString> r) {
      answered = r.has_value();
      QCOMPARE(topPaths(store), QStringList{});
      qputenv("FAKE_ENGINE", "report-fail");
    });
    QVERIFY(QTest::qWaitFor([&] { return answered; }, 10000));
    QCOMPARE(told.count(), 1);
    // Only the outcome marked ok is announced; the refused path is left out of the signal.
    QCOMPARE(told[0][0].toStringList(), QStringList{moved});
    QVERIFY(waitIdle(store));
  }

  // Cancelling a refresh ends its engine; the report shown stays, and the
  // reason is the cancel.
  void cancelEndsTheRefresh() {
    writeFile(ReportStore::cacheFile(), fixture("report.json"));
    qputenv("FAKE_ENGINE", "hang");
    const std::string pidFile = (apptest::home() + "/engine.pid").toStdString();
    QFile::remove(QString::fromStdString(pidFile));
    qputenv("FAKE_ENGINE_PID", pidFile.c_str());
    ReportStore store;
    store.loadCachedThenRefresh();
    // The fake engine writes its pid once running. Waiting for it makes sure the cancel below hits
    // a live process that is this test's child.
    QVERIFY(QTest::qWaitFor([&] { return tessarine::testing::read_pid_file(pidFile) > 0; }, 10000));
    const pid_t pid = tessarine::testing::read_pid_file(pidFile);
    QVERIFY(tessarine::testing::is_own_child(pid));
    store.cancel();
    // Cancelling clears the refreshing flag at once; the later wait shows the child process is
    // really gone.
    QVERIFY(!store.isRefreshing());
    QVERIFY(store.hasReport());
    QCOMPARE(store.errorMessage(), QString("The scan was cancelled"));
    QVERIFY(QTest::qWaitFor([&] { return !tessarine::testing::is_own_child(pid); }, 5000));
    QFile::remove(QString::fromStdString(pidFile));
  }

  void undecodableAnswerIsAnErrorAndNotCached() {
    qputenv("FAKE_ENGINE", "empty");
    ReportStore store;
    store.refresh();
    QVERIFY(waitIdle(store));
    QVERIFY(!store.hasReport());
    // An empty answer fails decoding with the decoder's not-JSON message, and nothing is written
    // to the cache.
    QVERIFY(store.errorMessage().contains("not JSON"));
    QVERIFY(!QFile::exists(ReportStore::cacheFile()));
  }

  void oneRefreshAtATime() {
    qputenv("FAKE_ENGINE", "report");
    qputenv("FAKE_ENGINE_DELAY", "0.5");
    ReportStore store;
    // While one refresh runs, a second refresh and a cache load start no engine, so the log shows
    // exactly one run after the 0.5 second delay.
    store.refresh();
    store.refresh();
    store.loadCachedThenRefresh();
    QVERIFY(waitIdle(store));
    QCOMPARE(engineRuns(), 1);
  }

  void trashAnnouncesVictoryAndRefreshes_data() {
    QTest::addColumn<QByteArray>("result");
    QTest::addColumn<bool>("victory");
    QTest::addColumn<int>("count");
    // Fixture files, not literals: moc skips a Q_OBJECT class in a file with
    // raw string literals holding JSON.
    QTest::newRow("two of three moved") << fixture("clean_two_of_three.json") << true << 2;
    QTest::newRow("nothing freed") << fixture("clean_nothing_freed.json") << false << 0;
    // An answer that cannot be decoded reaches the callback as an error and gives no victory.
    QTest::newRow("undecodable") << QByteArray("oops") << false << 0;
  }
  void trashAnnouncesVictoryAndRefreshes() {
    QFETCH(QByteArray, result);
    QFETCH(bool, victory);
    QFETCH(int, count);
    const QString cleanFile = apptest::home() + "/clean.json";
    writeFile(cleanFile, result);
    qputenv("FAKE_ENGINE_CLEAN", cleanFile.toLocal8Bit());
    qputenv("FAKE_ENGINE", "clean");
    ReportStore store;
    std::optional<std::expected<QVariantMap, QString>> got;
    QElapsedTimer clock;
    store.trash({"/a", "/b c"}, [&](std::expected<QVariantMap, QString> r) {
      got = r;
      clock.start();
      qputenv("FAKE_ENGINE", "report");  // the refresh that follows
    });
    QVERIFY(QTest::qWaitFor([&] { return got.has_value(); }, 10000));
    QCOMPARE(got->has_value(), result != "oops");
    // Checked right after the callback: by then the refresh has already begun.
    QVERIFY(store.isRefreshing());  // every cleanup ends with a refresh
    // The log records the arguments joined by spaces, so the path with a space appears unquoted as
    // /b c.
    QVERIFY(readFile(apptest::home() + "/runs.log").startsWith("--json --lang en clean --yes /a /b c\n"));
    if (!victory) {
      // Waiting past the delay with a margin shows that no victory comes for these cases.
      QTest::qWait(ReportStore::kVictoryDelayMs + 200);
      QVERIFY(store.victory().isNull());
      return;
    }
    // The victory is not there yet when the callback runs. It appears only after kVictoryDelayMs,
    // measured from the callback with 20 ms of slack for timer granularity.
    QVERIFY(store.victory().isNull());
    QVERIFY(QTest::qWaitFor([&] { return !store.victory().isNull(); }, 5000));
    QVERIFY(clock.elapsed() >= ReportStore::kVictoryDelayMs - 20);
    const QVariantMap v = store.victory().toMap();
    QCOMPARE(v.value("count").toInt(), count);
    // The count and freed figures come from the clean result fixture; its row names two of three
    // moved, giving a count of 2.
    QCOMPARE(v.value("freedBytes").toLongLong(), 15);
    QCOMPARE(v.value("freedHuman").toString(), QString("15 B"));
    QVERIFY(!v.value("id").toString().isEmpty());
    QVERIFY(waitIdle(store));
  }
};

APP_TEST(ReportStoreTest)
#include "report_store_test.moc"
