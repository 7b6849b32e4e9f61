// The boundary stage of surface meshing on a plate of n x n unit bilinear
// patches (n up to 70: 4,900 faces, 9,660 mate pairs, 280 free edges) and
// on the faces of the shared IGES files: generation, topology and node
// placement timed apart, with the process's peak resident memory; the peer
// is OpenCASCADE's BRepBuilderAPI_Sewing on the same faces. Items are faces.
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <TopoDS_Face.hxx>
#include <benchmark/benchmark.h>
#include <gp_Pln.hxx>
#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "base/progress.h"
#include "edit/edit_kernel_hooks.h"
#include "geometry/bdy_generate.h"
#include "geometry/bdy_nodes.h"
#include "geometry/bdy_topology.h"
#include "mesh/surf_mesh_switches.h"
#include "model/store.h"
#include "tests/geometry/bdy_fixture.h"
#include "tests/geometry/iges_faces.h"
#include "tests/geometry/pool_surface.h"

namespace {

using bdy_fixture::surf_box;

std::string data_dir() {
  const char* env = std::getenv("KV_SHARED_DATA_DIR");
  return env && *env ? env : KV_SHARED_DATA_DIR;
}

double peak_mb() {
  rusage r{};
  getrusage(RUSAGE_SELF, &r);
  return r.ru_maxrss / 1024.0;
}

// The surfaces of the plate (stored once per n).
std::vector<int> plate(int n) {
  surf_fixture::reset_store();
  std::vector<int> s;
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      pool_surface::Spec p = pool_surface::bilinear();
      const float x = float(i), y = float(j);
      p.cps = {{x, y, 0}, {x + 1, y, 0}, {x, y + 1, 0}, {x + 1, y + 1, 0}};
      s.push_back(pool_surface::put(p));
    }
  return s;
}

// One run of the three passes; which = 0 times generation, 1 topology, 2
// placement (the others are paused).
struct Run {
  std::vector<int> surfs;
  std::vector<ModelBox> boxes;
  std::vector<int> ends;
  std::unique_ptr<SurfBdyEdge*[]> chains{new SurfBdyEdge*[MAX_BDY_CHAINS]()};
  std::unique_ptr<SurfBdyEdgeEntry[]> table{new SurfBdyEdgeEntry[MAX_EDGE_NUM]()};
  ModelBox all{{1e30f, -1e30f, 1e30f, -1e30f, 1e30f, -1e30f}};
  int edges = 0, points = 0, count = 0, pairs = 0, free = 0;
  long long check = 0;  // a fingerprint of who is whose mate, to see that a change keeps the pairing
  explicit Run(const std::vector<int>& s) : surfs(s) {
    for (int x : surfs) {
      boxes.push_back(surf_box(x));
      for (int k = 0; k < 3; ++k)
        all.v[2 * k] = std::min(all.v[2 * k], boxes.back().v[2 * k]),
                  all.v[2 * k + 1] = std::max(all.v[2 * k + 1], boxes.back().v[2 * k + 1]);
    }
  }
  void once(benchmark::State& state, int which, float size, double tol) {
    std::vector<int> list = surfs;
    std::vector<ModelBox> bx = boxes;
    ends.assign(list.size(), -1);
    count = static_cast<int>(list.size());
    SurfBdySegTreeNode* tree = nullptr;
    int error = 0;
    const int nodes_before = NNODE;
    if (which != 0) state.PauseTiming();
    generate_surf_boundary_data(count, list.data(), ends.data(), bx.data(), all, chains.get(), table.get(), tree,
                                points, edges, size, error);
    if (which != 0) state.ResumeTiming();
    if (which == 0) state.PauseTiming();
    if (which == 2) state.PauseTiming();
    if (!error)
      build_topological_structures(count, list.data(), ends.data(), all, chains.get(), table.get(), tree, points,
                                   edges, tol, 0, error);
    free_surf_bdy_segment_tree(&tree);
    pairs = free = 0;
    check = 0;
    for (int c = 0; !error && c <= ends[count - 1]; ++c)
      for (SurfBdyEdge* e = chains[c]; e; e = e->next) {
        check = (check * 131 + e->id * 7 + e->mate + 1) % 1000003;
        if (e->mate < 0) ++free;
        else if (e->id < e->mate) ++pairs;
      }
    if (which == 2) state.ResumeTiming();
    if (which == 1) state.PauseTiming();
    if (which == 2 && !error) {
      static std::vector<int> nodes(250000), counts(MAX_BDY_CHAINS);
      static std::vector<float> u(250000), v(250000);
      BdyNodeOutput out{nodes.data(), u.data(), v.data(), counts.data(), 250000, MAX_BDY_CHAINS};
      place_surf_bdy_nodes(count, list.data(), ends.data(), chains.get(), table.get(), edges, out, size, size / 10,
                           size / 50, 0.9f, tol, 0, error);
      state.PauseTiming();
    }
    free_surf_bdy_topology(count, ends.data(), chains.get(), table.get(), edges);
    for (int k = 0; k < edges; ++k) table[k] = {nullptr, -1, nullptr};
    NNODE = MAXNID = nodes_before;
    state.ResumeTiming();
    if (error) state.SkipWithError("the boundary stage failed");
  }
};

