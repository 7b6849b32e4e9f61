// Surfaces of revolution as rational B-spline surfaces: the axis and
// generatrix lookup, the arc control points, and the surface with its
// boundary loop.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "readers/iges/iges_offset.h"
#include "readers/iges/iges_reader.h"
#include "readers/iges/iges_surface.h"
#include "readers/igesconv/iges_output.h"

BsplineSurfaceRec BSSURF;

namespace {
constexpr double TWOPI = 6.2831855;
}

// ------------------------------------------------------- numeric helpers --

void ADJUST_PRMS(double* t, int n, int& st) {
  if (n <= 0 || !(t[n] - t[1] > 0)) {
    st = 1;
    return;
  }
  st = 0;
  const double d = t[n] - t[1];
  if (d >= 0.01) return;
  if (d >= 0.000001) {
    for (int i = 2; i <= n - 1; ++i) t[i] = (t[i] - t[1]) * 10 / d;
    t[1] = 0;
    t[n] = 10;
    return;
  }
  iges_msg("ADJUST_PRMS: PARAMETERS ARE TOO SMALL");
  st = 1;
}

void ARCCTRLPTS(const double* ctr, double r, double a0, double a1, const double* m, double* p0, double* pm,
                double* p1, int& st) {
  if (r < 0.0001) {
    for (int k = 0; k < 3; ++k) p0[k] = pm[k] = p1[k] = ctr[k];
    return;
  }
  st = 0;
  const double s[2] = {r * std::cos(a0), r * std::sin(a0)}, e[2] = {r * std::cos(a1), r * std::sin(a1)};
  XFMPT(s[0], s[1], 0, m, ctr, p0[0], p0[1], p0[2]);
  XFMPT(e[0], e[1], 0, m, ctr, p1[0], p1[1], p1[2]);
  const double mid[2] = {(s[0] + e[0]) / 2, (s[1] + e[1]) / 2};
  const double len = std::hypot(mid[0], mid[1]);
  if (len <= 0.00001) {
    st = 1;
    return;
  }
  const double h = 0.5 * std::hypot(e[0] - s[0], e[1] - s[1]) * std::tan((a1 - a0) / 2);
  XFMPT(mid[0] + h * mid[0] / len, mid[1] + h * mid[1] / len, 0, m, ctr, pm[0], pm[1], pm[2]);
}

void NORMV3(double* v, int& st, double& len) {
  for (int k = 0; k < 3; ++k)
    if (std::fabs(v[k]) < 1e-19) v[k] = 0;
  const double s = v[0] * v[0] + v[1] * v[1] + v[2] * v[2];
  if (s > 1e-12) {
    len = std::sqrt(s);
    for (int k = 0; k < 3; ++k) v[k] /= len;
    st = 1;
    return;
  }
  const double d = std::max({std::fabs(v[0]), std::fabs(v[1]), std::fabs(v[2])});
  if (d > 1e-20) {
    for (int k = 0; k < 3; ++k) v[k] /= d;
    len = d;
    st = 1;
  } else {
    len = s;
    st = -1;
  }
}

void TXT2REAL(const char* text, int n, double& value, int& istat) {
  value = 0;
  istat = 0;
  if (n <= 0) return;
  std::string w;
  bool point = false, expo = false;
  for (int i = 0; i < n && i < 81 && text[i] != '\0'; ++i) {
    const char c = text[i];
    if (c == '.') {
      if (expo) break;
      point = true;
      w += c;
    } else if (c == 'E' || c == 'e' || c == 'D' || c == 'd') {
      if (!point && !expo) w += ".0";
      expo = true;
      w += 'E';
    } else {
      w += c;
    }
  }
  if (!point && !expo) w += ".0";
  char* end = nullptr;
  const double v = std::strtod(w.c_str(), &end);
  if (w.empty() || end == w.c_str() || *end != '\0' || !std::isfinite(v)) {
    istat = 1;
    return;
  }
  value = v;
}

