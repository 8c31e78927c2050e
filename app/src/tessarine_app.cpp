#include "tessarine_app.h"

#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QQuickWindow>
#include <QTimer>
#include <QWindow>
#include <cstdio>

#include "l10n.h"
#include "navigation.h"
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
  // The settings may have changed since an earlier window of this process;
  // texts computed in C++ during this window's bindings follow its language.
  l10n::Language::instance().reload();
  l10n::Language::instance().watchFrom(&engine_);
  const bool screenshot = !options_.screenshotPath.isEmpty();
  if (screenshot) {
    ScanApproval::approveForThisRun();
  }
  Navigation::setStartTab(options_.tab);
  // Window managers and task bars draw this beside the title. The icon
  // theme's, when the app is installed under its desktop name; the art
  // inside the program otherwise (a build run from its folder).
  QGuiApplication::setWindowIcon(QIcon::fromTheme(
      QGuiApplication::desktopFileName(), QIcon(QStringLiteral(":/qt/qml/Tessarine/art/brand_mark.svg"))));
  engine_.load(QUrl(QStringLiteral("qrc:/qt/qml/Tessarine/qml/Main.qml")));
  if (engine_.rootObjects().isEmpty()) return false;
  auto* window = qobject_cast<QQuickWindow*>(engine_.rootObjects().first());
  if (window == nullptr) return false;
  // Qt keeps the window within its minimum size.
  if (options_.windowSize.isValid()) window->resize(options_.windowSize);
  scheduleShowHook();
  if (screenshot) watchForScreenshot(window);
  return true;
}

QQuickWindow* TessarineApp::window() const {
  const auto roots = engine_.rootObjects();
  return roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(roots.first());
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

// Waits for the first frame drawn while the window's `reportShown` holds
// (the window knows when its content shows a report), or for the end of the
// wait, and grabs the window then.
void TessarineApp::watchForScreenshot(QQuickWindow* window) {
  auto* deadline = new QTimer(this);
  deadline->setSingleShot(true);
  auto take = [this, window, deadline](bool shown) {
    disconnect(window, &QQuickWindow::frameSwapped, this, nullptr);
    deadline->stop();
    // Grab from the event loop, not from inside the frame's own signal.
    QTimer::singleShot(0, this, [this, window, shown] { takeScreenshot(window, shown); });
  };
  connect(window, &QQuickWindow::frameSwapped, this, [window, take] {
    if (window->property("reportShown").toBool()) take(true);
  });
  connect(deadline, &QTimer::timeout, this, [take] { take(false); });
  deadline->start(kScreenshotWaitMs);
}

void TessarineApp::takeScreenshot(QQuickWindow* window, bool reportShown) {
  const QImage image = window->grabWindow();
  if (image.isNull()) {
    printLine(l10n::t(QStringLiteral("desktop.cli.not_drawn")));
    QCoreApplication::exit(2);
    return;
  }
  // Light compression: the file is a little larger, and writing it takes a
  // fraction of the time the default level needs.
  if (!image.save(options_.screenshotPath, "PNG", kPngQuality)) {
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
