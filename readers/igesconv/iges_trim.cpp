// Trimmed and bounded surfaces over a B-spline base: the base converted,
// the boundary loops brought into its parameter space, and the surface put
// out with each loop in model space and in parameter space.
#include <algorithm>
#include <array>
#include <cstdio>
#include <numbers>
#include <cmath>
#include <string>
#include <vector>

#include "readers/iges/iges_loopclean.h"
#include "readers/iges/iges_reader.h"
#include "readers/igesconv/iges_chord.h"
#include "readers/igesconv/iges_convert.h"
#include "readers/igesconv/iges_output.h"
#include "readers/igesconv/iges_surface.h"
#include "readers/igesconv/iges_thin.h"
#include "readers/igesconv/iges_trimmap.h"

namespace {

double level_tolerance() { return DENSITY == 1 ? 0.3 : DENSITY == 2 ? 0.2 : 0.1; }

void data_error(int nprec, int code) {
  iges_msg("DATA ERROR ON P RECORD " + inum(nprec) + " TYPE 144 ");
  iges_msg("ERROR CODE = " + inum(code));
}

Revolution REVBASE;

// The plane A x + B y + C z = D of a 108 base as a flat bilinear patch that
// holds the boundary loops (model points in CRVX/Y/Z) with a margin.
bool plane_base(const double* c, int de, int matrix) {
  const double nn = std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
  if (!(nn > 0)) return false;
  double n[3] = {c[0] / nn, c[1] / nn, c[2] / nn};
  const double h = c[3] / nn;
  // A frame of the plane, placed in the model.
  double e1[3];
  if (std::fabs(n[0]) < 0.9)
    e1[0] = 0, e1[1] = -n[2], e1[2] = n[1];
  else
    e1[0] = n[2], e1[1] = 0, e1[2] = -n[0];
  const double l1 = std::sqrt(e1[0] * e1[0] + e1[1] * e1[1] + e1[2] * e1[2]);
  for (double& v : e1) v /= l1;
  double x[4] = {0, h * n[0], h * n[0] + e1[0], 0}, y[4] = {0, h * n[1], h * n[1] + e1[1], 0},
         z[4] = {0, h * n[2], h * n[2] + e1[2], 0};
  const double e2[3] = {n[1] * e1[2] - n[2] * e1[1], n[2] * e1[0] - n[0] * e1[2], n[0] * e1[1] - n[1] * e1[0]};
  x[3] = h * n[0] + e2[0], y[3] = h * n[1] + e2[1], z[3] = h * n[2] + e2[2];
  place_xyz(de, matrix, x, y, z, 1, 3);
  const double o[3] = {x[1], y[1], z[1]};
  double a[3] = {x[2] - o[0], y[2] - o[1], z[2] - o[2]}, b[3] = {x[3] - o[0], y[3] - o[1], z[3] - o[2]};
  const double la = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
  const double lb = std::sqrt(b[0] * b[0] + b[1] * b[1] + b[2] * b[2]);
  if (!(la > 0) || !(lb > 0)) return false;
  for (int k = 0; k < 3; ++k) a[k] /= la, b[k] /= lb;
  const LoopData& ld = LOOPDATA;
  const int n_pts = ld.nbnd > 0 ? ld.bndlastpt[std::size_t(ld.nbnd)] : 0;
  double lo[2] = {-500, -500}, hi[2] = {500, 500};
  if (n_pts > 0) {
    lo[0] = lo[1] = 1e300, hi[0] = hi[1] = -1e300;
    for (int j = 1; j <= n_pts; ++j) {
      const double r[3] = {CRVX[std::size_t(j)] - o[0], CRVY[std::size_t(j)] - o[1], CRVZ[std::size_t(j)] - o[2]};
      const double p = r[0] * a[0] + r[1] * a[1] + r[2] * a[2], q = r[0] * b[0] + r[1] * b[1] + r[2] * b[2];
      lo[0] = std::min(lo[0], p), hi[0] = std::max(hi[0], p), lo[1] = std::min(lo[1], q), hi[1] = std::max(hi[1], q);
    }
    const double m = 0.01 * std::max(hi[0] - lo[0], hi[1] - lo[1]) + 1e-6;
    lo[0] -= m, lo[1] -= m, hi[0] += m, hi[1] += m;
  }
  flat_patch(o, a, b, lo[0], hi[0], lo[1], hi[1]);
  return true;
}

// Reads the base SDE into the current surface record: its type, or 0 after
// the message when it is not a type converted here or cannot be read.
int read_base(int sde, int nprec, bool quiet_type) {
  DirParRecord dp;
  if (!read_dirpar(sde, dp) || dp.prec < 1) {
    iges_msg("READING ERROR ON FILE UNTSC5, TYPE 144 ");
    iges_msg("idrec : " + inum(sde));
    return false;
  }
  ParDirRecord pd;
  if (!read_pardir(dp.prec, pd)) {
    iges_msg(" READING ERROR ON FILE UNTSC2, TYPE 144 ");
    iges_msg(" idrec : " + inum(sde));
    return false;
  }
  char line[82];
  if (!read_parline(dp.prec, line)) {
    iges_msg(" READING ERROR ON FILE UNTSC8, TYPE 144 ");
    iges_msg(" idrec : " + inum(sde));
    return false;
  }
  ++IGESCNT.nent;
  if (dp.type == 114) {
    int rec = dp.prec, ierr = 0, ieof = 0;
    READT114(rec, line, pd, 2, ierr, ieof);
    if (ierr != 0 || ieof != 0) {
      if (!quiet_type) {
        iges_msg("ERROR ON CALLING READT114 FROM TYPE 144");
        iges_msg(" idrec : " + inum(sde));
      }
      return false;
    }
    if (convert114(pd, dp.prec) != 0) {
      if (!quiet_type) data_error(nprec, 14427);
      return false;
    }
    return 114;
  }
  if (dp.type == 108) {
    int d = sde;
    MARKDONE(d, dp.prec);
    std::vector<std::string> f;
    int rec = dp.prec;
    double c[4];
    if (split_record(rec, line, 2, f) != 0 || !real_fields(f, 1, 4, c) || !plane_base(c, sde, pd.matrix)) {
      if (!quiet_type) data_error(nprec, 14412);
      return 0;
    }
    return 108;
  }
  if (dp.type == 190) {
    // A plane surface: the plane through its location point normal to its
    // normal, sized to the loops.
    int d = sde;
    MARKDONE(d, dp.prec);
    std::vector<std::string> f;
    int rec = dp.prec, loc = 0, nrm = 0, st = 0;
    double p[3], nv[3];
    bool ok = split_record(rec, line, 2, f) == 0 && f.size() >= 3;
    if (ok) STR2INT(f[1], loc, st), ok = st == 0;
    if (ok) STR2INT(f[2], nrm, st), ok = st == 0;
    ok = ok && stored_reals(loc, 116, 3, p) && stored_reals(nrm, 123, 3, nv);
    const double c[4] = {nv[0], nv[1], nv[2], ok ? nv[0] * p[0] + nv[1] * p[1] + nv[2] * p[2] : 0.0};
    if (!ok || !plane_base(c, sde, pd.matrix)) {
      if (!quiet_type) data_error(nprec, 14402);
      return 0;
    }
    return 190;
  }
  if (dp.type == 192) {
    std::vector<std::array<double, 3>> pts;
    const int n = LOOPDATA.nbnd > 0 ? LOOPDATA.bndlastpt[std::size_t(LOOPDATA.nbnd)] : 0;
    for (int j = 1; j <= n && LOOPSPACE == 2; ++j)
      pts.push_back({CRVX[std::size_t(j)], CRVY[std::size_t(j)], CRVZ[std::size_t(j)]});
    if (!cylinder_base(sde, pd, line, pts)) {
      if (!quiet_type) data_error(nprec, 14406);
      return 0;
    }
    return 192;
  }
  if (dp.type == 120) {
    int d = sde;
    MARKDONE(d, dp.prec);
    if (!revolution_base(sde, REVBASE)) {
      if (!quiet_type) data_error(nprec, 14406);
      return false;
    }
    return 120;
  }
  if (dp.type != 128) {
    if (!quiet_type) {
      iges_msg("the surface of 144 is type " + inum(dp.type));
      iges_msg("p record " + inum(nprec) + " of type 144 skipped");
    }
    return false;
  }
  int rec = dp.prec, ierr = 0, ieof = 0;
  READT128(rec, line, pd, 2, 1, ierr, ieof);
  if (ierr != 0 || ieof != 0) {
    if (!quiet_type) data_error(nprec, 14401);
    return false;
  }
  return 128;
}

}  // namespace

