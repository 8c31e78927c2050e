/*
 * Checks where the app expects its MCP server executable, the setup text built around that path,
 * copying that text to the clipboard, and the elapsed-time label.
 */
#include <QClipboard>
#include <QGuiApplication>

#include "app_test.h"
#include "l10n.h"
#include "pitch.h"

class PitchTest : public QObject {
  Q_OBJECT

 private slots:
  void mcpPath_data() {
    QTest::addColumn<QString>("appDir");
    QTest::addColumn<QString>("path");
    // The path is the directory joined with the server's name; an empty directory leaves the bare
    // name, and a trailing slash is not doubled.
    QTest::newRow("no executable") << "" << "tessarine-mcp";
    QTest::newRow("installed") << "/usr/bin" << "/usr/bin/tessarine-mcp";
    QTest::newRow("unpacked in a home") << "/home/u/Apps/Tessarine 1.0/bin"
                                        << "/home/u/Apps/Tessarine 1.0/bin/tessarine-mcp";
    QTest::newRow("trailing slash") << "/opt/t/" << "/opt/t/tessarine-mcp";
  }
  void mcpPath() {
    QFETCH(QString, appDir);
    QFETCH(QString, path);
    QCOMPARE(Pitch::mcpPathIn(appDir), path);
  }

  void mcpLiesBesideTheRunningExecutable() {
    QCOMPARE(Pitch::mcpPath(), QCoreApplication::applicationDirPath() + "/tessarine-mcp");
  }

  // The path goes into the path line, the JSON snippet, the registration
  // command and the TOML line; nothing else changes.
  void setupTextNamesTheServerFourTimes() {
    const QString text = Pitch::setupText();
    const QString path = Pitch::mcpPath();
    QCOMPARE(text.count(path), 4);
    QVERIFY(!text.contains("%1$@"));
    QVERIFY(text.contains(QString(R"({"mcpServers":{"tessarine":{"command":"%1"}}})").arg(path)));
    QVERIFY(text.contains("• Claude Code: claude mcp add tessarine -- " + path + "\n"));
    QString back = text;
    // Putting the placeholder back in place of each path must give the localized template exactly,
    // so nothing but the path was substituted.
    QCOMPARE(back.replace(path, "%1$@"), l10n::t("gui.pitch.copy_block"));
  }

  void copyPutsTheSetupOnTheClipboard() {
    // Seeding other text first shows that the copy really replaced the clipboard.
    QGuiApplication::clipboard()->setText("something else");
    Pitch::copySetup();
    QCOMPARE(QGuiApplication::clipboard()->text(), Pitch::setupText());
  }

  void elapsedText() {
    QCOMPARE(Pitch::elapsedText(0), QString("⚡ 0.0 s"));
    // Milliseconds become seconds with one decimal: 12340 shows as 12.3.
    QCOMPARE(Pitch::elapsedText(12340), QString("⚡ 12.3 s"));
  }
};

APP_TEST(PitchTest)
#include "pitch_test.moc"
