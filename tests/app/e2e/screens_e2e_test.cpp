// The screens as a user meets them: the real app and the real engine on the
// fixture home of scripts/fixture_home.sh. Each tab must show the figures the
// engine printed; a file and a junk path gathered in the collector and
// cleaned must end in the victory sheet and in the desktop's Trash, where
// `trash-list` finds them under their original paths.
#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QScopeGuard>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtQml/QQmlExtensionPlugin>
#include <QtTest>

#include "basket_store.h"
#include "l10n.h"
#include "launch_options.h"
#include "report_store.h"
#include "support/test_process.h"
#include "tessarine_app.h"
#include "window_probe.h"

// Registers the statically linked TessarinePlugin so the Tessarine QML module resolves without
// loading anything from disk.
Q_IMPORT_QML_PLUGIN(TessarinePlugin)

namespace {

using e2e::item;
using e2e::keepShot;
using e2e::singleton;

// Every text a visible item shows, from `root` down.
void collectTexts(QQuickItem* root, QStringList& out) {
  // A hidden or fully transparent item is skipped together with all its children, so text inside a
  // closed sheet or an unshown tab is never collected.
  if (!root->isVisible() || root->opacity() == 0) return;
  const QVariant text = root->property("text");
  // Only a "text" property that converts to a string counts; items without one add nothing but are
  // still descended into.
  if (text.isValid() && text.canConvert<QString>()) out << text.toString();
  for (QQuickItem* child : root->childItems()) collectTexts(child, out);
}

QStringList textsOn(TessarineApp& app) {
  QStringList texts;
  collectTexts(app.window()->contentItem(), texts);
  return texts;
}

// Clicks the item's centre, mapped to window coordinates as mouseClick needs.
void click(TessarineApp& app, QQuickItem* target) {
  const QPointF c = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
  QTest::mouseClick(app.window(), Qt::LeftButton, {}, c.toPoint());
}

// Matches by substring, so a figure such as a size counts even when it is part of a longer label.
bool shows(const QStringList& texts, const QString& wanted) {
  return std::any_of(texts.begin(), texts.end(), [&](const QString& t) { return t.contains(wanted); });
}

}  // namespace

// Slots run in declared order on one fixture home; the last one moves files to the Trash, so the
// figures compared in the first slots still describe the untouched home.
class ScreensEndToEndTest : public QObject {
  Q_OBJECT

  QTemporaryDir dir_;
  // Passed to fixture_home.sh as the home to build and used as HOME, so the engine scans exactly
  // that tree.
  QString home() const { return dir_.path() + "/home/alex"; }

  // The cache the app writes after a scan, read with the engine's snake_case keys; an empty object
  // when it cannot be opened, which the first test rejects.
  QJsonObject printedReport() const {
    QFile file(dir_.path() + "/data/tessarine/last_report.json");
    return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object()
                                          : QJsonObject();
  }

  void showTab(TessarineApp& app, const QString& tab) {
    e2e::showTab(app, tab);
    // Waits until the screen reports the requested tab, then gives the new page a moment to lay
    // out before texts are read.
    QVERIFY(QTest::qWaitFor([&] { return item(app, "screen")->property("tab") == tab; }, 2000));
    QTest::qWait(100);
  }

  // With shots wanted, the rest of a long page too, a window's height at a time.
  void keepPageShots(TessarineApp& app, const QString& name) {
    // Extra shots are taken only when APP_E2E_SHOTS is set; otherwise the page is not scrolled at
    // all.
    if (qEnvironmentVariableIsEmpty("APP_E2E_SHOTS")) return;
    QQuickItem* page = item(app, "overviewPage");
    QQuickItem* flick = page ? findFlickable(page) : nullptr;
    if (!flick) return;
    // The largest scroll offset; for a page of 1500 content pixels in a 600 pixel view, end is
    // 900.
    const qreal end = flick->property("contentHeight").toReal() - flick->height();
    for (int part = 2; part <= 4; ++part) {
      // Each step scrolls 90% of a view height, so neighbouring shots overlap; with the numbers
      // above, part 2 is at 540 and part 3 is clamped to 900, which ends the loop.
      const qreal y = std::min(end, flick->height() * 0.9 * (part - 1));
      flick->setProperty("contentY", y);
      QTest::qWait(150);
      keepShot(app, name + "-" + QString::number(part));
      if (y >= end) break;
    }
    // Scrolled back to the top so later checks see the page as it opened.
    flick->setProperty("contentY", 0);
  }