// A parameter loop that crosses itself, or of 500 points or more, must lie
// within a fifth of the parameter rectangle (at least 0.2) around it;
// false after the message for the first point beyond.
bool FITBDYDOM(const std::vector<UV>& l, const CurSurface& s, int nprec, int type, bool quiet) {
  const int n = int(l.size());
  if (n < 500) {
    std::vector<float> x, y;
    for (const UV& c : l) x.push_back(float(c[0])), y.push_back(float(c[1]));
    int simple = 1;
    check_simple_loop(n, x.data(), y.data(), simple);
    if (simple == 1) return true;
  }
  const double du = std::max((s.u1 - s.u0) / 5, 0.2), dv = std::max((s.v1 - s.v0) / 5, 0.2);
  for (int i = 0; i < n; ++i) {
    const UV& c = l[std::size_t(i)];
    if (c[0] >= s.u0 - du && c[0] <= s.u1 + du && c[1] >= s.v0 - dv && c[1] <= s.v1 + dv) continue;
    if (quiet) return false;
    iges_msg("WARNNING: " + inum(i + 1) + "th point on boundary:" + fnum(c[0]) + fnum(c[1]));
    iges_msg("outside the domain of p record " + inum(nprec) + " surface type " + inum(type));
    iges_msg("START AND END POINTS IN S :" + fnum(s.u0) + fnum(s.u1));
    iges_msg("START AND END POINTS IN T :" + fnum(s.v0) + fnum(s.v1));
    return false;
  }
  return true;
}

// Loops of more than 500 points in all are thinned before they are
// projected: every piece (LD's segments) of more than 500 points, cut into
// chunks of 2000, keeps the points its chord filter keeps (deviation 0.00005
// mm), over at most 9 passes, then by turning angle. Nothing changes over
// more than 1000 pieces.
std::vector<int> loop_pieces(const LoopData& ld, int k) {
  const int first = ld.bndlastpt[std::size_t(k)] + 1, last = ld.bndlastpt[std::size_t(k) + 1];
  std::vector<int> ends;
  int held = 0;
  for (int g = ld.bndlastseg[std::size_t(k)] + 1; g <= ld.bndlastseg[std::size_t(k) + 1]; ++g) {
    const int a = std::max(ld.segfirst[std::size_t(g)], first), b = std::min(ld.seglast[std::size_t(g)], last);
    if (a > b) continue;
    held += b - a + 1;
    ends.push_back(b - first + 1);
  }
  if (held != last - first + 1 || ends.empty()) ends.assign(1, last - first + 1);
  return ends;
}

