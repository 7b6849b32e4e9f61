// Ruled surfaces (118): a degree-1 net between the two rails (lines, arcs,
// composite curves, copious data, parametric splines and B-spline curves),
// resampled by arc length to a common count when their types or counts
// differ; two B-spline rails are sampled at equal parameter steps.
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

int CRV1 = 0, CRV2 = 0, DIRFLG = 0;
using Pt = std::array<double, 3>;

// The points FIRST..LAST of CRVX/Y/Z.
std::vector<Pt> crv_points(int first, int last) {
  std::vector<Pt> out;
  for (int i = first; i <= last; ++i) out.push_back({CRVX[i], CRVY[i], CRVZ[i]});
  return out;
}

// The longest rail a surface takes (its knot vector holds 2002 values).
constexpr int RAILMAX = 2000;

// The rail DE as a polyline placed by its own matrix: its type, or -1 when
// it cannot be read.
// A B-spline rail leaves its curve in BSCURVE, its matrix in MATRIX.
int rail_points(int de, std::vector<Pt>& out, int& matrix) {
  DirParRecord dp;
  ParDirRecord pd;
  char line[82];
  if (!read_dirpar(de, dp) || dp.prec < 1 || !read_pardir(dp.prec, pd) || !read_parline(dp.prec, line)) return -1;
  ++IGESCNT.nent;
  matrix = pd.matrix;
  out.clear();
  if (dp.type == 102) {
    int rec = dp.prec, nc = 0, err = 0, npts = 0, cls = DENSITY;
    std::vector<int> members;
    READT102(rec, nc, members, line, pd.de, pd.matrix, pd.sub, 2, err);
    if (err != 0 || nc < 1) return -1;
    IGESCNT.nent += nc;
    PROC102(dp.prec, nc, members, npts, 1, err, cls, 2);
    if (err != 0) return -1;
    out = crv_points(1, npts);
    return dp.type;
  }
  if (dp.type == 106 || dp.type == 112 || dp.type == 126) {
    int count = 0, err = 0, cls = DENSITY;
    const char* name = "";
    if (dp.type == 106 && copious_form_refused(pd.form)) return -1;
    if (eval_curve(dp, pd, line, 1, 2, 200, 500, 0, cls, count, err, name) != 0) return -1;
    out = crv_points(1, count);
    return dp.type;
  }
  int rec = dp.prec;
  std::vector<std::string> f;
  if (split_record(rec, line, 2, f) != 0) return -1;
  if (dp.type == 110) {
    double e[6];
    if (!real_fields(f, 1, 6, e)) return -1;
    out = {Pt{e[0], e[1], e[2]}, Pt{e[3], e[4], e[5]}};
  } else if (dp.type == 100) {
    double e[7];
    if (!real_fields(f, 1, 7, e)) return -1;
    const double r = std::hypot(e[3] - e[1], e[4] - e[2]);
    double a1 = std::atan2(e[4] - e[2], e[3] - e[1]), a2 = std::atan2(e[6] - e[2], e[5] - e[1]);
    if (a2 <= a1 + 1e-12) a2 += 2 * std::numbers::pi;
    const int n = std::max(2, int(std::ceil((a2 - a1) / (std::numbers::pi / 36)))) + 1;
    for (int k = 0; k < n; ++k) {
      const double a = a1 + (a2 - a1) * k / (n - 1);
      out.push_back({e[1] + r * std::cos(a), e[2] + r * std::sin(a), e[0]});
    }
  } else {
    return dp.type;
  }
  std::vector<double> x(out.size() + 1), y(out.size() + 1), z(out.size() + 1);
  for (std::size_t k = 0; k < out.size(); ++k) x[k + 1] = out[k][0], y[k + 1] = out[k][1], z[k + 1] = out[k][2];
  const int n = int(out.size());
  place_xyz(0, pd.matrix, x.data(), y.data(), z.data(), 1, n);
  for (std::size_t k = 0; k < out.size(); ++k) out[k] = {x[k + 1], y[k + 1], z[k + 1]};
  return dp.type;
}

// The rail placed by the ruled surface's matrix and owners.
void place_rail(std::vector<Pt>& r, const ParDirRecord& surf) {
  const int n = int(r.size());
  std::vector<double> x(r.size() + 1), y(r.size() + 1), z(r.size() + 1);
  for (std::size_t k = 0; k < r.size(); ++k) x[k + 1] = r[k][0], y[k + 1] = r[k][1], z[k + 1] = r[k][2];
  place_xyz(surf.de, surf.matrix, x.data(), y.data(), z.data(), 1, n);
  for (std::size_t k = 0; k < r.size(); ++k) r[k] = {x[k + 1], y[k + 1], z[k + 1]};
}

