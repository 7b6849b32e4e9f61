// ID-to-index lookups over a full element table: building the sorted table
// of 1,000,000 element IDs, and 1,000,000 lookups through it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "model/id_lookup.h"
#include "model/store.h"

namespace {

constexpr int kElems = 1000000;

// IDs as imported decks carry them: unique, with gaps, in shuffled order.
void fill_ids() {
  set_model_workspace_values();
  std::vector<int> ids(kElems);
  for (int i = 0; i < kElems; ++i) ids[std::size_t(i)] = 3 * i + 1;
  std::mt19937 rng(12345);
  std::shuffle(ids.begin(), ids.end(), rng);
  for (int i = 1; i <= kElems; ++i) ELEMREC[i][0] = ids[std::size_t(i - 1)];
  NELEM = kElems;
}

void BM_BuildElemIdLookup(benchmark::State& state) {
  fill_ids();
  free_id_lookups();
  for (auto _ : state) {
    build_elem_id_lookup();  // the first pass creates, the later ones rebuild
    benchmark::DoNotOptimize(get_id_lookup(ELEMIDLK)->count);
  }
  free_id_lookups();
  state.SetItemsProcessed(state.iterations() * kElems);
}
BENCHMARK(BM_BuildElemIdLookup)->Unit(benchmark::kMillisecond);

void BM_MillionLookups(benchmark::State& state) {
  fill_ids();
  free_id_lookups();
  build_elem_id_lookup();
  std::vector<int> queries(kElems);
  std::mt19937 rng(777);
  std::uniform_int_distribution<int> pick(1, 3 * kElems);  // two thirds miss
  for (int& q : queries) q = pick(rng);
  for (auto _ : state) {
    std::int64_t sum = 0;
    for (int q : queries) sum += find_elem_index_by_id(q);
    benchmark::DoNotOptimize(sum);
  }
  free_id_lookups();
  state.SetItemsProcessed(state.iterations() * kElems);
}
BENCHMARK(BM_MillionLookups)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
