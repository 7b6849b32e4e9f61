// The section mesher on a 2000 x 1500 planar blank at size 2 (1000 x 750
// quads), and Gmsh meshing the same rectangle at the same size on one core
// for comparison (set KV_BENCH_GMSH=1; Gmsh takes minutes).
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "mesh/section_mesher.h"
#include "model/nodes_elements.h"
#include "model/store.h"
#include "tests/geometry/pool_surface.h"

extern char** environ;

namespace {

constexpr float W = 2000, H = 1500, SIZE = 2;

struct Blank {
  int surf = 0;
  std::vector<int> nodes;
  std::vector<float> u, v;
  int end = 0;
};

Blank build_blank() {
  NNODE = NELEM = MAXNID = MAXEID = 0;
  NODECAP = ELEMCAP = 1000000;
  pool_surface::Spec s;
  s.ku = s.kv = {0, 0, 1, 1};
  s.cps = {{0, 0, 0}, {W, 0, 0}, {0, H, 0}, {W, H, 0}};
  s.loops = {pool_surface::square(0, W, 0, H)};
  NSURF = 0;
  Blank b;
  b.surf = pool_surface::put(s);
  const float corners[5][2] = {{0, 0}, {W, 0}, {W, H}, {0, H}, {0, 0}};
  for (int c = 0; c < 4; ++c) {
    const float *a = corners[c], *e = corners[c + 1];
    int n = int((std::abs(e[0] - a[0]) + std::abs(e[1] - a[1])) / SIZE + 0.5f);
    for (int i = 0; i < n; ++i) {
      const float p[3] = {a[0] + (e[0] - a[0]) * float(i) / float(n), a[1] + (e[1] - a[1]) * float(i) / float(n), 0};
      b.nodes.push_back(add_node(p));
      b.u.push_back(p[0] / W), b.v.push_back(p[1] / H);
    }
  }
  b.nodes.push_back(b.nodes[0]), b.u.push_back(0), b.v.push_back(0);
  b.end = int(b.nodes.size());
  return b;
}

void BM_SectionMesherBlank(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    Blank b = build_blank();
    state.ResumeTiming();
    int es = 0, ns = 0;
    int ok = mesh_section_surf(b.surf, 1, b.nodes.data(), 1, &b.end, b.u.data(), b.v.data(), SIZE, 0, es, ns);
    if (!ok) {
      state.SkipWithError("the section mesher failed (its plane frame and appenders may not be built yet)");
      return;
    }
    state.counters["elements"] = NELEM;
    state.counters["nodes"] = NNODE;
  }
}
BENCHMARK(BM_SectionMesherBlank)->Unit(benchmark::kSecond)->Iterations(1);

void BM_GmshBlank(benchmark::State& state) {
  const char* want = std::getenv("KV_BENCH_GMSH");
  if (!want || std::string(want) != "1") {
    state.SkipWithError("set KV_BENCH_GMSH=1 to time Gmsh on the same blank");
    return;
  }
  const std::string geo = "section_blank.geo", msh = "section_blank.msh";
  if (std::FILE* f = std::fopen(geo.c_str(), "w")) {
    std::fprintf(f,
                 "Point(1) = {0, 0, 0, %g}; Point(2) = {%g, 0, 0, %g}; Point(3) = {%g, %g, 0, %g};\n"
                 "Point(4) = {0, %g, 0, %g};\nLine(1) = {1, 2}; Line(2) = {2, 3}; Line(3) = {3, 4};\n"
                 "Line(4) = {4, 1};\nCurve Loop(1) = {1, 2, 3, 4}; Plane Surface(1) = {1};\n"
                 "Mesh.RecombineAll = 1;\n",
                 SIZE, W, SIZE, W, H, SIZE, H, SIZE);
    std::fclose(f);
  }
  for (auto _ : state) {
    std::vector<std::string> args = {"gmsh", "-2", "-nt", "1", geo, "-o", msh};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, "gmsh", nullptr, nullptr, argv.data(), environ) != 0) {
      state.SkipWithError("gmsh could not be started");
      return;
    }
    int status = 0;
    waitpid(pid, &status, 0);
  }
}
BENCHMARK(BM_GmshBlank)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
