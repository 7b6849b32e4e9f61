// The mapping of boundary loops into the parameter space of the current
// surface, shared by the trimmed-surface conversions: projection onto the
// surface, thinning, span, crossing and domain checks, corner points at
// collapsed edges and chord refinement.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "readers/igesconv/iges_surface.h"

struct LoopData;

using UV = std::array<double, 2>;
using Pt = std::array<double, 3>;

// The parameters of the surface point nearest to P: the nearest node of a
// sampling grid, then Gauss-Newton steps kept inside the rectangle.
struct Projector {
  const CurSurface& s;
  int n;
  std::vector<std::array<double, 5>> grid;  // u, v, x, y, z
  explicit Projector(const CurSurface& srf) : s(srf) {
    n = std::clamp(4 * std::max(s.k1, s.k2), 40, 120);
    grid.reserve(std::size_t((n + 1) * (n + 1)));
    for (int i = 0; i <= n; ++i)
      for (int j = 0; j <= n; ++j) {
        const double u = s.u0 + (s.u1 - s.u0) * i / n, v = s.v0 + (s.v1 - s.v0) * j / n;
        double p[3];
        EVALSRF(s, u, v, p);
        grid.push_back({u, v, p[0], p[1], p[2]});
      }
  }
  static double d2(const double* a, const double* b) {
    return (a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]);
  }
  void refine(const double* p, double& u, double& v) const {
    const double hu = 1e-6 * std::max(1.0, s.u1 - s.u0), hv = 1e-6 * std::max(1.0, s.v1 - s.v0);
    for (int it = 0; it < 30; ++it) {
      double q[3], qu[3], qv[3];
      EVALSRF(s, u, v, q);
      const double ua = std::min(u + hu, s.u1) == u ? u - hu : u + hu;
      const double va = std::min(v + hv, s.v1) == v ? v - hv : v + hv;
      EVALSRF(s, ua, v, qu);
      EVALSRF(s, u, va, qv);
      double su[3], sv[3], r[3];
      for (int k = 0; k < 3; ++k) su[k] = (qu[k] - q[k]) / (ua - u), sv[k] = (qv[k] - q[k]) / (va - v), r[k] = p[k] - q[k];
      const double a = su[0] * su[0] + su[1] * su[1] + su[2] * su[2];
      const double b = su[0] * sv[0] + su[1] * sv[1] + su[2] * sv[2];
      const double c = sv[0] * sv[0] + sv[1] * sv[1] + sv[2] * sv[2];
      const double ru = su[0] * r[0] + su[1] * r[1] + su[2] * r[2];
      const double rv = sv[0] * r[0] + sv[1] * r[1] + sv[2] * r[2];
      const double det = a * c - b * b;
      if (!(std::fabs(det) > 1e-300)) break;
      const double du = (c * ru - b * rv) / det, dv = (a * rv - b * ru) / det;
      const double nu = std::clamp(u + du, s.u0, s.u1), nv = std::clamp(v + dv, s.v0, s.v1);
      const bool done = std::fabs(nu - u) < 1e-12 * std::max(1.0, std::fabs(s.u1 - s.u0)) &&
                        std::fabs(nv - v) < 1e-12 * std::max(1.0, std::fabs(s.v1 - s.v0));
      u = nu, v = nv;
      if (done) break;
    }
  }
  void project(const double* p, double& u, double& v) const {
    double best = 1e300;
    for (const auto& g : grid) {
      const double d = d2(p, g.data() + 2);
      if (d < best) best = d, u = g[0], v = g[1];
    }
    refine(p, u, v);
  }
};

// A loop that crosses itself, or of 500 points or more, must lie within a
// fifth of the parameter rectangle around it; false (after the message
// unless QUIET) for the first point beyond.
bool FITBDYDOM(const std::vector<UV>& l, const CurSurface& s, int nprec, int type, bool quiet = false);
// Thins loops of more than 500 points in all piece by piece; PIECES, when
// given, receives the end of every piece of each loop after the thinning
// (counts from the loop's start).
void THINLOOPS(std::vector<std::vector<Pt>>& loops, const LoopData& ld,
               std::vector<std::vector<int>>* pieces = nullptr);
