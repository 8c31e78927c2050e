// The figures and short texts the overview shows, computed from the report
// as QML gets it (nested maps with camelCase keys). Kept apart from the views
// so each rule can be checked with a table of cases; every function is pure
// except those that look texts up in the current language.
#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class OverviewFigures : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  // How many entries of each list the page shows.
  Q_PROPERTY(int typeSlices MEMBER kTypeSlices CONSTANT)
  Q_PROPERTY(int junkRows MEMBER kJunkRows CONSTANT)
  Q_PROPERTY(int topRows MEMBER kTopRows CONSTANT)
  Q_PROPERTY(int treemapTiles MEMBER kTreemapTiles CONSTANT)
  Q_PROPERTY(int hoardRows MEMBER kHoardRows CONSTANT)
  Q_PROPERTY(int lockedShown MEMBER kLockedShown CONSTANT)

 public:
  using QObject::QObject;

  static constexpr int kTypeSlices = 8;
  static constexpr int kJunkRows = 4;
  static constexpr int kTopRows = 10;
  static constexpr int kTreemapTiles = 12;
  static constexpr int kHoardRows = 8;
  static constexpr int kLockedShown = 3;

  // "≈ 3k <photos>" in English, "≈ 0.3 <photos>" elsewhere (those texts
  // carry the ten-thousand unit), counting 4 MB photos; empty below a tenth
  // of ten thousand.
  Q_INVOKABLE static QString photoLine(qint64 reclaimable, const QString& lang,
                                       const QString& photosText);

  // The first `n` entries of a list (all of them when it is shorter).
  Q_INVOKABLE static QVariantList first(const QVariant& list, int n);
  // Sum of "bytes" over every entry.
  Q_INVOKABLE static qint64 totalBytes(const QVariant& list);
  // What the type bars are measured against: the first (largest) slice's
  // bytes, at least 1.
  Q_INVOKABLE static qint64 typesMaxBytes(const QVariant& types);
  // Start and sweep in degrees, clockwise from the top, for each of the
  // first slices in proportion to its bytes; empty when they weigh nothing.
  Q_INVOKABLE static QVariantList donutSectors(const QVariant& types);
  // "12.5%" of the measured total, or "—" when nothing was measured.
  Q_INVOKABLE static QString share(qint64 bytes, qint64 measuredTotal);
  // "<size>  ·  <n> files  ·  <share> of measured space".
  Q_INVOKABLE static QString typeSubtitle(const QVariant& slice, qint64 measuredTotal);
  // The used part of the volume, 0 to 1 (more when the figures disagree).
  Q_INVOKABLE static double usedFraction(const QVariant& volume);

  // Lines shown only when their figures are there; empty otherwise.
  Q_INVOKABLE static QString freedLine(const QVariant& report);
  Q_INVOKABLE static QString unmeasuredLine(const QVariant& report);
  Q_INVOKABLE static bool showsPurgeable(const QVariant& volume);
  Q_INVOKABLE static QString snapshotLine(const QVariant& volume);
  // "… +2" for five locked places of which three are listed; else empty.
  Q_INVOKABLE static QString lockedOverflow(const QVariant& inaccessible);

  // Tooltips of the clickable rows.
  Q_INVOKABLE static QString typeRowHelp(const QVariant& slice);
  Q_INVOKABLE static QString junkRowHelp(const QVariant& item);
};