double dist(const Pt& a, const Pt& b) { return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]); }

// The polyline resampled into M points equally spaced by arc length.
std::vector<Pt> resample(const std::vector<Pt>& p, int m) {
  std::vector<double> acc{0};
  for (std::size_t i = 1; i < p.size(); ++i) acc.push_back(acc.back() + dist(p[i - 1], p[i]));
  std::vector<Pt> out;
  std::size_t seg = 1;
  for (int k = 0; k < m; ++k) {
    if (k == m - 1) {
      out.push_back(p.back());
      break;
    }
    const double d = acc.back() * k / (m - 1);
    while (seg + 1 < p.size() && acc[seg] < d) ++seg;
    const double len = acc[seg] - acc[seg - 1];
    const double t = len > 0 ? (d - acc[seg - 1]) / len : 0.0;
    out.push_back({p[seg - 1][0] + t * (p[seg][0] - p[seg - 1][0]), p[seg - 1][1] + t * (p[seg][1] - p[seg - 1][1]),
                   p[seg - 1][2] + t * (p[seg][2] - p[seg - 1][2])});
  }
  return out;
}


}  // namespace

void READT118(int& recno, char* strin, const ParDirRecord& pd, int mode, int& ierr, int& ieof) {
  const int prec = recno;
  std::vector<std::string> f;
  const int rc = begin_record(recno, strin, mode, pd.de, f, ierr, ieof);
  if (rc == 1) return;
  int v[4] = {0, 0, 0, 0}, st = 0;
  bool ok = rc == 0 && f.size() >= 5;
  for (int k = 0; ok && k < 4; ++k) {
    ok = !f[std::size_t(k + 1)].empty();
    if (ok) STR2INT(f[std::size_t(k + 1)], v[k], st), ok = st == 0;
  }
  if (!ok || v[0] < 1 || v[1] < 1) {
    ierr = 3;
    iges_msg("READING ERROR ON P RECORD " + inum(prec) + " TYPE 118");
    iges_msg("STRIN : " + std::string(strin));
    return;
  }
  CRV1 = v[0], CRV2 = v[1], DIRFLG = v[2];
  if (mode == 1) {
    write_owner(CRV1, pd.de, 118, pd.matrix, pd.sub);
    write_owner(CRV2, pd.de, 118, pd.matrix, pd.sub);
  }
}

void EVALCUR126(int first, int count, int matrix, int prec, int de, int& status) {
  status = 0;
  BsplineCurveRec& c = BSCURVE;
  if (c.m > 49) {
    iges_msg("THE DEG OF B-SPLINE > MAX ON P RECORD");
    status = 2;
    return;
  }
  if (c.k < 1) {
    iges_msg("NO. OF SEGMENTS OF A B-SPLINE CURVE <= 0");
    status = 2;
    return;
  }
  c.p_start = std::max(c.p_start, c.pnot[std::size_t(c.m + 1)]);
  c.p_end = std::min(c.pnot[std::size_t(c.k + 2)], c.p_end);
  if (first + count - 1 > CRVCAP) {
    iges_msg("NUM OF PT ON THE CURVE>MAX ");
    status = 2;
    return;
  }
  for (int i = 0; i < count; ++i) {
    const double t = i == count - 1 ? c.p_end : c.p_start + i * (c.p_end - c.p_start) / std::max(1, count - 1);
    double p[3];
    bspline_point(t, p);
    if (i == count - 1 && count > 1 && c.prop2 == 1 && t > c.pnot[std::size_t(c.k + 2)] - 1e-6)
      p[0] = CRVX[first], p[1] = CRVY[first], p[2] = CRVZ[first];
    CRVX[first + i] = p[0], CRVY[first + i] = p[1], CRVZ[first + i] = p[2], CRVU[first + i] = t;
  }
  (void)prec;
  // Its own matrix; a referencing surface places the points itself.
  place_points(de, matrix, first, first + count - 1);
}