void THINLOOPS(std::vector<std::vector<Pt>>& loops, const LoopData& ld, std::vector<std::vector<int>>* out) {
  std::size_t total = 0;
  for (const auto& l : loops) total += l.size();
  if (out) {
    out->assign(loops.size(), {});
    for (std::size_t k = 0; k < loops.size(); ++k) (*out)[k] = loop_pieces(ld, int(k));
  }
  if (total <= 500 || ld.nseg > 1000 || ld.nseg < 1) return;
  const double f = UNITSCALE > 0 ? UNITSCALE : 1.0;
  for (std::size_t k = 0; k < loops.size(); ++k) {
    // The loop's pieces as runs of its own points.
    std::vector<std::vector<Pt>> pieces;
    int a = 0;
    for (const int e : loop_pieces(ld, int(k))) pieces.emplace_back(loops[k].begin() + a, loops[k].begin() + e), a = e;
    for (int pass = 1; pass <= 9; ++pass) {
      bool again = false;
      for (auto& pc : pieces) {
        if (pc.size() < 3 || (pass > 1 && pc.size() <= 500)) continue;
        std::vector<Pt> kept;
        for (std::size_t c0 = 0; c0 < pc.size(); c0 += 2000) {
          const std::size_t c1 = std::min(pc.size(), c0 + 2000);
          std::vector<Pt3f> chunk;
          for (std::size_t i = c0; i < c1; ++i)
            chunk.push_back({float(pc[i][0] * f), float(pc[i][1] * f), float(pc[i][2] * f)});
          std::vector<int> sel;
          std::vector<float> arc;
          int nsel = 0, err = 0;
          filter_points_by_chord(chunk.data(), int(chunk.size()), sel, nsel, arc, 0.00005, err);
          if (err != 0) {
            kept.insert(kept.end(), pc.begin() + std::ptrdiff_t(c0), pc.begin() + std::ptrdiff_t(c1));
          } else {
            for (int i = 0; i < nsel; ++i) kept.push_back(pc[c0 + std::size_t(sel[std::size_t(i)])]);
          }
        }
        pc.swap(kept);
        if (pc.size() > 500) again = true;
      }
      if (!again) break;
      if (pass == 9) {
        // Nine passes were not enough: the angle thinning over all pieces.
        std::vector<Pt> all;
        std::vector<int> ends;
        for (const auto& pc : pieces) all.insert(all.end(), pc.begin(), pc.end()), ends.push_back(int(all.size()));
        float tol = 0.00005f;
        int level = DENSITY;
        THINBYANGLE(all, ends, tol, level);
        for (std::size_t g = 0; g < pieces.size(); ++g)
          pieces[g].assign(all.begin() + (g == 0 ? 0 : ends[g - 1]), all.begin() + ends[g]);
      }
    }
    loops[k].clear();
    if (out) (*out)[k].clear();
    for (const auto& pc : pieces) {
      loops[k].insert(loops[k].end(), pc.begin(), pc.end());
      if (out) (*out)[k].push_back(int(loops[k].size()));
    }
  }
}

// The mapped points of all loops span an area of the parameter rectangle.
bool CHKUVSPAN(const std::vector<std::vector<UV>>& uv, double du, double dv) {
  double lo[2] = {1e300, 1e300}, hi[2] = {-1e300, -1e300};
  for (const auto& l : uv)
    for (const UV& c : l)
      for (int k = 0; k < 2; ++k) lo[k] = std::min(lo[k], c[k]), hi[k] = std::max(hi[k], c[k]);
  return hi[0] - lo[0] > 1e-4 * du && hi[1] - lo[1] > 1e-4 * dv;
}

// The loop crosses itself (a loop of fewer than four points counts as
// crossing).
bool SELFCROSS2D(const std::vector<UV>& l) {
  const int n = int(l.size());
  if (n < 4) return true;
  auto degenerate = [&](int i) {
    return std::fabs(l[std::size_t(i + 1)][0] - l[std::size_t(i)][0]) <= 0.001 &&
           std::fabs(l[std::size_t(i + 1)][1] - l[std::size_t(i)][1]) <= 0.001;
  };
  // Signed distance of Q from the line of segment I (the direction of each
  // segment taken once).
  std::vector<double> cs(std::size_t(n - 1)), sn(std::size_t(n - 1));
  for (int i = 0; i + 1 < n; ++i) {
    const double a = std::atan2(l[std::size_t(i + 1)][1] - l[std::size_t(i)][1], l[std::size_t(i + 1)][0] - l[std::size_t(i)][0]);
    cs[std::size_t(i)] = std::cos(a), sn[std::size_t(i)] = std::sin(a);
  }
  auto side = [&](int i, const UV& q) {
    return (q[1] - l[std::size_t(i)][1]) * cs[std::size_t(i)] - (q[0] - l[std::size_t(i)][0]) * sn[std::size_t(i)];
  };
  auto straddles = [&](int i, int j) {
    const double d1 = side(i, l[std::size_t(j)]), d2 = side(i, l[std::size_t(j + 1)]);
    return (d1 > 0.005 && d2 < -0.005) || (d1 < -0.005 && d2 > 0.005);
  };
  for (int i = 0; i + 3 < n; ++i) {
    if (degenerate(i)) continue;
    for (int j = i + 2; j + 1 < n; ++j)
      if (!degenerate(j) && straddles(i, j) && straddles(j, i)) return true;
  }
  return false;
}

