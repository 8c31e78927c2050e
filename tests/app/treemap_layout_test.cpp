#include "app_test.h"
#include "treemap_layout.h"

class TreemapLayoutTest : public QObject {
  Q_OBJECT

 private slots:
  void layout_data() {
    QTest::addColumn<QList<double>>("weights");
    QTest::addColumn<QRectF>("area");
    QTest::addColumn<QList<QRectF>>("rects");
    const QRectF wide(0, 0, 300, 100);
    // 50 and 30 share the first 80 %, then split 50:30 across the width.
    QTest::newRow("worked example") << QList<double>{50, 30, 20} << wide
        << QList<QRectF>{{0, 0, 150, 100}, {150, 0, 90, 100}, {240, 0, 60, 100}};
    QTest::newRow("none") << QList<double>{} << wide << QList<QRectF>{};
    QTest::newRow("one takes all") << QList<double>{7} << wide << QList<QRectF>{wide};
    QTest::newRow("nothing to weigh") << QList<double>{0, 0} << wide << QList<QRectF>{{}, {}};
    // Taller than wide: split across the height, the first half on top.
    QTest::newRow("tall") << QList<double>{1, 1} << QRectF(10, 20, 50, 200)
        << QList<QRectF>{{10, 20, 50, 100}, {10, 120, 50, 100}};
    // One weight past half still leaves the rest a group of its own.
    QTest::newRow("one heavy first") << QList<double>{90, 5, 5} << QRectF(0, 0, 100, 10)
        << QList<QRectF>{{0, 0, 90, 10}, {90, 0, 5, 10}, {95, 0, 5, 10}};
    QTest::newRow("zero weight kept in order") << QList<double>{0, 10} << QRectF(0, 0, 100, 10)
        << QList<QRectF>{{0, 0, 0, 10}, {0, 0, 100, 10}};
  }
  void layout() {
    QFETCH(QList<double>, weights);
    QFETCH(QRectF, area);
    QFETCH(QList<QRectF>, rects);
    QCOMPARE(treemap::layout(weights, area), rects);
  }

  // Whatever the weights, the tiles cover the area once: their areas add up.
  void tilesCoverTheArea() {
    const QList<double> weights{13, 8, 5, 3, 2, 1, 1, 40, 0.5, 21};
    const QRectF area(0, 0, 640, 210);
    double sum = 0;
    for (const QRectF& r : treemap::layout(weights, area)) {
      QVERIFY(area.contains(r) || r.isEmpty());
      sum += r.width() * r.height();
    }
    QVERIFY(qAbs(sum - area.width() * area.height()) < 1e-6);
  }
};

APP_TEST(TreemapLayoutTest)
#include "treemap_layout_test.moc"
