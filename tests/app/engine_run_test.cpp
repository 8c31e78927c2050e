/*
 * Tests the run of the external analysis engine, using a fake engine script whose behaviour is
 * picked by the FAKE_ENGINE variable. runEngine sets that variable, builds an EngineRun, gathers
 * its progress signals and waits for finished, so each test only checks the returned Outcome. The
 * cancel and teardown tests drive EngineRun directly, because they must act while the engine still
 * runs. The hanging scenario writes its pid to the file named by FAKE_ENGINE_PID, which lets a
 * test see that the process was really ended and not just abandoned.
 */
#include <QFile>
#include <QSignalSpy>
#include <memory>

#include "app_test.h"
#include "engine.h"
#include "support/test_process.h"

// Needed so QSignalSpy can hold the finished argument and hand it back through
// value<EngineResult>() in the cancel test.
Q_DECLARE_METATYPE(EngineResult)

namespace {

struct Progress {
  int pct;
  QString msg;
  // The defaulted equality lets QCOMPARE compare whole lists of progress lines.
  bool operator==(const Progress&) const = default;
};

// One run of the fake engine doing `scenario`, to its end.
struct Outcome {
  EngineResult result;
  QList<Progress> progress;
};

Outcome runEngine(const QString& scenario, bool wantProgress = true,
                  const QStringList& args = {"report"},
                  std::chrono::milliseconds timeout = std::chrono::seconds(60)) {
  // Set before the EngineRun is built, since the process starts with the constructor; no start
  // call is made anywhere.
  qputenv("FAKE_ENGINE", scenario.toLocal8Bit());
  Outcome outcome;
  bool done = false;
  EngineRun run(args, wantProgress, timeout);
  // The connections come after the constructor, so these tests rely on no signal being emitted
  // before qWaitFor spins the event loop.
  QObject::connect(&run, &EngineRun::progress, [&](int pct, const QString& msg) {
    outcome.progress.append({pct, msg});
  });
  QObject::connect(&run, &EngineRun::finished, [&](const EngineResult& r) {
    outcome.result = r;
    done = true;
  });
  // This wait is fixed at 60 s whatever `timeout` is; qFatal aborts the whole test binary instead
  // of failing one test, since returning would hand back an unfinished Outcome.
  if (!QTest::qWaitFor([&] { return done; }, 60000)) qFatal("the engine run never finished");
  return outcome;
}

using tessarine::testing::is_own_child;

// The pid the hanging fake engine wrote, 0 until it has.
pid_t enginePid(const QString& pidFile) { return tessarine::testing::read_pid_file(pidFile.toStdString()); }

}  // namespace

class EngineRunTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { apptest::installFakeEngine(); }

  void passesLanguageAndArguments() {
    const Outcome o = runEngine("args", false, {"hotspots", "/tmp", "--depth", "2"});
    QVERIFY(o.result.ok());
    // The run puts "--json --lang en" before the caller's arguments; "en" is the language this
    // test run is started with.
    QCOMPARE(o.result.output, QByteArray("--json --lang en hotspots /tmp --depth 2"));
  }

  void deliversEachCompleteProgressLineOnce() {
    const Outcome o = runEngine("progress");
    QVERIFY(o.result.ok());
    QCOMPARE(o.result.output, QByteArray(R"({"ok":true})"));
    // The line split across two writes comes once; {"pct":50} and the
    // non-JSON line give nothing; the last line has no line feed.
    const QList<Progress> expected{{10, "a"}, {0, "x"}, {7, "b"}};
    QCOMPARE(o.progress, expected);
  }

  // The engine's own words are its last line of free text; progress lines
  // around them are not a reason.
  void failureSaysTheEnginesLastWords() {
    // Both modes must find the same words, whether or not progress lines are parsed out of the
    // stream.
    for (bool wantProgress : {true, false}) {
      const Outcome o = runEngine("fail", wantProgress);
      QCOMPARE(o.result.error.kind, EngineError::Kind::failed);
      QCOMPARE(o.result.error.description(), QString("boom"));
    }
  }

  void lastFreeTextLine_data() {
    QTest::addColumn<QByteArray>("errorBytes");
    QTest::addColumn<QString>("shown");
    QTest::newRow("nothing") << QByteArray() << "";
    QTest::newRow("progress only") << QByteArray("{\"msg\":\"about to crash\",\"pct\":10}\n") << "";
    QTest::newRow("text before progress and blank lines")
        << QByteArray("  disk gone  \n{\"pct\":5,\"msg\":\"x\"}\n\n   \n") << "disk gone";
    // The kept tail is kShownLineMax characters: " disk full" is 10 of them, so kShownLineMax - 10
    // 'e's come before it, and "…" marks the cut.
    QTest::newRow("a megabyte on one line")
        << QByteArray(1 << 20, 'e') + " disk full" << "…" + QString(EngineRun::kShownLineMax - 10, 'e') + " disk full";
    QTest::newRow("no line feed at the end") << QByteArray("a\nlast") << "last";
  }
  void lastFreeTextLine() {
    QFETCH(QByteArray, errorBytes);
    QFETCH(QString, shown);
    // The global function is tested on its own, without starting a process.
    QCOMPARE(::lastFreeTextLine(errorBytes), shown);
  }

  void quietFailureStillSaysSomething() {
    const Outcome o = runEngine("fail-quiet");
    QCOMPARE(o.result.error.kind, EngineError::Kind::failed);
    QCOMPARE(o.result.error.description(), QString("The engine stopped without saying why"));
  }

  void emptyOutputIsNotAnError() {
    const Outcome o = runEngine("empty");
    QVERIFY(o.result.ok());
    QVERIFY(o.result.output.isEmpty());
  }

  // A crash names its signal, and what the engine said before it, if any.
  void crashNamesTheSignal_data() {
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<QString>("shown");
    QTest::newRow("after a progress line")
        << "crash" << "The analysis engine stopped unexpectedly (SIGSEGV)";
    QTest::newRow("after words of its own")
        << "crash-said" << "The analysis engine stopped unexpectedly (SIGSEGV): walker lost its way";
  }
  void crashNamesTheSignal() {
    QFETCH(QString, scenario);
    QFETCH(QString, shown);
    const Outcome o = runEngine(scenario);
    QCOMPARE(o.result.error.kind, EngineError::Kind::crashed);
    QCOMPARE(o.result.error.description(), shown);
  }

  void missingOrNotExecutableEngine() {
    apptest::removeFakeEngine();
    // With no engine beside the app the run must fail before any scenario matters.
    QCOMPARE(runEngine("args").result.error.kind, EngineError::Kind::binaryMissing);
    const QString path = QCoreApplication::applicationDirPath() + "/tessarine-engine";
    // QFile::copy does not overwrite, which is why the fake engine is removed first.
    QFile::copy(apptest::sourceDir() + "/fake_engine.sh", path);
    // Owner read and write only, no execute bit, so the file exists but cannot be run; that still
    // counts as missing.
    QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    const Outcome o = runEngine("args");
    QCOMPARE(o.result.error.kind, EngineError::Kind::binaryMissing);
    QCOMPARE(o.result.error.description(), QString("Analysis engine not found: tessarine-engine is not beside the app"));
  }

  // Both pipes are drained while the engine runs, and the kept error text is
  // bounded: its tail, where the engine's own message is, survives.
  void chattyEngineNeitherBlocksNorFloods() {
    for (bool wantProgress : {true, false}) {
      const Outcome o = runEngine("flood", wantProgress);
      QVERIFY(o.result.ok());
      // 5,000,000 bytes arrive whole in both modes.
      QCOMPARE(o.result.output.size(), 5000000);
    }
    // Set only for this one run and unset straight after, so later runs of "flood" succeed again.
    qputenv("FLOOD_FAIL", "1");
    const Outcome o = runEngine("flood");
    qunsetenv("FLOOD_FAIL");
    QCOMPARE(o.result.error.kind, EngineError::Kind::failed);
    const QString text = o.result.error.description();
    QVERIFY(text.endsWith("last words"));
    // kShownLineMax kept characters plus the one leading "…".
    QCOMPARE(text.size(), EngineRun::kShownLineMax + 1);
  }

  // An engine that never answers is ended at its run's timeout, and the run
  // fails saying so.
  void hangingEngineIsEndedAtItsTimeout() {
    const QString pidFile = apptest::home() + "/engine.pid";
    QFile::remove(pidFile);
    qputenv("FAKE_ENGINE_PID", pidFile.toLocal8Bit());
    // 1500 ms is the run's own timeout; the message below shows it as 2 s.
    const Outcome o = runEngine("hang", true, {"report"}, std::chrono::milliseconds(1500));
    QCOMPARE(o.result.error.kind, EngineError::Kind::timedOut);
    QCOMPARE(o.result.error.description(), QString("The engine did not finish within 2 s and was ended"));
    const pid_t pid = enginePid(pidFile);
    QVERIFY(pid > 0);
    // The pid must stop being a child of this process, which proves the engine was ended and not
    // just left behind.
    QVERIFY(QTest::qWaitFor([&] { return !is_own_child(pid); }, 5000));
  }

  // Cancelling ends the engine at once and the run fails as cancelled.
  void cancelEndsTheEngine() {
    const QString pidFile = apptest::home() + "/engine.pid";
    QFile::remove(pidFile);
    qputenv("FAKE_ENGINE", "hang");
    qputenv("FAKE_ENGINE_PID", pidFile.toLocal8Bit());
    EngineRun run({"report"}, true, std::chrono::seconds(60));
    QSignalSpy finished(&run, &EngineRun::finished);
    // Waits for the pid file, so cancel() hits a running engine and not one still starting.
    QVERIFY(QTest::qWaitFor([&] { return enginePid(pidFile) > 0; }, 10000));
    const pid_t pid = enginePid(pidFile);
    QVERIFY(is_own_child(pid));
    run.cancel();
    // No event loop runs between cancel() and this check, so finished must be emitted from within
    // cancel() itself, exactly once.
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished[0][0].value<EngineResult>().error.description(), QString("The scan was cancelled"));
    QVERIFY(QTest::qWaitFor([&] { return !is_own_child(pid); }, 5000));
  }

  void endingTheRunEndsTheEngine() {
    const QString pidFile = apptest::home() + "/engine.pid";
    QFile::remove(pidFile);
    qputenv("FAKE_ENGINE", "hang");
    qputenv("FAKE_ENGINE_PID", pidFile.toLocal8Bit());
    pid_t pid = 0;
    {
      // The scope makes the EngineRun destructor run while the engine still hangs; destroying it
      // must end the process.
      EngineRun run({"report"}, true, std::chrono::seconds(60));
      QVERIFY(QTest::qWaitFor([&] { return enginePid(pidFile) > 0; }, 10000));
      pid = enginePid(pidFile);
      QVERIFY(is_own_child(pid));
    }
    QVERIFY(QTest::qWaitFor([&] { return !is_own_child(pid); }, 5000));
  }
};

APP_TEST(EngineRunTest)
#include "engine_run_test.moc"
