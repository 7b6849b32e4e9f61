// B-spline surfaces (128) of an IGES file: reading and repair, evaluation,
// the SURF item with its natural boundary, and trimmed or bounded surfaces
// over a B-spline base with their loops in model and parameter space.
#include "readers/igesconv/iges_surface.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "geometry/bspline_curve.h"
#include "readers/iges/iges_knots.h"
#include "readers/iges/iges_reader.h"
#include "readers/igesconv/iges_convert.h"
#include "readers/igesconv/iges_output.h"

CurSurface CURSRF;

namespace {

constexpr int MAXCTRL = 100000;  // control points a surface may hold
constexpr int MAXSPAN = 2000;    // k + m of one direction
constexpr int MAXDEG = 49;

double out_scale() { return NOSCALE == 1 ? 1.0 : UNITSCALE; }

void trace(const char* what, int de) {
  if (IGESCONVTRACE) IGESCONVTRACE(what, de);
}

void reading_error(int prec, const char* strin) {
  iges_msg("READING ERROR ON P RECORD" + inum(prec));
  iges_msg("ITYPE = " + inum(128));
  iges_msg("STRIN : " + std::string(strin ? strin : ""));
}

// Feeds VALUES three to a call.
void put_grouped(const double* v, int n) {
  for (int i = 0; i < n; i += 3) {
    const int c = std::min(3, n - i);
    WRITEPT(v[i], c > 1 ? v[i + 1] : 0.0, c > 2 ? v[i + 2] : 0.0, c);
  }
}

// Non-decreasing from the front.
void make_nondecreasing(std::vector<double>& k) {
  for (std::size_t i = 1; i < k.size(); ++i) k[i] = std::max(k[i], k[i - 1]);
}

// Limits runs of equal knots to M+1 by spreading the extra ones by 1e-5.
void SPREADKNOTS(int k, int m, std::vector<double>& kn) {
  if (k <= 0 || m <= 0) return;
  const int n = k + m + 2;
  const double eps = 9.99999975e-6;
  make_nondecreasing(kn);
  int run = 0;
  for (int i = 2; i <= k + 1; ++i) {  // positions from 1
    if (kn[i - 1] - kn[i - 2] >= eps) {
      run = 0;
    } else if (++run > m) {
      kn[i - 1] = kn[i - 2] + 1e-5;
      for (int j = i; j < n; ++j) kn[j] = std::max(kn[j], kn[j - 1]);
      run = 0;
    }
  }
  run = 0;
  for (int i = n; i >= m + 1 && i >= 2; --i) {
    if (kn[i - 1] - kn[i - 2] >= eps) {
      run = 0;
    } else if (++run > m) {
      kn[i - 2] = kn[i - 1] - 1e-5;
      for (int j = i - 1; j >= 2; --j) kn[j - 2] = std::min(kn[j - 2], kn[j - 1]);
      run = 0;
    }
  }
}

bool rescale(std::vector<double>& kn, double& a, double& b, bool& flag, double& first, double& last, int de,
             const char* which) {
  const double r = std::fabs(kn.back() - kn.front());
  flag = false;
  if (r >= 1.0) return true;
  if (r < 9.99999997e-7) {
    iges_msg(std::string(which) + " KNOT INTERVAL OF TYPE 128 TOO SMALL");
    iges_msg("D RECORD = " + inum(de));
    return false;
  }
  first = kn.front(), last = kn.back();
  auto map = [&](double x) { return std::clamp((x - first) * 10.0 / r, 0.0, 10.0); };
  for (double& x : kn) x = map(x);
  a = map(a), b = map(b);
  flag = true;
  return true;
}

// The span position of cut value C in the knots KN (last control index K,
// degree P): a knot within 1e-4 of C, or the knot interval holding C; -1
// when there is none.
int cut_span(const std::vector<float>& kn, int k, int p, double c) {
  for (int m = 1; m <= k + p + 1; ++m) {
    if (std::fabs(c - kn[std::size_t(m - 1)]) < 1e-4) return m - 1;
    if (kn[std::size_t(m - 1)] <= c && c < kn[std::size_t(m)]) return m;
  }
  return -1;
}

// Cuts the control polygon of every row of direction U (else V) to the
// range [C0, C1] by knot insertion up to full multiplicity, CUT0 and CUT1
// saying which ends are cut. False when an insertion failed.
bool cut_direction(CurSurface& s, bool u, bool cut0, double c0, bool cut1, double c1) {
  const int k = u ? s.k1 : s.k2, p = u ? s.m1 : s.m2, rows = u ? s.k2 + 1 : s.k1 + 1;
  const int nu = s.k1 + 1;
  const std::vector<double>& kd = u ? s.s : s.t;
  std::vector<float> knots(kd.begin(), kd.end());
  std::vector<float> newknots;
  int newk = k;
  std::vector<std::array<double, 4>> out;  // the rows one after another
  for (int r = 0; r < rows; ++r) {
    std::vector<float> kn = knots;
    int n = k;
    std::vector<std::array<float, 4>> cp(std::size_t(n) + 1);
    for (int i = 0; i <= n; ++i) {
      const std::size_t idx = u ? std::size_t(r) * std::size_t(nu) + std::size_t(i)
                                : std::size_t(i) * std::size_t(nu) + std::size_t(r);
      const double w = s.polynomial == 1 ? 1.0 : s.w[idx];
      cp[std::size_t(i)] = {float(s.x[idx] * w), float(s.y[idx] * w), float(s.z[idx] * w), float(w)};
    }
    auto insert = [&](double c) {
      std::vector<float> tn(kn.size() + std::size_t(p) + 1);
      std::vector<std::array<float, 4>> cn(cp.size() + std::size_t(p) + 1);
      int nn = 0, st = 0;
      insert_knot_update_bspline_curve(float(c), p + 1, kn.data(), n, p, tn.data(), nn, 1e-4f, st,
                                       reinterpret_cast<const float(*)[4]>(cp.data()),
                                       reinterpret_cast<float(*)[4]>(cn.data()));
      if (st != 0) return false;
      tn.resize(std::size_t(nn + p + 2));
      cn.resize(std::size_t(nn) + 1);
      kn.swap(tn), cp.swap(cn), n = nn;
      return true;
    };
    if (cut0) {
      const int h = cut_span(kn, n, p, c0);
      if (h >= 0) {
        if (!insert(c0)) return false;
        kn.erase(kn.begin(), kn.begin() + h);
        cp.erase(cp.begin(), cp.begin() + h);
        n = int(cp.size()) - 1;
      }
    }
    if (cut1) {
      const int h = cut_span(kn, n, p, c1);
      if (h >= 0) {
        if (!insert(c1)) return false;
        kn.resize(std::size_t(h + p + 1));
        cp.resize(std::size_t(h));
        n = int(cp.size()) - 1;
      }
    }
    if (r == 0) newknots = kn, newk = n;
    if (n != newk) return false;
    for (const auto& c : cp) out.push_back({c[0] / c[3], c[1] / c[3], c[2] / c[3], c[3]});
  }
  // Store the cut rows back.
  const int nk1 = u ? newk : s.k1, nk2 = u ? s.k2 : newk;
  const std::size_t nc = std::size_t(nk1 + 1) * std::size_t(nk2 + 1);
  std::vector<double> x(nc), y(nc), z(nc), w(nc);
  for (int r = 0; r < rows; ++r)
    for (int i = 0; i <= newk; ++i) {
      const auto& c = out[std::size_t(r) * std::size_t(newk + 1) + std::size_t(i)];
      const std::size_t idx = u ? std::size_t(r) * std::size_t(nk1 + 1) + std::size_t(i)
                                : std::size_t(i) * std::size_t(nk1 + 1) + std::size_t(r);
      x[idx] = c[0], y[idx] = c[1], z[idx] = c[2], w[idx] = s.polynomial == 1 ? 1.0 : c[3];
    }
  s.x.swap(x), s.y.swap(y), s.z.swap(z), s.w.swap(w);
  (u ? s.k1 : s.k2) = newk;
  (u ? s.s : s.t).assign(newknots.begin(), newknots.end());
  return true;
}

}  // namespace

