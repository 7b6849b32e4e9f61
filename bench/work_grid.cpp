// Building the work-plane grid structure: dots up to the cap are drawn one
// by one; a spacing that would give 10^8 dots draws the frame alone, so its
// cost stays that of the frame.
#include <benchmark/benchmark.h>

#include "app/utilities/work_grid.h"

namespace {

// A global UV grid over 10000 x 10000 whose spacing gives n x n dots.
void set_grid(double n) {
  reset_work_grid();
  set_grid_frame_lcs(0);
  WORKGRID.user_min[0] = WORKGRID.user_min[1] = 0.0f;
  WORKGRID.user_max[0] = WORKGRID.user_max[1] = 10000.0f;
  WORKGRID.spacing = float(10000.0 / n);
  WORKGRID.show_points = 1;
}

void BM_BuildWorkGrid(benchmark::State& state) {
  set_grid(double(state.range(0)));
  long long n1 = 0, n2 = 0;
  grid_dot_counts(n1, n2);
  for (auto _ : state) {
    WORKGRID.built = 0;
    build_work_grid();
    benchmark::ClobberMemory();
  }
  state.counters["dots_asked"] = double(n1 * n2);
  state.counters["dots_drawn"] = n1 * n2 <= GRID_DOT_CAP ? double(n1 * n2) : 0.0;
}
// 100, 250,000 (the cap), and 10^8 dots asked.
BENCHMARK(BM_BuildWorkGrid)->Arg(10)->Arg(500)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