  // Depth-first search by class name, returning the first Flickable found, or null when the
  // subtree has none.
  static QQuickItem* findFlickable(QQuickItem* root) {
    if (root->inherits("QQuickFlickable")) return root;
    for (QQuickItem* child : root->childItems()) {
      if (QQuickItem* found = findFlickable(child)) return found;
    }
    return nullptr;
  }

  // Every one of `wanted` is on screen.
  void expectShown(TessarineApp& app, const QString& where, const QStringList& wanted) {
    // Texts are gathered once and every wanted string is checked against that same snapshot.
    const QStringList texts = textsOn(app);
    for (const QString& w : wanted) {
      QVERIFY2(shows(texts, w), qPrintable(where + ": \"" + w + "\" is not on screen"));
    }
  }

 private slots:
  void initTestCase() {
    QVERIFY(dir_.isValid());
    const QString d = dir_.path();
    // The app's cache directory sits inside the fixture home's .cache, and config and data sit
    // outside the home.
    qputenv("HOME", home().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (d + "/config").toLocal8Bit());
    qputenv("XDG_DATA_HOME", (d + "/data").toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (home() + "/.cache").toLocal8Bit());
    qputenv("ENGINE_COPY", (d + "/engine_stdout").toLocal8Bit());
    // The fixture must be built without error; the figure checks below depend on its contents.
    QCOMPARE(QProcess::execute("bash", {TESSARINE_SOURCE_DIR "/scripts/fixture_home.sh", home()}), 0);
    QDir().mkpath(d + "/config/tessarine");
    QFile conf(d + "/config/tessarine/tessarine.conf");
    QVERIFY(conf.open(QIODevice::WriteOnly));
    // scanApproved=true skips the start button, so each launch scans at once.
    conf.write("[General]\nscanApproved=true\n");
    // APP_E2E_SCALE: the text size of the pictures the shots keep.
    if (!qEnvironmentVariableIsEmpty("APP_E2E_SCALE")) {
      // Written under the same [General] section as scanApproved, after it.
      conf.write("tessarineUIScale=" + qgetenv("APP_E2E_SCALE") + "\n");
    }
    qInstallMessageHandler(e2e::recordQmlErrors);
  }

  void init() { e2e::qmlErrors().clear(); }
  void cleanup() { QVERIFY2(e2e::qmlErrors().isEmpty(), qPrintable(e2e::qmlErrors().join('\n'))); }

