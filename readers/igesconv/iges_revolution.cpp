// Surfaces of revolution (120) as the base of a trimmed surface: the
// generatrix (a line or a circular arc) turned about the axis as an exact
// rational B-spline surface, u around the axis and v along the generatrix,
// and the points of the entity's own parameters (generatrix parameter,
// angle) in the model.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "readers/iges/iges_reader.h"
#include "readers/igesconv/iges_output.h"
#include "readers/igesconv/iges_surface.h"

namespace {

constexpr double PI = 3.14159265358979323846;

// The rational quadratic arc of angles A0..A1 on the unit circle: per
// control point (cos, sin) multipliers and weight; knots 0..n.
struct UnitArc {
  std::vector<double> c, s, w, knots;
};
UnitArc unit_arc(double a0, double a1) {
  UnitArc r;
  const int n = std::clamp(int(std::ceil((a1 - a0) / (PI / 2) - 1e-9)), 1, 4);
  const double step = (a1 - a0) / n, half = step / 2;
  for (int k = 0; k < n; ++k) {
    const double t0 = a0 + k * step, tm = t0 + half;
    if (k == 0) r.c.push_back(std::cos(t0)), r.s.push_back(std::sin(t0)), r.w.push_back(1.0);
    r.c.push_back(std::cos(tm) / std::cos(half)), r.s.push_back(std::sin(tm) / std::cos(half));
    r.w.push_back(std::cos(half));
    r.c.push_back(std::cos(t0 + step)), r.s.push_back(std::sin(t0 + step)), r.w.push_back(1.0);
  }
  r.knots = {0, 0, 0};
  for (int k = 1; k < n; ++k) r.knots.push_back(k), r.knots.push_back(k);
  r.knots.insert(r.knots.end(), {double(n), double(n), double(n)});
  return r;
}

bool entity_fields(int de, std::vector<std::string>& f, ParDirRecord& pd, int& type) {
  DirParRecord dp;
  char line[82];
  if (!read_dirpar(de, dp) || dp.prec < 1 || !read_pardir(dp.prec, pd) || !read_parline(dp.prec, line)) return false;
  type = dp.type;
  int rec = dp.prec;
  return split_record(rec, line, 2, f) == 0;
}

// A point of the axis or the generatrix in the model: the curve's own
// matrix, then the surface's matrix and its owners'.
int SURFDE = 0, SURFMATRIX = 0;
void place(int, int matrix, double* p) {
  double x[2] = {0, p[0]}, y[2] = {0, p[1]}, z[2] = {0, p[2]};
  place_xyz(0, matrix, x, y, z, 1, 1);
  place_xyz(SURFDE, SURFMATRIX, x, y, z, 1, 1);
  p[0] = x[1], p[1] = y[1], p[2] = z[1];
}

void cross(const double* a, const double* b, double* o) {
  o[0] = a[1] * b[2] - a[2] * b[1], o[1] = a[2] * b[0] - a[0] * b[2], o[2] = a[0] * b[1] - a[1] * b[0];
}
double dot(const double* a, const double* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

}  // namespace

void Revolution::gen_point(double t, double* p) const {
  if (gtype == 110) {
    for (int k = 0; k < 3; ++k) p[k] = p1[k] + t * (p2[k] - p1[k]);
    return;
  }
  p[0] = c[0] + r * std::cos(t), p[1] = c[1] + r * std::sin(t), p[2] = zt;
  SURFDE = sde, SURFMATRIX = smatrix;
  place(gde, gmatrix, p);
}

void Revolution::point(double t, double theta, double* p) const {
  double g[3];
  gen_point(t, g);
  const double rel[3] = {g[0] - a[0], g[1] - a[1], g[2] - a[2]};
  const double h = dot(rel, d);
  const double x[3] = {rel[0] - h * d[0], rel[1] - h * d[1], rel[2] - h * d[2]};
  double y[3];
  cross(d, x, y);
  for (int k = 0; k < 3; ++k) p[k] = a[k] + h * d[k] + x[k] * std::cos(theta) + y[k] * std::sin(theta);
}

// Reads the surface of revolution DE and builds it into the current
// surface record (of a full turn only the first or second half when HALF
// is 1 or 2); false when its axis or generatrix cannot be used.
bool revolution_base(int de, Revolution& rv, int half) {
  std::vector<std::string> f;
  ParDirRecord pd;
  int type = 0;
  if (!entity_fields(de, f, pd, type) || type != 120 || f.size() < 5) return false;
  SURFDE = de, SURFMATRIX = pd.matrix;
  int laxis = 0, cgen = 0, st = 0;
  STR2INT(f[1], laxis, st);
  if (st != 0) return false;
  STR2INT(f[2], cgen, st);
  if (st != 0 || laxis < 1 || cgen < 1) return false;
  double ang[2];
  if (!real_fields(f, 3, 2, ang)) return false;
  rv.sa = ang[0], rv.ta = ang[1];
  if (!(rv.ta > rv.sa) || rv.ta - rv.sa > 2 * PI + 1e-6) return false;
  if (half == 1) rv.ta = rv.sa + HALFTURN;
  if (half == 2) rv.sa += HALFTURN;
  // The axis.
  std::vector<std::string> af;
  ParDirRecord apd;
  int atype = 0;
  double ae[6];
  if (!entity_fields(laxis, af, apd, atype) || atype != 110 || !real_fields(af, 1, 6, ae)) return false;
  place(laxis, apd.matrix, ae), place(laxis, apd.matrix, ae + 3);
  const double len = std::sqrt((ae[3] - ae[0]) * (ae[3] - ae[0]) + (ae[4] - ae[1]) * (ae[4] - ae[1]) +
                               (ae[5] - ae[2]) * (ae[5] - ae[2]));
  if (!(len > 0)) return false;
  for (int k = 0; k < 3; ++k) rv.a[k] = ae[k], rv.d[k] = (ae[k + 3] - ae[k]) / len;
  // The generatrix.
  std::vector<std::string> gf;
  ParDirRecord gpd;
  if (!entity_fields(cgen, gf, gpd, rv.gtype)) return false;
  rv.gde = cgen, rv.gmatrix = gpd.matrix, rv.sde = de, rv.smatrix = pd.matrix;
  CurSurface& s = CURSRF;
  s = CurSurface{};
  std::vector<double> gx, gy, gz, gw, gk;  // generatrix poles, weights, knots
  if (rv.gtype == 110) {
    double e[6];
    if (!real_fields(gf, 1, 6, e)) return false;
    place(cgen, gpd.matrix, e), place(cgen, gpd.matrix, e + 3);
    std::copy(e, e + 3, rv.p1), std::copy(e + 3, e + 6, rv.p2);
    gx = {e[0], e[3]}, gy = {e[1], e[4]}, gz = {e[2], e[5]}, gw = {1, 1}, gk = {0, 0, 1, 1};
  } else if (rv.gtype == 100) {
    double e[7];
    if (!real_fields(gf, 1, 7, e)) return false;
    rv.zt = e[0], rv.c[0] = e[1], rv.c[1] = e[2];
    rv.r = std::hypot(e[3] - e[1], e[4] - e[2]);
    rv.a1 = std::atan2(e[4] - e[2], e[3] - e[1]);
    rv.a2 = std::atan2(e[6] - e[2], e[5] - e[1]);
    if (rv.a2 <= rv.a1 + 1e-12) rv.a2 += 2 * PI;
    if (!(rv.r > 0)) return false;
    const UnitArc arc = unit_arc(rv.a1, rv.a2);
    for (std::size_t k = 0; k < arc.c.size(); ++k) {
      double p[3] = {rv.c[0] + rv.r * arc.c[k], rv.c[1] + rv.r * arc.s[k], rv.zt};
      place(cgen, gpd.matrix, p);
      gx.push_back(p[0]), gy.push_back(p[1]), gz.push_back(p[2]), gw.push_back(arc.w[k]);
    }
    gk = arc.knots;
  } else {
    return false;
  }
  const UnitArc turn = unit_arc(rv.sa, rv.ta);
  const int nu = int(turn.c.size()), nv = int(gx.size());
  s.k1 = nu - 1, s.k2 = nv - 1, s.m1 = 2, s.m2 = int(gk.size()) - nv - 1;
  s.s = turn.knots, s.t = gk;
  s.polynomial = 0;
  s.u0 = s.s.front(), s.u1 = s.s.back(), s.v0 = s.t.front(), s.v1 = s.t.back();
  s.x.resize(std::size_t(nu * nv)), s.y = s.x, s.z = s.x, s.w = s.x;
  for (int j = 0; j < nv; ++j) {
    const double g[3] = {gx[std::size_t(j)], gy[std::size_t(j)], gz[std::size_t(j)]};
    const double rel[3] = {g[0] - rv.a[0], g[1] - rv.a[1], g[2] - rv.a[2]};
    const double h = dot(rel, rv.d);
    const double o[3] = {rv.a[0] + h * rv.d[0], rv.a[1] + h * rv.d[1], rv.a[2] + h * rv.d[2]};
    const double x[3] = {g[0] - o[0], g[1] - o[1], g[2] - o[2]};
    double y[3];
    cross(rv.d, x, y);
    for (int i = 0; i < nu; ++i) {
      const std::size_t idx = std::size_t(j * nu + i);
      const double cc = turn.c[std::size_t(i)], ss = turn.s[std::size_t(i)];
      s.x[idx] = o[0] + cc * x[0] + ss * y[0];
      s.y[idx] = o[1] + cc * x[1] + ss * y[1];
      s.z[idx] = o[2] + cc * x[2] + ss * y[2];
      s.w[idx] = turn.w[std::size_t(i)] * gw[std::size_t(j)];
    }
  }
  s.closed_u = rv.ta - rv.sa > 2 * PI - 1e-6 ? 1 : 0;
  // A generatrix that ends where it starts closes the surface along it.
  const double gap = std::hypot(gx.back() - gx.front(), gy.back() - gy.front(), gz.back() - gz.front());
  s.closed_v = gap < 1e-4 ? 1 : 0;
  s.stype = surface_type_code(s.closed_u, s.closed_v, 0);
  return true;
}