void XFMPTD(double x, double y, double z, const double* r, const double* t, double& xo, double& yo, double& zo) {
  XFMPT(x, y, z, r, t, xo, yo, zo);
}

// ------------------------------------------------------------- the axis --

void READAXIS110(int& recno, char* strin, double* p1, double* p2, int itran, int idrec, int mode, int& ierr,
                 int& ieof) {
  const int start = recno;
  std::vector<std::string> f;
  const int rc = begin_record(recno, strin, mode, idrec, f, ierr, ieof);
  if (rc == 1) return;
  double v[6];
  bool ok = rc == 0 && f.size() >= 7;
  for (int k = 0; ok && k < 7; ++k) ok = !f[std::size_t(k)].empty();
  for (int k = 0; ok && k < 6; ++k) {
    int st = 0;
    const std::string& t = f[std::size_t(k + 1)];
    TXT2REAL(t.c_str(), int(t.size()), v[k], st);
    ok = st == 0;
  }
  if (!ok) {
    ierr = 3;
    return report_read_error(start, " TYPE 110", strin);
  }
  place_segment(idrec, itran, v, p1, p2);
}

void AXIS120(int laxis, int cgen, double sa, double ta, double* a, double* d, int& grec, int& gtype, int& ierr,
             int mode) {
  auto data_error = [&](int n) {
    iges_msg("DATA ERROR IN P RECORD " + inum(n) + " TYPE 120");
    ierr = 1;
  };
  const float s = float(ta) - float(sa);
  if (!(s >= 0)) return data_error(laxis);
  if (s < 1e-5f) {
    ierr = 1;
    return;
  }
  ierr = 0;
  DirParRecord dp;
  ParDirRecord pd;
  char line[82];
  if (!read_dirpar(laxis, dp) || dp.prec < 1 || dp.type != 110 || !read_pardir(dp.prec, pd) ||
      !read_parline(dp.prec, line))
    return data_error(laxis);
  int rec = dp.prec, err = 0, eof = 0;
  double p1[3], p2[3];
  READAXIS110(rec, line, p1, p2, pd.matrix, pd.de, mode, err, eof);
  if (err != 0) return data_error(laxis);
  DirParRecord gp;
  if (!read_dirpar(cgen, gp) || gp.prec < 1) return data_error(gp.prec);
  grec = gp.prec, gtype = gp.type;
  const double dx = p2[0] - p1[0], dy = p2[1] - p1[1], dz = p2[2] - p1[2];
  const double len = std::sqrt(dx * dx + dy * dy + dz * dz);
  if (len < 1e-5) return data_error(laxis);
  d[0] = dx / len, d[1] = dy / len, d[2] = dz / len;
  a[0] = p1[0], a[1] = p1[1], a[2] = p1[2];
}

// --------------------------------------------------- the revolved surface --

namespace {

struct Revolved {
  int w = 0;
  double sweep = 0;
  // Boundary samples: the first and last generatrix point's arcs, the
  // interior points at the terminate and at the start angle.
  std::vector<double> e1, e2, e3, e4;
};

void push(std::vector<double>& l, const double* p) { l.insert(l.end(), p, p + 3); }

}  // namespace

