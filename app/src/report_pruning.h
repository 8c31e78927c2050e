// Takes out of a report what is no longer on disk, so the screens are true
// at once after a cleanup and at launch, before the engine's next report
// confirms it. Only rows and the figures summed from them change; what the
// engine alone can tell (the volume's free space, the next target) is left
// for that report.
#pragma once

#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <functional>

namespace reportPruning {

// A path the engine moved to the Trash, with the bytes it held.
struct Moved {
  QString path;
  qint64 bytes = 0;
};

// The moved paths of a cleanup's result (its outcomes that are ok).
QList<Moved> movedOf(const QVariantMap& cleanResult);

// True when `path` is `root` or lies inside it.
bool isWithin(const QString& path, const QString& root);

// The report without the moved paths: file rows at or under one are gone
// and their bytes leave their type; junk paths and hoards at or under one
// are gone, and those holding one shrink by its bytes; junk items, tiers and
// totals follow; the freed total grows by what was moved.
QVariantMap withoutMoved(QVariantMap report, const QList<Moved>& moved);

// A list of rows with a "path" key, without those at or under a moved path.
QVariantList rowsWithout(const QVariantList& rows, const QList<Moved>& moved);

// The report without its file rows (largest and forgotten) whose file
// `exists` says is gone, each gone row treated as moved.
QVariantMap withoutMissingFiles(QVariantMap report,
                                const std::function<bool(const QString&)>& exists);

}  // namespace reportPruning