  void everyTabShowsTheEnginesFigures() {
    TessarineApp app(e2e::launchOptions());
    QVERIFY(app.start());
    QVERIFY(QTest::qWaitForWindowExposed(app.window()));
    auto* store = singleton<ReportStore>(app, "ReportStore");
    // Three minutes for a full scan of the fixture home by the real engine.
    QVERIFY(QTest::qWaitFor([&] { return store->hasReport() && !store->isRefreshing(); }, 180000));
    QVERIFY2(store->errorMessage().isEmpty(), qPrintable(store->errorMessage()));
    const QJsonObject report = printedReport();
    QVERIFY(!report.isEmpty());
    const QJsonObject volume = report["volume"].toObject();
    const QJsonObject junk = report["ai_junk"].toObject();
    const QJsonObject hoards = report["hoards"].toObject();
    const QJsonArray top = report["top"].toArray();
    const QJsonArray forgotten = report["forgotten"].toArray();
    // The loops below read the first three top and forgotten entries, so the fixture must supply
    // at least that many, plus four junk items and two hoards.
    QVERIFY(top.size() >= 3 && forgotten.size() >= 3 && junk["items"].toArray().size() >= 4 &&
            hoards["entries"].toArray().size() >= 2);

    showTab(app, "overview");
    QStringList overview{volume["used_human"].toString(), volume["total_human"].toString(),
                         volume["free_human"].toString(), junk["total_human"].toString(),
                         hoards["total_human"].toString()};
    // The three largest files' sizes must all appear on the overview.
    for (int i = 0; i < 3; ++i) overview << top[i]["bytes_human"].toString();
    for (const QJsonValue& t : report["types"].toArray()) overview << t["label"].toString();
    expectShown(app, "overview", overview);
    keepShot(app, "overview");
    keepPageShots(app, "overview");

    for (const auto& [tab, list] : {std::pair{QString("top"), top}, std::pair{QString("forgotten"), forgotten}}) {
      showTab(app, tab);
      QStringList wanted;
      for (int i = 0; i < 3; ++i) {
        // Both the size and the bare file name of each of the first three entries must be on
        // screen.
        wanted << list[i]["bytes_human"].toString() << QFileInfo(list[i]["path"].toString()).fileName();
      }
      expectShown(app, tab, wanted);
      keepShot(app, tab);
    }

    showTab(app, "aiJunk");
    QStringList wanted{junk["total_human"].toString()};
    for (const QJsonValue& it : junk["items"].toArray()) {
      wanted << it["label"].toString() << it["bytes_human"].toString()
             << QString::number(it["confidence"].toInt()) + "/10 " + it["confidence_label"].toString();
    }
    keepShot(app, "aiJunk");
    // The cards are made as they scroll into view: read the list from top to
    // bottom.
    QQuickItem* junkList = item(app, "junkList");
    QVERIFY(junkList != nullptr);
    QStringList seen;
    const qreal height = junkList->height();
    // Scrolls half a view at a time so every card is on screen at some offset; with a 400 pixel
    // view over 1000 pixels of content the offsets are 0, 200, 400 and 600.
    for (qreal y = 0;; y += height / 2) {
      const qreal end = junkList->property("contentHeight").toReal() - height;
      // originY is added because the list's content need not start at zero; the offset is clamped
      // to the end, and when content is shorter than the view the end is negative and one pass is
      // made.
      junkList->setProperty("contentY", junkList->property("originY").toReal() + std::min(y, end));
      QTest::qWait(50);
      seen += textsOn(app);
      if (y >= end) break;
    }
    // Checked against everything seen across all scroll positions, not only the last one.
    for (const QString& w : wanted) {
      QVERIFY2(shows(seen, w), qPrintable("aiJunk: \"" + w + "\" is not on screen"));
    }
  }

