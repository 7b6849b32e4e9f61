// Random insertions into the constrained Delaunay triangulation: n points
// uniform in the unit square inside the standard enclosing triangle. The
// target is growth no faster than n^1.5 up to a million points (the
// complexity fit printed with the results).
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "mesh/delaunay.h"

namespace {

void BM_RandomInsertions(benchmark::State& state) {
  const int n = int(state.range(0));
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> u(0, 1);
  std::vector<float> xy(2 * std::size_t(n));
  for (float& c : xy) c = u(rng);
  for (auto _ : state) {
    DelaunayVertex* enclosing[3] = {};
    DelaunayVertex* list = nullptr;
    Triangulation* tri = start_enclosing_triangulation(enclosing);
    int failed = 0;
    for (int i = 0; i < n; ++i) {
      DelaunayVertex* v = creat_vertex(xy[2 * i], xy[2 * i + 1], 0, 0, i + 1, 0);
      if (insert_point(tri, v))
        push_vertex(list, v);
      else
        delete v, ++failed;
    }
    state.counters["triangles"] = tri->count;
    state.counters["failed"] = failed;
    free_triangulation(tri);
    free_vertex_list(list);
    free_enclosing_vertices(enclosing);
  }
  state.SetComplexityN(n);
}
BENCHMARK(BM_RandomInsertions)
    ->RangeMultiplier(10)
    ->Range(10000, 1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace

BENCHMARK_MAIN();