// Corner points where a loop of an open surface runs through an edge that
// collapses to a point: the corner of the rectangle on the side the
// neighbour lies, joined to the collapsed point's piece (piece ends in
// PEND, one list for all loops, moved up behind every insertion).
void INSPOLEPTS(const CurSurface& s, std::vector<std::vector<UV>>& uv, std::vector<int>& pend) {
  const double du = std::fabs(s.u1 - s.u0), dv = std::fabs(s.v1 - s.v0);
  if (s.closed_u == 1 || s.closed_v == 1 || du < 1e-5 || dv < 1e-5) return;
  auto S = [&](double u, double v, double* p) { EVALSRF(s, u, v, p); };
  auto dist = [](const double* a, const double* b) { return std::sqrt(Projector::d2(a, b)); };
  int base = 0;  // points before the loop, all loops
  for (auto& l : uv) {
    for (int pass = 0; pass < 2; ++pass) {
      const int a = pass == 0 ? 0 : 1;  // the coordinate along the collapse
      const double lo = a == 0 ? s.u0 : s.v0, hi = a == 0 ? s.u1 : s.v1, range = a == 0 ? du : dv;
      std::vector<UV> out;
      std::vector<int> inserted;  // positions in OUT of the new points
      const std::vector<UV> in = l;
      const int m = int(in.size());
      for (int i = 0; i < m; ++i) {
        const UV& p = in[std::size_t(i)];
        auto corner_to = [&](int nb) -> bool {
          if (std::fabs(p[a] - lo) <= 0.05 || std::fabs(p[a] - hi) <= 0.05) return false;
          double q0[3], q[3], q1[3], qn[3];
          const UV c0 = a == 0 ? UV{lo, p[1]} : UV{p[0], lo}, c1 = a == 0 ? UV{hi, p[1]} : UV{p[0], hi};
          S(c0[0], c0[1], q0), S(p[0], p[1], q), S(c1[0], c1[1], q1);
          if (!(dist(q0, q) / range < 0.0005 && dist(q, q1) / range < 0.0005)) return false;
          const UV& n = in[std::size_t(nb)];
          S(n[0], n[1], qn);
          return dist(qn, q) > 0.0005 && (std::fabs(n[a] - lo) / range < 0.5 || std::fabs(n[a] - hi) / range < 0.5);
        };
        auto corner = [&](int nb) {
          const UV& n = in[std::size_t(nb)];
          UV c = p;
          c[a] = std::fabs(n[a] - lo) / range < 0.5 ? lo : hi;
          return c;
        };
        const bool before = i > 0 && corner_to(i - 1), after = i + 1 < m && corner_to(i + 1);
        if (before) inserted.push_back(int(out.size())), out.push_back(corner(i - 1));
        out.push_back(p);
        if (after) inserted.push_back(int(out.size())), out.push_back(corner(i + 1));
      }
      for (const int q : inserted)
        for (int& e : pend)
          if (e >= base + q) ++e;
      l.swap(out);
    }
    base += int(l.size());
  }
}

