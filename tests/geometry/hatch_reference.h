// The OpenCASCADE reference for clipped iso lines: Geom2dHatch_Hatcher on
// the same parameter polyline loops that a stored surface carries.
#pragma once

#include <GCE2d_MakeSegment.hxx>
#include <Geom2dAdaptor_Curve.hxx>
#include <Geom2dHatch_Hatcher.hxx>
#include <Geom2dHatch_Intersector.hxx>
#include <Geom2d_Line.hxx>
#include <Geom2d_TrimmedCurve.hxx>
#include <HatchGen_Domain.hxx>
#include <gp_Pnt2d.hxx>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "geometry/nurbs_eval.h"
#include "geometry/line_surface.h"
#include "model/store.h"

namespace hatch_reference {

using Loop = std::vector<gp_Pnt2d>;

inline double signed_area(const Loop& l) {
  double a = 0;
  for (std::size_t i = 0; i + 1 < l.size(); ++i) a += l[i].X() * l[i + 1].Y() - l[i + 1].X() * l[i].Y();
  return a / 2;
}

// The parameter loops of stored surface n as the clipped iso lines read
// them; an odd entry count (holes only) gets the window of the current
// surface as its outer loop. The largest loop runs counter-clockwise, the
// others clockwise, as the hatcher wants them.
inline std::vector<Loop> stored_loops(int n) {
  const int N = SURFREC[n][6], first = N % 2 == 0 ? N / 2 : (N + 1) / 2;
  std::vector<Loop> loops;
  if (N % 2 == 1) {
    const CurSurf& c = CURSURF;
    loops.push_back({gp_Pnt2d(c.umin, c.vmin), gp_Pnt2d(c.umax, c.vmin), gp_Pnt2d(c.umax, c.vmax),
                     gp_Pnt2d(c.umin, c.vmax), gp_Pnt2d(c.umin, c.vmin)});
  }
  for (int k = first; k < N; ++k) {
    int f = 0, l = 0;
    sloop_range(SURFREC[n][7] + k, f, l);
    Loop loop;
    for (int i = f; i <= l; ++i) loop.emplace_back(SLPXYZ.v[i][0], SLPXYZ.v[i][1]);
    loops.push_back(loop);
  }
  std::size_t outer = 0;
  for (std::size_t k = 1; k < loops.size(); ++k)
    if (std::fabs(signed_area(loops[k])) > std::fabs(signed_area(loops[outer]))) outer = k;
  for (std::size_t k = 0; k < loops.size(); ++k)
    if ((signed_area(loops[k]) > 0) != (k == outer)) std::reverse(loops[k].begin(), loops[k].end());
  return loops;
}

// The hatcher with every loop segment as an element.
class Hatch {
 public:
  explicit Hatch(const std::vector<Loop>& loops) : h_(Geom2dHatch_Intersector(1e-10, 1e-10), 1e-9, 1e-9, false, false) {
    for (const Loop& l : loops)
      for (std::size_t i = 0; i + 1 < l.size(); ++i) {
        if (l[i].Distance(l[i + 1]) < 1e-12) continue;
        Handle(Geom2d_TrimmedCurve) seg = GCE2d_MakeSegment(l[i], l[i + 1]).Value();
        h_.AddElement(Geom2dAdaptor_Curve(seg), TopAbs_FORWARD);
      }
  }
  // Pieces of the iso line (dir 1: v = c, parameter u; dir 2: u = c,
  // parameter v), clamped to lo..hi; empty when the hatcher fails.
  std::vector<std::pair<double, double>> pieces(int dir, double c, double lo, double hi) {
    Handle(Geom2d_Line) line = dir == 1 ? new Geom2d_Line(gp_Pnt2d(0, c), gp_Dir2d(1, 0))
                                        : new Geom2d_Line(gp_Pnt2d(c, 0), gp_Dir2d(0, 1));
    const int ih = h_.AddHatching(Geom2dAdaptor_Curve(line));
    h_.Trim(ih);
    h_.ComputeDomains(ih);
    std::vector<std::pair<double, double>> out;
    if (!h_.IsDone(ih)) return out;
    for (int d = 1; d <= h_.NbDomains(ih); ++d) {
      const HatchGen_Domain& dom = h_.Domain(ih, d);
      if (!dom.HasFirstPoint() || !dom.HasSecondPoint()) continue;
      const double a = std::clamp(dom.FirstPoint().Parameter(), lo, hi);
      const double b = std::clamp(dom.SecondPoint().Parameter(), lo, hi);
      out.emplace_back(std::min(a, b), std::max(a, b));
    }
    std::sort(out.begin(), out.end());
    h_.RemHatching(ih);
    return out;
  }

 private:
  Geom2dHatch_Hatcher h_;
};

}  // namespace hatch_reference
