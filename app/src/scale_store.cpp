/*
 * Reads, clamps and stores the text size factor. ScaleStore reads it once when constructed and
 * emits factorChanged only when the clamped value differs.
 */
#include "scale_store.h"

#include <algorithm>
#include <cmath>

#include "settings.h"

namespace UIScale {

double clamp(double factor) { return std::clamp(factor, kMin, kMax); }

double factor() {
  bool ok = false;
  const double stored =
      settings::open().value(QLatin1String(settings::kUIScale)).toDouble(&ok);
  if (!ok || !std::isfinite(stored)) return 1.0;
  return clamp(stored);
}

}  // namespace UIScale

ScaleStore::ScaleStore(QObject* parent) : QObject(parent), factor_(UIScale::factor()) {}

QString ScaleStore::percentLabel() const {
  return QString::number(std::lround(factor_ * 100)) + QLatin1Char('%');
}

void ScaleStore::set(double value) {
  if (!std::isfinite(value)) return;
  const double clamped = UIScale::clamp(value);
  // Stored even when equal to factor_, so an out-of-range stored value is overwritten by its
  // clamped one.
  settings::open().setValue(QLatin1String(settings::kUIScale), clamped);
  if (clamped == factor_) return;
  factor_ = clamped;
  emit factorChanged();
}

// Rounding removes float drift, so repeated steps land on exact tenths. At 0.8, a step down gives
// 0.7, which clamps back to 0.8.
void ScaleStore::smaller() { set(std::round((factor_ - 0.1) * 10) / 10); }
void ScaleStore::larger() { set(std::round((factor_ + 0.1) * 10) / 10); }