// The ends of the pieces of loop K of LD (counts from the loop's start);
// one piece for the whole loop when its pieces do not tile it.
std::vector<int> loop_pieces(const LoopData& ld, int k);
bool CHKUVSPAN(const std::vector<std::vector<UV>>& uv, double du, double dv);
bool SELFCROSS2D(const std::vector<UV>& l);
void INSPOLEPTS(const CurSurface& s, std::vector<std::vector<UV>>& uv, std::vector<int>& pend);
// Chord mode 0 projects the 3-D midpoints of the chords with PR, chord
// mode 1 takes the parameter midpoints (PR may then be null).
void REFINELOOPS(const CurSurface& s, int chord_mode, const Projector* pr, std::vector<UV>& l, double tol);

// How the loops of a trimmed surface are finished before they go out.
struct LoopFinish {
  bool thin = false;        // thinned by arc length first (loops given in parameter space)
  bool chord_thin = true;   // loops above 500 points thinned by their chords at the end
  int crossing_prec = 0;    // above 0: the first loop crossing itself is reported with this record number
  bool crossing_window = false;  // the report shown in the message window too
};
// The surface put out with its loops UV (as the surface's parameters): one
// SURF item announcing two records a loop (and the natural boundary first
// when NATURAL); the loops evaluated on the surface, thinned as F asks,
// given surface points where they cut across the surface (the tolerance of
// BDYTOL by the accuracy level), then put out in model space and in
// parameter space. True when a loop crosses itself (reported as F asks).
bool put_trimmed_surface(const CurSurface& s, std::vector<std::vector<UV>> uv, int idrec, bool natural,
                         const LoopFinish& f);
// One closed parameter loop cleaned of stretches running back over
// themselves (clean_single_loop).
void clean_uv_loop(std::vector<UV>& l);
// The error-code message of a trimmed surface.
void trim_data_error(int nprec, int code);

// ------------------------------------------ loops on surfaces of revolution --
// Parameter points of several loops one after another, with the ends of
// the loops and of their pieces (counts from the first point), and the
// index of the last piece of every loop.
struct UvLoops {
  std::vector<double> u, v;
  std::vector<int> lend, pend, lastpc;
};
// The loops as lists of points.
std::vector<std::vector<UV>> uv_lists(const UvLoops& l);

// The reference point of the seam point I (from 0) of a surface closed in
// one direction: the nearest earlier point (cyclically) clearly inside the
// domain and on no pole.
int SEAMSTART(int i, const CurSurface& s, const std::vector<double>& u, const std::vector<double>& v);
// Points within the seam tolerance of the seam of a surface closed in one
// direction go to the seam side of their reference point.
void SNAPSEAM(const CurSurface& s, std::vector<double>& u, std::vector<double>& v);
// The ends of every piece on a closed surface: on a collapsed edge they
// take the other parameter of their neighbour, on the seam the side of it.
void SNAPLOOPENDS(const CurSurface& s, UvLoops& l);
// Pieces lying wholly on the seam of a closed surface go to the side the
// loop's orientation asks for.
void SEAMPIECES(const CurSurface& s, UvLoops& l);
// The parameters of the nearest surface points of PTS (the points of L's
// loops), then the seam snapping.
void GUESSUVREV(const CurSurface& s, const Projector& pr, const std::vector<Pt>& pts, UvLoops& l);
// Corner points at collapsed edges, then parameters within 0.001 of an
// end of the rectangle put onto it.
void INSPOLEPTSREV(const CurSurface& s, std::vector<std::vector<UV>>& uv);
// Maps the model-space LOOPS (with their PIECES) into the parameter space
// of the surface of revolution S as UV: 0 done, 10 the loops do not fit
// the domain, 11 they cannot be mapped (no area, or crossing themselves).
int MAPBDY2UVREV(const CurSurface& s, const std::vector<std::vector<Pt>>& loops,
                 const std::vector<std::vector<int>>& pieces, std::vector<std::vector<UV>>& uv, int nprec);
// The second attempt at a trimmed surface IDREC on the surface of
// revolution SDE: a full turn as two half surfaces, each with all loops
// mapped by MAPBDY2UVREV; loops that do not fit go back to the reader.
void TRIMREV144(int sde, int idrec, int nprec, int mode, const std::vector<std::vector<Pt>>& loops,
                const std::vector<std::vector<int>>& pieces);
