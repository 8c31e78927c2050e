// The user's text size: a factor every scaled font size is multiplied by,
// kept in the settings and clamped to 0.8 … 1.8.
#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace UIScale {
inline constexpr double kMin = 0.8;
inline constexpr double kMax = 1.8;
double clamp(double factor);
double factor();  // the stored factor, clamped; 1.0 when absent or not a number
}  // namespace UIScale

class ScaleStore : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(double factor READ factor NOTIFY factorChanged)
  Q_PROPERTY(QString percentLabel READ percentLabel NOTIFY factorChanged)
  Q_PROPERTY(bool canShrink READ canShrink NOTIFY factorChanged)
  Q_PROPERTY(bool canGrow READ canGrow NOTIFY factorChanged)

 public:
  explicit ScaleStore(QObject* parent = nullptr);

  double factor() const { return factor_; }
  QString percentLabel() const;
  bool canShrink() const { return factor_ > 0.801; }
  bool canGrow() const { return factor_ < 1.799; }

  // Clamps, stores and publishes.
  Q_INVOKABLE void set(double value);
  // One step of 0.1, rounded to one decimal.
  Q_INVOKABLE void smaller();
  Q_INVOKABLE void larger();

 signals:
  void factorChanged();

 private:
  double factor_;
};
