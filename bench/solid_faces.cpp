// The solid face list on structured blocks of n^3 hexahedra (6n^3 faces,
// 6n^2 of them outer), up to n = 54: 157,464 hexahedra and 944,784 faces.
// Each call saves the element table to its scratch file, pairs the faces
// and restores the table. The complexity fit over the sizes should read
// N log N (N the face count). For reference, the plain sweep along x that
// stops at the first face more than 0.001 away in x, timed on the smaller
// blocks: in a structured block it scans whole planes of faces sharing one
// x.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <unistd.h>
#include <vector>

#include "geometry/sort_box_frame.h"
#include "graphics/graphics.h"
#include "graphics/solid_faces.h"
#include "model/compaction.h"
#include "model/kernel_units.h"
#include "model/store.h"

namespace {

int g_built = -1;

void build_block(int n) {
  if (g_built == n) return;
  g_built = n;
  set_model_workspace_values();
  NPART = 1;
  PARTON[1] = 1;
  IDRAW = 1;
  NNODE = 0;
  const int s = n + 1;
  for (int k = 0; k <= n; ++k)
    for (int j = 0; j <= n; ++j)
      for (int i = 0; i <= n; ++i) {
        const int a = ++NNODE;
        NODXYZ[a][0] = 2.5f * i;
        NODXYZ[a][1] = 2.5f * j;
        NODXYZ[a][2] = 2.5f * k;
        NODEID[a] = a * 100 + 1;
      }
  auto at = [&](int i, int j, int k) { return (k * s + j) * s + i + 1; };
  NELEM = 0;
  for (int k = 0; k < n; ++k)
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < n; ++i) {
        const int e = ++NELEM;
        const int nodes[8] = {at(i, j, k),         at(i + 1, j, k),         at(i + 1, j + 1, k),
                              at(i, j + 1, k),     at(i, j, k + 1),         at(i + 1, j, k + 1),
                              at(i + 1, j + 1, k + 1), at(i, j + 1, k + 1)};
        ELEMREC[e][0] = e;
        ELEMREC[e][1] = 0;
        for (int w = 0; w < 8; ++w) ELEMREC[e][2 + w] = nodes[w];
        SETELCODE(ELCODE[e], ELT_SOLID, 1, 8, 0, 0, 0);
      }
  if (!unit_is_open(LUNSCR)) {
    const std::string path = "/tmp/kv_bench_solid_faces_" + std::to_string(getpid()) + ".scr";
    unit_open(LUNSCR, path.c_str());
  }
  ALLOCWORK();
}

void BM_SolidFaceList(benchmark::State& state) {
  const int n = int(state.range(0));
  build_block(n);
  int outer = 0;
  for (auto _ : state) {
    int status = 0;
    const int mode = 2;
    SOLFACELIST(status, mode);
    outer = NELEM;
    state.PauseTiming();
    if (status != 1 || outer != 6 * n * n) state.SkipWithError("wrong face count");
    restore_element_table();
    state.ResumeTiming();
  }
  state.SetComplexityN(6LL * n * n * n);
  state.counters["faces"] = double(6LL * n * n * n);
  state.counters["outer"] = outer;
}
BENCHMARK(BM_SolidFaceList)
    ->Arg(16)->Arg(27)->Arg(40)->Arg(54)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

// The sweep along x alone (centroids and sort excluded) on the same faces.
void BM_XSweepReference(benchmark::State& state) {
  const int n = int(state.range(0));
  build_block(n);
  std::vector<float> x, y, z;
  for (int e = 1; e <= NELEM; ++e) {
    static const int faces[6][4] = {{4, 3, 2, 1}, {1, 2, 6, 5}, {2, 3, 7, 6},
                                    {3, 4, 8, 7}, {4, 1, 5, 8}, {5, 6, 7, 8}};
    for (const auto& f : faces) {
      float c[3] = {0, 0, 0};
      for (int q : f)
        for (int j = 0; j < 3; ++j) c[j] += NODXYZ[ELEMREC[e][1 + q]][j] / 4;
      x.push_back(c[0]);
      y.push_back(c[1]);
      z.push_back(c[2]);
    }
  }
  const int m = int(x.size());
  std::vector<int> order(m);
  for (int i = 0; i < m; ++i) order[i] = i + 1;
  std::vector<float> key = x;
  HEAPSORTR1(m, key.data(), order.data());
  for (auto _ : state) {
    std::vector<char> gone(m, 0);
    int pairs = 0;
    for (int j = 0; j + 1 < m; ++j) {
      const int K = order[j] - 1;
      if (gone[K]) continue;
      for (int k = j + 1; k < m; ++k) {
        const int L = order[k] - 1;
        if (gone[L]) continue;
        const float dx = key[k] - key[j];
        if (std::fabs(dx) > 0.001f) break;
        const float dy = y[L] - y[K];
        if (std::fabs(dy) > 0.001f) continue;
        const float dz = z[L] - z[K];
        if (std::fabs(dz) > 0.001f) continue;
        if (dx * dx + dy * dy + dz * dz <= 1.0000001e-6f) {
          gone[K] = gone[L] = 1;
          ++pairs;
          break;
        }
      }
    }
    benchmark::DoNotOptimize(pairs);
  }
  state.counters["faces"] = m;
}
BENCHMARK(BM_XSweepReference)->Arg(16)->Arg(27)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
