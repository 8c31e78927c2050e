/*
 * Reads the report leniently. A missing key or a value of the wrong kind becomes an empty map or
 * list, 0 or empty text, so a function answers with empty text, "—" or 1 and never fails. Texts
 * with labels are looked up when called, so they come out in the language in use at that moment.
 */
#include "overview_figures.h"

#include <QVariantMap>
#include <cmath>

#include "l10n.h"

namespace {

// toMap of anything that is not a map gives an empty map, so every field read from it is 0 or
// empty.
QVariantMap mapOf(const QVariant& value) { return value.toMap(); }

// Also reads a list that came from a JS array.
QVariantList listOf(const QVariant& value) { return value.toList(); }

qint64 bytesOf(const QVariant& entry) {
  return mapOf(entry).value(QStringLiteral("bytes")).toLongLong();
}

// A field the engine may leave out; `fallback` when it did.
QVariant optional(const QVariantMap& map, const char* key, const QVariant& fallback = {}) {
  // A key that is present but null, such as a JS null, also gets the fallback.
  const QVariant value = map.value(QLatin1String(key));
  return value.isValid() && !value.isNull() ? value : fallback;
}

}  // namespace

QString OverviewFigures::photoLine(qint64 reclaimable, const QString& lang,
                                   const QString& photosText) {
  // Photos of 4 MB, counted in ten thousands; the division order is kept so
  // exactly 4 GB gives exactly 0.1.
  const double tenThousands = double(reclaimable) / 4000000.0 / 10000.0;
  if (tenThousands < 0.1) return {};
  if (lang == QLatin1String("en")) {
    // For 12,000,000,000 bytes tenThousands is 0.3, which gives "≈ 3k" here and "≈ 0.3" below.
    return QStringLiteral("≈ %1k %2").arg(std::llround(tenThousands * 10)).arg(photosText);
  }
  return QStringLiteral("≈ %1 %2").arg(QString::number(tenThousands, 'f', 1), photosText);
}

QVariantList OverviewFigures::first(const QVariant& list, int n) {
  return listOf(list).mid(0, n);
}

qint64 OverviewFigures::totalBytes(const QVariant& list) {
  qint64 sum = 0;
  for (const QVariant& entry : listOf(list)) sum += bytesOf(entry);
  return sum;
}

qint64 OverviewFigures::typesMaxBytes(const QVariant& types) {
  const QVariantList list = listOf(types);
  if (list.isEmpty()) return 1;
  // Takes the first entry as the largest without checking the order. The floor of 1 keeps a
  // division by this value away from zero.
  return std::max<qint64>(bytesOf(list.first()), 1);
}

QVariantList OverviewFigures::donutSectors(const QVariant& types) {
  // Only the first kTypeSlices (8) slices are drawn, and each sweep is a share of their own sum,
  // so together they span 360 degrees even when there are more types. For bytes 300 and 100 the
  // sectors are (0, 270) and (270, 90).
  const QVariantList shown = first(types, kTypeSlices);
  const qint64 total = totalBytes(shown);
  QVariantList sectors;
  // Returns an empty list when every slice weighs nothing, which also rules out dividing by zero
  // below.
  if (total < 1) return sectors;
  double start = 0;
  for (const QVariant& slice : shown) {
    const double sweep = 360.0 * double(std::max<qint64>(bytesOf(slice), 0)) / double(total);
    sectors.append(QVariantMap{{QStringLiteral("key"), mapOf(slice).value(QStringLiteral("key"))},
                               {QStringLiteral("start"), start},
                               {QStringLiteral("sweep"), sweep}});
    start += sweep;
  }
  return sectors;
}

QString OverviewFigures::share(qint64 bytes, qint64 measuredTotal) {
  // share(1, 8) gives "12.5%". A zero or negative total gives "—".
  if (measuredTotal < 1) return QStringLiteral("—");
  return QString::number(double(bytes) / double(measuredTotal) * 100.0, 'f', 1) + u'%';
}

QString OverviewFigures::typeSubtitle(const QVariant& slice, qint64 measuredTotal) {
  const QVariantMap map = mapOf(slice);
  const QString dot = QStringLiteral("  ·  ");
  return map.value(QStringLiteral("bytesHuman")).toString() + dot +
         map.value(QStringLiteral("count")).toString() + u' ' + l10n::t(QStringLiteral("gui.detail.files")) +
         dot + share(bytesOf(slice), measuredTotal) + u' ' + l10n::t(QStringLiteral("gui.detail.share"));
}

double OverviewFigures::usedFraction(const QVariant& volume) {
  const QVariantMap map = mapOf(volume);
  // A volume without figures then gives 0 instead of a division by zero.
  const qint64 total = std::max<qint64>(map.value(QStringLiteral("totalBytes")).toLongLong(), 1);
  return double(map.value(QStringLiteral("usedBytes")).toLongLong()) / double(total);
}

QString OverviewFigures::freedLine(const QVariant& report) {
  const QVariantMap map = mapOf(report);
  const QVariant human = optional(map, "freedTotalHuman");
  // Both figures are needed: a freed byte count of at least 1 and its readable form. If either is
  // missing the line is empty. The colon is the full-width one in every language.
  if (optional(map, "freedTotalBytes", 0).toLongLong() < 1 || !human.isValid()) return {};
  return l10n::t(QStringLiteral("hero.freed_total")) + u'：' + human.toString();
}

QString OverviewFigures::unmeasuredLine(const QVariant& report) {
  const QVariantMap map = mapOf(report);
  const QVariant human = optional(map, "unmeasuredHuman");
  if (optional(map, "unmeasuredBytes", 0).toLongLong() < 1 || !human.isValid()) return {};
  return l10n::t(QStringLiteral("report.unmeasured")) + u'：' + human.toString();
}

bool OverviewFigures::showsPurgeable(const QVariant& volume) {
  return mapOf(volume).value(QStringLiteral("purgeableBytes")).toLongLong() >= 1;
}

QString OverviewFigures::snapshotLine(const QVariant& volume) {
  const QStringList names = mapOf(volume).value(QStringLiteral("snapshots")).toStringList();
  if (names.isEmpty()) return {};
  // The snapshot names are joined with "、", followed by "——" and the hint.
  return l10n::t(QStringLiteral("report.snapshot_holding")) + u'：' + names.join(u'、') +
         QStringLiteral("——") + l10n::t(QStringLiteral("report.snapshot_hint"));
}

QString OverviewFigures::lockedOverflow(const QVariant& inaccessible) {
  const qsizetype n = listOf(inaccessible).size();
  // Five entries with three listed gives "… +2". Three or fewer gives empty text.
  if (n <= kLockedShown) return {};
  return QStringLiteral("… +%1").arg(n - kLockedShown);
}

QString OverviewFigures::typeRowHelp(const QVariant& slice) {
  const QVariantMap map = mapOf(slice);
  return map.value(QStringLiteral("label")).toString() + QStringLiteral(" · ") +
         map.value(QStringLiteral("bytesHuman")).toString() + QStringLiteral(" · ") +
         map.value(QStringLiteral("count")).toString() + u' ' +
         l10n::t(QStringLiteral("gui.detail.files")) + QStringLiteral(" — ") +
         l10n::t(QStringLiteral("gui.detail.hint"));
}

QString OverviewFigures::junkRowHelp(const QVariant& item) {
  return mapOf(item).value(QStringLiteral("reason")).toString() + QStringLiteral(" — ") +
         l10n::t(QStringLiteral("gui.detail.hint"));
}
