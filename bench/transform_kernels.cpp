// Copies of a structured shell mesh of 250,000 quads (251,001 nodes) by the
// transform kernels: by a matrix (one new node per node) and from one
// coordinate system to another (new nodes shared by position through the
// coincident node table), against the raw copy of the same node and element
// records in the same run. The ratio to the raw copy is the figure to
// watch: the position sharing must stay near-linear (no pairwise search).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "edit/preprocess/transform_kernels.h"
#include "grid_mesh.h"
#include "model/model_services.h"
#include "model/nodes_elements.h"
#include "model/store.h"

namespace {

constexpr int kSide = 501;

struct Mesh {
  int nodes = 0, elems = 0, maxnid = 0, maxeid = 0;
  std::vector<int> list;
};

Mesh& mesh() {
  static Mesh m = [] {
    bench::build_grid_mesh(kSide);
    MAXNID = NNODE;
    MAXEID = NELEM;
    const float o[3] = {0, 0, 5}, z[3] = {0, 1, 6}, x[3] = {1, 0, 5};
    add_lcs(-1, o, z, x);
    Mesh r{NNODE, NELEM, MAXNID, MAXEID, {}};
    for (int e = 1; e <= NELEM; ++e) r.list.push_back(e);
    return r;
  }();
  return m;
}

void reset(const Mesh& m) {
  NNODE = m.nodes;
  NELEM = m.elems;
  MAXNID = m.maxnid;
  MAXEID = m.maxeid;
}

void BM_RawRecordCopy(benchmark::State& state) {
  Mesh& m = mesh();
  for (auto _ : state) {
    reset(m);
    std::memcpy(NODXYZ[m.nodes + 1], NODXYZ[1], sizeof(NODXYZ[0]) * std::size_t(m.nodes));
    std::memcpy(NODEID + m.nodes + 1, NODEID + 1, sizeof(NODEID[0]) * std::size_t(m.nodes));
    std::memcpy(ELEMREC[m.elems + 1], ELEMREC[1], sizeof(ELEMREC[0]) * std::size_t(m.elems));
    std::memcpy(ELCODE[m.elems + 1], ELCODE[1], sizeof(ELCODE[0]) * std::size_t(m.elems));
    benchmark::DoNotOptimize(NODXYZ[2 * m.nodes][0]);
  }
  reset(m);
  state.SetItemsProcessed(state.iterations() * m.elems);
}
BENCHMARK(BM_RawRecordCopy)->Unit(benchmark::kMillisecond);

void BM_MatrixCopy(benchmark::State& state) {
  Mesh& m = mesh();
  TransformMatrix t;
  build_rotate_matrix(30, 0, t);
  for (auto _ : state) {
    reset(m);
    int* copies = nullptr;
    benchmark::DoNotOptimize(transform_elems(-1, 0, t, m.elems, m.list.data(), copies, 0));
    std::free(copies);
  }
  reset(m);
  state.SetItemsProcessed(state.iterations() * m.elems);
}
BENCHMARK(BM_MatrixCopy)->Unit(benchmark::kMillisecond);

void BM_SystemToSystemCopy(benchmark::State& state) {
  Mesh& m = mesh();
  for (auto _ : state) {
    reset(m);
    int* copies = nullptr;
    benchmark::DoNotOptimize(lcs2lcs_elems(-1, 0, 1, m.elems, m.list.data(), copies, 0));
    std::free(copies);
    if (NNODE != 2 * m.nodes) state.SkipWithError("the copy did not share its nodes");
  }
  reset(m);
  state.SetItemsProcessed(state.iterations() * m.elems);
}
BENCHMARK(BM_SystemToSystemCopy)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
