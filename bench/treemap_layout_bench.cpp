// How long the treemap's layout takes for many tiles: 10,000 weights in a
// map the size of the overview's, targeted under 5 ms. The weights fall off
// like folder sizes do (a few large, a long tail of small ones), and a few
// are zero, from a fixed seed so every run lays out the same map.
#include <benchmark/benchmark.h>

#include <QList>
#include <QRectF>
#include <random>

#include "treemap_layout.h"

namespace {

QList<double> folderLikeWeights(int n) {
  std::mt19937_64 rng(20261213);
  std::lognormal_distribution<double> size(18.0, 2.5);
  QList<double> weights;
  weights.reserve(n);
  for (int i = 0; i < n; ++i) weights.append(i % 97 == 0 ? 0.0 : size(rng));
  std::sort(weights.begin(), weights.end(), std::greater<>());
  return weights;
}

void BM_TreemapLayout(benchmark::State& state) {
  const QList<double> weights = folderLikeWeights(static_cast<int>(state.range(0)));
  const QRectF area(0, 0, 1140, 210);
  for (auto _ : state) {
    QList<QRectF> rects = treemap::layout(weights, area);
    benchmark::DoNotOptimize(rects.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TreemapLayout)->Arg(12)->Arg(10000)->Unit(benchmark::kMillisecond);

// The layout's worst shape for byte counts: each size outweighs all that
// follow, so every split peels off one tile. Sizes below 2^63 can halve only
// 62 times, after which the rest is an even list again.
void BM_TreemapLayoutHalving(benchmark::State& state) {
  QList<double> weights;
  double bytes = 0x1p62;
  for (int i = 0; i < state.range(0); ++i, bytes = std::max(bytes / 2, 1.0)) weights.append(bytes);
  const QRectF area(0, 0, 1140, 210);
  for (auto _ : state) {
    QList<QRectF> rects = treemap::layout(weights, area);
    benchmark::DoNotOptimize(rects.data());
  }
}
BENCHMARK(BM_TreemapLayoutHalving)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
