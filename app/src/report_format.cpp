/*
 * Static helpers that QML calls to turn decoded report maps and raw figures into display strings.
 * The locale-dependent helpers build a QLocale from l10n::lang(), size and duration texts come
 * from tessarine, and home-folder paths go through platform::abbreviateHome and
 * platform::expandHome. cleanupNotice relies on lastLine to reduce engine error text to one line.
 */
#include "report_format.h"

#include <QLocale>
#include <algorithm>

#include "l10n.h"
#include "platform/user_folders.h"
#include "tessarine/human_size.h"

QString ReportFormat::elapsedSeconds(const QVariant& report) {
  const QVariantMap map = report.toMap();
  if (map.isEmpty()) return {};
  // A negative or missing elapsedMs becomes 0 before the cast to an unsigned type, where it would
  // otherwise wrap.
  const qint64 ms = std::max<qint64>(map.value(QStringLiteral("elapsedMs")).toLongLong(), 0);
  return QString::fromStdString(tessarine::seconds_text(static_cast<std::uint64_t>(ms)));
}

QString ReportFormat::shortTime(const QDateTime& when) {
  if (!when.isValid()) return {};
  const QLocale locale(l10n::lang());
  // Some locales (zh-TW among them) write the time of day with "B", a day
  // period this Qt does not know and would print as a letter; its AM/PM
  // marker says the same in the locale's words.
  QString format = locale.timeFormat(QLocale::ShortFormat);
  // Formats holding a quote are left alone, since a quoted B could be literal text rather than the
  // day period.
  if (format.contains(QLatin1Char('B')) && !format.contains(QLatin1Char('\''))) {
    format.replace(QLatin1Char('B'), QStringLiteral("AP"));
  }
  return locale.toString(when.time(), format);
}

QString ReportFormat::lastLine(const QString& text) {
  // Lines of only spaces survive SkipEmptyParts, so the loop also skips those: "a\nb  \n  \n"
  // gives "b".
  const QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  for (auto it = lines.crbegin(); it != lines.crend(); ++it) {
    if (!it->trimmed().isEmpty()) return it->trimmed();
  }
  return {};
}

QVariantMap ReportFormat::cleanupNotice(const QVariant& result) {
  const QVariantMap map = result.toMap();
  const auto notice = [](bool ok, const QString& text) {
    return QVariantMap{{QStringLiteral("ok"), ok}, {QStringLiteral("text"), text}};
  };
  if (map.isEmpty()) return notice(false, {});
  // An error key, as in the {error} shape, takes precedence over any outcomes.
  if (map.contains(QStringLiteral("error"))) {
    return notice(false, lastLine(map.value(QStringLiteral("error")).toString()));
  }
  QString refusal;
  for (const QVariant& value : map.value(QStringLiteral("outcomes")).toList()) {
    const QVariantMap outcome = value.toMap();
    // Any ok outcome, wherever it sits in the list, makes the notice a success showing the total
    // freed.
    if (outcome.value(QStringLiteral("ok")).toBool()) {
      return notice(true, l10n::t(QStringLiteral("gui.freed")) + QLatin1Char(' ') +
                              map.value(QStringLiteral("freedHuman")).toString());
    }
    // Keeps the first non-empty reason among refused outcomes. With no outcomes, or no reasons,
    // the generic refusal text is used.
    if (refusal.isEmpty()) refusal = lastLine(outcome.value(QStringLiteral("error")).toString());
  }
  return notice(false, refusal.isEmpty() ? l10n::t(QStringLiteral("desktop.clean.refused")) : refusal);
}

QString ReportFormat::grouped(qint64 n) { return QLocale(l10n::lang()).toString(n); }

QString ReportFormat::rate(double perMinute) {
  // 0.05 gives "0.050" and 0.25 gives "0.3"; 0 and negative rates get one decimal.
  const int decimals = perMinute > 0 && perMinute < 0.1 ? 3 : 1;
  return QString::number(perMinute, 'f', decimals);
}

QString ReportFormat::humanBytesGB(qint64 bytes) {
  return QString::fromStdString(tessarine::megabytes_or_gigabytes_text(bytes));
}

QString ReportFormat::gigabytes(qint64 bytes) {
  return QString::fromStdString(tessarine::gigabytes_text(bytes));
}

QString ReportFormat::tildePath(const QString& path) { return platform::abbreviateHome(path); }

QString ReportFormat::expandTilde(const QString& path) { return platform::expandHome(path); }
