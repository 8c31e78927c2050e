#include <QSignalSpy>

#include "app_test.h"
#include "basket_store.h"

namespace {
QVariantMap item(const QString& path, qint64 bytes) {
  return {{"path", path}, {"bytes", bytes}, {"bytesHuman", QString::number(bytes) + " B"}};
}
}  // namespace

class BasketStoreTest : public QObject {
  Q_OBJECT

 private slots:
  // The same file reached from the file list and from a junk card is held
  // once, in the order of first addition; removing takes it out.
  void pathsAreUniqueAcrossAdds() {
    BasketStore basket;
    QSignalSpy changed(&basket, &BasketStore::itemsChanged);
    basket.add(item("/a", 10));
    basket.add(item("/b", 20));
    basket.add(item("/a", 99));
    QCOMPARE(basket.paths(), QStringList({"/a", "/b"}));
    QCOMPARE(basket.totalBytes(), 30);
    QCOMPARE(changed.count(), 2);
    QVERIFY(basket.contains("/b"));

    basket.remove("/b");
    basket.remove("/never-added");
    QCOMPARE(basket.paths(), QStringList({"/a"}));
    QVERIFY(!basket.contains("/b"));
    QCOMPARE(changed.count(), 3);
  }

  void totalHuman_data() {
    QTest::addColumn<QList<qint64>>("sizes");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty") << QList<qint64>{} << "0 MB";
    QTest::newRow("999 million") << QList<qint64>{999'000'000} << "999 MB";
    // Rounded after the unit is chosen: one byte short of 10^9 stays in MB.
    QTest::newRow("one byte short") << QList<qint64>{999'999'999} << "1000 MB";
    QTest::newRow("10^9 in two items") << QList<qint64>{600'000'000, 400'000'000} << "1.00 GB";
  }
  void totalHuman() {
    QFETCH(QList<qint64>, sizes);
    QFETCH(QString, expected);
    BasketStore basket;
    for (int i = 0; i < sizes.size(); ++i) basket.add(item(QString("/f%1").arg(i), sizes[i]));
    QCOMPARE(basket.totalHuman(), expected);
  }
};

APP_TEST(BasketStoreTest)
#include "basket_store_test.moc"
