// Picks over a full model: the nearest node of 1,000,000 nodes (the nodes
// of a 999 x 999 shell mesh), the nearest of its 998,001 shells, and a
// polygon area test of every node. Each is one linear pass.
#include <benchmark/benchmark.h>

#include <cmath>

#include "graphics/graphics.h"
#include "model/picking.h"
#include "model/screen_polygons.h"
#include "model/store.h"
#include "grid_mesh.h"

namespace {

constexpr int SIDE = 1000;

void build_mesh() {
  static bool built = false;
  if (built) return;
  built = true;
  bench::build_grid_mesh(SIDE);
}

using bench::cursor;

void BM_PickNode(benchmark::State& state) {
  build_mesh();
  int k = 0;
  for (auto _ : state) {
    float x, y;
    cursor(++k, x, y);
    benchmark::DoNotOptimize(PICKNODE(NODXYZ, NNODE, x, y, NODEID));
  }
  state.SetItemsProcessed(state.iterations() * NNODE);
}
BENCHMARK(BM_PickNode)->Unit(benchmark::kMillisecond);

void BM_PickElem(benchmark::State& state) {
  build_mesh();
  int k = 0;
  for (auto _ : state) {
    float x, y;
    cursor(++k, x, y);
    benchmark::DoNotOptimize(PICKELEM(NODXYZ, ELEMREC, x, y, 0));
  }
  state.SetItemsProcessed(state.iterations() * NELEM);
}
BENCHMARK(BM_PickElem)->Unit(benchmark::kMillisecond);

// Every node against a 100-corner star polygon, as an area selection does.
void BM_PolygonSelectAllNodes(benchmark::State& state) {
  build_mesh();
  NPOLY = 100;
  for (int c = 1; c <= NPOLY; ++c) {
    const double a = 2 * 3.141592653589793 * c / NPOLY;
    const double r = c % 2 ? 450.0 : 250.0;
    POLYXY[c][0] = float(500 + r * std::cos(a));
    POLYXY[c][1] = float(500 + r * std::sin(a));
  }
  for (auto _ : state) {
    int inside = 0;
    for (int n = 1; n <= NNODE; ++n) {
      int r = 0;
      INPOLYGON(NODXYZ, n, r);
      inside += r == 1;
    }
    benchmark::DoNotOptimize(inside);
  }
  state.SetItemsProcessed(state.iterations() * NNODE);
}
BENCHMARK(BM_PolygonSelectAllNodes)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
