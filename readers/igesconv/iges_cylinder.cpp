// Right circular cylindrical surfaces (192): three exact rational arcs
// around the axis by a straight generating line 1000 long centred on the
// location point, with the outline of both end circles and the seam.
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "readers/iges/iges_reader.h"
#include "readers/igesconv/iges_convert.h"
#include "readers/igesconv/iges_output.h"
#include "readers/igesconv/iges_surface.h"

namespace {

int LOC192 = 0, AXIS192 = 0;
double RADIUS192 = 0;
double L192[3], A192[3];


void unit(double* v) {
  const double l = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  if (l > 0)
    for (int k = 0; k < 3; ++k) v[k] /= l;
}


}  // namespace

void READT192(int& recno, char* strin, const ParDirRecord& pd, int mode, int& ierr, int& ieof) {
  const int prec = recno;
  std::vector<std::string> f;
  const int rc = begin_record(recno, strin, mode, pd.de, f, ierr, ieof);
  if (rc == 1) return;
  int loc = 0, axis = 0, ref = 0, st = 0;
  double radius = 0;
  bool ok = rc == 0 && f.size() >= 4 && !f[1].empty() && !f[2].empty() && !f[3].empty();
  if (ok) STR2INT(f[1], loc, st), ok = st == 0 && loc >= 1;
  if (ok) STR2INT(f[2], axis, st), ok = st == 0 && axis >= 1;
  if (ok) STR2REAL(f[3], radius, st), ok = st == 0;
  if (ok && f.size() >= 5) {
    ok = !f[4].empty();
    if (ok) STR2INT(f[4], ref, st), ok = st == 0;
  }
  if (!ok) {
    ierr = 3;
    iges_msg("READING ERROR ON P RECORD " + inum(prec) + " TYPE 192");
    iges_msg("STRIN : " + std::string(strin));
    return;
  }
  LOC192 = loc, AXIS192 = axis, RADIUS192 = radius;
  if (mode == 1) {
    write_owner(loc, pd.de, 192, pd.matrix, pd.sub);
    write_owner(axis, pd.de, 192, pd.matrix, pd.sub);
    if (ref > 0) write_owner(ref, pd.de, 192, pd.matrix, pd.sub);
  }
}

void PREP192(const ParDirRecord& pd, int) {
  if (!stored_reals(LOC192, 116, 3, L192) || !stored_reals(AXIS192, 123, 3, A192)) {
    iges_msg("DATA ERROR IN P RECORD " + inum(prec_of(pd.de)) + " TYPE 192");
    LOC192 = 0;
  }
}