int read_sweep_curve(int cde, int owner, int recno, int npref, int& cls, int mode, int& code) {
  DirParRecord dp;
  ParDirRecord pd;
  char line[82];
  if (!read_dirpar(cde, dp) || dp.prec < 1) return code = 12002, -1;
  if (!read_pardir(dp.prec, pd)) return code = 12003, -1;
  if (!read_parline(dp.prec, line)) return code = 12004, -1;
  ++IGESCNT.nent;
  int rec = dp.prec, err = 0, eof = 0, n = 0;
  const bool rev = owner == 120;
  switch (dp.type) {
    case 110: {
      double p1[3], p2[3];
      LINE110(rec, line, p1, p2, pd.matrix, pd.de, 2, err, eof);
      if (err != 0) return code = 12005, -1;
      CRVX[1] = p1[0], CRVY[1] = p1[1], CRVZ[1] = p1[2], CRVU[1] = 0;
      CRVX[2] = p2[0], CRVY[2] = p2[1], CRVZ[2] = p2[2], CRVU[2] = 1;
      return 2;
    }
    case 126:
      CUR126(line, pd.de, pd.matrix, 2, rec, err, eof, n, 1, npref, cls);
      if (err != 0) return code = 12006, -1;
      return n;
    case 106: {
      int ip = 0;
      READT106(rec, line, 2, pd.matrix, pd.de, pd.form, ip, n, err, eof, 1);
      if (err != 0) return code = 12007, -1;
      for (int i = 1; i <= n; ++i) CRVU[i] = i - 1;
      return std::max(n, 0);
    }
    case 102: {
      std::vector<int> list;
      READT102(rec, n, list, line, pd.de, pd.matrix, pd.sub, 2, err);
      if (err != 0) return code = 12008, -1;
      IGESCNT.nent += n;
      int npts = 0;
      PROC102(dp.prec, n, list, npts, 1, err, cls, rev ? 2 : mode);
      if (err != 0) return code = 12009, -1;
      return npts;
    }
    case 112: {
      if (!rev) break;
      int ct = 0, h = 0, nd = 0, ns = 0, last = 0;
      std::vector<double> t;
      READT112(rec, ct, h, nd, ns, t, 2, line, err, eof);
      if (err != 0) return code = 12010, -1;
      CUR112(ns, t, 1, last, 1, pd.de, pd.matrix, dp.prec, err, 2, 500, 0);
      if (err != 0) return code = 12011, -1;
      return last;
    }
    case 100:
    case 104: {
      if (rev && dp.type == 104) break;
      const int m = rev ? 2 : mode;
      int nf = 0, it = 0, last = 0;
      READPAR(rec, nf, it, line, err, eof, m);
      if (err != 0) return code = 12012, -1;
      if (nf < (dp.type == 100 ? 7 : 11)) return code = 0, -1;
      if (dp.type == 100)
        CIRCLE100(dp.prec, pd.de, pd.matrix, 1, last, 1, m);
      else
        conic104(dp.prec, pd.de, pd.matrix, err, 1, last, 1, m);
      if (err != 0) return code = 12012, -1;
      return last;
    }
    default:
      break;
  }
  if (rev) {
    iges_msg("type of generatrix is  " + inum(dp.type));
    iges_msg("p record (type 120) " + inum(recno) + " skipped ");
  } else if (code == 1) {  // the writing caller
    iges_msg("type of directrix of 122 " + inum(dp.type));
    iges_msg("p record (type 122) " + inum(recno) + " skipped ");
  } else {
    iges_msg("TYPE OF DIRECTRIX OF 122 (2) " + inum(dp.type));
    iges_msg("P RECORD (TYPE 122) 2 " + inum(recno) + " SKIPPED ");
  }
  return 0;
}