// Points between the ends of each chord of loop L whose surface image
// bulges from the chord by more than TOL: at most 15 to a chord, in chord
// mode 0 the projections of the 3-D chord's midpoints (PR), in chord mode
// 1 the parameter midpoints themselves.
void REFINELOOPS(const CurSurface& s, int chord_mode, const Projector* pr, std::vector<UV>& l, double tol) {
  if (l.size() < 2) return;
  std::vector<UV> out{l[0]};
  const double ru = s.u1 - s.u0, rv = s.v1 - s.v0;
  for (std::size_t j = 1; j < l.size(); ++j) {
    struct Slot {
      UV c;
      double p[3];
      int state;  // 1 accepted, -1 rejected, 0 undecided
    } slot[18];
    for (auto& x : slot) x.state = 0;
    slot[1].c = l[j - 1], slot[17].c = l[j];
    EVALSRF(s, slot[1].c[0], slot[1].c[1], slot[1].p);
    EVALSRF(s, slot[17].c[0], slot[17].c[1], slot[17].p);
    slot[1].state = slot[17].state = 1;
    for (bool more = true; more;) {
      more = false;
      for (int a = 1; a < 17;) {
        int b = a + 1;
        while (slot[b].state != 1) ++b;
        const int m = (a + b) / 2;
        if (a < m && slot[m].state == 0) {
          Slot& x = slot[m];
          x.c = {0.5 * (slot[a].c[0] + slot[b].c[0]), 0.5 * (slot[a].c[1] + slot[b].c[1])};
          EVALSRF(s, x.c[0], x.c[1], x.p);
          const double e = std::fabs(std::sqrt(Projector::d2(x.p, slot[a].p)) + std::sqrt(Projector::d2(x.p, slot[b].p)) -
                                     std::sqrt(Projector::d2(slot[b].p, slot[a].p)));
          if (e <= tol) {
            x.state = -1;
          } else if (chord_mode == 1 || !pr) {
            x.state = 1;
            more = true;
          } else {
            const double mid[3] = {0.5 * (slot[a].p[0] + slot[b].p[0]), 0.5 * (slot[a].p[1] + slot[b].p[1]),
                                   0.5 * (slot[a].p[2] + slot[b].p[2])};
            double u = x.c[0], v = x.c[1];
            pr->refine(mid, u, v);
            // On the seam of a closed surface the point keeps the side of
            // the chord's ends.
            const UV &ca = slot[1].c, &cb = slot[17].c;
            if (s.closed_u == 1) {
              if (std::fabs(ca[0] - s.u0) < 0.05 && std::fabs(cb[0] - s.u0) < 0.05 && std::fabs(u - s.u1) < 0.05) u = s.u0;
              if (std::fabs(ca[0] - s.u1) < 0.05 && std::fabs(cb[0] - s.u1) < 0.05 && std::fabs(u - s.u0) < 0.05) u = s.u1;
            }
            if (s.closed_v == 1) {
              if (std::fabs(ca[1] - s.v0) < 0.05 && std::fabs(cb[1] - s.v0) < 0.05 && std::fabs(v - s.v1) < 0.05) v = s.v0;
              if (std::fabs(ca[1] - s.v1) < 0.05 && std::fabs(cb[1] - s.v1) < 0.05 && std::fabs(v - s.v0) < 0.05) v = s.v1;
            }
            // A point that jumps across the rectangle is not the chord's.
            if (std::fabs(u - x.c[0]) > 0.5 * std::fabs(ru) || std::fabs(v - x.c[1]) > 0.5 * std::fabs(rv)) {
              x.state = -1;
            } else {
              x.c = {u, v};
              EVALSRF(s, u, v, x.p);
              x.state = 1;
              more = true;
            }
          }
        }
        a = b;
      }
    }
    for (int k = 2; k <= 16; ++k)
      if (slot[k].state == 1) out.push_back(slot[k].c);
    out.push_back(l[j]);
  }
  l.swap(out);
}

namespace {

// Thins loops given in parameter space together with their surface points
// by arc length (THINBDYPTS, model units, tolerance 0.000005, fallback
// mode 2). The thinning works on single precision copies: the points it
// keeps are taken back from the loops as they were.
void thin_parameter_loops(std::vector<std::vector<UV>>& uv, std::vector<std::vector<Pt>>& pts) {
  const double f = UNITSCALE > 0 ? UNITSCALE : 1.0;
  std::vector<float> u, v, w;
  std::vector<std::array<float, 3>> p;
  std::vector<int> ends;
  for (std::size_t k = 0; k < uv.size(); ++k) {
    for (std::size_t j = 0; j < uv[k].size(); ++j) {
      u.push_back(float(uv[k][j][0])), v.push_back(float(uv[k][j][1])), w.push_back(0);
      p.push_back({float(pts[k][j][0] * f), float(pts[k][j][1] * f), float(pts[k][j][2] * f)});
    }
    ends.push_back(int(u.size()));
  }
  if (u.empty()) return;
  int nseg = int(ends.size());
  THINBDYPTS(u.data(), v.data(), w.data(), reinterpret_cast<float(*)[3]>(p.data()), ends.data(), nseg, 0.000005f, 2);
  for (std::size_t k = 0; k < uv.size(); ++k) {
    std::vector<UV> ku;
    std::vector<Pt> kp;
    std::size_t j = 0;
    for (int i = k == 0 ? 0 : ends[k - 1]; i < ends[k]; ++i) {
      const std::size_t q = std::size_t(i);
      auto same = [&](std::size_t o) {
        return float(uv[k][o][0]) == u[q] && float(uv[k][o][1]) == v[q] && float(pts[k][o][0] * f) == p[q][0] &&
               float(pts[k][o][1] * f) == p[q][1] && float(pts[k][o][2] * f) == p[q][2];
      };
      while (j < uv[k].size() && !same(j)) ++j;
      if (j == uv[k].size()) return;  // not a subsequence: this loop and the later ones stay as they were
      ku.push_back(uv[k][j]), kp.push_back(pts[k][j]), ++j;
    }
    uv[k].swap(ku), pts[k].swap(kp);
  }
}

}  // namespace

