// Draws one of the app's SVG pictures straight from the resources at the
// item's size, crisp at any scale. Painted through QSvgRenderer rather than
// an Image, whose pixmap pipeline in this Qt keeps the painted image alive
// after the window is gone.
#pragma once

#include <QQuickPaintedItem>
#include <QString>
#include <QSvgRenderer>
#include <QtQml/qqmlregistration.h>

class SvgIcon : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  // A resource path such as ":/qt/qml/Tessarine/art/brand_mark.svg".
  Q_PROPERTY(QString source READ source WRITE setSource NOTIFY sourceChanged)
  // Whether `source` held a picture that can be drawn.
  Q_PROPERTY(bool valid READ valid NOTIFY sourceChanged)
  // Rounds the picture's corners by this radius; 0 draws it square. An
  // item's `clip` cuts only to its rectangle, never to a radius.
  Q_PROPERTY(qreal cornerRadius READ cornerRadius WRITE setCornerRadius NOTIFY cornerRadiusChanged)

 public:
  explicit SvgIcon(QQuickItem* parent = nullptr);

  QString source() const { return source_; }
  void setSource(const QString& source);
  bool valid() const { return renderer_.isValid(); }
  qreal cornerRadius() const { return cornerRadius_; }
  void setCornerRadius(qreal radius);

  void paint(QPainter* painter) override;

 signals:
  void sourceChanged();
  void cornerRadiusChanged();

 private:
  QString source_;
  QSvgRenderer renderer_;
  qreal cornerRadius_ = 0;
};
