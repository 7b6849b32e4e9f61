// Element picking and area selection over 1,000,000 shells: the 998,001
// shells of a 999 x 999 mesh on 1,000,000 nodes plus 1,999 shells that lie
// again over its first row. Each query is one linear pass over the
// elements.
#include <benchmark/benchmark.h>

#include <vector>

#include "app/screen_interaction.h"
#include "graphics/graphics.h"
#include "model/elem_pick.h"
#include "model/store.h"
#include "grid_mesh.h"

namespace {

constexpr int SIDE = 1000;

void build_mesh() {
  static bool built = false;
  if (built) return;
  built = true;
  bench::build_grid_mesh(SIDE);
  for (int k = 1; NELEM < ELEM_SLOTS; ++k) {
    int e = ++NELEM;
    for (int w = 0; w < ELEMREC_WORDS; ++w) ELEMREC[e][w] = ELEMREC[k][w];
    ELEMREC[e][0] = e;
    SETELCODE(ELCODE[e], ELT_SHELL, 1, 4, 0, 0, 0);
  }
}

using bench::cursor;

void BM_FindNearestElem(benchmark::State& state) {
  build_mesh();
  int k = 0;
  for (auto _ : state) {
    float x, y;
    cursor(++k, x, y);
    benchmark::DoNotOptimize(find_nearest_elem(x, y));
  }
  state.SetItemsProcessed(state.iterations() * NELEM);
}
BENCHMARK(BM_FindNearestElem)->Unit(benchmark::kMillisecond);

// A 400 x 400 rectangle: about 160,000 shells taken. Arg 0 wholly inside,
// 1 any node inside.
void BM_SelectByRectangle(benchmark::State& state) {
  build_mesh();
  static std::vector<int> list(std::size_t(ELEM_SLOTS) + 1);
  ElemPickArea area;
  area.kind = ELEM_AREA_RECT;
  area.x0 = 300.5f;
  area.y0 = 200.5f;
  area.x1 = 700.5f;
  area.y1 = 600.5f;
  int count = 0;
  for (auto _ : state) {
    select_elems_in_area(area, int(state.range(0)), 1, count, list.data());
    benchmark::DoNotOptimize(count);
  }
  state.counters["taken"] = count;
  state.SetItemsProcessed(state.iterations() * NELEM);
}
BENCHMARK(BM_SelectByRectangle)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same rectangle as a box (edges tested).
void BM_SelectByBox(benchmark::State& state) {
  build_mesh();
  static std::vector<int> list(std::size_t(ELEM_SLOTS) + 1);
  PICKALT = int(state.range(0));
  int count = 0;
  for (auto _ : state) {
    select_elems_in_box(300.5f, 200.5f, 700.5f, 600.5f, 1, count, list.data());
    benchmark::DoNotOptimize(count);
  }
  PICKALT = 0;
  state.counters["taken"] = count;
  state.SetItemsProcessed(state.iterations() * NELEM);
}
BENCHMARK(BM_SelectByBox)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
