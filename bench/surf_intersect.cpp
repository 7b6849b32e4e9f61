// Surface-surface intersection on the 90 faces of the shared IGES files,
// each cut by three planes through the centre of its box (270 pairs):
// SURFINTERSECT in plain-array mode (trimmed to the faces' loops, nothing
// drawn) against GeomAPI_IntSS on the same untrimmed B-spline pairs. The
// worst distance of our lines from OpenCASCADE's section of the trimmed
// face (BRepAlgoAPI_Section, where the face meets the plane at more than
// 10 degrees, as a fraction of the face's box diagonal) is reported as the
// counter "worst_dev". Items are pairs.
#include <benchmark/benchmark.h>

#include <BRepAdaptor_Curve.hxx>
#include <BRepAlgoAPI_Section.hxx>
#include <BRepBndLib.hxx>
#include <Bnd_Box.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <GeomLProp_SLProps.hxx>
#include <TopExp_Explorer.hxx>
#include <gp_Pln.hxx>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "geometry/nurbs_eval.h"
#include "geometry/surf_intersect.h"
#include "geometry/surf_surf_isec.h"
#include "tests/geometry/iges_faces.h"
#include "tests/geometry/surf_intersect_fixture.h"

namespace {

std::string data_dir() {
  const char* env = std::getenv("KV_SHARED_DATA_DIR");
  return env && *env ? env : KV_SHARED_DATA_DIR;
}

struct Pair {
  std::size_t face;
  int plane;  // model surface of the cutting patch
  int axis;
  gp_Pnt centre;
  double diag;
  double extent;  // the face's box extent along the plane's normal
  Handle(Geom_BSplineSurface) occ_plane;
};

struct Data {
  iges_faces::Set set;
  std::vector<Pair> pairs;
};

const Data& data() {
  static Data d = [] {
    Data out;
    surf_fixture::reset_line_store();
    out.set = iges_faces::load(data_dir(), 96);
    for (std::size_t i = 0; i < out.set.faces.size(); ++i) {
      Bnd_Box box;
      BRepBndLib::Add(out.set.faces[i].face, box);
      double x0, y0, z0, x1, y1, z1;
      box.Get(x0, y0, z0, x1, y1, z1);
      const gp_Pnt c((x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2);
      const double diag = std::hypot(x1 - x0, y1 - y0, z1 - z0);
      const double extent[3] = {x1 - x0, y1 - y0, z1 - z0};
      for (int k = 0; k < 3; ++k) {
        const auto pl = ssi_fixture::axis_plane(c, k, diag);
        out.pairs.push_back({i, ssi_fixture::store(pl), k, c, diag, extent[k], pl});
      }
    }
    return out;
  }();
  return d;
}

void BM_SurfIntersect(benchmark::State& state) {
  const Data& d = data();
  int lines = 0;
  for (auto _ : state) {
    lines = 0;
    for (const Pair& p : d.pairs) lines += int(ssi_fixture::intersect(d.set.faces[p.face].surf, p.plane).lines.size());
  }
  // The agreement with the trimmed sections, once.
  double worst = 0;
  for (const Pair& p : d.pairs) {
    const iges_faces::Face& f = d.set.faces[p.face];
    const ssi_fixture::Result r = ssi_fixture::intersect(f.surf, p.plane);
    const gp_Dir n(p.axis == 0, p.axis == 1, p.axis == 2);
    BRepAlgoAPI_Section sec(f.face, gp_Pln(p.centre, n));
    std::vector<ssi_fixture::Polyline> ref;
    for (TopExp_Explorer e(sec.Shape(), TopAbs_EDGE); e.More(); e.Next()) {
      BRepAdaptor_Curve bc(TopoDS::Edge(e.Current()));
      ssi_fixture::Polyline l;
      for (int s = 0; s <= 100; ++s) {
        const gp_Pnt q = bc.Value(bc.FirstParameter() + (bc.LastParameter() - bc.FirstParameter()) * s / 100);
        l.push_back({q.X(), q.Y(), q.Z()});
      }
      ref.push_back(l);
    }
    auto steep = [&](const ssi_fixture::P3& q) {
      GeomAPI_ProjectPointOnSurf proj(gp_Pnt(q[0], q[1], q[2]), f.occ);
      if (proj.NbPoints() == 0) return false;
      double u, v;
      proj.LowerDistanceParameters(u, v);
      GeomLProp_SLProps props(f.occ, u, v, 1, 1e-9);
      return props.IsNormalDefined() && std::fabs(props.Normal().Dot(n)) < std::cos(10 * M_PI / 180);
    };
    worst = std::max(worst, ssi_fixture::hausdorff(r.lines, ref, steep) / p.diag);
  }
  state.counters["lines"] = lines;
  state.counters["worst_dev"] = worst;
  state.SetItemsProcessed(state.iterations() * int64_t(d.pairs.size()));
}
BENCHMARK(BM_SurfIntersect)->Unit(benchmark::kMillisecond);

void BM_GeomAPI_IntSS(benchmark::State& state) {
  const Data& d = data();
  int lines = 0;
  for (auto _ : state) {
    lines = 0;
    for (const Pair& p : d.pairs) {
      GeomAPI_IntSS i(d.set.faces[p.face].occ, p.occ_plane, 1e-7);
      if (i.IsDone()) lines += i.NbLines();
    }
  }
  state.counters["lines"] = lines;
  state.SetItemsProcessed(state.iterations() * int64_t(d.pairs.size()));
}
BENCHMARK(BM_GeomAPI_IntSS)->Unit(benchmark::kMillisecond);

// The chain intersection over the whole (untrimmed) surfaces, the same
// pairs; "worst_dev" against GeomAPI_IntSS's curves of the untrimmed
// surfaces over the parameter range the model holds, as a fraction of the
// face's box diagonal. Flat faces lying in their cutting plane have no
// proper intersection curve: they are counted apart ("coincident_pairs").
void BM_SSIntersect(benchmark::State& state) {
  const Data& d = data();
  static float xyz[SSI_MAXPTS + 1][3], uv1[SSI_MAXPTS + 1][2], uv2[SSI_MAXPTS + 1][2];
  auto run = [&](const Pair& p, std::vector<ssi_fixture::Polyline>* out) {
    int chains = 0, count = 0;
    const float none = 0;
    const int whole = 0;
    SSINTERSECT(d.set.faces[p.face].surf, p.plane, uv1, uv2, chains, none, none, none, none, whole, xyz, count);
    for (int c = 1; out && c <= chains; ++c) {
      ssi_fixture::Polyline l;
      for (int k = SSICHAINEND[c - 1] + 1; k <= SSICHAINEND[c]; ++k) l.push_back({xyz[k][0], xyz[k][1], xyz[k][2]});
      out->push_back(l);
    }
    return chains;
  };
  int chains = 0;
  for (auto _ : state) {
    chains = 0;
    for (const Pair& p : d.pairs) chains += run(p, nullptr);
  }
  double worst = 0;
  int unmatched = 0;  // pairs where only one side found a curve
  int coincident = 0;  // flat faces lying in their cutting plane
  std::vector<double> devs;
  for (const Pair& p : d.pairs) {
    const iges_faces::Face& f = d.set.faces[p.face];
    if (p.extent < 1e-6 * p.diag) {
      ++coincident;
      continue;
    }
    std::vector<ssi_fixture::Polyline> ours;
    run(p, &ours);
    // The chains cover the surface's parameter range as the model holds it
    // (for converted faces often a window of the B-spline's knot range), so
    // the reference is taken over the same window.
    LOADCURSURF(f.surf);
    double u0, u1, v0, v1;
    f.occ->Bounds(u0, u1, v0, v1);
    const double a = std::max(u0, double(CURSURF.umin)), b = std::min(u1, double(CURSURF.umax));
    const double c = std::max(v0, double(CURSURF.vmin)), e = std::min(v1, double(CURSURF.vmax));
    const Handle(Geom_Surface) window =
        b - a > 1e-9 && e - c > 1e-9 ? Handle(Geom_Surface)(new Geom_RectangularTrimmedSurface(f.occ, a, b, c, e))
                                     : Handle(Geom_Surface)(f.occ);
    const auto ref = ssi_fixture::intss(window, p.occ_plane);
    if (ours.empty() != ref.empty()) ++unmatched;
    if (ours.empty() || ref.empty()) continue;
    devs.push_back(ssi_fixture::hausdorff(ours, ref) / p.diag);
    worst = std::max(worst, devs.back());
  }
  std::sort(devs.begin(), devs.end());
  state.counters["median_dev"] = devs.empty() ? 0.0 : devs[devs.size() / 2];
  state.counters["p90_dev"] = devs.empty() ? 0.0 : devs[devs.size() * 9 / 10];
  state.counters["chains"] = chains;
  state.counters["unmatched_pairs"] = unmatched;
  state.counters["coincident_pairs"] = coincident;
  state.counters["worst_dev"] = worst;
  state.SetItemsProcessed(state.iterations() * int64_t(d.pairs.size()));
}
BENCHMARK(BM_SSIntersect)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
