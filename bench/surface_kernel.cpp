// The surface kernel on the 90 faces of the shared IGES files (read with
// OpenCASCADE by the test loader and stored in the surface pools):
// - single points at random parameters through SURFPTSUV, the current
//   surface loaded once per face or before every point, against
//   Geom_BSplineSurface::D0 on the same surfaces;
// - the clipped iso lines of every face without drawing (10 intervals and
//   11 levels a direction), against Geom2dHatch_Hatcher on the same loops
//   with the same sampling (the domains of the same iso lines, the surface
//   evaluated at the same samples inside them and at their ends).
// Items are points, respectively faces.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "geometry/iso_grid.h"
#include "geometry/nurbs_eval.h"
#include "geometry/surface_points.h"
#include "geometry/trim_iso.h"
#include "tests/geometry/hatch_reference.h"
#include "tests/geometry/iges_faces.h"

namespace {

// The shared data folder beside the source tree (or $KV_SHARED_DATA_DIR).
std::string data_dir() {
  const char* env = std::getenv("KV_SHARED_DATA_DIR");
  return env && *env ? env : KV_SHARED_DATA_DIR;
}

const iges_faces::Set& faces() {
  static iges_faces::Set set = [] {
    surf_fixture::reset_store();
    iges_faces::Set s = iges_faces::load(data_dir());
    for (const auto& f : s.faces) SURFREC[f.surf][8] = 10 + 1000 * 10;
    return s;
  }();
  return set;
}

struct Sample {
  std::size_t face;
  float u, v;
};

// 1000 random parameter pairs on each face, face after face.
const std::vector<Sample>& samples() {
  static std::vector<Sample> s = [] {
    std::vector<Sample> out;
    std::mt19937 rng(17);
    for (std::size_t i = 0; i < faces().faces.size(); ++i) {
      double u0, u1, v0, v1;
      faces().faces[i].occ->Bounds(u0, u1, v0, v1);
      std::uniform_real_distribution<double> du(u0, u1), dv(v0, v1);
      for (int k = 0; k < 1000; ++k) out.push_back({i, float(du(rng)), float(dv(rng))});
    }
    return out;
  }();
  return s;
}

void BM_SurfPtsUV(benchmark::State& state) {
  const auto& s = samples();
  const auto& f = faces().faces;
  float p[3];
  for (auto _ : state) {
    std::size_t cur = s.size();
    for (const Sample& x : s) {
      if (x.face != cur) LOADCURSURF(f[x.face].surf), cur = x.face;
      SURFPTSUV(f[x.face].surf, 1, x.u, x.v, -1, p);
      benchmark::DoNotOptimize(p);
    }
  }
  state.SetItemsProcessed(state.iterations() * int64_t(s.size()));
}
BENCHMARK(BM_SurfPtsUV)->Unit(benchmark::kMillisecond);

void BM_SurfPtsUVLoadEach(benchmark::State& state) {
  const auto& s = samples();
  const auto& f = faces().faces;
  float p[3];
  for (auto _ : state) {
    for (const Sample& x : s) {
      LOADCURSURF(f[x.face].surf);
      SURFPTSUV(f[x.face].surf, 1, x.u, x.v, -1, p);
      benchmark::DoNotOptimize(p);
    }
  }
  state.SetItemsProcessed(state.iterations() * int64_t(s.size()));
}
BENCHMARK(BM_SurfPtsUVLoadEach)->Unit(benchmark::kMillisecond);

void BM_OccD0(benchmark::State& state) {
  const auto& s = samples();
  const auto& f = faces().faces;
  gp_Pnt p;
  for (auto _ : state) {
    for (const Sample& x : s) {
      f[x.face].occ->D0(x.u, x.v, p);
      benchmark::DoNotOptimize(p);
    }
  }
  state.SetItemsProcessed(state.iterations() * int64_t(s.size()));
}
BENCHMARK(BM_OccD0)->Unit(benchmark::kMillisecond);

// The 90 faces ten times over.
void BM_DrawTrimIso(benchmark::State& state) {
  const auto& f = faces().faces;
  ISOLNON = 0;
  int nl = 0, np = 0, st = 0;
  for (auto _ : state) {
    for (int rep = 0; rep < 10; ++rep)
      for (const auto& x : f) {
        LOADCURSURF(x.surf);
        int store = 0;
        DRAWTRIMISO(x.surf, 1, 1, store, nullptr, nullptr, nl, np, 0, 0, nullptr, st);
      }
  }
  state.SetItemsProcessed(state.iterations() * 10 * int64_t(f.size()));
}
BENCHMARK(BM_DrawTrimIso)->Unit(benchmark::kMillisecond);

void BM_HatcherIso(benchmark::State& state) {
  const auto& f = faces().faces;
  // The loops and windows as the walk sees them, gathered once.
  struct Face {
    std::vector<hatch_reference::Loop> loops;
    float w[4];
    int cu, cv;  // intervals a direction: 10, tripled when closed, as the walk has them
  };
  std::vector<Face> prepared;
  for (const auto& x : f) {
    LOADCURSURF(x.surf);
    prepared.push_back({hatch_reference::stored_loops(x.surf),
                        {CURSURF.umin, CURSURF.umax, CURSURF.vmin, CURSURF.vmax},
                        CURSURF.closed_u == 1 ? 30 : 10,
                        CURSURF.closed_v == 1 ? 30 : 10});
  }
  gp_Pnt p;
  for (auto _ : state) {
    for (int rep = 0; rep < 10; ++rep)
      for (std::size_t i = 0; i < f.size(); ++i) {
        const Face& x = prepared[i];
        hatch_reference::Hatch hatch(x.loops);
        for (int dir = 1; dir <= 2; ++dir) {
          const float lo = x.w[dir == 1 ? 0 : 2], hi = x.w[dir == 1 ? 1 : 3];
          const float llo = x.w[dir == 1 ? 2 : 0], lhi = x.w[dir == 1 ? 3 : 1];
          const int L = dir == 1 ? x.cv : x.cu, ns = dir == 1 ? x.cu : x.cv;
          for (int k = 0; k <= L; ++k) {
            const double c = llo + (lhi - llo) * k / L;
            for (const auto& d : hatch.pieces(dir, c, lo, hi)) {
              for (int s = 0; s <= ns; ++s) {
                const double a = lo + (hi - lo) * s / ns;
                if (a <= d.first || a >= d.second) continue;
                f[i].occ->D0(dir == 1 ? a : c, dir == 1 ? c : a, p);
              }
              f[i].occ->D0(dir == 1 ? d.first : c, dir == 1 ? c : d.first, p);
              f[i].occ->D0(dir == 1 ? d.second : c, dir == 1 ? c : d.second, p);
              benchmark::DoNotOptimize(p);
            }
          }
        }
      }
  }
  state.SetItemsProcessed(state.iterations() * 10 * int64_t(f.size()));
}
BENCHMARK(BM_HatcherIso)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
