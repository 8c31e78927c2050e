/*
 * Checks how the launch argument parser reads a window size: each row gives the arguments after
 * the program name, the size expected, and the exact error expected when parsing must fail.
 */
#include "app_test.h"
#include "launch_options.h"

class LaunchOptionsTest : public QObject {
  Q_OBJECT

 private slots:
  void windowSize_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("error");
    QTest::newRow("none") << QStringList{} << QSize() << "";
    QTest::newRow("minimum") << QStringList{"--size", "760x520"} << QSize(760, 520) << "";
    QTest::newRow("with a screenshot")
        << QStringList{"--screenshot", "/tmp/a.png", "--size", "1600x1000"} << QSize(1600, 1000) << "";
    const QString bad = "The window size \"%1\" is not understood; write it as WxH, such as 760x520";
    // Each is refused with one message quoting the text: missing parts, a zero or negative side, a
    // third part, a non-ASCII separator and an oversized width.
    for (const char* text : {"760", "760x", "x520", "0x520", "760x520x2", "760×520", "-5x5", "99999x5"}) {
      QTest::newRow(text) << QStringList{"--size", text} << QSize() << bad.arg(text);
    }
    QTest::newRow("no value") << QStringList{"--size"} << QSize() << "--size needs a value";
  }
  void windowSize() {
    QFETCH(QStringList, args);
    QFETCH(QSize, size);
    QFETCH(QString, error);
    // The program name is prepended because the parser reads a full argument list.
    const auto options = parseLaunchOptions(QStringList{"tessarine"} + args);
    if (!error.isEmpty()) {
      QVERIFY(!options);
      QCOMPARE(options.error(), error);
      return;
    }
    QVERIFY2(options, qPrintable(options ? QString() : options.error()));
    QCOMPARE(options->windowSize, size);
  }
};

APP_TEST(LaunchOptionsTest)
#include "launch_options_test.moc"