namespace {

// Steps shared by both converters: BSSURF from the generatrix. 1 built,
// 0 nothing to convert, -1 failed with CODE.
int revolve(const double* a, const double* d, int cgen, double& sa, double& ta, int idrec, int recno, int npref,
            bool sample, Revolved& rv, int& code) {
  if (cgen < 1) return code = 12001, -1;
  double sweep = ta - sa;
  if (sweep <= 0) return code = 12016, -1;
  if (sweep > TWOPI) {
    if (sweep - TWOPI >= 0.6 && int(sweep - TWOPI) >= 1) return code = 12016, -1;
    ta -= 1e-8;
  }
  while (sa > TWOPI) sa -= TWOPI, ta -= TWOPI;
  sweep = ta - sa;
  int de = idrec;
  MARKDONE(de, recno);
  int cls = DENSITY;
  const int n = read_sweep_curve(cgen, 120, recno, npref, cls, 2, code);
  DENSITY = cls;
  if (n < 0) return -1;
  if (n <= 1) return 0;
  if (n > GENMAX) {
    iges_msg("NUM OF PT ON THE CURVE > MAX ON P RECORD " + inum(recno) + " TYPE 120");
    return code = 0, -1;
  }
  int st = 0;
  ADJUST_PRMS(CRVU.data(), n, st);
  if (st != 0) return 0;
  // The surface's own matrix places the axis and the generatrix it
  // revolves (their own placement stops at the surface).
  double ap[3] = {a[0], a[1], a[2]}, dp[3] = {d[0], d[1], d[2]};
  DirParRecord sdp;
  ParDirRecord spd;
  if (read_dirpar(idrec, sdp) && sdp.prec > 0 && read_pardir(sdp.prec, spd) && spd.matrix > 0) {
    MATCHAIN(spd.matrix);
    const Xform m = CURXFM;
    apply_xform(m, 1, n);
    XFMPT(a[0], a[1], a[2], m.r, m.t, ap[0], ap[1], ap[2]);
    const double zero[3] = {0, 0, 0};
    XFMPT(d[0], d[1], d[2], m.r, zero, dp[0], dp[1], dp[2]);
    double len = 0;
    int nst = 0;
    NORMV3(dp, nst, len);
  }
  a = ap, d = dp;

  BsplineSurfaceRec& b = BSSURF;
  const int w = sweep < 2.3561945 ? 1 : sweep < 4.712389 ? 2 : 3;
  const double delta = sweep / w;
  double j = std::cos(0.5 * delta);
  if (j > 1) j = 1;
  if (j <= 0) return code = 12017, -1;
  b.m1 = 2, b.m2 = 1, b.k1 = 2 * w, b.k2 = n - 1;
  b.s.assign({0, 0, 0});
  for (int k = 1; k < w; ++k) b.s.push_back(k), b.s.push_back(k);
  b.s.insert(b.s.end(), {double(w), double(w), double(w)});
  b.t.clear();
  b.t.push_back(CRVU[1]);
  for (int i = 1; i <= n; ++i) b.t.push_back(CRVU[i]);
  b.t.push_back(CRVU[n]);
  b.u0 = 0, b.u1 = w, b.v0 = CRVU[1], b.v1 = CRVU[n];
  b.polynomial = 0;
  b.x.clear(), b.y.clear(), b.z.clear(), b.w.clear();
  rv = Revolved{};
  rv.w = w, rv.sweep = sweep;
  const int ns = 15 * w + 1;
  for (int i = 1; i <= n; ++i) {
    const double p[3] = {CRVX[i], CRVY[i], CRVZ[i]};
    const double lam = (p[0] - a[0]) * d[0] + (p[1] - a[1]) * d[1] + (p[2] - a[2]) * d[2];
    const double f[3] = {a[0] + lam * d[0], a[1] + lam * d[1], a[2] + lam * d[2]};
    double e1[3] = {p[0] - f[0], p[1] - f[1], p[2] - f[2]}, r = 0;
    int nst = 0;
    NORMV3(e1, nst, r);
    auto put = [&](const double* q, double wt) {
      b.x.push_back(q[0]), b.y.push_back(q[1]), b.z.push_back(q[2]), b.w.push_back(wt);
    };
    if (nst == -1) {  // on the axis
      for (int k = 0; k < 2 * w + 1; ++k) put(p, 1);
      if (sample) {
        if (i == 1 || i == n)
          for (int k = 0; k < 2 * w + 1; ++k) push(i == 1 ? rv.e1 : rv.e3, p);
        else
          push(rv.e4, p), push(rv.e2, p);
      }
      continue;
    }
    const double e2[3] = {d[1] * e1[2] - d[2] * e1[1], d[2] * e1[0] - d[0] * e1[2], d[0] * e1[1] - d[1] * e1[0]};
    const double m[9] = {e1[0], e1[1], e1[2], e2[0], e2[1], e2[2], d[0], d[1], d[2]};
    for (int k = 1; k <= w; ++k) {
      const double a0 = sa + (k - 1) * delta, a1 = k == w ? ta : sa + k * delta;
      double q0[3], qm[3], q1[3];
      int ast = 0;
      ARCCTRLPTS(f, r, a0, a1, m, q0, qm, q1, ast);
      if (ast != 0) return code = ast, -1;
      if (k == 1) put(q0, 1);
      put(qm, j);
      put(q1, 1);
    }
    if (!sample) continue;
    auto at = [&](int k, double* q) {
      double th = k == ns ? ta : sa + (k - 1) * (ta - sa) / (15 * w);
      if (th >= TWOPI) th -= TWOPI;
      for (int c = 0; c < 3; ++c) q[c] = f[c] + r * std::cos(th) * e1[c] + r * std::sin(th) * e2[c];
    };
    double q[3];
    if (i == 1 || i == n) {
      for (int k = 1; k <= ns; ++k) at(k, q), push(i == 1 ? rv.e1 : rv.e3, q);
    } else {
      at(1, q), push(rv.e4, q);
      at(ns, q), push(rv.e2, q);
    }
  }
  const double p1[3] = {CRVX[1], CRVY[1], CRVZ[1]}, pn[3] = {CRVX[n], CRVY[n], CRVZ[n]};
  double dist = 0;
  PTDIST(p1, pn, dist);
  b.closed_u = std::fabs(sweep - TWOPI) < 1e-4 ? 1 : 0;
  b.closed_v = dist < 1e-4 ? 1 : 0;
  return 1;
}

// Values written three to a record; the last record holds what is left.
void write_values(const std::vector<double>& v) {
  std::size_t i = 0;
  for (; i + 3 <= v.size(); i += 3) WRITEPT(v[i], v[i + 1], v[i + 2], 3);
  if (i < v.size()) WRITEPT(v[i], i + 1 < v.size() ? v[i + 1] : 0, 0, int(v.size() - i));
}

// The points of list L placed by the instance transforms, in place.
void place_list(std::vector<double>& l) {
  const std::size_t n = l.size() / 3;
  if (n == 0) return;
  std::vector<double> x(n), y(n), z(n);
  for (std::size_t i = 0; i < n; ++i) x[i] = l[3 * i], y[i] = l[3 * i + 1], z[i] = l[3 * i + 2];
  INSTXFM(x.data(), y.data(), z.data(), 0, int(n) - 1);
  for (std::size_t i = 0; i < n; ++i) l[3 * i] = x[i], l[3 * i + 1] = y[i], l[3 * i + 2] = z[i];
}

// LOOP placed by the instance transforms, closed on its first point and
// written as one LINE record.
void write_loop(std::vector<double>& loop) {
  place_list(loop);
  push(loop, &loop[0]);
  ++IGESCNT.lineno;
  ++IGESCNT.ncurve;
  LINEHDR(IGESCNT.lineno);
  const double sc = NOSCALE == 1 ? 1.0 : UNITSCALE;
  for (std::size_t i = 0; i < loop.size(); i += 3) WRITEPT(loop[i] * sc, loop[i + 1] * sc, loop[i + 2] * sc, 3);
}

}  // namespace