  // Each sheet opens the way a user opens it, shows what it is for, and
  // Escape closes it.
  void sheetsOpenAndEscapeClosesThem() {
    TessarineApp app(e2e::launchOptions());
    QVERIFY(app.start());
    QVERIFY(QTest::qWaitForWindowExposed(app.window()));
    app.window()->requestActivate();
    auto* store = singleton<ReportStore>(app, "ReportStore");
    QVERIFY(QTest::qWaitFor([&] { return store->hasReport() && !store->isRefreshing(); }, 180000));
    // A sheet counts as closed when the named item is gone or hidden.
    const auto escapeCloses = [&](const char* shown) {
      QTest::keyClick(app.window(), Qt::Key_Escape);
      QVERIFY2(QTest::qWaitFor([&] { QQuickItem* it = item(app, shown); return !it || !it->isVisible(); }, 3000),
               shown);
    };
    // Returns null when the item is not visible within ten seconds, so a QVERIFY on the result
    // fails instead of crashing.
    const auto waitFor = [&](const char* name) -> QQuickItem* {
      QQuickItem* found = nullptr;
      const bool shown = QTest::qWaitFor([&] { return (found = item(app, name)) && found->isVisible(); }, 10000);
      return shown ? found : nullptr;
    };

    showTab(app, "overview");
    QQuickItem* bar = waitFor("typeBar");
    QVERIFY(bar);
    // Below the fold of the page: pressed as the row's own click.
    QMetaObject::invokeMethod(bar, "clicked");
    QVERIFY(waitFor("fileRow"));  // the engine's answer, listed
    QTest::qWait(200);
    keepShot(app, "sheet-type");
    escapeCloses("fileRow");

    QQuickItem* junkRow = waitFor("junkRow");
    QVERIFY(junkRow);
    QMetaObject::invokeMethod(junkRow, "clicked");
    // The junk detail sheet is recognised by its localised "reason" label, which only it shows.
    QVERIFY(QTest::qWaitFor([&] { return shows(textsOn(app), l10n::t("gui.detail.reason")); }, 3000));
    QTest::qWait(200);
    keepShot(app, "sheet-junk");
    QTest::keyClick(app.window(), Qt::Key_Escape);
    QVERIFY(QTest::qWaitFor([&] { return !shows(textsOn(app), l10n::t("gui.detail.reason")); }, 3000));

    // Setting the folder URL as the chooser would starts a folder scan; its sheet lists hotspotRow
    // items.
    item(app, "content")->setProperty("scanFolderUrl", QUrl::fromLocalFile(home()));
    QVERIFY(waitFor("hotspotRow"));
    QTest::qWait(200);
    keepShot(app, "sheet-folder-scan");
    escapeCloses("hotspotRow");

    showTab(app, "top");
    QQuickItem* name = waitFor("name");
    QVERIFY(name);
    // Clicking the name selects the row; Space then opens its preview.
    click(app, name);
    QTest::keyClick(app.window(), Qt::Key_Space);
    QVERIFY(waitFor("openButton"));
    QTest::qWait(200);
    keepShot(app, "sheet-preview");
    escapeCloses("openButton");
  }

