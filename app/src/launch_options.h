// The app's command line: `tessarine [--size WxH] [--screenshot PATH [--tab TAB]]`.
#pragma once

#include <QSize>
#include <QString>
#include <QStringList>
#include <expected>

struct LaunchOptions {
  QString screenshotPath;  // empty: a normal run
  QString tab = QStringLiteral("overview");
  QSize windowSize;  // invalid: the window's own size
  bool showHelp = false;
};

// The options in `args` (args[0] is the program), or a one-line reason in
// the display language.
std::expected<LaunchOptions, QString> parseLaunchOptions(const QStringList& args);
QString launchHelp();
