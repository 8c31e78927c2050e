/*
 * Keeps the gathered items as one list of variant maps keyed by path, and every QML property reads
 * afresh from that list. add, remove and clear emit itemsChanged only when the list really
 * changed. Paths are compared as exact strings, so uniqueness is of text, not of files on disk.
 */
#include "basket_store.h"

#include <algorithm>

#include "report_format.h"

namespace {
QString pathOf(const QVariant& item) { return item.toMap().value(QStringLiteral("path")).toString(); }
}  // namespace

qint64 BasketStore::totalBytes() const {
  qint64 total = 0;
  // A missing or non-numeric "bytes" value reads as 0, so such an item adds nothing to the total.
  for (const QVariant& item : items_) total += item.toMap().value(QStringLiteral("bytes")).toLongLong();
  return total;
}

QString BasketStore::totalHuman() const { return ReportFormat::humanBytesGB(totalBytes()); }

void BasketStore::add(const QVariantMap& item) {
  const QString path = item.value(QStringLiteral("path")).toString();
  if (path.isEmpty() || contains(path)) return;
  // Only these three keys are copied out of the given map, with bytes turned into a 64-bit
  // integer; any other key is dropped.
  items_ << QVariantMap{{QStringLiteral("path"), path},
                        {QStringLiteral("bytes"), item.value(QStringLiteral("bytes")).toLongLong()},
                        {QStringLiteral("bytesHuman"), item.value(QStringLiteral("bytesHuman")).toString()}};
  emit itemsChanged();
}

void BasketStore::remove(const QString& path) {
  // removeIf takes out every match, though add keeps at most one item per path.
  const auto removed = items_.removeIf([&](const QVariant& item) { return pathOf(item) == path; });
  if (removed > 0) emit itemsChanged();
}

bool BasketStore::contains(const QString& path) const {
  return std::any_of(items_.cbegin(), items_.cend(),
                     [&](const QVariant& item) { return pathOf(item) == path; });
}

QStringList BasketStore::paths() const {
  QStringList list;
  for (const QVariant& item : items_) list << pathOf(item);
  return list;
}

void BasketStore::clear() {
  if (items_.isEmpty()) return;
  items_.clear();
  emit itemsChanged();
}
