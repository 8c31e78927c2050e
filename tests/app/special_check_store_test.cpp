/*
 * Tests the special check from start to end against a fake engine program that environment
 * variables steer: decoding its record, the arguments a mode gives, the store's runs, and how
 * rates are shown. init installs the fake, clears its run log and makes it answer at once with the
 * JSON fixture. Tests that need slow or failing runs change FAKE_ENGINE or FAKE_ENGINE_DELAY
 * before loading. Helpers build variants of the fixture with one part of the first tool replaced,
 * and runs() reads back the command lines the fake logged, so a test can count runs and check each
 * one.
 */
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

#include "app_test.h"
#include "engine_call.h"
#include "record_decoder.h"
#include "report_format.h"
#include "special_check_store.h"

namespace {

QString fixturePath() { return apptest::sourceDir() + "/special_check.json"; }

QJsonObject fixture() {
  QFile file(fixturePath());
  file.open(QIODevice::ReadOnly);
  return QJsonDocument::fromJson(file.readAll()).object();
}

// Compact JSON bytes are the form the decoder is given.
QByteArray bytes(const QJsonObject& o) { return QJsonDocument(o).toJson(QJsonDocument::Compact); }

// The fixture with the first tool's `part` (capture, gap, …) replaced.
QJsonObject withToolPart(const QString& part, const QJsonValue& value) {
  // toArray and toObject return copies, so each level is copied out, changed and written back in
  // turn; setting tool[part] alone would leave root unchanged.
  QJsonObject root = fixture();
  QJsonArray tools = root["tools"].toArray();
  QJsonObject tool = tools[0].toObject();
  tool[part] = value;
  tools[0] = tool;
  root["tools"] = tools;
  return root;
}

QJsonObject withMeasure(const QJsonObject& measure) {
  // Only the capture's frames measure is swapped, and the capture's other fields are kept, so the
  // measure alone decides each case.
  QJsonObject capture = fixture()["tools"].toArray()[0].toObject()["capture"].toObject();
  capture["frames"] = measure;
  return withToolPart("capture", capture);
}

QStringList runs() {
  QFile file(apptest::home() + "/runs.log");
  // No log yet means no run has happened, which reads as an empty list.
  if (!file.open(QIODevice::ReadOnly)) return {};
  // SkipEmptyParts drops empty pieces such as the one after a final newline, so size() is the
  // number of logged runs.
  return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
}

bool waitIdle(SpecialCheckStore& store) {
  // Lets events run until the store stops loading, giving up after 30 s; false means it timed out.
  return QTest::qWaitFor([&] { return !store.isLoading(); }, 30000);
}

}  // namespace

class SpecialCheckTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // Set once for the whole test case; init only deletes the file.
    qputenv("FAKE_ENGINE_LOG", (apptest::home() + "/runs.log").toLocal8Bit());
  }
  void init() {
    apptest::installFakeEngine();
    QFile::remove(apptest::home() + "/runs.log");
    qputenv("FAKE_ENGINE", "report");
    qputenv("FAKE_ENGINE_REPORT", fixturePath().toLocal8Bit());
    // A zero delay makes the fake answer at once; the load tests raise it to keep a run going
    // while they call the store.
    qputenv("FAKE_ENGINE_DELAY", "0");
  }

  void decodesTheRecord() {
    // The fixture's snake_case keys come out in camelCase (frames_per_min becomes framesPerMin),
    // and each measure becomes a map with known plus a value or a reason.
    const auto record = records::decode(bytes(fixture()), records::kSpecialCheckReport);
    QVERIFY2(record.has_value(), record ? "" : qPrintable(record.error()));
    const QVariantMap tool = record->value("tools").toList()[0].toMap();
    QCOMPARE(record->value("window").toMap().value("sharedByBAndC").toBool(), true);
    QCOMPARE(tool.value("capture").toMap().value("framesPerMin").toDouble(), 0.05);
    const QVariantMap frames = tool.value("capture").toMap().value("frames").toMap();
    QCOMPARE(frames.value("known").toBool(), true);
    QCOMPARE(frames.value("value").toLongLong(), 1234);
    const QVariantMap tokens = tool.value("ledger").toMap().value("tokensInWindow").toMap();
    QCOMPARE(tokens.value("known").toBool(), false);
    QCOMPARE(tokens.value("reason").toString(), QString("explicit window"));
  }

  // Whether a record decodes, and how its first frames measure reads.
  void decodingCases_data() {
    // For a rejected record only a non-empty error is checked; known and reason matter only for
    // accepted rows.
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<bool>("known");
    QTest::addColumn<QString>("reason");
    QJsonObject noTools = fixture();
    noTools.remove("tools");
    QTest::newRow("no tools") << bytes(noTools) << false << false << "";
    QTest::newRow("gap with only a verdict")
        << bytes(withToolPart("gap", QJsonObject{{"verdict", "gap"}})) << true << true << "";
    QTest::newRow("status with only idle pauses")
        << bytes(withToolPart("status", QJsonObject{{"idle_pauses", QJsonObject{{"state", "unknown"}}}}))
        << true << true << "";
    QTest::newRow("pending is unknown, reason empty")
        << bytes(withMeasure({{"state", "pending"}})) << true << false << "";
    QTest::newRow("unknown with a reason")
        << bytes(withMeasure({{"state", "unknown"}, {"reason", "locked"}})) << true << false << "locked";
    QTest::newRow("a reason that is no text is none")
        << bytes(withMeasure({{"state", "unknown"}, {"reason", 4}})) << true << false << "";
    // A known measure needs a whole-number value: no value, or 1.5, rejects the whole record, not
    // just the measure.
    QTest::newRow("known without a value")
        << bytes(withMeasure({{"state", "known"}})) << false << false << "";
    QTest::newRow("known with a fraction")
        << bytes(withMeasure({{"state", "known"}, {"value", 1.5}})) << false << false << "";
    QTest::newRow("no state") << bytes(withMeasure({{"value", 3}})) << false << false << "";
    QJsonObject capture = fixture()["tools"].toArray()[0].toObject()["capture"].toObject();
    // This row and the next share one capture: the second also removes the required cache_is_delta
    // on top of the first's changes, so their order matters.
    capture["frames_per_min"] = QJsonValue::Null;
    capture.remove("cache_mb_per_min");
    QTest::newRow("optional rates null or missing") << bytes(withToolPart("capture", capture)) << true
                                                    << true << "";
    capture.remove("cache_is_delta");
    QTest::newRow("required flag missing") << bytes(withToolPart("capture", capture)) << false << false
                                           << "";
  }
  void decodingCases() {
    QFETCH(QByteArray, json);
    QFETCH(bool, accepted);
    QFETCH(bool, known);
    QFETCH(QString, reason);
    const auto record = records::decode(json, records::kSpecialCheckReport);
    QCOMPARE(record.has_value(), accepted);
    if (!accepted) {
      QVERIFY(!record.error().isEmpty());
      return;
    }
    const QVariantMap frames = record->value("tools").toList()[0].toMap().value("capture").toMap()
                                   .value("frames").toMap();
    QCOMPARE(frames.value("known").toBool(), known);
    QCOMPARE(frames.value("reason").toString(), reason);
  }

  void arguments_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QStringList>("args");
    // Worked case: 10:30:15 at UTC+8 is 02:30:15Z, so lastHour gives 01:30:15Z, and local midnight
    // on 1 May is 16:00:00Z on 30 April.
    const QTimeZone plus8(8 * 3600);
    const QDateTime morning(QDate(2024, 5, 1), QTime(10, 30, 15), plus8);
    QTest::newRow("last hour, UTC+8") << "lastHour" << morning
                                      << QStringList{"special-check", "--since", "2024-05-01 01:30:15Z"};
    QTest::newRow("today starts at local midnight")
        << "today" << morning << QStringList{"special-check", "--since", "2024-04-30 16:00:00Z"};
    QTest::newRow("baseline") << "baseline" << morning << QStringList{"special-check", "--baseline"};
    // São Paulo skipped midnight on 4 Nov 2018: that day began at 01:00.
    const QTimeZone saoPaulo("America/Sao_Paulo");
    // The day starts at the first local time that exists, 01:00, which with the daylight-saving
    // offset then in force (UTC−2) is 03:00Z.
    QTest::newRow("a day without a midnight")
        << "today" << QDateTime(QDate(2018, 11, 4), QTime(12, 0), saoPaulo)
        << QStringList{"special-check", "--since", "2018-11-04 03:00:00Z"};
  }
  void arguments() {
    QFETCH(QString, mode);
    QFETCH(QDateTime, now);
    QFETCH(QStringList, args);
    QCOMPARE(engineCalls::specialCheck(mode, now).args, args);
  }

  void loadTwiceRunsOnce() {
    // The 0.4 s delay keeps the first run going, so the second load and the reset arrive while it
    // runs; neither starts another run.
    qputenv("FAKE_ENGINE_DELAY", "0.4");
    SpecialCheckStore store;
    store.load();
    store.load();
    store.resetBaseline();
    QVERIFY(store.isLoading());
    QVERIFY(waitIdle(store));
    QCOMPARE(runs().size(), 1);
    QVERIFY2(runs()[0].contains("special-check --since "), qPrintable(runs()[0]));
    QVERIFY(store.report().isValid());
    QVERIFY(store.errorMessage().isEmpty());
  }

  // A mode picked during a run is measured once that run ends.
  void modePickedWhileLoadingIsMeasuredNext() {
    // setMode while a run is going does not stop that run, which still uses --since; the load made
    // during that run then runs once it ends, with --baseline.
    qputenv("FAKE_ENGINE_DELAY", "0.3");
    SpecialCheckStore store;
    store.load();
    store.setMode("baseline");
    store.load();
    QVERIFY(QTest::qWaitFor([&] { return runs().size() == 2 && !store.isLoading(); }, 30000));
    QVERIFY(runs()[0].contains("--since"));
    QVERIFY(runs()[1].endsWith("special-check --baseline"));
  }

  void failedLoadKeepsTheRecord_data() {
    QTest::addColumn<QByteArray>("scenario");
    QTest::addColumn<QString>("message");
    // The message is matched as a substring of errorMessage, and the report from the earlier good
    // load stays in place.
    QTest::newRow("engine fails") << QByteArray("report-fail") << "no disk today";
    QTest::newRow("record does not decode") << QByteArray("empty") << "not JSON";
  }
  void failedLoadKeepsTheRecord() {
    QFETCH(QByteArray, scenario);
    QFETCH(QString, message);
    SpecialCheckStore store;
    store.load();
    QVERIFY(waitIdle(store));
    const QVariant first = store.report();
    QVERIFY(first.isValid());
    qputenv("FAKE_ENGINE", scenario);
    store.load();
    QVERIFY(waitIdle(store));
    QVERIFY2(store.errorMessage().contains(message), qPrintable(store.errorMessage()));
    QCOMPARE(store.report(), first);
    // The next load starts with the message cleared.
    qputenv("FAKE_ENGINE", "report");
    store.load();
    // The message is cleared as soon as load is called, before the new run ends.
    QVERIFY(store.errorMessage().isEmpty());
    QVERIFY(waitIdle(store));
  }

  // A reset that fails is not shown: the store still measures since the
  // baseline, and the engine's record says what it has.
  void resetThenMeasuresSinceTheBaseline_data() {
    QTest::addColumn<QByteArray>("scenario");
    QTest::newRow("reset works") << QByteArray("report");
    QTest::newRow("reset fails") << QByteArray("report-fail");
  }
  void resetThenMeasuresSinceTheBaseline() {
    QFETCH(QByteArray, scenario);
    // The failing scenario is in place when resetBaseline starts the --reset run; putting report
    // back right after makes the following --baseline run succeed.
    qputenv("FAKE_ENGINE", scenario);
    SpecialCheckStore store;
    QCOMPARE(store.mode(), QString("today"));
    store.resetBaseline();
    qputenv("FAKE_ENGINE", "report");
    QVERIFY(QTest::qWaitFor([&] { return runs().size() == 2 && !store.isLoading(); }, 30000));
    // The mode switches to baseline whether or not the reset run succeeded.
    QCOMPARE(store.mode(), QString("baseline"));
    QVERIFY(runs()[0].endsWith("special-check --reset"));
    QVERIFY(runs()[1].endsWith("special-check --baseline"));
    QVERIFY(store.report().isValid());
  }

  void unknownModeIsRefused() {
    SpecialCheckStore store;
    // A mode name that is not known is ignored, and the default "today" stays.
    store.setMode("yesterday");
    QCOMPARE(store.mode(), QString("today"));
  }

  void figures_data() {
    QTest::addColumn<double>("rate");
    QTest::addColumn<QString>("text");
    // Rates below 0.1 get three decimals (0.05 gives 0.050), except zero, which shows as 0.0; 0.1
    // and above get one (12.345 gives 12.3).
    QTest::newRow("a trickle") << 0.05 << "0.050";
    QTest::newRow("none") << 0.0 << "0.0";
    QTest::newRow("plenty") << 12.345 << "12.3";
    QTest::newRow("just 0.1") << 0.1 << "0.1";
  }
  void figures() {
    QFETCH(double, rate);
    QFETCH(QString, text);
    QCOMPARE(ReportFormat::rate(rate), text);
  }
};

APP_TEST(SpecialCheckTest)
#include "special_check_store_test.moc"
