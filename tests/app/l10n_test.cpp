/*
 * Checks language choice and translation, the time and path formats that follow it, and how the UI
 * scale and scan approval read values from the settings file. Settings are shared state, so init
 * resets them before each test and each data row starts from an absent value.
 */
#include "app_test.h"
#include "l10n.h"
#include "report_format.h"
#include "scale_store.h"
#include "scan_approval.h"
#include "settings.h"

class L10nTest : public QObject {
  Q_OBJECT

 private slots:
  // Without this reset a value stored by one row would be read by the next.
  void init() { apptest::resetState(); }

  void normalize_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("lang");
    QTest::newRow("british, capitals") << "EN-GB" << "en";
    QTest::newRow("plain en") << "en" << "en";
    QTest::newRow("posix ja") << "ja_JP.UTF-8" << "ja";
    // Any code other than English, Japanese or traditional Chinese, the empty one included, falls
    // back to "zh-TW".
    QTest::newRow("traditional chinese") << "zh-Hant-TW" << "zh-TW";
    QTest::newRow("anything else") << "fr-FR" << "zh-TW";
    QTest::newRow("empty") << "" << "zh-TW";
  }
  void normalize() {
    QFETCH(QString, code);
    QFETCH(QString, lang);
    QCOMPARE(l10n::normalize(code), lang);
  }

  void systemLanguage_data() {
    QTest::addColumn<QString>("env");
    QTest::addColumn<QStringList>("preferred");
    QTest::addColumn<QString>("lang");
    // The variable wins even over a preferred list that names another supported language.
    QTest::newRow("variable wins") << "EN-GB" << QStringList{"ja-JP"} << "en";
    QTest::newRow("first preferred") << "" << QStringList{"ja-JP", "en-US"} << "ja";
    QTest::newRow("no languages at all") << "" << QStringList{} << "zh-TW";
  }
  void systemLanguage() {
    QFETCH(QString, env);
    QFETCH(QStringList, preferred);
    QFETCH(QString, lang);
    QCOMPARE(l10n::resolveSystemLang(env, preferred), lang);
  }

  void shippedTableAndOverride() {
    QCOMPARE(l10n::lang(), QString("en"));  // TESSARINE_LANG=en for this run
    QCOMPARE(l10n::t("gui.scan"), QString("Scan"));
    // The override is both applied at once and written to the settings file.
    l10n::setOverride("ja");
    QCOMPARE(l10n::lang(), QString("ja"));
    QCOMPARE(l10n::t("gui.scan"), QString("スキャン"));
    QCOMPARE(settings::open().value(settings::kLangOverride).toString(), QString("ja"));
    // A settings file edited by hand: read again, still one of three.
    settings::open().setValue(settings::kLangOverride, "klingon");
    // After reload the unknown "klingon" is not kept as a language; the code falls back to
    // "zh-TW", the same as for an unknown system code.
    l10n::Language::instance().reload();
    QCOMPARE(l10n::lang(), QString("zh-TW"));
    // Clearing the override removes the key altogether and returns to the language this run
    // started with.
    l10n::setOverride({});
    QCOMPARE(l10n::lang(), QString("en"));
    QVERIFY(!settings::open().contains(settings::kLangOverride));
    QCOMPARE(l10n::format("desktop.decode.missing", {"volume"}),
             QString("The engine's answer lacks volume"));
    // A value that looks like a marker is put in as it stands.
    QCOMPARE(l10n::format("desktop.decode.missing", {"%1$@"}),
             QString("The engine's answer lacks %1$@"));
  }

  // The time of the last report in each language's own short form, with the
  // day period written out where the language uses one.
  void shortTimeInEveryLanguage_data() {
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("afternoon");
    QTest::newRow("en") << "en" << "9:05\u202fPM";
    QTest::newRow("ja") << "ja" << "21:05";
    QTest::newRow("zh-TW") << "zh-TW" << "下午9:05";
  }
  void shortTimeInEveryLanguage() {
    QFETCH(QString, lang);
    QFETCH(QString, afternoon);
    l10n::setOverride(lang);
    const QString shown = ReportFormat::shortTime(QDateTime(QDate(2026, 12, 13), QTime(21, 5)));
    // Cleared before any check, so a failed comparison leaves no override for the next row.
    l10n::setOverride({});
    QVERIFY2(!shown.contains('B'), qPrintable(shown));
    // Ordinary spaces and U+202F are both removed before comparing, so only the digits, separators
    // and day-period words must match.
    QCOMPARE(shown.simplified().remove(' ').remove(QChar(0x202F)),
             afternoon.simplified().remove(' ').remove(QChar(0x202F)));
  }

  // Paths are shown and read back by the core's home rule: HOME first.
  void homePathsFollowHome() {
    const QString home = qEnvironmentVariable("HOME");
    QCOMPARE(ReportFormat::tildePath(home + "/a b/c"), QString("~/a b/c"));
    QCOMPARE(ReportFormat::tildePath(home), QString("~"));
    // Only a whole first component matches: home + "x" is a different folder and stays as it is.
    QCOMPARE(ReportFormat::tildePath(home + "x/c"), home + "x/c");
    QCOMPARE(ReportFormat::expandTilde("~/a"), home + "/a");
    QCOMPARE(ReportFormat::expandTilde("~"), home);
    // Only the bare "~" and "~/" forms expand; another user's "~name" is left alone.
    QCOMPARE(ReportFormat::expandTilde("~other/a"), QString("~other/a"));
  }

  void storedScale_data() {
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<double>("factor");
    QTest::newRow("absent") << QVariant() << 1.0;
    QTest::newRow("in range") << QVariant(1.3) << 1.3;
    // Stored values are clamped to 0.8–1.8; text that is not a number, "nan" included, gives the
    // default 1.0.
    QTest::newRow("too large") << QVariant(2.0) << 1.8;
    QTest::newRow("too small") << QVariant(0.2) << 0.8;
    QTest::newRow("text") << QVariant("big") << 1.0;
    QTest::newRow("not a number") << QVariant("nan") << 1.0;
  }
  void storedScale() {
    QFETCH(QVariant, stored);
    QFETCH(double, factor);
    if (stored.isValid()) settings::open().setValue(settings::kUIScale, stored);
    // The static reader and a fresh ScaleStore must agree on the same stored value.
    QCOMPARE(UIScale::factor(), factor);
    QCOMPARE(ScaleStore().factor(), factor);
  }

  // The settings file is text a person may edit: only a clear yes approves.
  void storedApproval_data() {
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<bool>("approved");
    QTest::newRow("absent") << QVariant() << false;
    QTest::newRow("true") << QVariant("true") << true;
    // "true" and "1" are the only values in these rows that approve; a list of strings is not read
    // as a yes.
    QTest::newRow("one") << QVariant("1") << true;
    QTest::newRow("false") << QVariant("false") << false;
    QTest::newRow("nonsense") << QVariant("maybe") << false;
    QTest::newRow("a list") << QVariant(QStringList{"a", "b"}) << false;
  }
  void storedApproval() {
    QFETCH(QVariant, stored);
    QFETCH(bool, approved);
    if (stored.isValid()) settings::open().setValue(settings::kScanApproved, stored);
    QCOMPARE(ScanApproval().approved(), approved);
  }

  void scaleSteps() {
    ScaleStore store;
    QCOMPARE(store.percentLabel(), QString("100%"));
    store.set(2.0);
    QCOMPARE(store.factor(), 1.8);
    QCOMPARE(store.percentLabel(), QString("180%"));
    // set() both clamps and stores, so the static reader sees 1.8 as well.
    QCOMPARE(UIScale::factor(), 1.8);
    QVERIFY(!store.canGrow());
    // Ten steps of 0.1 lead from 1.8 to 0.8; twelve show that the extra calls stop at the floor.
    for (int i = 0; i < 12; ++i) store.smaller();
    QCOMPARE(store.factor(), 0.8);
    QVERIFY(!store.canShrink());
    // One step up from the floor gives 0.9, shown as "90%".
    store.larger();
    QCOMPARE(store.percentLabel(), QString("90%"));
    store.set(1);
    QCOMPARE(store.percentLabel(), QString("100%"));
  }
};

APP_TEST(L10nTest)
#include "l10n_test.moc"
