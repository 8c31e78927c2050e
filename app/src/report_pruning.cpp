/*
 * Edits a decoded report map so it no longer counts paths that are gone. withoutMoved runs the
 * passes in order. The top and forgotten file rows are pruned first, collecting each gone file
 * once; pruneTypes then lowers the type slices from that collection. pruneJunk and pruneHoards
 * drop or shrink their path rows and the sums derived from them, and addFreed adds the moved
 * bytes. withoutMissingFiles reuses the same passes, then restores the freed total.
 */
#include "report_pruning.h"

#include <QSet>
#include <algorithm>

#include "tessarine/human_size.h"

namespace reportPruning {
namespace {

// Map keys are the camelCase names that record_decoder produces.
const QString kPath = QStringLiteral("path");
const QString kBytes = QStringLiteral("bytes");
const QString kBytesHuman = QStringLiteral("bytesHuman");
const QString kCount = QStringLiteral("count");

QString human(qint64 bytes) { return QString::fromStdString(tessarine::human_size(bytes)); }

// Writes `bytes` and its text under `<stem>Bytes`/`<stem>Human`, or the
// plain `bytes`/`bytesHuman` pair when the stem is empty.
void setBytes(QVariantMap& map, const QString& stem, qint64 bytes) {
  // Clamped at zero, so subtracting more than a figure held leaves 0 rather than a negative size;
  // the human text is rewritten from the clamped value.
  bytes = std::max<qint64>(bytes, 0);
  if (stem.isEmpty()) {
    map[kBytes] = bytes;
    map[kBytesHuman] = human(bytes);
  } else {
    map[stem + QStringLiteral("Bytes")] = bytes;
    map[stem + QStringLiteral("Human")] = human(bytes);
  }
}

void addBytes(QVariantMap& map, const QString& stem, qint64 delta) {
  const QString key = stem.isEmpty() ? kBytes : stem + QStringLiteral("Bytes");
  // Only a figure already in the map changes, so an optional total the engine left out is not
  // created. A zero delta leaves the engine's text untouched.
  if (!map.contains(key) || delta == 0) return;
  setBytes(map, stem, map.value(key).toLongLong() + delta);
}

// Gone means equal to, or inside, any moved path, as judged by isWithin.
bool isGone(const QString& path, const QList<Moved>& moved) {
  return std::any_of(moved.cbegin(), moved.cend(),
                     [&](const Moved& m) { return isWithin(path, m.path); });
}

// The bytes of the moved paths that lay strictly inside `folder`.
qint64 bytesInside(const QString& folder, const QList<Moved>& moved) {
  qint64 total = 0;
  for (const Moved& m : moved) {
    // A moved path equal to the folder is skipped here, since isGone drops that row whole.
    if (m.path != folder && isWithin(m.path, folder)) total += m.bytes;
  }
  return total;
}

// Sized rows ({path, bytes, bytesHuman}): a row at or under a moved path is
// dropped and its bytes counted in `*dropped`; a row holding a moved path
// shrinks by that path's bytes, counted in `*shrunk`.
QVariantList prunedSizedRows(const QVariantList& rows, const QList<Moved>& moved, qint64* dropped,
                             qint64* shrunk) {
  QVariantList kept;
  for (const QVariant& value : rows) {
    QVariantMap row = value.toMap();
    const QString path = row.value(kPath).toString();
    const qint64 bytes = row.value(kBytes).toLongLong();
    if (isGone(path, moved)) {
      *dropped += bytes;
      continue;
    }
    // Clamped to the row's own bytes. A 10-byte row /a holding moved /a/b and /a/c of 8 bytes each
    // shrinks by 10, to 0, rather than by 16.
    const qint64 inside = std::min(bytesInside(path, moved), bytes);
    if (inside > 0) {
      setBytes(row, {}, bytes - inside);
      *shrunk += inside;
    }
    kept << row;
  }
  return kept;
}

// The file lists; each file gone is returned once with its type.
struct GoneFile {
  qint64 bytes;
  QString typeKey;
};

QVariantList prunedFileRows(const QVariantList& rows, const QList<Moved>& moved,
                            QHash<QString, GoneFile>* gone) {
  QVariantList kept;
  for (const QVariant& value : rows) {
    const QVariantMap row = value.toMap();
    const QString path = row.value(kPath).toString();
    if (!isGone(path, moved)) {
      kept << value;
      continue;
    }
    // Keyed by path, so a file listed in both top and forgotten reaches the type sums only once.
    gone->insert(path, {row.value(kBytes).toLongLong(), row.value(QStringLiteral("typeKey")).toString()});
  }
  return kept;
}

void pruneTypes(QVariantMap& report, const QHash<QString, GoneFile>& gone) {
  QVariantList types = report.value(QStringLiteral("types")).toList();
  for (QVariant& value : types) {
    QVariantMap slice = value.toMap();
    const QString key = slice.value(QStringLiteral("key")).toString();
    qint64 bytes = 0;
    int files = 0;
    for (const GoneFile& file : gone) {
      if (file.typeKey != key) continue;
      bytes += file.bytes;
      ++files;
    }
    // Slices with no gone file keep their engine texts untouched.
    if (files == 0) continue;
    setBytes(slice, {}, slice.value(kBytes).toLongLong() - bytes);
    // Each gone file takes one off the slice's count, floored at zero; the bytes are floored by
    // setBytes.
    slice[kCount] = std::max(0, slice.value(kCount).toInt() - files);
    value = slice;
  }
  report[QStringLiteral("types")] = types;
}

// Only the zero and low tiers count toward the reclaimable figures lowered in pruneJunk.
bool isSafeTier(const QString& tier) {
  return tier == QLatin1String("zero") || tier == QLatin1String("low");
}

void pruneJunk(QVariantMap& report, const QList<Moved>& moved) {
  QVariantMap junk = report.value(QStringLiteral("aiJunk")).toMap();
  if (junk.isEmpty()) return;
  QVariantList items;
  QHash<QString, QPair<qint64, int>> tierLoss;  // bytes and items gone per tier
  QSet<QString> goneRules;
  qint64 totalLoss = 0;
  qint64 safeLoss = 0;
  for (const QVariant& value : junk.value(QStringLiteral("items")).toList()) {
    QVariantMap item = value.toMap();
    const QVariantList paths = item.value(QStringLiteral("topPaths")).toList();
    qint64 dropped = 0;
    qint64 shrunk = 0;
    const QVariantList kept = prunedSizedRows(paths, moved, &dropped, &shrunk);
    const qint64 bytes = item.value(kBytes).toLongLong();
    // Loss is capped at the item's bytes, since its listed paths may add up to more than its sum.
    const qint64 loss = std::min(dropped + shrunk, bytes);
    const QString tier = item.value(QStringLiteral("tier")).toString();
    // An item all of whose listed paths went is gone, whatever its sum said.
    const bool itemGone = (!paths.isEmpty() && kept.isEmpty()) || bytes - loss <= 0;
    const qint64 itemLoss = itemGone ? bytes : loss;
    // An untouched item is kept as the original value.
    if (itemLoss == 0) {
      items << value;
      continue;
    }
    totalLoss += itemLoss;
    if (isSafeTier(tier)) safeLoss += itemLoss;
    tierLoss[tier].first += itemLoss;
    if (itemGone) {
      // Only items gone whole lower a tier's item count; shrunk items lower only its bytes.
      tierLoss[tier].second += 1;
      goneRules.insert(item.value(QStringLiteral("rule")).toString());
      continue;
    }
    item[QStringLiteral("topPaths")] = kept;
    // The count falls by the number of dropped listed paths but stays at least 1, since the item
    // is still present.
    item[kCount] = std::max(1, item.value(kCount).toInt() - (static_cast<int>(paths.size() - kept.size())));
    setBytes(item, {}, bytes - itemLoss);
    items << item;
  }
  // With nothing lost, the junk record and the report's reclaimable figure stay exactly as
  // decoded.
  if (totalLoss == 0) return;
  junk[QStringLiteral("items")] = items;
  QVariantList tiers;
  for (const QVariant& value : junk.value(QStringLiteral("tiers")).toList()) {
    QVariantMap tier = value.toMap();
    const auto loss = tierLoss.value(tier.value(QStringLiteral("tier")).toString());
    const int count = tier.value(kCount).toInt() - loss.second;
    const qint64 bytes = tier.value(kBytes).toLongLong() - loss.first;
    // A tier whose count or bytes fall to zero is dropped from the list.
    if (count <= 0 || bytes <= 0) continue;
    tier[kCount] = count;
    setBytes(tier, {}, bytes);
    tiers << tier;
  }
  junk[QStringLiteral("tiers")] = tiers;
  addBytes(junk, QStringLiteral("total"), -totalLoss);
  // Loss in the zero and low tiers lowers both this record's reclaimable figure and the report's
  // own, just below.
  addBytes(junk, QStringLiteral("reclaimable"), -safeLoss);
  // The next target is removed only when the item for its rule is gone whole.
  if (goneRules.contains(junk.value(QStringLiteral("nextTarget")).toString())) {
    junk.remove(QStringLiteral("nextTarget"));
  }
  report[QStringLiteral("aiJunk")] = junk;
  addBytes(report, QStringLiteral("reclaimable"), -safeLoss);
}

void pruneHoards(QVariantMap& report, const QList<Moved>& moved) {
  QVariantMap hoards = report.value(QStringLiteral("hoards")).toMap();
  if (hoards.isEmpty()) return;
  const QVariantList entries = hoards.value(QStringLiteral("entries")).toList();
  qint64 dropped = 0;
  qint64 shrunk = 0;
  hoards[QStringLiteral("entries")] = prunedSizedRows(entries, moved, &dropped, &shrunk);
  // Both dropped and shrunk bytes leave the hoards total.
  addBytes(hoards, QStringLiteral("total"), -(dropped + shrunk));
  report[QStringLiteral("hoards")] = hoards;
}

void addFreed(QVariantMap& report, const QList<Moved>& moved) {
  qint64 freed = 0;
  for (const Moved& m : moved) freed += m.bytes;
  // If nothing moved carried any bytes, the freed total, present or not, stays as it was.
  if (freed <= 0) return;
  // A report without freedTotalBytes starts from 0, so the pair is created.
  setBytes(report, QStringLiteral("freedTotal"),
           report.value(QStringLiteral("freedTotalBytes")).toLongLong() + freed);
}

}  // namespace

QList<Moved> movedOf(const QVariantMap& cleanResult) {
  QList<Moved> moved;
  for (const QVariant& value : cleanResult.value(QStringLiteral("outcomes")).toList()) {
    const QVariantMap outcome = value.toMap();
    // Refused outcomes moved nothing and are left out.
    if (!outcome.value(QStringLiteral("ok")).toBool()) continue;
    moved.append({outcome.value(kPath).toString(), outcome.value(kBytes).toLongLong()});
  }
  return moved;
}

bool isWithin(const QString& path, const QString& root) {
  // Matching is by text, so both paths must be written the same way. An empty root matches
  // nothing.
  if (root.isEmpty() || !path.startsWith(root)) return false;
  if (path.size() == root.size()) return true;
  // A prefix counts only at a separator: /a/bc is not within /a/b, while every absolute path is
  // within /.
  return root.endsWith(QLatin1Char('/')) || path.at(root.size()) == QLatin1Char('/');
}

QVariantList rowsWithout(const QVariantList& rows, const QList<Moved>& moved) {
  QVariantList kept;
  for (const QVariant& row : rows) {
    if (!isGone(row.toMap().value(kPath).toString(), moved)) kept << row;
  }
  return kept;
}

QVariantMap withoutMoved(QVariantMap report, const QList<Moved>& moved) {
  // An empty list returns the report unchanged, including its freed total.
  if (moved.isEmpty()) return report;
  QHash<QString, GoneFile> gone;
  // File rows go first because pruneTypes needs the gone files they collect.
  for (const char* list : {"top", "forgotten"}) {
    const QString key = QString::fromLatin1(list);
    report[key] = prunedFileRows(report.value(key).toList(), moved, &gone);
  }
  pruneTypes(report, gone);
  pruneJunk(report, moved);
  pruneHoards(report, moved);
  addFreed(report, moved);
  return report;
}

QVariantMap withoutMissingFiles(QVariantMap report,
                                const std::function<bool(const QString&)>& exists) {
  QList<Moved> missing;
  QSet<QString> seen;
  for (const char* list : {"top", "forgotten"}) {
    for (const QVariant& value : report.value(QString::fromLatin1(list)).toList()) {
      const QString path = value.toMap().value(kPath).toString();
      // A path in both lists is checked with exists only once.
      if (seen.contains(path)) continue;
      seen.insert(path);
      if (!exists(path)) missing.append({path, value.toMap().value(kBytes).toLongLong()});
    }
  }
  if (missing.isEmpty()) return report;
  // A file gone since the report was made was not freed by this app: only
  // its rows and sums go, the freed total stays.
  const QVariant freedBytes = report.value(QStringLiteral("freedTotalBytes"));
  const QVariant freedHuman = report.value(QStringLiteral("freedTotalHuman"));
  // Missing files are handed to withoutMoved as moved paths, so their rows and sums go the same
  // way.
  report = withoutMoved(std::move(report), missing);
  if (freedBytes.isValid()) {
    report[QStringLiteral("freedTotalBytes")] = freedBytes;
    report[QStringLiteral("freedTotalHuman")] = freedHuman;
  } else {
    report.remove(QStringLiteral("freedTotalBytes"));
    report.remove(QStringLiteral("freedTotalHuman"));
  }
  return report;
}

}  // namespace reportPruning
