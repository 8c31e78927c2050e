// The treemap's layout: a recursive binary split at the weighted median, so
// neighbouring entries stay neighbours and the order of the tiles follows
// the order of the weights. Not squarified: long thin tiles are accepted in
// exchange for a layout a reader can follow.
#pragma once

#include <QList>
#include <QRectF>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace treemap {

// One rectangle per weight, in the same order, tiling `area`. Weights are
// non-negative; when they sum to nothing every rectangle is empty.
QList<QRectF> layout(const QList<double>& weights, const QRectF& area);

}  // namespace treemap

// The same for QML: `TreemapLayout.layout([50, 30, 20], Qt.rect(0, 0, 300, 100))`.
class TreemapLayout : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  using QObject::QObject;
  Q_INVOKABLE static QVariantList layout(const QList<double>& weights, const QRectF& area);
};
