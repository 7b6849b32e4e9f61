// SURFACE:DELETE at full size: every displayed surface chosen in the
// surface dialog (all displayed, then OK), deleted, the surface table and
// pools compacted and the shells on them cleared. Surfaces (bilinear
// patches with one boundary loop) and four-node shells grow together, to
// 32,000 surfaces under 1,000,000 shells; the time should grow linearly.
#include <benchmark/benchmark.h>

#include <deque>
#include <utility>

#include "base/picks.h"
#include "geometry/delete_lines_surfs.h"
#include "model/file_manager.h"
#include "model/store.h"
#include "tests/geometry/pool_surface.h"

namespace {

std::deque<std::pair<int, int>> g_runs;
void select_all(int& surface, int& mode) {
  if (g_runs.empty()) {
    mode = -1;
    return;
  }
  mode = g_runs.front().first, surface = g_runs.front().second;
  g_runs.pop_front();
}

void fill(int surfaces) {
  set_model_workspace_values();
  reset_model_store();
  surf_fixture::reset_store();
  NPART = 1;
  PARTON[1] = 1;
  const pool_surface::Spec s = [] {
    pool_surface::Spec p = pool_surface::bilinear();
    p.loops = {pool_surface::square(0, 1, 0, 1)};
    return p;
  }();
  for (int k = 0; k < surfaces; ++k) pool_surface::put(s);
  const long long shells = 1000000LL * surfaces / 32000;
  for (int e = 1; e <= shells; ++e) {
    ELEMREC[e][0] = e;
    ELEMREC[e][1] = 1 + e % surfaces;
    for (int w = 2; w < 6; ++w) ELEMREC[e][w] = 1 + (e + w) % 4;
    SETELCODE(ELCODE[e], ELT_SHELL, 1, 4, 0, 0, 0);
  }
  NELEM = int(shells);
  MAXEID = NELEM;
  SHOWSF = 1;
}

void BM_SelectAllDeleteCompact(benchmark::State& state) {
  const int n = int(state.range(0));
  PICKSVC.select_surfs_dlg = select_all;
  for (auto _ : state) {
    state.PauseTiming();
    fill(n);
    g_runs = {{6, 0}, {1, 0}};
    state.ResumeTiming();
    DELETESURFS(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC);
    if (NSURF != 0) state.SkipWithError("surfaces left");
  }
  state.SetComplexityN(n);
  reset_pick_service();
}
BENCHMARK(BM_SelectAllDeleteCompact)->RangeMultiplier(2)->Range(8000, 32000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