// Cuts a surface whose knots do not start or end with full multiplicity
// to its parameter rectangle. False when a knot insertion failed.
bool SPLITSURF128(CurSurface& s) {
  // The rectangle never cuts inside the natural domain: widen it.
  s.u1 = std::max(s.u1, s.s[std::size_t(s.k1 + 1)]);
  s.u0 = std::min(s.u0, s.s[std::size_t(s.m1)]);
  s.v0 = std::min(s.v0, s.t[std::size_t(s.m2)]);
  s.v1 = std::max(s.v1, s.t[std::size_t(s.k2 + 1)]);
  for (const bool u : {true, false}) {
    const std::vector<double>& kn = u ? s.s : s.t;
    double& a = u ? s.u0 : s.v0;
    double& b = u ? s.u1 : s.v1;
    const bool cut0 = a >= kn.front() && std::fabs(a - kn.front()) >= 1e-4;
    const bool cut1 = b <= kn.back() && std::fabs(b - kn.back()) >= 1e-4;
    if (!cut0 && !cut1) continue;
    if (!cut0) a = kn[std::size_t(u ? s.m1 : s.m2)];
    if (!cut1) b = kn.back();
    if (!cut_direction(s, u, cut0, a, cut1, b)) return false;
  }
  return true;
}

// ------------------------------------------------------------ evaluation --
int bspl_span(const std::vector<double>& kn, int n, int p, double x) {
  // Valid spans run p..n-1 (knots from 0); the top end belongs to the last.
  if (x >= kn[std::size_t(n)]) {
    int s = n - 1;
    while (s > p && kn[std::size_t(s)] >= kn[std::size_t(s + 1)]) --s;
    return s;
  }
  if (x <= kn[std::size_t(p)]) {
    int s = p;
    while (s < n - 1 && kn[std::size_t(s + 1)] <= x) ++s;
    return s;
  }
  int lo = p, hi = n;
  while (hi - lo > 1) {
    const int mid = (lo + hi) / 2;
    if (x < kn[std::size_t(mid)])
      hi = mid;
    else
      lo = mid;
  }
  return lo;
}