bool put_trimmed_surface(const CurSurface& s, std::vector<std::vector<UV>> uv, int idrec, bool natural,
                         const LoopFinish& fin) {
  const int l = 2 * int(uv.size()) + (natural ? 1 : 0);
  PUTSURFREC(s, l, idrec);
  if (natural) SAMPLESRF128(s, level_tolerance());
  if (uv.empty()) return false;
  std::vector<std::vector<Pt>> pts(uv.size());
  for (std::size_t k = 0; k < uv.size(); ++k)
    for (const UV& c : uv[k]) {
      Pt q;
      EVALSRF(s, c[0], c[1], q.data());
      pts[k].push_back(q);
    }
  if (fin.thin) thin_parameter_loops(uv, pts);
  // Surface points where the loops cut across the surface; a refusal of
  // the surface leaves the loops as they are.
  double tol = BDYTOL(pts);
  if (DENSITY == 2)
    tol /= 1.5;
  else if (DENSITY != 1)
    tol /= 3;
  int err = 0;
  SAGREFINELOOPS(s, uv, pts, tol, idrec, err);
  if (fin.chord_thin) {
    const double f = UNITSCALE > 0 ? UNITSCALE : 1.0;
    for (auto& lp : pts)
      for (Pt& q : lp)
        for (double& c : q) c *= f;
    THINBYCHORD(uv, pts);
    for (auto& lp : pts)
      for (Pt& q : lp)
        for (double& c : q) c /= f;
  }
  const double f = NOSCALE == 1 ? 1.0 : UNITSCALE;
  for (const auto& lp : pts) {
    ++IGESCNT.lineno;
    LINEHDR(IGESCNT.lineno);
    for (const Pt& q : lp) WRITEPT(q[0] * f, q[1] * f, q[2] * f, 3);
  }
  for (const auto& lp : uv) {
    ++IGESCNT.lineno;
    LINEHDR(IGESCNT.lineno);
    for (const UV& c : lp) WRITEPT(c[0], c[1], 0.0, 3);
  }
  if (fin.crossing_prec <= 0) return false;
  for (const auto& lp : uv)
    if (SELFCROSS2D(lp)) {
      // The record number right-aligned in seven columns.
      char line[61];
      std::snprintf(line, sizeof line, "%7d", fin.crossing_prec);
      iges_msg(line);
      if (fin.crossing_window) PRTMSG(line);
      return true;
    }
  return false;
}

void trim_data_error(int nprec, int code) { data_error(nprec, code); }

void clean_uv_loop(std::vector<UV>& l) {
  std::vector<double> u, v;
  for (const UV& c : l) u.push_back(c[0]), v.push_back(c[1]);
  int n = int(u.size());
  clean_single_loop(n, u.data(), v.data());
  l.resize(std::size_t(n));
  for (int i = 0; i < n; ++i) l[std::size_t(i)] = {u[std::size_t(i)], v[std::size_t(i)]};
}

