/*
 * Checks how a file preview sorts a file into image, text or other, and what it reports about it.
 * Each case writes real bytes to a temporary folder and points a FilePreview at the path, so the
 * sorting is tested on content and not only on names.
 */
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "app_test.h"
#include "file_preview.h"

namespace {
void writeFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

QByteArray png() {
  // A real 40×20 PNG built in memory, so the "png" row holds valid picture bytes.
  QImage image(40, 20, QImage::Format_RGB32);
  image.fill(Qt::red);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}
}  // namespace

class FilePreviewTest : public QObject {
  Q_OBJECT

 private slots:
  void kinds_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("vector");

    QTest::newRow("png") << "photo.png" << png() << "image" << "" << false;
    // A name that promises a picture over bytes that are none.
    QTest::newRow("broken png") << "fake.png" << QByteArray("not a picture at all") << "other" << "" << false;
    QTest::newRow("svg drawn as a vector")
        << "mark.svg"
        << QByteArray("<svg xmlns='http://www.w3.org/2000/svg' width='4' height='4'/>")
        << "image" << "" << true;
    QTest::newRow("utf-8 text") << "notes.txt" << QByteArray("héllo\nwörld") << "text"
                                << QString::fromUtf8("héllo\nwörld") << false;
    QTest::newRow("invalid utf-8 replaced")
        << "latin1.txt" << QByteArray("caf\xe9 ok") << "text" << QString::fromUtf8("caf\uFFFD ok") << false;
    // Zero bytes still count as text, with an empty text.
    QTest::newRow("empty file") << "empty.log" << QByteArray() << "text" << "" << false;
    // The explicit length 16 keeps the embedded zero bytes, which the plain C-string constructor
    // would stop at.
    QTest::newRow("binary") << "blob.bin" << QByteArray("\x7f" "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0", 16)
                            << "other" << "" << false;
  }
  void kinds() {
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    writeFile(dir.filePath(name), content);
    FilePreview preview;
    preview.setPath(dir.filePath(name));
    QVERIFY(preview.exists());
    QTEST(preview.kind(), "kind");
    QTEST(preview.text(), "text");
    QTEST(preview.vector(), "vector");
    // None of these files is near the text limit.
    QVERIFY(!preview.truncated());
    QVERIFY(!preview.mimeName().isEmpty());
    QVERIFY(!preview.typeDescription().isEmpty());
    QCOMPARE(preview.bytes(), content.size());
    QVERIFY(!preview.modified().isEmpty());
  }

  // A long text shows its first 64 KiB; a character the cut splits is
  // dropped rather than shown as a replacement.
  void longTextIsCutAtWholeCharacters() {
    QTemporaryDir dir;
    // kMaxTextBytes - 1 'a's put the three-byte "€" at the last byte before the limit, so the cut
    // falls inside it.
    QByteArray content(FilePreview::kMaxTextBytes - 1, 'a');
    content += "\xe2\x82\xac and more";  // "€" straddles the cut
    writeFile(dir.filePath("long.txt"), content);
    FilePreview preview;
    preview.setPath(dir.filePath("long.txt"));
    QCOMPARE(preview.kind(), QString("text"));
    QVERIFY(preview.truncated());
    QCOMPARE(preview.text(), QString(FilePreview::kMaxTextBytes - 1, QLatin1Char('a')));
    // The size is of the whole file: 65535 + 3 + 9 = 65547 bytes, shown as 65.55 KB in steps of
    // 1000.
    QCOMPARE(preview.size(), QString("65.55 KB"));
  }

  void missingFileAndTilde() {
    FilePreview preview;
    preview.setPath(apptest::home() + "/nothing-here.txt");
    QVERIFY(!preview.exists());
    QCOMPARE(preview.kind(), QString("other"));
    // A missing file has no size text rather than "0 B".
    QVERIFY(preview.size().isEmpty());

    writeFile(apptest::home() + "/tilde.txt", "hi");
    // "~" must expand to apptest::home(); the test relies on that being the HOME the expansion
    // reads.
    preview.setPath("~/tilde.txt");
    QVERIFY(preview.exists());
    QCOMPARE(preview.text(), QString("hi"));
    QCOMPARE(preview.size(), QString("2 B"));
    QCOMPARE(preview.url(), QUrl::fromLocalFile(apptest::home() + "/tilde.txt"));
  }
};

APP_TEST(FilePreviewTest)
#include "file_preview_test.moc"
