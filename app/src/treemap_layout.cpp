/*
 * Tiles a rectangle with one rectangle per weight by halving the weight list recursively at its
 * weighted median and cutting the area across its longer side in the same proportion.
 * treemap::layout drives the private split, and the QML class only turns its result into a variant
 * list.
 */
#include "treemap_layout.h"

#include <algorithm>
#include <numeric>

namespace treemap {
namespace {

using Weights = QList<double>::const_iterator;

void split(Weights begin, Weights end, const QRectF& area, QList<QRectF>& out) {
  const auto n = std::distance(begin, end);
  if (n == 0) return;
  if (n == 1) {
    out.append(area);
    return;
  }
  const double total = std::accumulate(begin, end, 0.0);
  if (total <= 0) {
    for (auto i = n; i > 0; --i) out.append(QRectF());
    return;
  }
  // The weight that carries the running sum past half belongs to the first
  // group; each group keeps at least one weight.
  qsizetype k = 0;
  double running = 0;
  // With [50, 30, 20] and a total of 100, the loop takes 50 (running 0 ≤ 50) and 30 (running 50 ≤
  // 50), then stops at k = 2. The first group then gets 0.8 of a 300-wide area, which is 240 wide.
  for (auto it = begin; it != end && running <= total / 2; ++it, ++k) running += *it;
  const qsizetype s = std::clamp<qsizetype>(k, 1, n - 1);
  const Weights middle = begin + s;
  const double f = std::accumulate(begin, middle, 0.0) / total;
  QRectF first = area;
  QRectF rest = area;
  if (area.height() > area.width()) {
    first.setHeight(f * area.height());
    rest.setTop(area.top() + f * area.height());
  } else {
    first.setWidth(f * area.width());
    rest.setLeft(area.left() + f * area.width());
  }
  split(begin, middle, first, out);
  split(middle, end, rest, out);
}

}  // namespace

QList<QRectF> layout(const QList<double>& weights, const QRectF& area) {
  QList<QRectF> out;
  out.reserve(weights.size());
  split(weights.cbegin(), weights.cend(), area, out);
  return out;
}

}  // namespace treemap

QVariantList TreemapLayout::layout(const QList<double>& weights, const QRectF& area) {
  QVariantList rects;
  for (const QRectF& r : treemap::layout(weights, area)) rects.append(r);
  return rects;
}