namespace {

// The surface SDE with the loops in LOOPDATA (LOOPSPACE) as the trimmed
// surface IDREC; PLANE for a plane with its bounding curve, whose loops go
// out refined but not thinned and unchecked for crossings.
void trim_surface(int sde, int idrec, int nprec, int mode, bool plane = false) {
  if (mode == 2) MARKDONE(idrec, nprec);
  const int btype = read_base(sde, nprec, false);
  if (btype == 0) return;
  CurSurface& s = CURSRF;
  const LoopData& ld = LOOPDATA;
  const int nb = ld.nbnd;
  if ((btype == 108 || btype == 190 || btype == 192) && LOOPSPACE != 2) {
    data_error(nprec, 14413);
    return;
  }
  // The loops as handed over: model points, or parameter points.
  std::vector<std::vector<Pt>> loops{std::size_t(nb)};
  for (int k = 1; k <= nb; ++k)
    for (int j = ld.bndlastpt[std::size_t(k - 1)] + 1; j <= ld.bndlastpt[std::size_t(k)]; ++j)
      loops[std::size_t(k - 1)].push_back({CRVX[std::size_t(j)], CRVY[std::size_t(j)], CRVZ[std::size_t(j)]});
  // The pieces of every loop (ends counted from the loop's start), kept
  // through the thinning and the densifying below.
  std::vector<std::vector<int>> pieces;
  if (LOOPSPACE == 2)
    THINLOOPS(loops, ld, &pieces);
  else
    for (int k = 0; k < nb; ++k) pieces.push_back(loop_pieces(ld, k));
  // The parameter loops of a surface of revolution are in its own
  // parameters (generatrix parameter, angle): into the model first, with
  // points every 1/32 turn along the angle so that no stretch jumps the
  // seam.
  if (LOOPSPACE != 2 && btype == 120)
    for (std::size_t k = 0; k < loops.size(); ++k) {
      auto& l = loops[k];
      std::vector<Pt> dense;
      std::vector<int> ends;
      std::size_t pc = 0;
      for (std::size_t j = 0; j < l.size(); ++j) {
        const int steps = j == 0 ? 1 : std::max(1, int(std::ceil(std::fabs(l[j][1] - l[j - 1][1]) / (std::numbers::pi / 16))));
        for (int q = 1; q <= steps; ++q) {
          const double f = double(q) / steps;
          const double t = j == 0 ? l[0][0] : l[j - 1][0] + f * (l[j][0] - l[j - 1][0]);
          const double th = j == 0 ? l[0][1] : l[j - 1][1] + f * (l[j][1] - l[j - 1][1]);
          Pt p;
          REVBASE.point(t, th, p.data());
          dense.push_back(p);
        }
        while (pc < pieces[k].size() && pieces[k][pc] == int(j + 1)) ends.push_back(int(dense.size())), ++pc;
      }
      l.swap(dense);
      pieces[k].swap(ends);
    }
  std::vector<std::vector<std::array<double, 2>>> uv(loops.size());
  if (LOOPSPACE == 2 || btype == 120) {
    const Projector pr(s);
    const double ru = s.u1 - s.u0, rv = s.v1 - s.v0;
    // A point on the seam of a closed surface takes the side of its
    // neighbour NB.
    auto seam = [&](std::array<double, 2>& c, const std::array<double, 2>& nbr) {
      if (s.closed_u == 1 && std::fabs(c[0] - nbr[0]) > 0.5 * ru) {
        if (std::fabs(c[0] - s.u0) < 1e-6 * ru)
          c[0] = s.u1;
        else if (std::fabs(c[0] - s.u1) < 1e-6 * ru)
          c[0] = s.u0;
      }
      if (s.closed_v == 1 && std::fabs(c[1] - nbr[1]) > 0.5 * rv) {
        if (std::fabs(c[1] - s.v0) < 1e-6 * rv)
          c[1] = s.v1;
        else if (std::fabs(c[1] - s.v1) < 1e-6 * rv)
          c[1] = s.v0;
      }
    };
    for (std::size_t k = 0; k < loops.size(); ++k) {
      const auto& l = loops[k];
      auto& out = uv[k];
      out.resize(l.size());
      for (std::size_t j = 0; j < l.size(); ++j) {
        const double* p = l[j].data();
        double a = 0, b = 0;
        pr.project(p, a, b);
        if (j > 0) {
          // Along a loop the parameters move on from the point before: a
          // point nearer from there wins.
          double a2 = out[j - 1][0], b2 = out[j - 1][1];
          pr.refine(p, a2, b2);
          double q1[3], q2[3];
          EVALSRF(s, a, b, q1);
          EVALSRF(s, a2, b2, q2);
          if (Projector::d2(p, q2) <= Projector::d2(p, q1) * (1 + 1e-9) + 1e-24) a = a2, b = b2;
        }
        out[j] = {a, b};
        if (j > 0) seam(out[j], out[j - 1]);
      }
      // The points before the first one off the seam take the side of the
      // points after them.
      auto on_seam = [&](const std::array<double, 2>& c) {
        return (s.closed_u == 1 && (std::fabs(c[0] - s.u0) < 1e-6 * ru || std::fabs(c[0] - s.u1) < 1e-6 * ru)) ||
               (s.closed_v == 1 && (std::fabs(c[1] - s.v0) < 1e-6 * rv || std::fabs(c[1] - s.v1) < 1e-6 * rv));
      };
      std::size_t off = 0;
      while (off < out.size() && on_seam(out[off])) ++off;
      for (std::size_t j = std::min(off, out.size() - 1); j-- > 0;) seam(out[j], out[j + 1]);
    }
    // The mapped loops must span an area and not cross themselves; they
    // get corners where they run through a collapsed edge, and points
    // where a chord's image leaves the chord.
    // A surface of revolution whose loops fail here gets its second
    // attempt, on half surfaces with the seam repairs.
    if (!uv.empty() && !CHKUVSPAN(uv, s.u1 - s.u0, s.v1 - s.v0)) {
      if (btype == 120) return TRIMREV144(sde, idrec, nprec, mode, loops, pieces);
      iges_msg("THE BOUNDARY OF P RECORD " + inum(nprec) + " SPANS NO AREA OF ITS SURFACE");
      return;
    }
    // A loop that jumps across the seam of a full turn encloses the rest
    // of the turn instead of its own face: it goes to the half surfaces.
    if (btype == 120 && s.closed_u == 1)
      for (const auto& lp : uv)
        for (std::size_t j = 1; j < lp.size(); ++j)
          if (std::fabs(lp[j][0] - lp[j - 1][0]) > 0.5 * ru) return TRIMREV144(sde, idrec, nprec, mode, loops, pieces);
    for (const auto& lp : uv)
      if (SELFCROSS2D(lp)) {
        if (btype == 120) return TRIMREV144(sde, idrec, nprec, mode, loops, pieces);
        iges_msg("THE BOUNDARY OF P RECORD " + inum(nprec) + " CROSSES ITSELF ON ITS SURFACE");
        return;
      }
    std::vector<int> pend;
    INSPOLEPTS(s, uv, pend);
    for (auto& lp : uv) REFINELOOPS(s, 0, &pr, lp, mm(0.05));
    // All loops as one list must fit the domain, else the boundary goes
    // back to its reader.
    std::vector<UV> all;
    for (const auto& lp : uv) all.insert(all.end(), lp.begin(), lp.end());
    if (!FITBDYDOM(all, s, nprec, btype, btype == 120)) {
      if (btype == 120) return TRIMREV144(sde, idrec, nprec, mode, loops, pieces);
      TRIMSTATUS = 10;
      return;
    }
    for (auto& lp : uv)
      if (!lp.empty()) lp.back() = lp.front();
  } else {
    for (std::size_t k = 0; k < loops.size(); ++k) {
      for (const Pt& q : loops[k]) {
        double a = q[0], b = q[1];
        if (s.rescaled_u) a = (a - s.su0) * 10.0 / std::fabs(s.su1 - s.su0);
        if (s.rescaled_v) b = (b - s.tv0) * 10.0 / std::fabs(s.tv1 - s.tv0);
        uv[k].push_back({a, b});
      }
      if (!FITBDYDOM(uv[k], s, nprec, btype)) {
        TRIMSTATUS = 10;
        return;
      }
      for (UV& c : uv[k]) c = {std::clamp(c[0], s.u0, s.u1), std::clamp(c[1], s.v0, s.v1)};
    }
    // A single loop of an open surface loses the stretches that run back
    // over themselves; then every loop gets the parameter midpoints of the
    // chords whose surface image bulges.
    if (uv.size() == 1 && !uv[0].empty() && uv[0].size() < 500 && s.closed_u != 1 && s.closed_v != 1)
      clean_uv_loop(uv[0]);
    for (auto& lp : uv) REFINELOOPS(s, 1, nullptr, lp, mm(0.05));
  }
  LoopFinish fin;
  fin.thin = LOOPSPACE != 2;
  fin.chord_thin = !plane;
  fin.crossing_prec = plane ? 0 : nprec;
  fin.crossing_window = true;
  put_trimmed_surface(s, uv, idrec, OUTERBND != 1 || nb == 0, fin);
}

}  // namespace

