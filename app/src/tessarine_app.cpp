#include "tessarine_app.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QQuickWindow>
#include <QTimer>
#include <QWindow>
#include <cstdio>

#include "l10n.h"
#include "scan_approval.h"

namespace {

void printLine(const QString& text) {
  std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

}  // namespace

TessarineApp::TessarineApp(LaunchOptions options, QObject* parent)
    : QObject(parent), options_(std::move(options)) {}

bool TessarineApp::start() {
  engine_.addImportPath(QStringLiteral("qrc:/qt/qml"));
  const bool screenshot = !options_.screenshotPath.isEmpty();
  if (screenshot) {
    ScanApproval::approveForThisRun();
  }
  engine_.setInitialProperties({{QStringLiteral("initialTab"), options_.tab}});
  engine_.load(QUrl(QStringLiteral("qrc:/qt/qml/Tessarine/qml/Main.qml")));
  if (engine_.rootObjects().isEmpty()) return false;
  auto* window = qobject_cast<QQuickWindow*>(engine_.rootObjects().first());
  if (window == nullptr) return false;
  scheduleShowHook();
  if (screenshot) watchForScreenshot(window);
  return true;
}

void TessarineApp::scheduleShowHook() {
  if (qgetenv("TESSARINE_TEST_SHOW_WINDOW") != "1") return;
  QTimer::singleShot(1000, this, [] {
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
      window->show();
      window->raise();
      window->requestActivate();
    }
  });
}

// Polls the window's `reportShown` until a report is drawn or the wait is
// over; the window itself knows when its content shows a report.
void TessarineApp::watchForScreenshot(QQuickWindow* window) {
  auto* poll = new QTimer(this);
  auto* clock = new QElapsedTimer;
  clock->start();
  connect(poll, &QTimer::timeout, this, [this, window, poll, clock] {
    const bool shown = window->property("reportShown").toBool();
    if (!shown && clock->elapsed() < kScreenshotWaitMs) return;
    poll->stop();
    delete clock;
    // One more frame after the report arrived, so bindings have settled.
    QTimer::singleShot(shown ? 300 : 0, this, [this, window, shown] { takeScreenshot(window, shown); });
  });
  poll->start(50);
}

void TessarineApp::takeScreenshot(QQuickWindow* window, bool reportShown) {
  const QImage image = window->grabWindow();
  if (image.isNull()) {
    printLine(l10n::t(QStringLiteral("desktop.cli.not_drawn")));
    QCoreApplication::exit(2);
    return;
  }
  if (!image.save(options_.screenshotPath, "PNG")) {
    printLine(l10n::format(QStringLiteral("desktop.cli.not_saved"), {options_.screenshotPath}));
    QCoreApplication::exit(2);
    return;
  }
  if (!reportShown) {
    printLine(l10n::t(QStringLiteral("desktop.cli.no_report")));
    QCoreApplication::exit(1);
    return;
  }
  QCoreApplication::exit(0);
}
