/*
 * Checks the formatting helpers behind the overview figures against fixed inputs, each slot
 * calling one static function of OverviewFigures and comparing its text or numbers. Slices for the
 * type scale and the donut come from slices(), which keeps the given order. Report maps for the
 * optional lines carry a byte count and a readable text side by side, and the rows show that a
 * line appears only when both are present and the count is nonzero.
 */
#include "app_test.h"
#include "overview_figures.h"

namespace {

// Every slice shares one key, so only the byte counts and their order vary between cases.
QVariantList slices(const QList<qint64>& sizes) {
  QVariantList list;
  for (qint64 bytes : sizes) list.append(QVariantMap{{"key", "type.data"}, {"bytes", bytes}});
  return list;
}

}  // namespace

class OverviewFiguresTest : public QObject {
  Q_OBJECT

 private slots:
  void photoLine_data() {
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("line");
    // The rows place the cutoff between 3.9 GB and 4 GB. The same byte count reads differently by
    // language, 1k in English against 0.1 in Japanese and Chinese.
    QTest::newRow("3.9 GB, none") << qint64(3900000000) << "en" << "";
    QTest::newRow("4 GB in English") << qint64(4000000000) << "en" << "≈ 1k P";
    QTest::newRow("4 GB in Japanese") << qint64(4000000000) << "ja" << "≈ 0.1 P";
    QTest::newRow("4 GB in Chinese") << qint64(4000000000) << "zh-TW" << "≈ 0.1 P";
    QTest::newRow("12.34 GB in English") << qint64(12340000000) << "en" << "≈ 3k P";
    QTest::newRow("12.34 GB in Japanese") << qint64(12340000000) << "ja" << "≈ 0.3 P";
    QTest::newRow("nothing") << qint64(0) << "en" << "";
  }
  void photoLine() {
    QFETCH(qint64, bytes);
    QFETCH(QString, lang);
    QFETCH(QString, line);
    QCOMPARE(OverviewFigures::photoLine(bytes, lang, "P"), line);
  }

  void shortTexts() {
    // 25 of 200 is 12.5%; a total of zero or below gives a dash instead of a percentage.
    QCOMPARE(OverviewFigures::share(25, 200), QString("12.5%"));
    QCOMPARE(OverviewFigures::share(25, 0), QString("—"));
    QCOMPARE(OverviewFigures::share(0, -1), QString("—"));
  }

  void typeSubtitleDividesByTheTotalGiven() {
    const QVariantMap slice{{"bytes", 30}, {"bytesHuman", "30 B"}, {"count", 3}};
    // The share is of the total passed in, not of the slice: 30 of 120 gives 25.0%, and a zero
    // total falls back to the dash.
    QCOMPARE(OverviewFigures::typeSubtitle(slice, 120),
             QString("30 B  ·  3 files  ·  25.0% of measured space"));
    QCOMPARE(OverviewFigures::typeSubtitle(slice, 0),
             QString("30 B  ·  3 files  ·  — of measured space"));
  }

  void lockedOverflow_data() {
    QTest::addColumn<int>("places");
    QTest::addColumn<QString>("line");
    QTest::newRow("none") << 0 << "";
    QTest::newRow("three, all listed") << 3 << "";
    // Three places are listed in full; beyond that the line counts the rest, so four places give
    // +1 and five give +2.
    QTest::newRow("four") << 4 << "… +1";
    QTest::newRow("five") << 5 << "… +2";
  }
  void lockedOverflow() {
    QFETCH(int, places);
    QFETCH(QString, line);
    QCOMPARE(OverviewFigures::lockedOverflow(QStringList(places, "/x")), line);
  }

  void typeScale() {
    QCOMPARE(OverviewFigures::typesMaxBytes(QVariantList{}), qint64(1));
    // Both an empty list and a first slice of zero bytes give 1 rather than 0.
    QCOMPARE(OverviewFigures::typesMaxBytes(slices({0, 5})), qint64(1));
    // The first slice, as the report orders them, not the largest.
    QCOMPARE(OverviewFigures::typesMaxBytes(slices({500, 900})), qint64(500));
  }

  void donutTakesTheFirstEightInProportion() {
    // 400 of 1000 bytes: 144 degrees; the ninth slice is left out.
    const QVariantList sectors =
        OverviewFigures::donutSectors(slices({400, 200, 100, 100, 50, 50, 50, 50, 999999}));
    // The first eight slices sum to 1000, and the huge ninth is not counted in that total. So
    // 400/1000 of 360 is 144, each sector starts where the previous ended, and the eighth ends at
    // exactly 360.
    QCOMPARE(sectors.size(), 8);
    QCOMPARE(sectors[0].toMap()["start"].toDouble(), 0.0);
    QCOMPARE(sectors[0].toMap()["sweep"].toDouble(), 144.0);
    QCOMPARE(sectors[1].toMap()["start"].toDouble(), 144.0);
    const QVariantMap last = sectors[7].toMap();
    QCOMPARE(last["start"].toDouble() + last["sweep"].toDouble(), 360.0);
    // Slices summing to zero, or input that is not a list, give no sectors at all.
    QVERIFY(OverviewFigures::donutSectors(slices({0, 0})).isEmpty());
    QVERIFY(OverviewFigures::donutSectors(QVariant()).isEmpty());
  }

  // Missing optional fields, and zero figures, hide their lines.
  void optionalLines_data() {
    QTest::addColumn<QVariantMap>("report");
    QTest::addColumn<QString>("freed");
    QTest::addColumn<QString>("unmeasured");
    QTest::newRow("absent") << QVariantMap{} << "" << "";
    QTest::newRow("zero") << QVariantMap{{"freedTotalBytes", 0}, {"freedTotalHuman", "0 B"},
                                         {"unmeasuredBytes", 0}, {"unmeasuredHuman", "0 B"}}
                          << "" << "";
    // A byte count without its readable text still hides the line.
    QTest::newRow("bytes without text") << QVariantMap{{"freedTotalBytes", 5}, {"unmeasuredBytes", 5}}
                                        << "" << "";
    QTest::newRow("both") << QVariantMap{{"freedTotalBytes", 5}, {"freedTotalHuman", "5 B"},
                                         {"unmeasuredBytes", 7}, {"unmeasuredHuman", "7 B"}}
                          << "Freed with Tessarine so far：5 B"
                          << "Unmeasured (system, apps, excluded areas)：7 B";
  }
  void optionalLines() {
    QFETCH(QVariantMap, report);
    QFETCH(QString, freed);
    QFETCH(QString, unmeasured);
    QCOMPARE(OverviewFigures::freedLine(report), freed);
    QCOMPARE(OverviewFigures::unmeasuredLine(report), unmeasured);
  }

  void purgeableBlock() {
    const QVariantMap held{{"purgeableBytes", 0}, {"snapshots", QStringList{"a", "b"}}};
    // Zero purgeable bytes hide the block even when snapshots are listed; one byte is enough to
    // show it.
    QVERIFY(!OverviewFigures::showsPurgeable(held));
    QVERIFY(OverviewFigures::showsPurgeable(QVariantMap{{"purgeableBytes", 1}}));
    QVERIFY(OverviewFigures::snapshotLine(held).contains("：a、b——"));
    // An empty snapshot list gives an empty line rather than a line with nothing after the colon.
    QCOMPARE(OverviewFigures::snapshotLine(QVariantMap{{"snapshots", QStringList{}}}), QString());
  }
};

APP_TEST(OverviewFiguresTest)
#include "overview_figures_test.moc"