void EVALSRF(const CurSurface& s, double u, double v, double* pt) {
  u = std::clamp(u, std::min(s.u0, s.u1), std::max(s.u0, s.u1));
  v = std::clamp(v, std::min(s.v0, s.v1), std::max(s.v0, s.v1));
  const int nu = s.k1 + 1, nv = s.k2 + 1;
  const int su = bspl_span(s.s, nu, s.m1, u), sv = bspl_span(s.t, nv, s.m2, v);
  double bu[64], bv[64];
  basis_funs(su, u, s.m1, s.s.data(), bu);
  basis_funs(sv, v, s.m2, s.t.data(), bv);
  double acc[3] = {0, 0, 0}, wsum = 0;
  for (int b = 0; b <= s.m2; ++b) {
    const int j = sv - s.m2 + b;
    for (int a = 0; a <= s.m1; ++a) {
      const int i = su - s.m1 + a;
      const std::size_t idx = std::size_t(j) * std::size_t(nu) + std::size_t(i);
      double c = bu[a] * bv[b];
      if (s.polynomial != 1) c *= s.w[idx];
      acc[0] += c * s.x[idx], acc[1] += c * s.y[idx], acc[2] += c * s.z[idx];
      wsum += c;
    }
  }
  if (s.polynomial != 1 && wsum > 0) acc[0] /= wsum, acc[1] /= wsum, acc[2] /= wsum;
  pt[0] = acc[0], pt[1] = acc[1], pt[2] = acc[2];
}

