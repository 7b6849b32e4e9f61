// Kind-3 symmetric copies of a quarter model of up to 200,000 shells (two
// passes: three copies of every shell); the time should grow as n log n at
// most (Complexity reports the fit). Beside it, in the same run, the plain
// copy of the same element records three times (the least any copy costs).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "geometry/geometry_base.h"
#include "geometry/sym_copies.h"
#include "geometry/sym_plane.h"
#include "grid_mesh.h"

namespace {

int side_for(int quads) { return int(std::lround(std::sqrt(double(quads)))) + 1; }

void set_plane() {
  free_sym_plane();
  SYMPLANE = static_cast<SymPlane*>(std::calloc(1, sizeof(SymPlane)));
  SYMPLANE->p1[0] = SYMPLANE->p1[1] = -0.5f;  // just outside the grid's corner
  SYMPLANE->p2[0] = -0.5f;
  SYMPLANE->p2[1] = 100.0f;
  SYMPLANE->defined = 1;
  SYMPLANE->kind = 3;
}

void BM_QuarterModelCopies(benchmark::State& state) {
  const int side = side_for(int(state.range(0)));
  set_plane();
  for (auto _ : state) {
    state.PauseTiming();
    bench::build_grid_mesh(side);
    MAXNID = NNODE;
    MAXEID = NELEM;
    DynArray* list = create_dyn_array(DYN_INT);
    for (int e = 1; e <= NELEM; ++e) append_dyn_array_int(list, e);
    state.ResumeTiming();
    mirror_elems_sym(list, 2);
    state.PauseTiming();
    if (NELEM != 4 * (side - 1) * (side - 1)) state.SkipWithError("copies");
    clear_dyn_array(list);
    std::free(list);
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
}

void BM_ElementRecordCopy(benchmark::State& state) {
  const int side = side_for(int(state.range(0)));
  bench::build_grid_mesh(side);
  const int n = NELEM;
  for (auto _ : state) {
    for (int k = 1; k <= 3; ++k) {
      std::memcpy(ELEMREC[1 + k * n], ELEMREC[1], sizeof(ELEMREC[0]) * std::size_t(n));
      std::memcpy(ELCODE[1 + k * n], ELCODE[1], sizeof(ELCODE[0]) * std::size_t(n));
    }
    benchmark::ClobberMemory();
  }
  state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(BM_QuarterModelCopies)->Arg(50000)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oNLogN);
BENCHMARK(BM_ElementRecordCopy)->Arg(50000)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK_MAIN();
