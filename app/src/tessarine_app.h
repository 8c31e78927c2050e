// The app as a whole: the QML engine with the window, and the two things a
// run can be asked for besides being used — a screenshot written to a file
// (`--screenshot PATH`), and the window raised a second after start for
// automated runs (TESSARINE_TEST_SHOW_WINDOW=1).
//
// The shared stores (report, basket, folder access, language, text scale)
// are the module's singletons: the engine creates one of each, and they live
// as long as it does.
#pragma once

#include <QObject>
#include <QQmlApplicationEngine>
#include <QString>

#include "launch_options.h"

class QQuickWindow;

class TessarineApp : public QObject {
  Q_OBJECT

 public:
  // How long a screenshot waits for a report on screen.
  static constexpr int kScreenshotWaitMs = 60'000;
  // 0 compresses most, 100 not at all.
  static constexpr int kPngQuality = 80;

  explicit TessarineApp(LaunchOptions options, QObject* parent = nullptr);

  // Loads the window; false when it could not be created.
  bool start();

  QQmlApplicationEngine& qmlEngine() { return engine_; }
  QQuickWindow* window() const;

 private:
  void scheduleShowHook();
  void watchForScreenshot(QQuickWindow* window);
  void takeScreenshot(QQuickWindow* window, bool reportShown);

  LaunchOptions options_;
  QQmlApplicationEngine engine_;
};