int surface_type_code(int cu, int cv, int polynomial) {
  if (polynomial != 0 && polynomial != 1) return 0;
  const int kind = (cu != 1 && cv != 1) ? 1 : (cu == 1 && cv != 1) ? 2 : (cu != 1 && cv == 1) ? 3 : 4;
  return kind + (polynomial == 0 ? 10 : 0);
}

// --------------------------------------------------------------- repair --
int repair_surface(CurSurface& s, int prec, int de) {
  if (!SPLITSURF128(s)) {
    iges_msg("ERROR IN SPLITTING SURFACE");
    return 1;
  }
  if (s.u1 < s.u0 || s.v1 < s.v0) {
    iges_msg("WARNNING: ERROR IN START AND END POINTS ON P RECORD" + inum(prec));
    iges_msg("start and end pts in u" + fnum(s.u0) + fnum(s.u1));
    iges_msg("start and end pts in v" + fnum(s.v0) + fnum(s.v1));
    if (s.u1 < s.u0) s.u0 = s.s.front(), s.u1 = s.s.back();
    if (s.v1 < s.v0) s.v0 = s.t.front(), s.v1 = s.t.back();
    if (s.u1 < s.u0 || s.v1 < s.v0) {
      iges_msg("P RECORD " + inum(prec) + " SKIPPED ");
      return 3;
    }
  }
  const double ds0 = s.s[std::size_t(s.m1)], ds1 = s.s[std::size_t(s.k1 + 1)];
  const double dt0 = s.t[std::size_t(s.m2)], dt1 = s.t[std::size_t(s.k2 + 1)];
  if (s.u0 < ds0 || s.u1 > ds1 || s.v0 < dt0 || s.v1 > dt1) {
    iges_msg("WARNING: ERROR IN START AND END POINTS ON P RECORD" + inum(prec));
    s.u0 = std::max(ds0, s.u0), s.u1 = std::min(ds1, s.u1);
    s.v0 = std::max(dt0, s.v0), s.v1 = std::min(dt1, s.v1);
  }
  if (!rescale(s.s, s.u0, s.u1, s.rescaled_u, s.su0, s.su1, de, "S")) return 2;
  if (!rescale(s.t, s.v0, s.v1, s.rescaled_v, s.tv0, s.tv1, de, "T")) return 2;
  double c00[3], c10[3], c01[3], c11[3];
  EVALSRF(s, s.u0, s.v0, c00);
  EVALSRF(s, s.u1, s.v0, c10);
  EVALSRF(s, s.u0, s.v1, c01);
  EVALSRF(s, s.u1, s.v1, c11);
  for (const double* c : {c00, c10, c01, c11})
    if (!std::isfinite(c[0]) || !std::isfinite(c[1]) || !std::isfinite(c[2])) {
      iges_msg("ERROR IN FINDING CORNERS: P" + inum(prec));
      return 1;
    }
  double d1, d2, d3, d4;
  PTDIST(c00, c10, d1), PTDIST(c01, c11, d2), PTDIST(c00, c01, d3), PTDIST(c10, c11, d4);
  const bool du = d1 > 0.01 || d2 > 0.01, dv = d3 > 0.01 || d4 > 0.01;
  bool cleared = false;
  if (du && s.closed_u == 1) s.closed_u = 0, cleared = true;
  if (dv && s.closed_v == 1) s.closed_v = 0, cleared = true;
  if (cleared) {
    iges_msg("WARNING: ERROR IN THE OPEN_CLOSE INDICATOR IN U /V DIRECTION" + inum(prec));
    s.stype = surface_type_code(s.closed_u, s.closed_v, s.polynomial);
  }
  SPREADKNOTS(s.k1, s.m1, s.s);
  SPREADKNOTS(s.k2, s.m2, s.t);
  return 0;
}