  // The special check on a busy Codex home, then on a machine without one:
  // the engine's record on screen, measure by measure.
  void specialCheckShowsTheEnginesRecord() {
    const QString d = dir_.path();
    // Builds a Codex home and a temporary folder with recorded calls; the check reads them through
    // CODEX_HOME and TMPDIR.
    QCOMPARE(QProcess::execute("bash", {TESSARINE_SOURCE_DIR "/scripts/fixture_codex.sh", d + "/codex", d + "/tmp"}),
             0);
    QDir().mkpath(d + "/bare/.codex");
    QDir().mkpath(d + "/baretmp");
    qputenv("CODEX_HOME", (d + "/codex/.codex").toLocal8Bit());
    qputenv("TMPDIR", (d + "/tmp").toLocal8Bit());
    // Unsets both variables however the test ends, so nothing after it measures these folders.
    const auto restore = qScopeGuard([] {
      qunsetenv("CODEX_HOME");
      qunsetenv("TMPDIR");
    });

    TessarineApp app(e2e::launchOptions());
    QVERIFY(app.start());
    QVERIFY(QTest::qWaitForWindowExposed(app.window()));
    // No disk report is needed: the tab measures on its own.
    showTab(app, "specialCheck");
    QQuickItem* view = nullptr;
    QVERIFY(QTest::qWaitFor([&] {
      QQuickItem* loader = item(app, "screen-specialCheck");
      // The loader's item is the special check view; it is null until loaded, so both are tested.
      view = loader ? loader->property("item").value<QQuickItem*>() : nullptr;
      return view && view->property("hasReport").toBool();
    }, 60000));
    auto* store = view->property("store").value<QObject*>();
    QVERIFY(store);
    QVERIFY2(store->property("errorMessage").toString().isEmpty(), qPrintable(store->property("errorMessage").toString()));
    QVERIFY(app.window()->property("reportShown").toBool());

    // The fixture's calls all fall in the last hour.
    QQuickItem* lastHour = item(app, "segment-lastHour");
    QVERIFY(lastHour);
    click(app, lastHour);
    QVERIFY(QTest::qWaitFor([&] { return !store->property("isLoading").toBool(); }, 60000));
    QCOMPARE(store->property("mode").toString(), QString("lastHour"));
    QVariantMap tool = store->property("report").toMap()["tools"].toList().first().toMap();
    // Gives "?" for a measure that is not known; a known value is formatted in English with digit
    // grouping, so 12345 becomes "12,345".
    const auto value = [&](const char* part, const char* measure) {
      const QVariantMap m = tool[part].toMap()[measure].toMap();
      return m["known"].toBool() ? QLocale("en").toString(m["value"].toLongLong()) : QString("?");
    };
    QCOMPARE(tool["gap"].toMap()["verdict"].toString(), QString("attributed_gap"));
    const QStringList wanted{value("capture", "frames"), value("billed", "calls"),
                             value("ledger", "sessionsTotal"), value("ledger", "tokensTotal"),
                             tool["capture"].toMap()["cacheBytesHuman"].toString(),
                             tool["ledger"].toMap()["source"].toString(),
                             l10n::t("spc.gap.attributed_calls"), l10n::t("spc.status.stopped")};
    // Every measure must be known on the busy fixture.
    QVERIFY(!wanted.contains("?"));
    expectShown(app, "special check", wanted);
    QTest::qWait(200);
    keepShot(app, "specialCheck");
    if (QQuickItem* page = item(app, "page")) {
      if (QQuickItem* flick = findFlickable(item(app, "screen-specialCheck"))) {
        // Scrolls to the page's bottom edge, or stays at zero when the page fits.
        flick->setProperty("contentY", std::max(0.0, page->height() - flick->height()));
        QTest::qWait(200);
        keepShot(app, "specialCheck-2");
        flick->setProperty("contentY", 0);
      }
    }

    // Nothing of the pipeline on this machine: every measure says so, and
    // the verdict is that there is not enough data.
    qputenv("CODEX_HOME", (d + "/bare/.codex").toLocal8Bit());
    qputenv("TMPDIR", (d + "/baretmp").toLocal8Bit());
    // The new folders are read on this load, as the figures below show.
    QMetaObject::invokeMethod(store, "load");
    QVERIFY(QTest::qWaitFor([&] { return !store->property("isLoading").toBool(); }, 60000));
    tool = store->property("report").toMap()["tools"].toList().first().toMap();
    QCOMPARE(value("capture", "frames"), QString("?"));
    expectShown(app, "special check on a bare machine",
                {l10n::t("spc.gap.unknown"), l10n::t("spc.status.stopped"), l10n::t("spc.unknown")});
    QTest::qWait(200);
    keepShot(app, "specialCheck-empty");

    // Hostile places: a FIFO for the configuration and the call log linked
    // to an endless device. The tab answers, and neither is a measurement.
    qputenv("CODEX_HOME", (d + "/codex/.codex").toLocal8Bit());
    qputenv("TMPDIR", (d + "/tmp").toLocal8Bit());
    QFile::remove(d + "/codex/.codex/config.toml");
    // A FIFO in place of the configuration, and below, the call log linked to /dev/zero, which
    // never ends: load must still finish within a minute with no error.
    QCOMPARE(::mkfifo(QFile::encodeName(d + "/codex/.codex/config.toml").constData(), 0600), 0);
    QFile::remove(d + "/tmp/chronicle/model_calls.jsonl");
    QVERIFY(QFile::link("/dev/zero", d + "/tmp/chronicle/model_calls.jsonl"));
    QMetaObject::invokeMethod(store, "load");
    QVERIFY(QTest::qWaitFor([&] { return !store->property("isLoading").toBool(); }, 60000));
    QVERIFY2(store->property("errorMessage").toString().isEmpty(), qPrintable(store->property("errorMessage").toString()));
    tool = store->property("report").toMap()["tools"].toList().first().toMap();
    QCOMPARE(value("billed", "calls"), QString("?"));
    // The FIFO yields no configEnabled field at all, and the linked log gives no billed calls.
    QVERIFY(!tool["status"].toMap().contains("configEnabled"));
    QVERIFY(value("capture", "frames") != QString("?"));  // the rest is still measured
    QTest::qWait(200);
    keepShot(app, "specialCheck-hostile");

    // Since a baseline that was never saved: the window line says so, and
    // an unknown figure is not set as a red bill.
    QQuickItem* baseline = item(app, "segment-baseline");
    QVERIFY(baseline);
    click(app, baseline);
    QVERIFY(QTest::qWaitFor([&] {
      return store->property("mode").toString() == "baseline" && !store->property("isLoading").toBool();
    }, 60000));
    // No baseline was ever saved in this home, so the report marks it missing.
    QVERIFY(store->property("report").toMap()["window"].toMap()["baselineMissing"].toBool());
    expectShown(app, "special check without a baseline", {l10n::t("spc.baseline.missing")});
    QTest::qWait(200);
    keepShot(app, "specialCheck-no-baseline");
  }