void PROC118(const ParDirRecord& pd, int) {
  std::vector<Pt> r1, r2;
  int mat1 = 0, mat2 = 0;
  const int t1 = rail_points(CRV1, r1, mat1);
  const BsplineCurveRec c1 = BSCURVE;
  const int t2 = rail_points(CRV2, r2, mat2);
  for (int k = 0; k < 2; ++k) {
    const int t = k == 0 ? t1 : t2;
    if (t < 0) {
      iges_msg("DATA ERROR IN P RECORD " + inum(prec_of(pd.de)) + " TYPE 118");
      return;
    }
    if (t != 110 && t != 100 && t != 102 && t != 106 && t != 112 && t != 126) {
      iges_msg(std::string(k == 0 ? "type of first curve of 118 " : "type of second curve of 118 ") + inum(t));
      iges_msg("p record (type 118) " + inum(prec_of(pd.de)) + " skipped ");
      return;
    }
  }
  if (r1.empty() || r2.empty()) return;
  place_rail(r1, pd);
  place_rail(r2, pd);
  if (t1 == 126 && t2 == 126) {
    // Two B-spline rails: equal parameter steps, as many as the larger
    // product of segments and degree asks (at most 200).
    const BsplineCurveRec c2 = BSCURVE;
    const int n = std::min(200, std::max(c1.k * c1.m, c2.k * c2.m) + 1);
    int st = 0;
    BSCURVE = c1;
    EVALCUR126(1, n, mat1, 0, CRV1, st);
    if (st == 0) r1 = crv_points(1, n);
    BSCURVE = c2;
    if (st == 0) EVALCUR126(1, n, mat2, 0, CRV2, st);
    if (st != 0) {
      iges_msg("DATA ERROR IN P RECORD " + inum(prec_of(pd.de)) + " TYPE 118");
      return;
    }
    r2 = crv_points(1, n);
    place_rail(r1, pd);
    place_rail(r2, pd);
  } else if (t1 != t2 || r1.size() != r2.size()) {
    const int n = int(std::max(r1.size(), r2.size()));
    r1 = resample(r1, n), r2 = resample(r2, n);
  }
  if (DIRFLG == 1 || DIRFLG == 2) std::reverse(r2.begin(), r2.end());
  const int n = int(r1.size());
  if (n > RAILMAX) {
    iges_msg("DATA ERROR IN P RECORD " + inum(prec_of(pd.de)) + " TYPE 118");
    iges_msg("RAILS OF " + inum(n) + " POINTS EXCEED " + inum(RAILMAX));
    return;
  }
  // Parameters along the rails: rail 1's arc length, 0 to 1.
  std::vector<double> par{0};
  for (int i = 1; i < n; ++i) par.push_back(par.back() + dist(r1[std::size_t(i - 1)], r1[std::size_t(i)]));
  const double total = par.back();
  for (int i = 0; i < n; ++i) par[std::size_t(i)] = total > 0 ? par[std::size_t(i)] / total : double(i) / (n - 1);
  par.back() = 1.0;
  CurSurface& s = CURSRF;
  s = CurSurface{};
  s.k1 = n - 1, s.k2 = 1, s.m1 = s.m2 = 1, s.polynomial = 1;
  s.s = {0};
  s.s.insert(s.s.end(), par.begin(), par.end());
  s.s.push_back(1);
  s.t = {0, 0, 1, 1};
  s.u0 = s.v0 = 0, s.u1 = s.v1 = 1;
  for (const auto* rail : {&r1, &r2})
    for (const Pt& p : *rail) s.x.push_back(p[0]), s.y.push_back(p[1]), s.z.push_back(p[2]);
  s.closed_u = dist(r1.front(), r1.back()) < 0.01 && dist(r2.front(), r2.back()) < 0.01 ? 1 : 0;
  s.stype = surface_type_code(s.closed_u, 0, 1);
  INSTXFM(s.x.data() - 1, s.y.data() - 1, s.z.data() - 1, 1, int(s.x.size()));
  PUTSURFREC(s, 1, pd.de);
  // The outline: rail 1 forward, rail 2 backward, the first point again.
  const double f = NOSCALE == 1 ? 1.0 : UNITSCALE;
  ++IGESCNT.lineno;
  LINEHDR(IGESCNT.lineno);
  auto put = [&](int k) { WRITEPT(s.x[std::size_t(k)] * f, s.y[std::size_t(k)] * f, s.z[std::size_t(k)] * f, 3); };
  for (int i = 0; i < n; ++i) put(i);
  for (int i = n - 1; i >= 0; --i) put(n + i);
  put(0);
}
