// The VDA-FS writer's surfaces: every B-spline surface as a SURF of
// polynomial patches (a rational one first replaced by an interpolating
// bicubic surface), and its trimming loops as CURVE, CONS and FACE records.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/messages.h"
#include "geometry/nurbs_eval.h"
#include "geometry/spline_interp.h"
#include "geometry/surface_points.h"
#include "model/store.h"
#include "translate/bspl_power.h"
#include "translate/nurbs_grids.h"
#include "translate/vda_export.h"

namespace {

constexpr double kTol = 0.001;
constexpr int kMaxKnots = 510;
constexpr int kMaxSamples = 500;

using UV = std::array<double, 2>;

// The work copy of one surface, in doubles: control net v outer, u inner.
struct WorkSurface {
  int n = 0, m = 0, p = 0, q = 0, form = 0;
  std::vector<double> U, V, W;
  double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
  std::vector<double> X, Y, Z;
  bool rational() const { return form > 10; }
  bool closed_u() const { return form == 2 || form == 4 || form == 12 || form == 14; }
  bool closed_v() const { return form == 3 || form == 4 || form == 13 || form == 14; }
  std::vector<double> planes() const {
    std::vector<double> all(X);
    all.insert(all.end(), Y.begin(), Y.end());
    all.insert(all.end(), Z.begin(), Z.end());
    return all;
  }
};

WorkSurface read_surface(int a) {
  const int* rec = SURFREC[a];
  const int* h = &SIPOOL.v[rec[3]];
  WorkSurface s;
  s.n = h[0], s.m = h[1], s.p = h[2], s.q = h[3], s.form = h[4];
  const int nu = s.n + 1, nv = s.m + 1;
  const float* r = &SRPOOL.v[rec[4]];
  s.U.assign(r, r + nu + s.p + 1);
  r += nu + s.p + 1;
  s.V.assign(r, r + nv + s.q + 1);
  r += nv + s.q + 1;
  if (s.rational()) {
    s.W.assign(r, r + nu * nv);
    r += nu * nv;
  }
  s.u0 = r[0], s.u1 = r[1], s.v0 = r[2], s.v1 = r[3];
  for (int i = 0; i < nu * nv; ++i) {
    const float* c = SCPXYZ.v[rec[5] + i];
    s.X.push_back(c[0]), s.Y.push_back(c[1]), s.Z.push_back(c[2]);
  }
  return s;
}

// Large knot values are centred on 0; small ones start at 0 unchanged
// when they do.
double knot_offset(const std::vector<double>& k) {
  const double k0 = k.front(), kl = k.back();
  return kl - k0 > 10 ? k0 + (kl - k0) / 2 : k0;
}

// The model-space or parameter-space points of loop entry e.
std::vector<VdaPoint> loop_points(int e) {
  std::vector<VdaPoint> pts;
  const int first = e > 1 ? SLOOP.v[e - 1] + 1 : 1, last = SLOOP.v[e];
  for (int i = first; i <= last; ++i) pts.push_back({SLPXYZ.v[i][0], SLPXYZ.v[i][1], SLPXYZ.v[i][2]});
  return pts;
}

// Cubic interpolation of one row or column of points; a row whose points
// all lie within 1e-4 of each other along it is a pole: its first point
// repeated, with the knots 0, ..., 0, 1. false when the points cannot be
// interpolated.
bool interpolate_row(const std::vector<std::array<float, 3>>& Q, bool closed, std::vector<std::array<float, 3>>& P,
                     std::vector<float>& knots, int& count, int& degree) {
  const int N = int(Q.size());
  P.assign(std::size_t(N) + 2, {0, 0, 0});
  knots.assign(std::size_t(N) + 6, 0.0f);
  int status = 0;
  const int closed_flag = closed ? 1 : 0;
  interpolate_cubic_spline(reinterpret_cast<const float(*)[3]>(Q.data()), N, knots.data(),
                           reinterpret_cast<float(*)[3]>(P.data()), status, closed_flag, count, degree);
  if (status == 0) return true;
  double length = 0;
  for (int k = 1; k < N; ++k) {
    const auto &a = Q[std::size_t(k) - 1], &b = Q[std::size_t(k)];
    length += std::sqrt(double(b[0] - a[0]) * (b[0] - a[0]) + double(b[1] - a[1]) * (b[1] - a[1]) +
                        double(b[2] - a[2]) * (b[2] - a[2]));
  }
  if (length >= 1e-4) return false;
  count = N + 2, degree = 3;
  P.assign(std::size_t(count), Q[0]);
  knots.assign(std::size_t(count) + 4, 0.0f);
  knots.back() = 1.0f;
  return true;
}

// Interpolates every row (the outer index of `rows`) and returns the
// control points per row and the mean of the rows' knot vectors, each
// normalised to run from 0 to 1.
bool interpolate_rows(const std::vector<std::vector<std::array<float, 3>>>& rows, bool closed, int msg_knots,
                      int msg_differ, std::vector<std::vector<std::array<float, 3>>>& out, std::vector<double>& mean) {
  int first_count = -1;
  out.clear();
  for (const auto& row : rows) {
    std::vector<std::array<float, 3>> P;
    std::vector<float> knots;
    int count = 0, degree = 0;
    if (!interpolate_row(row, closed, P, knots, count, degree)) return false;
    if (first_count < 0) {
      first_count = count;
      if (count + 4 > kMaxKnots) {
        print_msg(msg_knots, "");
        return false;
      }
      mean.assign(std::size_t(count) + 4, 0.0);
    }
    if (count != first_count || degree != 3) {
      print_msg(msg_differ, "");
      return false;
    }
    const double k0 = knots.front(), kl = knots[std::size_t(count) + 3];
    for (int k = 0; k < count + 4; ++k)
      mean[std::size_t(k)] += kl > k0 ? (knots[std::size_t(k)] - k0) / (kl - k0) : 0.0;
    out.push_back(P);
  }
  for (double& k : mean) k /= double(rows.size());
  return true;
}

// Replaces a rational surface by a non-rational bicubic one through a grid
// of its points over the range; the new surface runs from 0 to 1.
bool convert_rational(WorkSurface& s) {
  auto clamp_ends = [](std::vector<double>& k, int deg, int cnt, double a, double b) {
    if (k[std::size_t(deg)] - k[0] > kTol && std::fabs(a - k[std::size_t(deg)]) < kTol)
      for (int i = 0; i < deg; ++i) k[std::size_t(i)] = k[std::size_t(deg)];
    if (k[std::size_t(cnt) + std::size_t(deg) + 1] - k[std::size_t(cnt) + 1] > kTol && std::fabs(b - k[std::size_t(cnt) + 1]) < kTol)
      for (int i = cnt + 2; i <= cnt + deg + 1; ++i) k[std::size_t(i)] = k[std::size_t(cnt) + 1];
  };
  clamp_ends(s.U, s.p, s.n, s.u0, s.u1);
  clamp_ends(s.V, s.q, s.m, s.v0, s.v1);
  std::vector<float> grid(3 * std::size_t(kMaxSamples) * kMaxSamples);
  int fu = 1, fv = 1, Nu = 0, Nv = 0, err = 0;
  const int nonrational = 0;
  NURBSKNOTGRID(s.n, s.m, s.p, s.q, s.U.data(), s.V.data(), s.u0, s.u1, s.v0, s.v1, nonrational, s.X.data(),
                s.Y.data(), s.Z.data(), s.W.data(), fu, fv, Nu, Nv, grid.data(), err);
  if (err) return false;
  if (Nu > kMaxSamples || Nv > kMaxSamples) {
    print_msg(100184, "");
    return false;
  }
  std::vector<std::vector<std::array<float, 3>>> rows(static_cast<std::size_t>(Nu));
  for (int r = 0; r < Nu; ++r)
    for (int c = 0; c < Nv; ++c) {
      const float* g = &grid[3 * (std::size_t(r) * std::size_t(Nv) + std::size_t(c))];
      rows[std::size_t(r)].push_back({g[0], g[1], g[2]});
    }
  std::vector<std::vector<std::array<float, 3>>> row_ctrl, col_ctrl;
  std::vector<double> kv, ku;
  if (!interpolate_rows(rows, s.closed_v(), 100191, 100192, row_ctrl, kv)) return false;
  const int c = int(row_ctrl.front().size());
  std::vector<std::vector<std::array<float, 3>>> cols(static_cast<std::size_t>(c));
  for (int k = 0; k < c; ++k)
    for (int r = 0; r < Nu; ++r) cols[std::size_t(k)].push_back(row_ctrl[std::size_t(r)][std::size_t(k)]);
  if (!interpolate_rows(cols, s.closed_u(), 100197, 100198, col_ctrl, ku)) return false;
  const int d = int(col_ctrl.front().size());
  auto normalise = [](std::vector<double>& k) {
    const double k0 = k.front(), kl = k.back();
    for (double& v : k) v = kl > k0 ? (v - k0) / (kl - k0) : 0.0;
  };
  normalise(ku);
  normalise(kv);
  s.n = d - 1, s.p = 3, s.m = c - 1, s.q = 3;
  s.form -= 10;
  s.U = ku, s.V = kv;
  s.W.clear();
  s.X.clear(), s.Y.clear(), s.Z.clear();
  for (int j = 0; j < c; ++j)
    for (int i = 0; i < d; ++i) {
      const auto& pt = col_ctrl[std::size_t(j)][std::size_t(i)];
      s.X.push_back(pt[0]), s.Y.push_back(pt[1]), s.Z.push_back(pt[2]);
    }
  return true;
}

// Spans from knot i to i + 1 (deg <= i <= cnt) of at least the tolerance.
std::vector<int> written_spans(const std::vector<double>& k, int deg, int cnt) {
  std::vector<int> spans;
  for (int i = deg; i <= cnt; ++i)
    if (std::fabs(k[std::size_t(i) + 1] - k[std::size_t(i)]) >= kTol) spans.push_back(i);
  return spans;
}

bool write_surf(std::FILE* f, int& lc, int sur, const WorkSurface& s, const std::vector<int>& su,
                const std::vector<int>& sv) {
  vda_line(f, lc, vda_fmt("SUR%-7d = SURF / %5d, %5d,", sur, int(su.size()), int(sv.size())));
  std::vector<double> breaks{s.U[std::size_t(s.p)]};
  for (int i : su) breaks.push_back(s.U[std::size_t(i) + 1]);
  breaks.push_back(s.V[std::size_t(s.q)]);
  for (int j : sv) breaks.push_back(s.V[std::size_t(j) + 1]);
  vda_value_lines(f, lc, breaks);
  const int pu = s.p + 1, pv = s.q + 1;
  std::vector<double> cu(std::size_t(s.n + s.p + 1) * pu * pu), cv(std::size_t(s.m + s.q + 1) * pv * pv);
  if (bspl_basis_power_coeffs(s.U.data(), s.p, s.n, kTol, cu.data()) != 1) return false;
  if (bspl_basis_power_coeffs(s.V.data(), s.q, s.m, kTol, cv.data()) != 1) return false;
  const int nu = s.n + 1;
  for (int j : sv)
    for (int i : su) {
      std::vector<double> values;
      for (const std::vector<double>* plane : {&s.X, &s.Y, &s.Z})
        for (int b = 0; b <= s.q; ++b)
          for (int a = 0; a <= s.p; ++a) {
            double sum = 0;
            for (int k = i - s.p; k <= i; ++k)
              for (int l = j - s.q; l <= j; ++l)
                sum += (*plane)[std::size_t(l) * nu + std::size_t(k)] *
                       cu[(std::size_t(k) * pu + std::size_t(i - k)) * pu + std::size_t(a)] *
                       cv[(std::size_t(l) * pv + std::size_t(j - l)) * pv + std::size_t(b)];
            values.push_back(sum);
          }
      vda_value_lines(f, lc, values, vda_fmt("%4d,%4d,  ", pu, pv));
    }
  return true;
}

// A CONS of straight segments through the parameter points (at least two
// distinct ones); the end parameter of its boundary.
double write_cons(std::FILE* f, int& lc, int con, int sur, int cur, double length3d, const std::vector<VdaPoint>& uv) {
  const int segments = int(uv.size()) - 1;
  std::vector<double> t{0.0};
  for (int k = 1; k <= segments; ++k) {
    const VdaPoint &a = uv[std::size_t(k) - 1], &b = uv[std::size_t(k)];
    t.push_back(t.back() + std::hypot(b[0] - a[0], b[1] - a[1]));
  }
  vda_line(f, lc, vda_fmt("CON%-7d = CONS/SUR%-6d,  CUR%-6d, ", con, sur, cur));
  vda_line(f, lc, std::string(12, ' ') + vda_real(0.0, 18, 9) + "," + vda_real(length3d, 18, 9) + "," +
                      vda_fmt("  %6d,", segments));
  vda_value_lines(f, lc, t);
  for (int k = 0; k < segments; ++k) {
    const VdaPoint &a = uv[std::size_t(k)], &b = uv[std::size_t(k) + 1];
    vda_line(f, lc, vda_fmt("    %4d,   ", 2) + vda_real(a[0], 18, 9) + "," + vda_real(b[0] - a[0], 18, 9) + "," +
                        vda_real(a[1], 18, 9) + ",");
    vda_line(f, lc, std::string(12, ' ') + vda_real(b[1] - a[1], 18, 9) + (k + 1 == segments ? " " : ","));
  }
  return t.back();
}

std::vector<VdaPoint> rectangle(double u0, double u1, double v0, double v1) {
  return {{u0, v0, 0}, {u1, v0, 0}, {u1, v1, 0}, {u0, v1, 0}, {u0, v0, 0}};
}

struct Counters {
  int surfaces = 0, rational = 0, cons = 0, faces = 0;
};

struct Boundary {
  int con;
  double end;
};

// The loop carried over to a converted surface: its points and their
// parameters on the new surface.
bool invert_loop(const WorkSurface& s, const std::vector<VdaPoint>& pts, std::vector<VdaPoint>& out,
                 std::vector<UV>& params) {
  out.assign(pts.size(), {0, 0, 0});
  params.assign(pts.size(), {0, 0});
  if (pts.empty()) return true;
  const std::vector<double> planes = s.planes();
  return invert_points_on_bspl_surf(s.n, s.m, s.p, s.q, s.U.data(), s.V.data(), s.u0, s.u1, s.v0, s.v1, 1,
                                    planes.data(), nullptr, pts.front().data(), int(pts.size()),
                                    out.front().data(), params.front().data(), kTol) == 1;
}

// Writes one surface with its records; false after a failure.
bool write_one_surface(std::FILE* f, int& lc, int& curve_count, int a, Counters& c) {
  const int* rec = SURFREC[a];
  const int sur = ++c.surfaces;
  WorkSurface s = read_surface(a);
  const double ou = knot_offset(s.U), ov = knot_offset(s.V);
  for (double& k : s.U) k -= ou;
  for (double& k : s.V) k -= ov;
  s.u0 -= ou, s.u1 -= ou, s.v0 -= ov, s.v1 -= ov;
  const double su0 = s.u0, su1 = s.u1, sv0 = s.v0, sv1 = s.v1;  // stored range, shifted
  const bool cut_u0 = std::fabs(s.u0 - s.U[std::size_t(s.p)]) > kTol;
  const bool cut_u1 = std::fabs(s.u1 - s.U[std::size_t(s.n) + 1]) > kTol;
  const bool cut_v0 = std::fabs(s.v0 - s.V[std::size_t(s.q)]) > kTol;
  const bool cut_v1 = std::fabs(s.v1 - s.V[std::size_t(s.m) + 1]) > kTol;
  const bool converted = s.rational();
  if (converted) {
    ++c.rational;
    if (!convert_rational(s)) return false;
  }
  const std::vector<int> su = written_spans(s.U, s.p, s.n), sv = written_spans(s.V, s.q, s.m);
  if (su.empty() || sv.empty()) {
    print_msg(100202, "");
    return false;
  }
  if (!write_surf(f, lc, sur, s, su, sv)) return false;
  if (converted) {
    s.u0 = s.U[std::size_t(s.p)], s.u1 = s.U[std::size_t(s.n) + 1];
    s.v0 = s.V[std::size_t(s.q)], s.v1 = s.V[std::size_t(s.m) + 1];
    if (cut_u0 || cut_u1 || cut_v0 || cut_v1) {
      // The corners of the stored range on the model surface, found on the
      // converted one.
      LOADCURSURF(a);
      std::vector<VdaPoint> corners;
      for (const UV& uv : {UV{su0 + ou, sv0 + ov}, UV{su1 + ou, sv1 + ov}}) {
        float pt[3] = {0, 0, 0};
        const int mode = 1, colour = -1;
        SURFPTSUV(a, mode, float(uv[0]), float(uv[1]), colour, pt);
        corners.push_back({pt[0], pt[1], pt[2]});
      }
      std::vector<VdaPoint> on;
      std::vector<UV> params;
      if (!invert_loop(s, corners, on, params)) return false;
      const double nu0 = params[0][0], nv0 = params[0][1], nu1 = params[1][0], nv1 = params[1][1];
      if (cut_u0) s.u0 = nu0;
      if (cut_v0) s.v0 = nv0;
      if (cut_u1) s.u1 = nu1;
      if (cut_v1) s.v1 = nv1;
    }
  }
  const int nloops = rec[6], first_loop = rec[7];
  std::vector<Boundary> boundaries;
  // One boundary: the 3-D loop as CURVE, then its CONS. A loop of fewer
  // than two distinct points (in space or in the parameter plane) bounds
  // nothing and is left out of the face.
  auto boundary = [&](std::vector<VdaPoint> pts3d, std::vector<VdaPoint> uv) {
    pts3d = vda_distinct_points(pts3d);
    uv = vda_distinct_points(uv);
    if (pts3d.size() < 2 || uv.size() < 2) return;
    const double length = vda_write_polyline_curve(f, lc, ++curve_count, pts3d);
    const int con = ++c.cons;
    boundaries.push_back({con, write_cons(f, lc, con, sur, curve_count, length, uv)});
  };
  if (rec[9] < 1) {
    const bool narrower = s.u0 > s.U[std::size_t(s.p)] || s.u1 < s.U[std::size_t(s.n) + 1] ||
                          s.v0 > s.V[std::size_t(s.q)] || s.v1 < s.V[std::size_t(s.m) + 1];
    if (!narrower) return true;
    if (nloops != 1) {
      print_msg(100214, "");
      return false;
    }
    std::vector<VdaPoint> pts = loop_points(first_loop);
    if (converted) {
      std::vector<VdaPoint> on;
      std::vector<UV> params;
      if (!invert_loop(s, pts, on, params)) return false;
      pts = on;
    }
    boundary(pts, rectangle(s.u0, s.u1, s.v0, s.v1));
  } else {
    const int N = nloops, B = N % 2 == 0 ? N / 2 : (N + 1) / 2;
    for (int b = 0; b < B; ++b) {
      std::vector<VdaPoint> pts = loop_points(first_loop + b);
      std::vector<UV> params;
      if (converted) {
        std::vector<VdaPoint> on;
        if (!invert_loop(s, pts, on, params)) return false;
        pts = on;
      }
      std::vector<VdaPoint> uv;
      if (N % 2 == 1 && b == 0) {
        print_msg(100212, "");
        uv = rectangle(s.u0, s.u1, s.v0, s.v1);
      } else {
        const int partner = N % 2 == 0 ? B + b : B + b - 1;
        const std::vector<VdaPoint> stored = loop_points(first_loop + partner);
        for (const VdaPoint& w : stored) uv.push_back({w[0] - ou, w[1] - ov, 0});
        if (converted) {
          const bool same = stored.size() == params.size();
          std::vector<VdaPoint> moved;
          for (std::size_t k = 0; k < params.size(); ++k) {
            double u = params[k][0], v = params[k][1];
            if (same) {
              auto seam = [](double& x, double stored_x, double a0, double a1, double n0, double n1) {
                if (std::fabs(x - n0) < kTol && std::fabs(stored_x - a1) < 0.25 * std::fabs(stored_x - a0))
                  x = n1;
                else if (std::fabs(x - n1) < kTol && std::fabs(stored_x - a0) < 0.25 * std::fabs(stored_x - a1))
                  x = n0;
              };
              if (s.closed_u()) seam(u, uv[k][0], su0, su1, s.u0, s.u1);
              if (s.closed_v()) seam(v, uv[k][1], sv0, sv1, s.v0, s.v1);
            }
            moved.push_back({u, v, 0});
          }
          uv = moved;
        }
      }
      boundary(pts, uv);
    }
  }
  const int fac = ++c.faces;
  vda_line(f, lc, vda_fmt("FAC%-7d = FACE/SUR%-5d, %5d, ", fac, sur, int(boundaries.size())));
  for (const Boundary& bd : boundaries)
    vda_line(f, lc, vda_fmt("%12s %6d, CON%-6d,", "", 1, bd.con) + vda_real(0.0, 18, 9) + "," + vda_real(bd.end, 18, 9) + ",");
  return true;
}

}  // namespace

