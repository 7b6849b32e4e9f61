// Tabulated cylinders: a directrix swept along a fixed vector, as a
// bilinear B-spline surface with chord-length knots.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "readers/iges/iges_reader.h"
#include "readers/iges/iges_surface.h"
#include "readers/igesconv/iges_output.h"

// The largest directrix the builder takes.
constexpr int DIRECTRIXMAX = 600;

void READT122(int& recno, char* strin, int mode, int ownmat, int idrec, int ownsub, Tabcyl122& tc, int& ierr,
              int& ieof) {
  const int start = recno;
  std::vector<std::string> f;
  const int rc = begin_record(recno, strin, mode, idrec, f, ierr, ieof);
  if (rc == 1) return;
  bool ok = rc == 0 && f.size() >= 5;
  for (int k = 0; ok && k < 5; ++k) ok = !f[std::size_t(k)].empty();
  int st = 0;
  if (ok) STR2INT(f[1].substr(0, 6), tc.cdir, st), ok = st == 0 && tc.cdir >= 1;
  if (ok) ok = real_fields(f, 2, 3, tc.l);
  if (!ok) {
    ierr = 3;
    return report_read_error(start, " TYPE 122", strin);
  }
  if (mode == 1) write_owner(tc.cdir, idrec, 122, ownmat, ownsub);
}

void CHORDKNOTS(int first, int last, int& k, std::vector<double>& s, double& u0, double& u1, int norm) {
  k = last - first;
  if (k <= 0) return;
  std::vector<double> d(std::size_t(k) + 1, 0.0);
  double total = 0;
  for (int i = 1; i <= k; ++i) {
    const double a[3] = {CRVX[first + i - 1], CRVY[first + i - 1], CRVZ[first + i - 1]},
                 b[3] = {CRVX[first + i], CRVY[first + i], CRVZ[first + i]};
    PTDIST(a, b, d[std::size_t(i)]);
    total += d[std::size_t(i)];
  }
  s.assign({0, 0});
  double c = 0;
  if (norm == 0) {
    for (int i = 1; i <= k; ++i) c += d[std::size_t(i)], s.push_back(c);
    s.push_back(c);
  } else {
    for (int i = 1; i <= k - 1; ++i) {
      c = total > 0 ? std::min(1.0, c + d[std::size_t(i)] / total) : 1.0;
      s.push_back(c);
    }
    s.push_back(1), s.push_back(1);
  }
  u0 = s[1], u1 = s[std::size_t(k) + 1];
}

void TABCYL128(const double* l, int n, int idrec, int itran) {
  BsplineSurfaceRec& b = BSSURF;
  const double p1[3] = {CRVX[1], CRVY[1], CRVZ[1]}, pn[3] = {CRVX[n], CRVY[n], CRVZ[n]};
  double dist = 0;
  PTDIST(p1, pn, dist);
  b.closed_u = dist < 0.01 ? 1 : 0;
  b.closed_v = 0;
  if (b.closed_u) CRVX[n] = CRVX[1], CRVY[n] = CRVY[1], CRVZ[n] = CRVZ[1];
  b.m1 = 1;
  CHORDKNOTS(1, n, b.k1, b.s, b.u0, b.u1, 1);
  b.t.assign({0, 0, 1, 1});
  b.k2 = 1, b.m2 = 1, b.v0 = 0, b.v1 = 1;
  double lx[1] = {l[0]}, ly[1] = {l[1]}, lz[1] = {l[2]};
  if (itran > 0) {
    MATCHAIN(itran);
    apply_xform(CURXFM, 1, n);
    double xo, yo, zo;
    XFMPT(lx[0], ly[0], lz[0], CURXFM.r, CURXFM.t, xo, yo, zo);
    lx[0] = xo, ly[0] = yo, lz[0] = zo;
  }
  int count = 0;
  OWNERXFM(idrec, 0, count);
  if (count > 0) {
    const Xform m = CURXFM;
    apply_xform(m, 1, n);
    double xo, yo, zo;
    XFMPT(lx[0], ly[0], lz[0], m.r, m.t, xo, yo, zo);
    lx[0] = xo, ly[0] = yo, lz[0] = zo;
  }
  const double g[3] = {lx[0] - CRVX[1], ly[0] - CRVY[1], lz[0] - CRVZ[1]};
  b.x.clear(), b.y.clear(), b.z.clear();
  for (int row = 0; row < 2; ++row)
    for (int i = 1; i <= n; ++i)
      b.x.push_back(CRVX[i] + row * g[0]), b.y.push_back(CRVY[i] + row * g[1]), b.z.push_back(CRVZ[i] + row * g[2]);
  b.w.assign(std::size_t(2 * n), 1.0);
  b.polynomial = 1;
}

namespace {

// The directrix into CRV*: its point count, 0 to skip, -1 on failure.
int directrix(const Tabcyl122& tc, int recno, int mode, int writing) {
  int cls = 1, code = writing;
  const int n = read_sweep_curve(tc.cdir, 122, recno, 50, cls, mode, code);
  if (n > DIRECTRIXMAX) {
    iges_msg("NUM OF PT ON THE CURVE > MAX ON P RECORD " + inum(recno) + " TYPE 122");
    return -1;
  }
  return n;
}

}  // namespace

void PROC122(const Tabcyl122& tc, int recno, int idrec, int itran, int mode, int& ierr) {
  ierr = 0;
  DENSITY = 1;
  int de = idrec;
  if (mode == 2) MARKDONE(de, recno);
  const int n = directrix(tc, recno, mode, 1);
  if (n < 0) {
    iges_msg("DATA ERROR IN P RECORD " + inum(recno) + " TYPE 122");
    ierr = 1;
    return;
  }
  if (n <= 1) return;
  TABCYL128(tc.l, n, idrec, itran);
  write_bssurf(BSSURF.closed_u ? 12 : 11, 0, 1);
  write_net_boundary();
}

void CONV122(const Tabcyl122& tc, int recno, int idrec, int itran, int mode, int& ierr) {
  ierr = 0;
  const int n = directrix(tc, recno, mode, 0);
  if (n < 0) {
    ierr = 1;
    return;
  }
  if (n <= 1) {
    BSSURF = BsplineSurfaceRec{};
    return;
  }
  TABCYL128(tc.l, n, idrec, itran);
}
