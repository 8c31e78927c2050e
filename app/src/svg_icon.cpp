/*
 * Loads an SVG source into its renderer and draws it into the item's bounds, clipped to rounded
 * corners when a radius is set.
 */
#include "svg_icon.h"

#include <QPainter>
#include <QPainterPath>

SvgIcon::SvgIcon(QQuickItem* parent) : QQuickPaintedItem(parent) {
  setAntialiasing(true);
}

void SvgIcon::setSource(const QString& source) {
  if (source == source_) return;
  source_ = source;
  // Loading empty data leaves the renderer invalid, so paint draws nothing rather than the
  // previous picture.
  if (source.isEmpty() || !renderer_.load(source)) renderer_.load(QByteArray());
  emit sourceChanged();
  update();
}

void SvgIcon::setCornerRadius(qreal radius) {
  if (qFuzzyCompare(radius, cornerRadius_)) return;
  cornerRadius_ = radius;
  emit cornerRadiusChanged();
  update();
}

void SvgIcon::paint(QPainter* painter) {
  if (!renderer_.isValid()) return;
  if (cornerRadius_ > 0) {
    QPainterPath rounded;
    rounded.addRoundedRect(boundingRect(), cornerRadius_, cornerRadius_);
    painter->setClipPath(rounded);
  }
  renderer_.setAspectRatioMode(Qt::KeepAspectRatio);
  renderer_.render(painter, boundingRect());
}
