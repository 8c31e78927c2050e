// Reveal in the file manager, against a file manager of our own on a private
// session bus (ctest starts this under dbus-run-session with a bus that can
// start no program). The fake answers on a second connection of this
// process; folders opened instead are caught by a URL handler.
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QDir>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include "reveal.h"
#include "support/test_process.h"

namespace {
const QString kService = QStringLiteral("org.freedesktop.FileManager1");
const QString kObject = QStringLiteral("/org/freedesktop/FileManager1");
}  // namespace

// Records what it was asked to show; refuses when told to.
class FakeFileManager : public QObject, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")

 public:
  bool refuse = false;

 signals:
  void shown(const QStringList& uris);

 public slots:
  void ShowItems(const QStringList& uris, const QString& startupId) {
    Q_UNUSED(startupId);
    emit shown(uris);
    if (refuse) sendErrorReply(QDBusError::Failed, QStringLiteral("no window"));
  }
};

// Stands in for the desktop's handler of file URLs.
class OpenedUrls : public QObject {
  Q_OBJECT
 signals:
  void opened(const QUrl& url);
 public slots:
  void open(const QUrl& url) { emit opened(url); }
};

class RevealTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    QVERIFY2(bus.isConnected(), "run this under dbus-run-session (see ctest)");
    // Never a real desktop's bus: one that could start or already has a
    // file manager would open real windows.
    const QStringList activatable = bus.interface()->activatableServiceNames();
    QVERIFY2(!activatable.contains(kService) && !bus.interface()->isServiceRegistered(kService),
             "this bus has a file manager; use the private bus ctest makes");
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &urls_, "open");
  }
  void cleanupTestCase() {
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    stopFileManager();
  }

  void showsTheItem_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("uri");
    QTest::newRow("spaces and non-ASCII are percent-encoded")
        << "/tmp/a b/ü.txt" << "file:///tmp/a%20b/%C3%BC.txt";
    QTest::newRow("a leading ~ is the home folder")
        << "~/x" << QUrl::fromLocalFile(QDir::homePath() + "/x").toString(QUrl::FullyEncoded);
    QTest::newRow("a lone ~ too") << "~" << QUrl::fromLocalFile(QDir::homePath()).toString(QUrl::FullyEncoded);
  }
  void showsTheItem() {
    QFETCH(QString, path);
    QFETCH(QString, uri);
    startFileManager(false);
    QSignalSpy shown(&manager_, &FakeFileManager::shown);
    QSignalSpy opened(&urls_, &OpenedUrls::opened);
    Reveal::revealInFinder(path);
    QVERIFY(shown.wait(5000));
    QCOMPARE(shown.first().first().toStringList(), QStringList{uri});
    // The file manager took it: no folder is opened besides.
    QTest::qWait(200);
    QCOMPARE(opened.count(), 0);
  }

  // Nobody on the bus, or a file manager that fails: the folder is opened.
  void opensTheFolderWhenNoFileManagerShowsIt_data() {
    QTest::addColumn<bool>("present");
    QTest::newRow("none on the bus") << false;
    QTest::newRow("one that refuses") << true;
  }
  void opensTheFolderWhenNoFileManagerShowsIt() {
    QFETCH(bool, present);
    if (present) startFileManager(true);
    else stopFileManager();
    QSignalSpy opened(&urls_, &OpenedUrls::opened);
    Reveal::revealInFinder("/tmp/a b/ü.txt");
    QVERIFY(opened.wait(5000));
    QCOMPARE(opened.first().first().toUrl(), QUrl::fromLocalFile("/tmp/a b"));
  }

  void emptyPathDoesNothing() {
    startFileManager(false);
    QSignalSpy shown(&manager_, &FakeFileManager::shown);
    QSignalSpy opened(&urls_, &OpenedUrls::opened);
    Reveal::revealInFinder(QString());
    QTest::qWait(300);
    QCOMPARE(shown.count() + opened.count(), 0);
  }

 private:
  void startFileManager(bool refuse) {
    manager_.refuse = refuse;
    if (registered_) return;
    QDBusConnection fake =
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("fake-file-manager"));
    QVERIFY(fake.registerObject(kObject, &manager_, QDBusConnection::ExportAllSlots));
    QVERIFY(fake.registerService(kService));
    registered_ = true;
  }
  void stopFileManager() {
    if (!registered_) return;
    QDBusConnection fake(QStringLiteral("fake-file-manager"));
    fake.unregisterService(kService);
    fake.unregisterObject(kObject);
    registered_ = false;
  }

  FakeFileManager manager_;
  OpenedUrls urls_;
  bool registered_ = false;
};

int main(int argc, char** argv) {
  // Out of ctest's process group: see test_process.h.
  tessarine::testing::leave_runners_process_group();
  QTemporaryDir home;
  qputenv("HOME", home.path().toLocal8Bit());
  qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toLocal8Bit());
  qputenv("XDG_DATA_HOME", (home.path() + "/data").toLocal8Bit());
  qputenv("XDG_CACHE_HOME", (home.path() + "/cache").toLocal8Bit());
  QGuiApplication app(argc, argv);
  RevealTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "reveal_test.moc"
