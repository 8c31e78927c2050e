/*
 * Turns the command line into LaunchOptions and stops at the first bad argument with a one-line
 * reason in the display language. Tab names are checked against Navigation's table, which
 * launchHelp also lists.
 */
#include "launch_options.h"

#include "l10n.h"
#include "navigation.h"

namespace {

// "760x520" as a size; an invalid one for anything else, or for a side
// outside 1…16384.
QSize parseSize(const QString& text) {
  // For "760x520" the split gives ["760", "520"]. "760x" leaves an empty side, which toInt
  // rejects, and "1x2x3" has three sides.
  const QStringList sides = text.split(QLatin1Char('x'));
  if (sides.size() != 2) return {};
  bool okWidth = false;
  bool okHeight = false;
  const int width = sides[0].toInt(&okWidth);
  const int height = sides[1].toInt(&okHeight);
  const auto fits = [](int side) { return side >= 1 && side <= 16384; };
  if (!okWidth || !okHeight || !fits(width) || !fits(height)) return {};
  return {width, height};
}

}  // namespace

std::expected<LaunchOptions, QString> parseLaunchOptions(const QStringList& args) {
  LaunchOptions options;
  // Index 0 is the program. A repeated --tab or --size keeps the last value. --help only sets a
  // flag and reading goes on, so "--help --bogus" still fails.
  for (qsizetype i = 1; i < args.size(); ++i) {
    const QString& arg = args[i];
    const bool takesValue = arg == QLatin1String("--screenshot") || arg == QLatin1String("--tab") ||
                            arg == QLatin1String("--size");
    if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
      options.showHelp = true;
    } else if (takesValue && i + 1 >= args.size()) {
      return std::unexpected(l10n::format(QStringLiteral("desktop.cli.missing_value"), {arg}));
    } else if (arg == QLatin1String("--screenshot")) {
      options.screenshotPath = args[++i];
    } else if (arg == QLatin1String("--tab")) {
      options.tab = args[++i];
      if (!Navigation::names().contains(options.tab)) {
        return std::unexpected(l10n::format(QStringLiteral("desktop.cli.bad_tab"),
                                            {options.tab, Navigation::names().join(QStringLiteral(", "))}));
      }
    } else if (arg == QLatin1String("--size")) {
      options.windowSize = parseSize(args[++i]);
      if (!options.windowSize.isValid()) {
        return std::unexpected(l10n::format(QStringLiteral("desktop.cli.bad_size"), {args[i]}));
      }
    } else {
      return std::unexpected(l10n::format(QStringLiteral("desktop.cli.unknown"), {arg}));
    }
  }
  return options;
}

QString launchHelp() {
  // With the current table the placeholder becomes "overview|top|aiJunk|forgotten|specialCheck".
  return l10n::format(QStringLiteral("desktop.cli.help"), {Navigation::names().join(QLatin1Char('|'))});
}