// ----------------------------------------------------------------- 128 --
void READT128(int& recno, char* strin, const ParDirRecord& pd, int mode, int, int& ierr, int& ieof) {
  const int prec = recno;
  std::vector<std::string> f;
  const int rc = begin_record(recno, strin, mode, pd.de, f, ierr, ieof);
  if (rc == 1) return;
  CurSurface& s = CURSRF;
  s = CurSurface{};
  auto fail = [&](int status) {
    ierr = status;
    reading_error(prec, strin);
  };
  if (rc != 0) return fail(3);
  int iv[10] = {};
  for (int k = 0; k < 9; ++k) {
    int st = 0;
    if (std::size_t(k + 1) >= f.size() || f[std::size_t(k + 1)].empty()) return fail(3);
    STR2INT(f[std::size_t(k + 1)], iv[k], st);
    if (st != 0) return fail(3);
  }
  s.k1 = iv[0], s.k2 = iv[1], s.m1 = iv[2], s.m2 = iv[3];
  s.closed_u = iv[4], s.closed_v = iv[5], s.polynomial = iv[6];
  if (s.k1 < 1 || s.k2 < 1 || s.m1 < 1 || s.m2 < 1) return fail(3);
  const long long nc = (long long)(s.k1 + 1) * (long long)(s.k2 + 1);
  if (nc > MAXCTRL || s.k1 + s.m1 > MAXSPAN || s.k2 + s.m2 > MAXSPAN || s.m1 > MAXDEG || s.m2 > MAXDEG ||
      s.m1 > s.k1 || s.m2 > s.k2) {
    iges_msg("Number of segments on u,v : " + inum(s.k1) + inum(s.k2));
    iges_msg("Degrees on u, v : " + inum(s.m1) + inum(s.m2));
    iges_msg("THE SEG OF B-SPLINE>MAX ON P RECORD" + inum(prec));
    ierr = 3;
    return;
  }
  s.stype = surface_type_code(s.closed_u, s.closed_v, s.polynomial);
  const int ns = s.k1 + s.m1 + 2, nt = s.k2 + s.m2 + 2, n = int(nc);
  const std::size_t need = std::size_t(10 + ns + nt + 4 * n + 4);
  if (f.size() < need) return fail(3);
  std::vector<double> vals(need - 10);
  if (!real_fields(f, 10, int(vals.size()), vals.data())) return fail(3);
  std::size_t at = 0;
  s.s.assign(vals.begin(), vals.begin() + ns), at += std::size_t(ns);
  s.t.assign(vals.begin() + long(at), vals.begin() + long(at) + nt), at += std::size_t(nt);
  make_nondecreasing(s.s), make_nondecreasing(s.t);
  s.w.assign(vals.begin() + long(at), vals.begin() + long(at) + n), at += std::size_t(n);
  s.x.resize(std::size_t(n)), s.y.resize(std::size_t(n)), s.z.resize(std::size_t(n));
  for (int i = 0; i < n; ++i, at += 3) s.x[std::size_t(i)] = vals[at], s.y[std::size_t(i)] = vals[at + 1], s.z[std::size_t(i)] = vals[at + 2];
  s.u0 = vals[at], s.u1 = vals[at + 1], s.v0 = vals[at + 2], s.v1 = vals[at + 3];
  if (s.polynomial == 0)
    for (double w : s.w)
      if (!(w > 0)) {
        iges_msg("NON-POSITIVE WEIGHT ON P RECORD" + inum(prec));
        ierr = 3;
        return;
      }
  const int st = repair_surface(s, prec, pd.de);
  if (st != 0) {
    ierr = st;
    return;
  }
  // Place the control points: own matrix, then the owners' transforms.
  place_xyz(pd.de, pd.matrix, s.x.data() - 1, s.y.data() - 1, s.z.data() - 1, 1, n);
  INSTXFM(s.x.data() - 1, s.y.data() - 1, s.z.data() - 1, 1, n);
}