namespace {

// The cylinder read last, from H0 to H1 along its axis about the location
// point, into the current surface record (placed) with its outline in OX,
// OY, OZ (from index 1); false for a zero axis.
bool cylinder_surface(const ParDirRecord& pd, double h0, double h1, std::vector<double>& ox, std::vector<double>& oy,
                      std::vector<double>& oz) {
  double a[3] = {A192[0], A192[1], A192[2]};
  unit(a);
  if (!(a[0] * a[0] + a[1] * a[1] + a[2] * a[2] > 0)) return false;
  double n[3];
  if (a[1] * a[1] + a[2] * a[2] < 1e-6) {
    n[0] = 0, n[1] = 1, n[2] = 0;
  } else if (std::fabs(a[0]) < 1e-6) {
    n[0] = 1, n[1] = 0, n[2] = 0;
  } else {
    n[0] = (1 - a[0] * a[0]) / a[0], n[1] = -a[1], n[2] = -a[2];
    unit(n);
  }
  const double r = std::fabs(RADIUS192), sg = RADIUS192 < 0 ? -1.0 : 1.0;
  double d[3] = {sg * n[0], sg * n[1], sg * n[2]};
  const double e[3] = {a[1] * d[2] - a[2] * d[1], a[2] * d[0] - a[0] * d[2], a[0] * d[1] - a[1] * d[0]};
  // Per row: centre on the axis; the arcs from 0 to 2pi/3, 2pi/3 to 4pi/3
  // and 4pi/3 to 2pi, counted from d towards a x d.
  const double pi = std::numbers::pi;
  const double ang[7] = {0, pi / 3, 2 * pi / 3, pi, 4 * pi / 3, 5 * pi / 3, 2 * pi};
  const double mul[7] = {1, 2, 1, 2, 1, 2, 1}, wt[7] = {1, 0.5, 1, 0.5, 1, 0.5, 1};
  CurSurface& s = CURSRF;
  s = CurSurface{};
  s.k1 = 6, s.k2 = 1, s.m1 = 2, s.m2 = 1;
  s.s = {0, 0, 0, 1, 1, 2, 2, 3, 3, 3};
  s.t = {0, 0, 1, 1};
  s.u0 = 0, s.u1 = 3, s.v0 = 0, s.v1 = 1;
  s.polynomial = 0, s.closed_u = 1;
  // The outline: row 1, row 2 reversed, the first again.
  ox.assign(1, 0.0), oy.assign(1, 0.0), oz.assign(1, 0.0);
  for (int row = 0; row < 2; ++row) {
    const double h = row == 0 ? h0 : h1;
    const double c[3] = {L192[0] + h * a[0], L192[1] + h * a[1], L192[2] + h * a[2]};
    for (int k = 0; k < 7; ++k) {
      const double cs = r * mul[k] * std::cos(ang[k]), sn = r * mul[k] * std::sin(ang[k]);
      s.x.push_back(c[0] + cs * d[0] + sn * e[0]);
      s.y.push_back(c[1] + cs * d[1] + sn * e[1]);
      s.z.push_back(c[2] + cs * d[2] + sn * e[2]);
      s.w.push_back(r > 0 ? wt[k] : 1.0);
    }
    std::vector<double> rx, ry, rz;
    for (int q = 0; q <= 45; ++q) {
      const double th = q == 45 ? 0.0 : q * 8.0 * pi / 180;
      rx.push_back(c[0] + r * (std::cos(th) * d[0] + std::sin(th) * e[0]));
      ry.push_back(c[1] + r * (std::cos(th) * d[1] + std::sin(th) * e[1]));
      rz.push_back(c[2] + r * (std::cos(th) * d[2] + std::sin(th) * e[2]));
    }
    if (row == 1) std::reverse(rx.begin(), rx.end()), std::reverse(ry.begin(), ry.end()), std::reverse(rz.begin(), rz.end());
    ox.insert(ox.end(), rx.begin(), rx.end()), oy.insert(oy.end(), ry.begin(), ry.end());
    oz.insert(oz.end(), rz.begin(), rz.end());
  }
  ox.push_back(ox[1]), oy.push_back(oy[1]), oz.push_back(oz[1]);
  s.closed_v = r == 0 ? 1 : 0;
  s.stype = surface_type_code(1, s.closed_v, 0);
  place_xyz(pd.de, pd.matrix, s.x.data() - 1, s.y.data() - 1, s.z.data() - 1, 1, 14);
  INSTXFM(s.x.data() - 1, s.y.data() - 1, s.z.data() - 1, 1, 14);
  const int no = int(ox.size()) - 1;
  place_xyz(pd.de, pd.matrix, ox.data(), oy.data(), oz.data(), 1, no);
  INSTXFM(ox.data(), oy.data(), oz.data(), 1, no);
  return true;
}

}  // namespace

void CONV192(const ParDirRecord& pd, int) {
  if (LOC192 < 1) return;
  ++IGESCNT.nent;
  std::vector<double> ox, oy, oz;
  if (!cylinder_surface(pd, -500, 500, ox, oy, oz)) {
    iges_msg("DATA ERROR IN P RECORD " + inum(prec_of(pd.de)) + " TYPE 192");
    return;
  }
  const CurSurface& s = CURSRF;
  const int no = int(ox.size()) - 1;
  PUTSURFREC(s, 1, pd.de);
  const double f = NOSCALE == 1 ? 1.0 : UNITSCALE;
  ++IGESCNT.lineno;
  LINEHDR(IGESCNT.lineno);
  for (int i = 1; i <= no; ++i) WRITEPT(ox[std::size_t(i)] * f, oy[std::size_t(i)] * f, oz[std::size_t(i)] * f, 3);
}

bool cylinder_base(int de, const ParDirRecord& pd, char* line, const std::vector<std::array<double, 3>>& pts) {
  int rec = prec_of(de), ierr = 0, ieof = 0;
  READT192(rec, line, pd, 2, ierr, ieof);
  if (ierr != 0 || ieof != 0) return false;
  PREP192(pd, 2);
  std::vector<double> ox, oy, oz;
  if (LOC192 < 1 || !cylinder_surface(pd, -500, 500, ox, oy, oz)) return false;
  if (pts.empty()) return true;
  // Long enough to hold the loops: their extent along the axis, widened by
  // 1% of it.
  const CurSurface& s = CURSRF;
  const double m[3] = {(s.x[0] + s.x[7]) / 2, (s.y[0] + s.y[7]) / 2, (s.z[0] + s.z[7]) / 2};
  double ax[3] = {s.x[7] - s.x[0], s.y[7] - s.y[0], s.z[7] - s.z[0]};
  unit(ax);
  double lo = 1e300, hi = -1e300;
  for (const auto& q : pts) {
    const double t = (q[0] - m[0]) * ax[0] + (q[1] - m[1]) * ax[1] + (q[2] - m[2]) * ax[2];
    lo = std::min(lo, t), hi = std::max(hi, t);
  }
  const double margin = 0.01 * (hi - lo) + 1e-6;
  return cylinder_surface(pd, lo - margin, hi + margin, ox, oy, oz);
}
