/*
 * Tests the store for a sandbox folder grant. The first constructor argument decides whether the
 * store acts at all. adopt accepts only an existing local folder and saves it under
 * settings::kSandboxRoot. A later store brings the grant back with restoreAtLaunch, and drops it
 * and its setting once the folder is gone.
 */
#include <QDir>

#include "app_test.h"
#include "sandbox_auth_store.h"
#include "settings.h"

class SandboxAuthStoreTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs before each test so a grant saved by one test is never restored in another.
  void init() { apptest::resetState(); }

  void flatpakMarksTheSandbox() {
    QVERIFY(!SandboxAuth::isSandboxedBy(""));
    QVERIFY(SandboxAuth::isSandboxedBy("org.example.Tessarine"));
    QVERIFY(!SandboxAuth::isSandboxed());  // FLATPAK_ID is unset for this run
  }

  void outsideTheSandboxNothingIsAskedOrStored() {
    // With false the store does nothing: adopt refuses even an existing folder, restore finds
    // nothing, and no setting is written.
    SandboxAuthStore store(false, nullptr);
    QVERIFY(!store.adopt(QUrl::fromLocalFile(apptest::home())));
    store.restoreAtLaunch();
    QVERIFY(!store.isAuthorized());
    QVERIFY(!settings::open().contains(settings::kSandboxRoot));
  }

  void grantSurvivesUntilTheFolderVanishes() {
    const QString folder = apptest::home() + "/granted";
    QDir().mkpath(folder);
    {
      // Each block's store is destroyed at its closing brace, so the next store sees only what was
      // left in settings.
      SandboxAuthStore store(true, nullptr);
      QVERIFY(!store.isAuthorized());
      QVERIFY(store.adopt(QUrl::fromLocalFile(folder)));
      QCOMPARE(store.authorizedUrl(), QUrl::fromLocalFile(folder));
    }
    {
      SandboxAuthStore next(true, nullptr);
      next.restoreAtLaunch();
      QVERIFY(next.isAuthorized());
      QVERIFY(!next.isStale());
    }
    // With the folder removed, the saved grant no longer applies: restoreAtLaunch drops it and
    // erases kSandboxRoot.
    QDir(folder).removeRecursively();
    SandboxAuthStore later(true, nullptr);
    later.restoreAtLaunch();
    QVERIFY(!later.isAuthorized());
    QVERIFY(!settings::open().contains(settings::kSandboxRoot));
  }

  void refusesWhatIsNotAFolder() {
    SandboxAuthStore store(true, nullptr);
    QVERIFY(!store.adopt(QUrl("https://example.org/")));
    QVERIFY(!store.adopt(QUrl::fromLocalFile(apptest::home() + "/nowhere")));
    QVERIFY(!store.isAuthorized());
  }
};

APP_TEST(SandboxAuthStoreTest)
#include "sandbox_auth_store_test.moc"
