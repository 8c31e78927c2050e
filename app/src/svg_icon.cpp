#include "svg_icon.h"

#include <QPainter>

SvgIcon::SvgIcon(QQuickItem* parent) : QQuickPaintedItem(parent) {
  setAntialiasing(true);
}

void SvgIcon::setSource(const QString& source) {
  if (source == source_) return;
  source_ = source;
  if (source.isEmpty() || !renderer_.load(source)) renderer_.load(QByteArray());
  emit sourceChanged();
  update();
}

void SvgIcon::paint(QPainter* painter) {
  if (!renderer_.isValid()) return;
  renderer_.setAspectRatioMode(Qt::KeepAspectRatio);
  renderer_.render(painter, boundingRect());
}
