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

 public:
  explicit SvgIcon(QQuickItem* parent = nullptr);

  QString source() const { return source_; }
  void setSource(const QString& source);
  bool valid() const { return renderer_.isValid(); }

  void paint(QPainter* painter) override;

 signals:
  void sourceChanged();

 private:
  QString source_;
  QSvgRenderer renderer_;
};
