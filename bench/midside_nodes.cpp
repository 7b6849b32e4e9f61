// Mid-side nodes for grids of quadrilateral shells (up to 200,000): the
// time grows linearly with the shells (Complexity reports the fit), and is
// set beside one plain pass over the same element records and node
// coordinates (the averaging of every edge's two nodes without the shared
// edge lookup), measured in the same run.
#include <benchmark/benchmark.h>

#include <cmath>

#include "geometry/midside_nodes.h"
#include "grid_mesh.h"

namespace {

int side_for(int quads) { return int(std::lround(std::sqrt(double(quads)))) + 1; }

void BM_MidsideNodes(benchmark::State& state) {
  const int side = side_for(int(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    bench::build_grid_mesh(side);
    MAXNID = NNODE;
    state.ResumeTiming();
    int status = 0, zero = 0, end = NELEM;
    add_shell_midside_nodes(NODEID, ELEMREC, zero, end, NNODE, MAXNID, status, nullptr, zero, zero,
                            ELCODE, zero, NODXYZ);
    if (status != 1) state.SkipWithError("status");
  }
  state.SetComplexityN(state.range(0));
  state.counters["quads"] = double(NELEM);
}

// The peer: every edge's midpoint computed once per shell, nothing shared.
void BM_EdgeAveragePass(benchmark::State& state) {
  const int side = side_for(int(state.range(0)));
  bench::build_grid_mesh(side);
  for (auto _ : state) {
    float sum = 0.0f;
    for (int e = 1; e <= NELEM; ++e)
      for (int c = 0; c < 4; ++c) {
        const int a = ELEMREC[e][2 + c], b = ELEMREC[e][2 + (c + 1) % 4];
        sum += 0.5f * (NODXYZ[a][0] + NODXYZ[b][0]);
      }
    benchmark::DoNotOptimize(sum);
  }
  state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(BM_MidsideNodes)->Arg(50000)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_EdgeAveragePass)->Arg(50000)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK_MAIN();
