// A change of language or text size keeps the window as the user left it:
// the same tab and the same screen (so its scroll place and open sheets),
// no engine run for a text size, and exactly one report run, in the new
// language, for a language.
#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>

#include "app_test.h"
#include "e2e/window_probe.h"
#include "launch_options.h"
#include "report_store.h"
#include "settings.h"
#include "tessarine_app.h"

namespace {

// Lives in the test home; init deletes it so each test counts runs from zero.
QString runLog() { return apptest::home() + QStringLiteral("/window_runs.log"); }

QStringList runs() {
  QFile file(runLog());
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QString shownTab(TessarineApp& app) {
  QQuickItem* screen = e2e::item(app, QStringLiteral("screen"));
  // Gives an empty string when no screen item exists, so the waits keep polling instead of reading
  // from null.
  return screen == nullptr ? QString() : screen->property("tab").toString();
}

}  // namespace

class WindowSettingsTest : public QObject {
  Q_OBJECT

  QtMessageHandler previousHandler_ = nullptr;

 private slots:
  void init() {
    apptest::resetState();
    apptest::installFakeEngine();
    QFile::remove(runLog());
    qputenv("FAKE_ENGINE", "report");
    qputenv("FAKE_ENGINE_REPORT", (apptest::sourceDir() + "/report.json").toLocal8Bit());
    qputenv("FAKE_ENGINE_LOG", runLog().toLocal8Bit());
    qputenv("FAKE_ENGINE_DELAY", "0");
    settings::open().setValue(settings::kScanApproved, true);
    e2e::qmlErrors().clear();
    // Records QML errors so the test can check at its end that none occurred; the handler in place
    // before is restored in cleanup.
    previousHandler_ = qInstallMessageHandler(e2e::recordQmlErrors);
  }

  void cleanup() {
    qInstallMessageHandler(previousHandler_);
    qunsetenv("FAKE_ENGINE_LOG");
    apptest::resetState();
  }

  void textSizeAndLanguageKeepTheTab() {
    TessarineApp app(LaunchOptions{});
    QVERIFY(app.start());
    QVERIFY(QTest::qWaitForWindowExposed(app.window()));
    auto* store = e2e::singleton<ReportStore>(app, "ReportStore");
    // Waits for the start-up report, which must be the only run so far.
    QVERIFY(QTest::qWaitFor([&] { return store->hasReport() && !store->isRefreshing(); }, 20000));
    QCOMPARE(runs().size(), 1);

    e2e::showTab(app, QStringLiteral("top"));
    QVERIFY(QTest::qWaitFor([&] { return shownTab(app) == QLatin1String("top"); }, 2000));
    QQuickItem* screen = e2e::item(app, QStringLiteral("screen"));
    QQuickItem* overviewRow = e2e::item(app, QStringLiteral("tab-overview"));
    QQuickItem* fileCard = e2e::item(app, QStringLiteral("fileCard"));
    QVERIFY(fileCard != nullptr);
    // The height before scaling, compared against after the text size changes.
    const qreal cardHeight = fileCard->implicitHeight();

    QObject* scale = e2e::singleton<QObject>(app, "ScaleStore");
    // At scale 1.8 the card must grow, while the same card and screen objects remain, which shows
    // the tab was not rebuilt.
    QMetaObject::invokeMethod(scale, "set", Q_ARG(double, 1.8));
    QVERIFY(QTest::qWaitFor([&] { return fileCard->implicitHeight() > cardHeight; }, 2000));
    QCOMPARE(e2e::item(app, QStringLiteral("fileCard")), fileCard);
    QCOMPARE(e2e::item(app, QStringLiteral("screen")), screen);
    QCOMPARE(shownTab(app), QString("top"));
    // Waits a little longer so a late run would show; a text size change must start none.
    QTest::qWait(300);
    QCOMPARE(runs().size(), 1);

    QObject* locale = e2e::singleton<QObject>(app, "LocaleStore");
    QMetaObject::invokeMethod(locale, "choose", Q_ARG(QString, "ja"));
    // The overview row's label turning to its Japanese text shows the language took effect in
    // place.
    QVERIFY(QTest::qWaitFor([&] { return overviewRow->property("label") == QString("概要"); }, 2000));
    // Exactly one new run, with --lang ja and report, must follow the language change; the second
    // wait below checks that no third run follows.
    QVERIFY(QTest::qWaitFor([&] { return runs().size() == 2 && !store->isRefreshing(); }, 20000));
    QVERIFY2(runs().last().contains(QLatin1String("--lang ja")), qPrintable(runs().last()));
    QVERIFY2(runs().last().contains(QLatin1String("report")), qPrintable(runs().last()));
    QCOMPARE(e2e::item(app, QStringLiteral("screen")), screen);
    QCOMPARE(shownTab(app), QString("top"));
    QTest::qWait(300);
    QCOMPARE(runs().size(), 2);
    // The joined errors are printed if any QML error was recorded during either change.
    QVERIFY2(e2e::qmlErrors().isEmpty(), qPrintable(e2e::qmlErrors().join('\n')));
  }
};

APP_TEST(WindowSettingsTest)
#include "window_settings_test.moc"