  void collectedPathsEndInTheTrashAndTheVictorySheet() {
    TessarineApp app(e2e::launchOptions());
    QVERIFY(app.start());
    QVERIFY(QTest::qWaitForWindowExposed(app.window()));
    auto* store = singleton<ReportStore>(app, "ReportStore");
    auto* basket = singleton<BasketStore>(app, "BasketStore");
    QVERIFY(QTest::qWaitFor([&] { return store->hasReport() && !store->isRefreshing(); }, 180000));
    const QVariantMap report = store->report().toMap();
    // The last entry of the store's top list, in its camelCase form, which the basket accepts as
    // it is.
    const QVariantMap file = report["top"].toList().last().toMap();
    QVariantMap junkPath;
    for (const QVariant& it : report["aiJunk"].toMap()["items"].toList()) {
      // The first path of the pip_cache card; the fixture must contain one, or the check below
      // fails.
      if (it.toMap()["rule"] == "pip_cache") junkPath = it.toMap()["topPaths"].toList().first().toMap();
    }
    QVERIFY(!junkPath.isEmpty());
    basket->add(file);
    basket->add(junkPath);
    basket->add(file);  // the same file again, from another screen
    // Adding the same path twice keeps one entry, so the count is two.
    QCOMPARE(basket->count(), 2);

    item(app, "content")->setProperty("showBasket", true);
    QQuickItem* clean = nullptr;
    QVERIFY(QTest::qWaitFor([&] { return (clean = item(app, "cleanButton")) && clean->isVisible(); }, 3000));
    QTest::qWait(300);
    keepShot(app, "basket");
    click(app, clean);
    QQuickItem* confirm = nullptr;
    QVERIFY(QTest::qWaitFor([&] { return (confirm = item(app, "confirmButton")) && confirm->isVisible(); }, 3000));
    QTest::qWait(300);
    click(app, confirm);
    // The basket is emptied as soon as the move is confirmed, before the engine answers.
    QCOMPARE(basket->count(), 0);

    QVERIFY(QTest::qWaitFor([&] { return store->victory().isValid() && !store->victory().isNull(); }, 60000));
    // The victory record counts both moved paths.
    QCOMPARE(store->victory().toMap()["count"].toInt(), 2);
    QQuickItem* victory = nullptr;
    QVERIFY(QTest::qWaitFor([&] { return (victory = item(app, "victorySheetView")) && victory->isVisible(); }, 3000));
    QTest::qWait(500);
    keepShot(app, "victory");
    expectShown(app, "victory", {store->victory().toMap()["freedHuman"].toString()});

    QProcess list;
    // trash-list prints each trashed file with its original path; the desktop Trash is found under
    // the test's XDG_DATA_HOME.
    list.start("trash-list", {});
    QVERIFY(list.waitForFinished(30000));
    const QString listed = QString::fromUtf8(list.readAllStandardOutput());
    QVERIFY2(listed.contains(file["path"].toString()), qPrintable(listed));
    QVERIFY2(listed.contains(junkPath["path"].toString()), qPrintable(listed));
    QVERIFY(!QFileInfo::exists(file["path"].toString()));
  }
};

int main(int argc, char** argv) {
  // Out of ctest's process group: see test_process.h.
  tessarine::testing::leave_runners_process_group();
  // One QGuiApplication for every slot; each test makes its own TessarineApp.
  QGuiApplication app(argc, argv);
  ScreensEndToEndTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "screens_e2e_test.moc"
