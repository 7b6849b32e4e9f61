// The model store at full size: filling 1,000,000 nodes and 1,000,000
// four-node shells in 10 parts through the appenders, 1,000,000 node
// ID-to-index lookups, marking every other element deleted and compacting,
// deleting one part of ten, and element compaction over a full table (one
// linear sweep that copies the records in place, every tenth one deleted).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "model/compaction.h"
#include "model/file_manager.h"
#include "model/id_lookup.h"
#include "model/nodes_elements.h"
#include "model/part_ops.h"
#include "model/parts.h"
#include "model/store.h"

namespace {

constexpr int kSide = 1000;  // kSide x kSide - 1 nodes: the table holds 999,999
constexpr int kElems = 1000000;
constexpr int kParts = 10;

void fill_table(int n) {
  for (int i = 1; i <= n; ++i) {
    ELEMREC[i][0] = i % 10 == 0 ? 0 : i;
    for (int w = 2; w < 6; ++w) ELEMREC[i][w] = i + w;
    SETELCODE(ELCODE[i], ELT_SHELL, 1 + i % 900, 4, 0, 0, 0);
  }
  NELEM = n;
  MAXEID = n;
}

// The full model through the appenders: ten parts, the node grid, and
// 1,000,000 shells over its cells (the cells repeat after the first
// 998,001), a tenth in each part. 1 when everything went in.
int fill_model() {
  set_model_workspace_values();
  reset_model_store();
  for (int p = 1; p <= kParts; ++p) {
    char name[16];
    std::snprintf(name, sizeof name, "PART%d", p);
    if (add_part(name) < 1) return 0;
  }
  for (int n = 0; n < NODECAP - 1; ++n) {
    const int i = n % kSide, j = n / kSide;
    const float xyz[3] = {float(i), float(j), 0.01f * float((i * 7 + j * 3) % 11)};
    if (add_node(xyz) < 1) return 0;
  }
  const int cells = (kSide - 1) * (kSide - 2);  // rows whose upper row is complete
  for (int e = 0; e < kElems - 1; ++e) {
    const int c = e % cells;
    const int a = (c / (kSide - 1)) * kSide + c % (kSide - 1) + 1;
    const int quad[4] = {a, a + 1, a + 1 + kSide, a + kSide};
    if (add_elem(1 + e / (kElems / kParts), 4, quad) < 1) return 0;
  }
  return 1;
}

void BM_FillNodesAndShells(benchmark::State& state) {
  for (auto _ : state) {
    if (!fill_model()) state.SkipWithError("the store refused an entity");
    benchmark::DoNotOptimize(NELEM);
  }
  state.counters["nodes"] = NNODE;
  state.counters["elements"] = NELEM;
}
BENCHMARK(BM_FillNodesAndShells)->Unit(benchmark::kMillisecond);

void BM_MillionNodeLookups(benchmark::State& state) {
  if (!fill_model()) {
    state.SkipWithError("the store refused an entity");
    return;
  }
  free_id_lookups();
  build_node_id_lookup();
  std::vector<int> queries(1000000);
  std::mt19937 rng(99);
  std::uniform_int_distribution<int> pick(1, NNODE);
  for (int& q : queries) q = pick(rng);
  for (auto _ : state) {
    std::int64_t sum = 0;
    for (int q : queries) sum += find_node_index_by_id(q);
    benchmark::DoNotOptimize(sum);
  }
  free_id_lookups();
  state.SetItemsProcessed(state.iterations() * std::int64_t(queries.size()));
}
BENCHMARK(BM_MillionNodeLookups)->Unit(benchmark::kMillisecond);

void BM_DeleteEveryOtherElementAndCompact(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    if (!fill_model()) state.SkipWithError("the store refused an entity");
    state.ResumeTiming();
    for (int e = 1; e <= NELEM; e += 2) mark_elem_deleted(e);
    COMPACTEL();
    benchmark::DoNotOptimize(NELEM);
  }
}
BENCHMARK(BM_DeleteEveryOtherElementAndCompact)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DeleteOnePart(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    if (!fill_model()) state.SkipWithError("the store refused an entity");
    state.ResumeTiming();
    const int part = 5;
    DELPART(part);
    benchmark::DoNotOptimize(NELEM);
  }
  state.counters["elements_left"] = NELEM;
}
BENCHMARK(BM_DeleteOnePart)->Unit(benchmark::kMillisecond)->Iterations(3);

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