int TRIMSTATUS = 0;

void PROC144(int sde, int idrec, int nprec, int mode) {
  if (IGESCONVTRACE) IGESCONVTRACE("PROC144", idrec);
  TRIMSTATUS = 0;
  trim_surface(sde, idrec, nprec, mode);
}

void PROC144B(int sde, int nprec) {
  if (IGESCONVTRACE) IGESCONVTRACE("PROC144B", sde);
  DirParRecord dp;
  if (read_dirpar(sde, dp) && dp.type != 128) return;
  if (read_base(sde, nprec, true) == 0) return;
  PUTSURFREC(CURSRF, 1, sde);
  SAMPLESRF128(CURSRF, level_tolerance());
}

// --------------------------------------------------------- bounded planes --
void PLANEBDYCRV(int plane_de, int mode, int& ierr) {
  if (IGESCONVTRACE) IGESCONVTRACE("PLANEBDYCRV", plane_de);
  ierr = 1;
  LOOPDATA = LoopData{};
  LOOPSPACE = 2;
  const int cde = PLANEBDY.empty() ? 0 : PLANEBDY[0];
  DirParRecord dp;
  ParDirRecord pd;
  char line[82];
  if (!read_dirpar(cde, dp) || dp.prec < 1 || !read_pardir(dp.prec, pd) || !read_parline(dp.prec, line)) {
    iges_msg("READING ERROR ON FILE UNTSC5, TYPE 144 ");
    iges_msg("idrec : " + inum(plane_de));
    return;
  }
  ++IGESCNT.nent;
  int rec = dp.prec, e = 0, eof = 0, npts = 0, cls = DENSITY;
  switch (dp.type) {
    case 100:
    case 104: {
      int nf = 0, it = 0;
      READPAR(rec, nf, it, line, e, eof, mode);
      if (e != 0 || nf < (dp.type == 100 ? 7 : 11)) break;
      int last = 0;
      if (dp.type == 100)
        CIRCLE100(dp.prec, pd.de, pd.matrix, 1, last, 1, mode);
      else
        conic104(dp.prec, pd.de, pd.matrix, e, 1, last, 1, mode);
      npts = e == 0 ? last : 0;
      break;
    }
    case 106: {
      int ip = 0;
      if (copious_form_refused(pd.form)) break;
      READT106(rec, line, mode, pd.matrix, pd.de, pd.form, ip, npts, e, eof, 1);
      break;
    }
    case 112: {
      int ct = 0, h = 0, nd = 0, n = 0, last = 0;
      std::vector<double> t;
      READT112(rec, ct, h, nd, n, t, mode, line, e, eof);
      if (e == 0) CUR112(n, t, 1, last, 1, pd.de, pd.matrix, dp.prec, e, mode, 500, 0);
      npts = e == 0 ? last : 0;
      break;
    }
    case 126:
      CUR126(line, pd.de, pd.matrix, mode, rec, e, eof, npts, 1, 500, cls);
      break;
    case 102: {
      int n = 0;
      std::vector<int> members;
      READT102(rec, n, members, line, pd.de, pd.matrix, pd.sub, mode, e);
      if (e == 0 && n >= 1) PROC102(dp.prec, n, members, npts, 1, e, cls, mode);
      break;
    }
    default:
      iges_msg("the curve on plane is type " + inum(dp.type));
      iges_msg("p record " + inum(prec_of(plane_de)) + " of type ??? skipped");
      return;
  }
  if (e != 0 || eof != 0 || npts < 3) {
    iges_msg("DATA ERROR ON P RECORD " + inum(prec_of(plane_de)) + " PLANE BDY ");
    return;
  }
  // One closed loop.
  if (std::hypot(CRVX[1] - CRVX[std::size_t(npts)], CRVY[1] - CRVY[std::size_t(npts)],
                 CRVZ[1] - CRVZ[std::size_t(npts)]) > 0 &&
      npts + 1 <= CRVCAP) {
    ++npts;
    CRVX[std::size_t(npts)] = CRVX[1], CRVY[std::size_t(npts)] = CRVY[1], CRVZ[std::size_t(npts)] = CRVZ[1];
  }
  LOOPDATA.nseg = LOOPDATA.nbnd = 1;
  LOOPDATA.segfirst = {0, 1}, LOOPDATA.seglast = {0, npts};
  LOOPDATA.bndlastpt = {0, npts}, LOOPDATA.bndlastseg = {0, 1};
  OUTERBND = 1;
  ierr = 0;
}

void BNDPLANE(int plane_de, const ParDirRecord&, int mode, int& ierr) {
  ierr = 0;
  trim_surface(plane_de, plane_de, prec_of(plane_de), mode, true);
}

void (*IGESCONVTRACE)(const char*, int) = nullptr;

// The bounding curve of a plane: one outer boundary, no inner ones. 1 when
// the plane has one.
int SETPLANEBDY(int ptr) {
  PLANEBDY.assign(1, ptr);
  PLANEN2 = 0;
  OUTERBND = 1;
  return ptr >= 1 ? 1 : 0;
}
