// Element compaction over a full table: one linear sweep that copies the
// records in place (1,000,000 elements, every tenth one deleted).
#include <benchmark/benchmark.h>

#include <cstring>

#include "model/compaction.h"
#include "model/store.h"

namespace {

void fill_table(int n) {
  for (int i = 1; i <= n; ++i) {
    ELEMREC[i][0] = i % 10 == 0 ? 0 : i;
    for (int w = 2; w < 6; ++w) ELEMREC[i][w] = i + w;
    SETELCODE(ELCODE[i], ELT_SHELL, 1 + i % 900, 4, 0, 0, 0);
  }
  NELEM = n;
  MAXEID = n;
}

void BM_CompactElements(benchmark::State& state) {
  set_model_workspace_values();
  NVSET = NESET = 0;
  ELGROUP1.total = ELGROUP2.total = 0;
  const int n = int(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    fill_table(n);
    state.ResumeTiming();
    COMPACTEL();
    benchmark::DoNotOptimize(NELEM);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_CompactElements)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
