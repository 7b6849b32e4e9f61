// The blank state transfer SSNPARTMAP from n source shells to n target
// shells (random triangles in a 1000 x 1000 sheet, targets 1 above it):
// the nearest source centroid through spatial bins, expected to grow as
// n log n (complexity fit over n = 12,500 .. 100,000).
#include <benchmark/benchmark.h>

#include <random>

#include "geometry/part_moves.h"
#include "model/store.h"

namespace {

void build(int n) {
  NNODE = NELEM = 0;
  NPART = 2;
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> u(0.0f, 1000.0f);
  for (int part = 1; part <= 2; ++part)
    for (int k = 0; k < n; ++k) {
      const float x = u(rng), y = u(rng), z = part == 2 ? 1.0f : 0.0f;
      const float pts[3][3] = {{x, y, z}, {x + 1, y, z}, {x, y + 1, z}};
      const int e = ++NELEM;
      for (int c = 0; c < 3; ++c) {
        ++NNODE;
        for (int a = 0; a < 3; ++a) NODXYZ[NNODE][a] = pts[c][a];
        ELEMREC[e][2 + c] = NNODE;
      }
      ELEMREC[e][0] = e;
      ELEMREC[e][8] = 100000000;
      ELEMREC[e][9] = e;
      const int zero = 0, three = 3, type = ELT_SHELL;
      SETELCODE(ELCODE[e], type, part, three, zero, zero, zero);
    }
}

void BM_SsnPartMap(benchmark::State& state) {
  const int n = int(state.range(0));
  build(n);
  const int p = 1, q = 2;
  for (auto _ : state) SSNPARTMAP(NODEID, NODXYZ, LINEPK, LINEXYZ, ELEMREC, p, q);
  state.SetComplexityN(n);
  state.SetItemsProcessed(state.iterations() * int64_t(n));
}
BENCHMARK(BM_SsnPartMap)->RangeMultiplier(2)->Range(12500, 100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oNLogN);

}  // namespace

BENCHMARK_MAIN();