void write_bssurf(int stype, int ntrim, int l) {
  BsplineSurfaceRec& b = BSSURF;
  ++IGESCNT.nsurf;
  ++IGESCNT.ncurve;
  SURFHDR(IGESCNT.nsurf, 1, ntrim, l, 0, b.k1, b.k2, b.m1, b.m2, stype);
  IGESCNT.nloop += l;
  write_values(b.s);
  write_values(b.t);
  if (stype > 10) write_values(b.w);  // polynomial kinds carry no weights
  std::vector<double> x = b.x, y = b.y, z = b.z;
  INSTXFM(x.data(), y.data(), z.data(), 0, int(x.size()) - 1);
  const double sc = NOSCALE == 1 ? 1.0 : UNITSCALE;
  for (std::size_t i = 0; i < x.size(); ++i) WRITEPT(x[i] * sc, y[i] * sc, z[i] * sc, 3);
  WRITEPT(b.u0, b.u1, 0, 2);
  WRITEPT(b.v0, b.v1, 0, 2);
}

void PROC120(const double* a, const double* d, int cgen, double& sa, double& ta, int idrec, int recno, int& ierr) {
  ierr = 0;
  Revolved rv;
  int code = 0;
  const int r = revolve(a, d, cgen, sa, ta, idrec, recno, 100, true, rv, code);
  if (r < 0) {
    iges_msg("Error on convert 120 to 128  at P RECORD " + inum(recno));
    ierr = 1;
    return;
  }
  if (r == 0) return;
  const int stype = BSSURF.closed_u ? (BSSURF.closed_v ? 14 : 12) : (BSSURF.closed_v ? 13 : 11);
  write_bssurf(stype, 0, 1);
  // The boundary: the first point's arc, down the terminate side, the last
  // point's arc back, up the start side, closed.
  std::vector<double> loop = rv.e1;
  loop.insert(loop.end(), rv.e2.begin(), rv.e2.end());
  for (std::size_t i = rv.e3.size() / 3; i-- > 0;) push(loop, &rv.e3[3 * i]);
  for (std::size_t i = rv.e4.size() / 3; i-- > 0;) push(loop, &rv.e4[3 * i]);
  write_loop(loop);
}

