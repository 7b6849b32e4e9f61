// Surface shading of trimmed bicubic patches: each patch has an outer
// trimming loop of 200 points and one hole of 48 points; the patches are
// tessellated into nodes and shells (the counters put back after each
// run, as an outside caller does), against BRepMesh_IncrementalMesh
// (deflection 0.01, and 0.5) on OpenCASCADE faces of the same surfaces and loops.
// The time must grow linearly with the number of surfaces. Items are
// surfaces.
#include <benchmark/benchmark.h>

#include <BRepTools.hxx>

#include <cmath>
#include <vector>

#include "graphics/display/shading/shade_kernel.h"
#include "graphics/display/shading/shade_surfaces.h"
#include "model/store.h"
#include "tests/graphics/shade_fixture.h"

namespace {

constexpr int kMaxSurfs = 1000;

shadefix::Fixture patch(int k) {
  surf_fixture::Surf s;
  s.nu = s.nv = 4;
  s.pu = s.pv = 3;
  s.ku = surf_fixture::clamped(4, 3);
  s.kv = surf_fixture::clamped(4, 3);
  const double amp = 8 + (k % 7);
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      s.x.push_back(120.0 * (k % 40) + 100.0 * i / 3);
      s.y.push_back(120.0 * (k / 40) + 100.0 * j / 3);
      s.z.push_back(amp * std::sin(1.1 * i + 0.3 * k) * std::cos(0.9 * j));
    }
  shadefix::UV outer, hole;
  for (int i = 0; i < 200; ++i) {
    const double t = 2 * M_PI * i / 200, r = 0.4 * (1 + 0.06 * std::sin(5 * t + 0.1 * k));
    outer.push_back({0.5 + r * std::cos(t), 0.5 + r * std::sin(t)});
  }
  hole = shadefix::circle(0.47, 0.52, 0.11, 0.13, 48);
  return {"patch", s, {outer, hole}};
}

struct Patches {
  std::vector<int> surfs;
  std::vector<TopoDS_Face> faces;
};

const Patches& patches() {
  static Patches p = [] {
    Patches out;
    surf_fixture::reset_store();
    NODECAP = ELEMCAP = 1000000;
    NNODE = MAXNID = NELEM = MAXEID = 0;
    for (int k = 0; k < kMaxSurfs; ++k) {
      const shadefix::Fixture f = patch(k);
      out.surfs.push_back(shadefix::store(f, 1));
      out.faces.push_back(shadefix::make_face(f));
    }
    return out;
  }();
  return p;
}

void BM_ShadeSurfaces(benchmark::State& state) {
  const Patches& p = patches();
  const int n = int(state.range(0));
  long elems = 0;
  for (auto _ : state) {
    const int saved[4] = {NNODE, MAXNID, NELEM, MAXEID};
    ShadeContext c;
    init_shade_ctx(&c);
    tessellate_surfs_to_shells(&c, n, p.surfs.data());
    elems = NELEM - saved[2];
    NNODE = saved[0], MAXNID = saved[1], NELEM = saved[2], MAXEID = saved[3];
  }
  state.counters["elements"] = double(elems);
  state.SetItemsProcessed(state.iterations() * n);
  state.SetComplexityN(n);
}
BENCHMARK(BM_ShadeSurfaces)->Arg(125)->Arg(250)->Arg(500)->Arg(1000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

void BM_BRepMeshSameFaces(benchmark::State& state) {
  const Patches& p = patches();
  const int n = int(state.range(0));
  const double deflection = state.range(1) / 100.0;
  long triangles = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (int k = 0; k < n; ++k) BRepTools::Clean(p.faces[size_t(k)]);
    state.ResumeTiming();
    triangles = 0;
    for (int k = 0; k < n; ++k) {
      BRepMesh_IncrementalMesh mesh(p.faces[size_t(k)], deflection);
      TopLoc_Location loc;
      Handle(Poly_Triangulation) t = BRep_Tool::Triangulation(p.faces[size_t(k)], loc);
      if (!t.IsNull()) triangles += t->NbTriangles();
    }
  }
  state.counters["triangles"] = double(triangles);
  state.SetItemsProcessed(state.iterations() * n);
  state.SetComplexityN(n);
}
// Deflection 0.01 (second argument in hundredths), and 0.5 for a mesh
// nearer in size to the shaded one.
BENCHMARK(BM_BRepMeshSameFaces)
    ->Args({125, 1})->Args({250, 1})->Args({500, 1})->Args({1000, 1})
    ->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BRepMeshSameFaces)->Args({1000, 50})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