void PUTSURFREC(const CurSurface& s, int l, int de) {
  ++IGESCNT.nsurf;
  const int loops = std::max(l, 1);
  IGESCNT.nloop += loops;
  SURFHDR(IGESCNT.nsurf, 1, loops > 1 ? 1 : 0, loops, 0, s.k1, s.k2, s.m1, s.m2, s.stype);
  put_grouped(s.s.data(), int(s.s.size()));
  put_grouped(s.t.data(), int(s.t.size()));
  if (s.stype > 10) put_grouped(s.w.data(), int(s.w.size()));
  const double f = out_scale();
  for (std::size_t i = 0; i < s.x.size(); ++i) WRITEPT(s.x[i] * f, s.y[i] * f, s.z[i] * f, 3);
  WRITEPT(s.u0, s.u1, 0, 2);
  WRITEPT(s.v0, s.v1, 0, 2);
  trace("SURF", de);
}

namespace {

// Drops the inner points of P (model units) that lie within TOL of the
// chord between their kept neighbours.
void thin_run(std::vector<std::array<double, 3>>& p, double tol) {
  if (p.size() < 3) return;
  std::vector<std::array<double, 3>> out{p.front()};
  std::size_t a = 0;
  for (std::size_t b = 2; b < p.size(); ++b) {
    bool ok = true;
    const double* A = p[a].data();
    const double* B = p[b].data();
    const double ab[3] = {B[0] - A[0], B[1] - A[1], B[2] - A[2]};
    const double l2 = ab[0] * ab[0] + ab[1] * ab[1] + ab[2] * ab[2];
    for (std::size_t k = a + 1; k < b && ok; ++k) {
      const double* Q = p[k].data();
      const double aq[3] = {Q[0] - A[0], Q[1] - A[1], Q[2] - A[2]};
      double t = l2 > 0 ? (aq[0] * ab[0] + aq[1] * ab[1] + aq[2] * ab[2]) / l2 : 0.0;
      t = std::clamp(t, 0.0, 1.0);
      const double d[3] = {aq[0] - t * ab[0], aq[1] - t * ab[1], aq[2] - t * ab[2]};
      ok = d[0] * d[0] + d[1] * d[1] + d[2] * d[2] <= tol * tol;
    }
    if (!ok) {
      out.push_back(p[b - 1]);
      a = b - 1;
    }
  }
  out.push_back(p.back());
  p.swap(out);
}

}  // namespace

void SAMPLESRF128(const CurSurface& s, double tol) {
  int nu = std::clamp(8 * s.k1, 30, 199), nv = std::clamp(8 * s.k2, 30, 199);
  auto edge_len = [&](bool along_u, double fixed, int n) {
    double len = 0, prev[3], p[3];
    for (int i = 0; i <= n; ++i) {
      const double a = i == n ? (along_u ? s.u1 : s.v1)
                              : (along_u ? s.u0 + i * (s.u1 - s.u0) / n : s.v0 + i * (s.v1 - s.v0) / n);
      if (along_u)
        EVALSRF(s, a, fixed, p);
      else
        EVALSRF(s, fixed, a, p);
      if (i > 0) {
        double d;
        PTDIST(prev, p, d);
        len += d;
      }
      std::copy(p, p + 3, prev);
    }
    return len;
  };
  const double lu = edge_len(true, s.v0, nu) + edge_len(true, s.v1, nu);
  const double lv = edge_len(false, s.u0, nv) + edge_len(false, s.u1, nv);
  if (lv > lu && lu >= 0.0001)
    nv = (int(lv / lu) + 1) * std::min(nu, nv);
  else if (lu > lv && lv >= 0.0001)
    nu = (int(lu / lv) + 1) * std::min(nu, nv);
  nu = std::min(nu, 199), nv = std::min(nv, 199);
  const double f = out_scale();
  // The four edges in loop order: v = V0 with u rising, u = U1 with v
  // rising, v = V1 with u falling, u = U0 with v falling.
  std::vector<std::array<double, 3>> loop;
  auto edge = [&](int n, auto param) {
    std::vector<std::array<double, 3>> e(std::size_t(n) + 1);
    for (int i = 0; i <= n; ++i) {
      double u, v;
      param(i, n, u, v);
      EVALSRF(s, u, v, e[std::size_t(i)].data());
      for (double& c : e[std::size_t(i)]) c *= f;
    }
    thin_run(e, std::max(tol * 0.01, 1e-9));
    loop.insert(loop.end(), e.begin(), e.end() - 1);
  };
  auto lerp = [](double a, double b, int i, int n) { return i == n ? b : a + i * (b - a) / n; };
  edge(nu, [&](int i, int n, double& u, double& v) { u = lerp(s.u0, s.u1, i, n), v = s.v0; });
  edge(nv, [&](int i, int n, double& u, double& v) { u = s.u1, v = lerp(s.v0, s.v1, i, n); });
  edge(nu, [&](int i, int n, double& u, double& v) { u = lerp(s.u1, s.u0, i, n), v = s.v1; });
  edge(nv, [&](int i, int n, double& u, double& v) { u = s.u0, v = lerp(s.v1, s.v0, i, n); });
  loop.push_back(loop.front());
  ++IGESCNT.lineno;
  LINEHDR(IGESCNT.lineno);
  for (const auto& p : loop) WRITEPT(p[0], p[1], p[2], 3);
}