void CONV120(const double* a, const double* d, int cgen, double& sa, double& ta, int idrec, int recno, int& ierr,
             int& code) {
  ierr = 0;
  code = 0;
  Revolved rv;
  const int r = revolve(a, d, cgen, sa, ta, idrec, recno, 200, false, rv, code);
  if (r == 0) BSSURF = BsplineSurfaceRec{};  // nothing converted: no control points
  if (r < 0) {
    iges_msg("Error on convert 120 to 128 at P RECORD " + inum(recno) + " error code=" + inum(code));
    ierr = 1;
  }
}

void write_net_boundary() {
  const BsplineSurfaceRec& b = BSSURF;
  const int nu = b.k1 + 1, nv = b.k2 + 1;
  std::vector<int> idx;
  for (int i = 0; i < nu; ++i) idx.push_back(i);
  for (int j = 1; j < nv; ++j) idx.push_back(j * nu + nu - 1);
  for (int i = nu - 2; i >= 0; --i) idx.push_back((nv - 1) * nu + i);
  for (int j = nv - 2; j >= 1; --j) idx.push_back(j * nu);
  std::vector<double> loop;
  for (int e : idx) {
    const double p[3] = {b.x[std::size_t(e)], b.y[std::size_t(e)], b.z[std::size_t(e)]};
    push(loop, p);
  }
  write_loop(loop);
}

void write_surface_boundary() {
  const BsplineSurfaceRec& b = BSSURF;
  std::vector<double> bu, bv, loop;
  BRKPTS(b.s, bu);
  BRKPTS(b.t, bv);
  // Ten points a span along each edge, anticlockwise in (u, v).
  auto params = [](const std::vector<double>& brk, bool forward) {
    std::vector<double> t;
    for (std::size_t l = 0; l + 1 < brk.size(); ++l)
      for (int z = 0; z < 10; ++z) t.push_back(brk[l] + z * (brk[l + 1] - brk[l]) / 10);
    if (!forward) {
      t.push_back(brk.back());
      std::reverse(t.begin(), t.end());
      t.pop_back();
    }
    return t;
  };
  auto add = [&](double u, double v) {
    double p[3];
    if (SURFPT(b, u, v, p) == 0) push(loop, p);
  };
  for (double u : params(bu, true)) add(u, b.v0);
  for (double v : params(bv, true)) add(b.u1, v);
  for (double u : params(bu, false)) add(u, b.v1);
  for (double v : params(bv, false)) add(b.u0, v);
  if (!loop.empty()) write_loop(loop);
}