void prepare() {
  int status = 0;
  if (!WORK6M) ALLOCWORK6M(status);
  NODECAP = NODE_SLOTS;
  reset_progress_service();
}

void plate_pass(benchmark::State& state, int which) {
  prepare();
  const int n = static_cast<int>(state.range(0));
  Run run(plate(n));
  std::fill(std::begin(SFPLANAR), std::end(SFPLANAR), 1);
  for (auto _ : state) run.once(state, which, 0.25f, 0.01);
  state.SetItemsProcessed(state.iterations() * n * n);
  state.SetComplexityN(n * n);
  state.counters["pairs"] = run.pairs;
  state.counters["free"] = run.free;
  state.counters["edges"] = run.edges;
  state.counters["points"] = run.points;
  state.counters["mates"] = double(run.check);
  state.counters["peak_MB"] = peak_mb();
}

void BM_PlateGeneration(benchmark::State& s) { plate_pass(s, 0); }
void BM_PlateTopology(benchmark::State& s) { plate_pass(s, 1); }
void BM_PlatePlacement(benchmark::State& s) { plate_pass(s, 2); }

void BM_PlateSewingPeer(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::vector<TopoDS_Face> faces;
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) faces.push_back(BRepBuilderAPI_MakeFace(gp_Pln(), i, i + 1, j, j + 1).Face());
  int free = 0;
  for (auto _ : state) {
    BRepBuilderAPI_Sewing sew(0.01);
    for (const TopoDS_Face& f : faces) sew.Add(f);
    sew.Perform();
    free = sew.NbFreeEdges();
  }
  state.SetItemsProcessed(state.iterations() * n * n);
  state.SetComplexityN(n * n);
  state.counters["free"] = free;
  state.counters["peak_MB"] = peak_mb();
}

void real_file(benchmark::State& state, int which) {
  prepare();
  const int file = static_cast<int>(state.range(0));
  surf_fixture::reset_store();
  std::vector<int> surfs;
  for (const auto& f : iges_faces::load_file(data_dir(), file, 1, 1e-3)) surfs.push_back(f.surf);
  if (surfs.empty()) return state.SkipWithError("the shared IGES files are not beside the source tree");
  std::fill(std::begin(SFPLANAR), std::end(SFPLANAR), 0);
  Run run(surfs);
  for (auto _ : state) run.once(state, which, 20, 1);
  state.SetItemsProcessed(state.iterations() * surfs.size());
  state.counters["pairs"] = run.pairs;
  state.counters["free"] = run.free;
  state.counters["mates"] = double(run.check);
  state.counters["peak_MB"] = peak_mb();
}

void BM_FileGeneration(benchmark::State& s) { real_file(s, 0); }
void BM_FileTopology(benchmark::State& s) { real_file(s, 1); }
void BM_FilePlacement(benchmark::State& s) { real_file(s, 2); }

void BM_FileSewingPeer(benchmark::State& state) {
  const int file = static_cast<int>(state.range(0));
  surf_fixture::reset_store();
  std::vector<TopoDS_Face> faces;
  for (const auto& f : iges_faces::load_file(data_dir(), file, 1, 1e-3)) faces.push_back(f.face);
  if (faces.empty()) return state.SkipWithError("the shared IGES files are not beside the source tree");
  for (auto _ : state) {
    BRepBuilderAPI_Sewing sew(1);
    for (const TopoDS_Face& f : faces) sew.Add(f);
    sew.Perform();
  }
  state.SetItemsProcessed(state.iterations() * faces.size());
}

}  // namespace

#define PLATE(B) BENCHMARK(B)->Arg(10)->Arg(20)->Arg(35)->Arg(50)->Arg(70)->Complexity(benchmark::oNLogN)->Unit(benchmark::kMillisecond)
PLATE(BM_PlateGeneration);
PLATE(BM_PlateTopology);
PLATE(BM_PlatePlacement);
PLATE(BM_PlateSewingPeer);
// nozzleAndCavity (8 faces), heartValve (17).
BENCHMARK(BM_FileGeneration)->Arg(0)->Arg(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FileTopology)->Arg(0)->Arg(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilePlacement)->Arg(0)->Arg(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FileSewingPeer)->Arg(0)->Arg(3)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