void SURF128(const ParDirRecord& pd, int, double tol) {
  PUTSURFREC(CURSRF, 1, pd.de);
  SAMPLESRF128(CURSRF, tol);
}

void flat_patch(const double* o, const double* e1, const double* e2, double a0, double a1, double b0, double b1) {
  CurSurface& s = CURSRF;
  s = CurSurface{};
  s.k1 = s.k2 = s.m1 = s.m2 = 1;
  s.polynomial = 1, s.stype = 1;
  s.s = s.t = {0, 0, 1, 1};
  s.u0 = s.v0 = 0, s.u1 = s.v1 = 1;
  for (int j = 0; j < 2; ++j)
    for (int i = 0; i < 2; ++i) {
      const double a = i ? a1 : a0, b = j ? b1 : b0;
      s.x.push_back(o[0] + a * e1[0] + b * e2[0]);
      s.y.push_back(o[1] + a * e1[1] + b * e2[1]);
      s.z.push_back(o[2] + a * e1[2] + b * e2[2]);
    }
}

void place_patch(int de, int matrix) {
  CurSurface& s = CURSRF;
  const int n = int(s.x.size());
  double* px = s.x.data() - 1;
  double* py = s.y.data() - 1;
  double* pz = s.z.data() - 1;
  if (matrix > 0) place_xyz(0, matrix, px, py, pz, 1, n);
  int count = 0;
  OWNERXFM(de, 0, count);
  for (int k = 1; k <= n && count > 0; ++k) XFMPT(px[k], py[k], pz[k], CURXFM.r, CURXFM.t, px[k], py[k], pz[k]);
  INSTXFM(px, py, pz, 1, n);
}

bool stored_reals(int de, int type, int n, double* out) {
  DirParRecord dp;
  char line[82];
  if (!read_dirpar(de, dp) || dp.prec < 1 || dp.type != type || !read_parline(dp.prec, line)) return false;
  ++IGESCNT.nent;
  int rec = dp.prec;
  std::vector<std::string> f;
  return split_record(rec, line, 2, f) == 0 && real_fields(f, 1, n, out);
}

int prec_of(int de) {
  DirParRecord dp;
  return read_dirpar(de, dp) ? dp.prec : 0;
}

void put_patch_outline(int de, std::initializer_list<int> order) {
  const CurSurface& s = CURSRF;
  PUTSURFREC(s, 1, de);
  const double f = out_scale();
  ++IGESCNT.lineno;
  LINEHDR(IGESCNT.lineno);
  for (int k : order) WRITEPT(s.x[std::size_t(k)] * f, s.y[std::size_t(k)] * f, s.z[std::size_t(k)] * f, 3);
}