int write_vda_surfaces(const char* name, int& curve_count, int& vda_line_count) {
  if (NSURF > SURFCAP) {
    print_msg(100176, "");
    return -1;
  }
  if (SIPOOL.n > SIPOOL.cap || SRPOOL.n > SRPOOL.cap || SCPXYZ.n > SCPXYZ.cap) {
    print_msg(100177, "");
    return -1;
  }
  std::FILE* f = std::fopen(name, "a");
  if (!f) {
    print_msg(100178, name);
    return -1;
  }
  Counters c;
  int curves = curve_count;
  for (int a = 1; a <= NSURF; ++a) {
    const int* rec = SURFREC[a];
    if (rec[0] == 0 || rec[2] != 1) continue;
    if (vda_active_parts_only == 1 && PARTON[rec[1]] <= 0) continue;
    if (!write_one_surface(f, vda_line_count, curves, a, c)) {
      std::fclose(f);
      return -1;
    }
  }
  if (std::fclose(f) != 0) {
    print_msg(100216, name);
    return -1;
  }
  print_msg(100217, std::to_string(c.surfaces).c_str());
  print_msg(100218, std::to_string(c.rational).c_str());
  print_msg(100221, std::to_string(c.cons).c_str());
  print_msg(100222, std::to_string(c.faces).c_str());
  return 1;
}
