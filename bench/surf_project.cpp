// Point projection onto the faces of nozzleAndCavity.igs: 10^5 points off
// the faces (surface points moved along the normal by up to 0.5) through
// PROJPTONSURF (one point a call) and through PTSTOUV (all points of a
// face in one call, along the face's centre normal), against
// GeomAPI_ProjectPointOnSurf on the same points. Items are points. The
// counter "worst_excess" is the largest distance of our foot beyond
// OpenCASCADE's (model units) where OpenCASCADE's foot lies on the face.
#include <benchmark/benchmark.h>

#include <BRepClass_FaceClassifier.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <gp_Vec.hxx>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "edit/surf_cell_tests.h"
#include "edit/surf_centre_frame.h"
#include "geometry/nurbs_eval.h"
#include "geometry/surf_param_loops.h"
#include "geometry/surf_project.h"
#include "geometry/surf_trim_project.h"
#include "tests/geometry/iges_faces.h"

namespace {

std::string data_dir() {
  const char* env = std::getenv("KV_SHARED_DATA_DIR");
  return env && *env ? env : KV_SHARED_DATA_DIR;
}

struct FacePoints {
  std::size_t face;
  std::vector<std::array<float, 3>> pts;
  std::vector<bool> occ_inside;  // OpenCASCADE's foot lies on the face
  std::vector<double> occ_dist;
};

struct Data {
  std::vector<iges_faces::Face> faces;
  std::vector<FacePoints> sets;
  std::size_t total = 0;
};

const Data& data(std::size_t n) {
  static Data d;
  if (d.total == n) return d;
  d = Data{};
  d.faces = iges_faces::load_file(data_dir(), 0, 1, 1e-3);
  std::mt19937 rng(3);
  const std::size_t per = n / std::max<std::size_t>(d.faces.size(), 1) + 1;
  for (std::size_t i = 0; i < d.faces.size() && d.total < n; ++i) {
    const auto& f = d.faces[i];
    double u0, u1, v0, v1;
    f.occ->Bounds(u0, u1, v0, v1);
    std::uniform_real_distribution<double> du(u0, u1), dv(v0, v1), off(-0.5, 0.5);
    FacePoints set{i, {}, {}, {}};
    for (std::size_t k = 0; k < per && d.total < n; ++k) {
      gp_Pnt s;
      gp_Vec su, sv;
      f.occ->D1(du(rng), dv(rng), s, su, sv);
      gp_Vec nrm = su.Crossed(sv);
      if (nrm.Magnitude() < 1e-9) continue;
      const gp_Pnt t = s.Translated(nrm.Normalized() * off(rng));
      set.pts.push_back({float(t.X()), float(t.Y()), float(t.Z())});
      ++d.total;
    }
    d.sets.push_back(set);
  }
  return d;
}

void BM_GeomAPI_ProjectPointOnSurf(benchmark::State& state) {
  const Data& d = data(std::size_t(state.range(0)));
  for (auto _ : state) {
    double sum = 0;
    for (const FacePoints& s : d.sets)
      for (const auto& p : s.pts) {
        GeomAPI_ProjectPointOnSurf proj(gp_Pnt(p[0], p[1], p[2]), d.faces[s.face].occ);
        if (proj.NbPoints() > 0) sum += proj.LowerDistance();
      }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * int64_t(d.total));
}

// The largest excess of our foot over OpenCASCADE's, where its foot lies on
// the face (measured once, outside the timing).
double worst_excess(const Data& d) {
  double worst = 0;
  for (const FacePoints& s : d.sets) {
    const auto& f = d.faces[s.face];
    LOADCURSURF(f.surf);
    for (const auto& p : s.pts) {
      float pt[3], uv[2];
      int st = 0;
      const float none = 0;
      const int mode = 1;
      PROJPTONSURF(none, none, f.surf, pt, uv, st, p.data(), mode);
      if (st != 0) continue;
      const gp_Pnt t(p[0], p[1], p[2]);
      GeomAPI_ProjectPointOnSurf proj(t, f.occ);
      if (proj.NbPoints() < 1) continue;
      double pu = 0, pv = 0;
      proj.LowerDistanceParameters(pu, pv);
      if (BRepClass_FaceClassifier(f.face, gp_Pnt2d(pu, pv), 1e-7).State() != TopAbs_IN) continue;
      worst = std::max(worst, t.Distance(gp_Pnt(pt[0], pt[1], pt[2])) - proj.LowerDistance());
    }
  }
  return worst;
}

void BM_PROJPTONSURF(benchmark::State& state) {
  const Data& d = data(std::size_t(state.range(0)));
  const double worst = state.range(0) <= 1000 ? worst_excess(d) : -1;
  for (auto _ : state) {
    for (const FacePoints& s : d.sets) {
      const auto& f = d.faces[s.face];
      LOADCURSURF(f.surf);
      for (const auto& p : s.pts) {
        float pt[3], uv[2];
        int st = 0;
        const float none = 0;
        const int mode = 1;
        PROJPTONSURF(none, none, f.surf, pt, uv, st, p.data(), mode);
        benchmark::DoNotOptimize(pt);
      }
    }
  }
  if (worst >= 0) state.counters["worst_excess"] = worst;
  state.SetItemsProcessed(state.iterations() * int64_t(d.total));
}

void BM_PTSTOUV(benchmark::State& state) {
  const Data& d = data(std::size_t(state.range(0)));
  int64_t found_total = 0;
  for (auto _ : state) {
    found_total = 0;
    for (const FacePoints& s : d.sets) {
      const auto& f = d.faces[s.face];
      LOADCURSURF(f.surf);
      SurfParamLoops loops;
      load_param_loops(f.surf, loops);
      float org[3], a1[3], a2[3], a3[3];
      SURFCTRFRAME(f.surf, loops, 0, org, a1, a2, a3);
      float hmax = 0, hmin = 0;
      NETEXTENT(a3, hmax, hmin);
      std::vector<std::array<float, 3>> pts = s.pts, cpy(s.pts.size());
      std::vector<std::array<float, 2>> uv(s.pts.size());
      std::vector<int> idx(s.pts.size());
      for (std::size_t k = 0; k < idx.size(); ++k) idx[k] = int(k) + 1;
      int found = 0, st = 0;
      PTSTOUV(f.surf, idx.data(), reinterpret_cast<float(*)[3]>(pts.data()),
              reinterpret_cast<float(*)[2]>(uv.data()), int(pts.size()), a1, a2, a3, hmax, hmin, loops,
              reinterpret_cast<float(*)[3]>(cpy.data()), found, org, st);
      found_total += found;
    }
  }
  state.counters["found"] = double(found_total);
  state.SetItemsProcessed(state.iterations() * int64_t(d.total));
}

}  // namespace

BENCHMARK(BM_GeomAPI_ProjectPointOnSurf)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PROJPTONSURF)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PTSTOUV)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
