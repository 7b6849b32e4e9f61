// The STL import at the size of the element store (998,000 facets) and at a
// quarter of it, binary and ASCII, on two meshes:
// - regular: a flat grid of 1000 x 499 squares, two facets each;
// - crowded: a long coarse rod (10,000 long, 2,000 facets) with a dense
//   end cap of the other facets packed into a disc of radius 1 at its end,
//   so that nearly every corner lies in a thin slab of the longest axis.
// Against, on the same bytes: the raw read of the file, and OpenCASCADE's
// RWStl::ReadFile (which merges equal nodes too). Items are facets.
#include <benchmark/benchmark.h>

#include <OSD_Path.hxx>
#include <Poly_Triangulation.hxx>
#include <RWStl.hxx>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <array>
#include <map>
#include <tuple>
#include <string>
#include <unistd.h>
#include <vector>

#include "model/file_manager.h"
#include "model/store.h"
#include "translate/stl_file.h"

namespace {

constexpr int kFull = 998000;  // the element store holds 999,998

using Tri = std::array<float, 9>;

std::vector<Tri> regular(int n) {
  std::vector<Tri> t;
  const int cols = 1000, rows = (n / 2 + cols - 1) / cols;
  for (int j = 0; j < rows && int(t.size()) < n; ++j)
    for (int i = 0; i < cols && int(t.size()) < n; ++i) {
      const float x = float(i), y = float(j);
      t.push_back({x, y, 0, x + 1, y, 0, x + 1, y + 1, 0});
      if (int(t.size()) < n) t.push_back({x, y, 0, x + 1, y + 1, 0, x, y + 1, 0});
    }
  return t;
}

// A rod along x (10,000 long, 1,000 segments, one facet pair each) and a
// dense end cap at x = 0: a fine polar grid of the unit disc.
std::vector<Tri> crowded(int n) {
  std::vector<Tri> t;
  for (int i = 0; i < 1000; ++i) {
    const float a = 10.0f * float(i), b = a + 10;
    t.push_back({a, 0, 0, b, 0, 0, b, 1, 0});
    t.push_back({a, 0, 0, b, 1, 0, a, 1, 0});
  }
  const int rest = n - int(t.size());
  const int rings = int(std::sqrt(double(rest) / 2)) + 1;
  const int sectors = rest / (2 * rings) + 1;
  auto p = [&](int r, int s) {
    const double rad = double(r) / rings, ang = 2 * M_PI * s / sectors;
    return std::array<float, 3>{0.0f, float(rad * std::cos(ang)), float(rad * std::sin(ang))};
  };
  for (int r = 0; r < rings && int(t.size()) < n; ++r)
    for (int s = 0; s < sectors && int(t.size()) < n; ++s) {
      const auto a = p(r, s), b = p(r + 1, s), c = p(r + 1, s + 1), d = p(r, s + 1);
      t.push_back({a[0], a[1], a[2], b[0], b[1], b[2], c[0], c[1], c[2]});
      if (int(t.size()) < n) t.push_back({a[0], a[1], a[2], c[0], c[1], c[2], d[0], d[1], d[2]});
    }
  return t;
}

std::string write_file(const std::vector<Tri>& tris, bool binary, const std::string& tag) {
  const std::string path = "/tmp/kv_bench_stl_" + std::to_string(getpid()) + "_" + tag +
                           (binary ? ".bin.stl" : ".asc.stl");
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (binary) {
    char head[80] = "kestrova bench";
    std::fwrite(head, 1, 80, f);
    const std::uint32_t n = std::uint32_t(tris.size());
    std::fwrite(&n, 4, 1, f);
    for (const Tri& t : tris) {
      const float zero[3] = {0, 0, 0};
      std::fwrite(zero, 4, 3, f);
      std::fwrite(t.data(), 4, 9, f);
      const std::uint16_t attr = 0;
      std::fwrite(&attr, 2, 1, f);
    }
  } else {
    std::fputs("solid bench\n", f);
    for (const Tri& t : tris) {
      std::fputs("facet normal 0 0 1\n outer loop\n", f);
      for (int k = 0; k < 3; ++k)
        std::fprintf(f, "  vertex %.6e %.6e %.6e\n", t[3 * k], t[3 * k + 1], t[3 * k + 2]);
      std::fputs(" endloop\nendfacet\n", f);
    }
    std::fputs("endsolid bench\n", f);
  }
  std::fclose(f);
  return path;
}

// Files by (mesh, binary, size), made once.
const std::string& file(int mesh, bool binary, int n) {
  static std::map<std::tuple<int, bool, int>, std::string> files;
  auto key = std::make_tuple(mesh, binary, n);
  auto it = files.find(key);
  if (it == files.end()) {
    const auto tris = mesh == 0 ? regular(n) : crowded(n);
    it = files.emplace(key, write_file(tris, binary, std::to_string(mesh) + "_" + std::to_string(n)))
             .first;
  }
  return it->second;
}

struct Cleanup {
  ~Cleanup() {
    char pattern[64];
    std::snprintf(pattern, sizeof pattern, "/tmp/kv_bench_stl_%d_", int(getpid()));
    for (int mesh = 0; mesh < 2; ++mesh)
      for (bool b : {false, true})
        for (int n : {kFull / 4, kFull}) {
          const std::string p = std::string(pattern) + std::to_string(mesh) + "_" + std::to_string(n) +
                                (b ? ".bin.stl" : ".asc.stl");
          std::remove(p.c_str());
        }
  }
} cleanup;

// args: mesh (0 regular, 1 crowded), binary, facets.
void BM_Import(benchmark::State& st) {
  const std::string& path = file(int(st.range(0)), st.range(1) != 0, int(st.range(2)));
  for (auto _ : st) {
    set_model_workspace_values();
    reset_model_store();
    const int r = import_stl_path(path.c_str());
    if (r != 1 || NELEM != st.range(2)) st.SkipWithError("import failed");
    benchmark::DoNotOptimize(NNODE);
  }
  st.counters["nodes"] = NNODE;
  st.SetItemsProcessed(st.iterations() * st.range(2));
}

void BM_RawRead(benchmark::State& st) {
  const std::string& path = file(int(st.range(0)), st.range(1) != 0, int(st.range(2)));
  std::vector<char> buf(1 << 20);
  for (auto _ : st) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    std::size_t total = 0, n;
    while ((n = std::fread(buf.data(), 1, buf.size(), f)) > 0) total += n;
    std::fclose(f);
    benchmark::DoNotOptimize(total);
  }
  st.SetItemsProcessed(st.iterations() * st.range(2));
}

void BM_OcctRWStl(benchmark::State& st) {
  const std::string& path = file(int(st.range(0)), st.range(1) != 0, int(st.range(2)));
  int nodes = 0;
  for (auto _ : st) {
    Handle(Poly_Triangulation) t = RWStl::ReadFile(path.c_str());
    nodes = t.IsNull() ? -1 : t->NbNodes();
  }
  st.counters["nodes"] = nodes;
  st.SetItemsProcessed(st.iterations() * st.range(2));
}

void args(benchmark::internal::Benchmark* b) {
  for (int mesh : {0, 1})
    for (int bin : {1, 0})
      for (int n : {kFull / 4, kFull}) b->Args({mesh, bin, n});
  b->ArgNames({"crowded", "binary", "facets"})->Unit(benchmark::kMillisecond)->Iterations(2);
}

}  // namespace

BENCHMARK(BM_Import)->Apply(args);
BENCHMARK(BM_RawRead)->Apply(args);
BENCHMARK(BM_OcctRWStl)->Apply(args);
BENCHMARK_MAIN();
