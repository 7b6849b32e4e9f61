// Offset surfaces (140): the base surface as a B-spline surface, sampled,
// moved along its normals and refitted row by row and column by column;
// the evaluation services of the surface work record.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "readers/iges/iges_entities.h"
#include "readers/iges/iges_offset.h"
#include "readers/iges/iges_reader.h"
#include "readers/iges/iges_splfit.h"
#include "readers/iges/iges_surface.h"
#include "readers/igesconv/iges_convert.h"
#include "readers/igesconv/iges_output.h"

OffsetRec OFFSREC;
int SINGEDGE[5] = {0, 0, 0, 0, 0};

// ------------------------------------------------------------- evaluation --

int BASISTAB(int k, int m, double x, const std::vector<double>& t, std::vector<double>& n) {
  // Knots t[0..k + m + 1]; n[0..k] the basis functions of order m + 1.
  n.assign(std::size_t(k) + 1, 0.0);
  const double last = t[std::size_t(k + m + 1)];
  if (x >= last || std::fabs(x - t[std::size_t(k + 1)]) < 1e-9) {
    n[std::size_t(k)] = 1;
    return k;
  }
  int span = m;
  for (int i = m; i <= k; ++i)
    if (t[std::size_t(i)] <= x) span = i;
  std::vector<double> row(std::size_t(k + m) + 2, 0.0);
  row[std::size_t(span)] = 1;
  for (int r = 1; r <= m; ++r) {
    std::vector<double> next(row.size(), 0.0);
    for (int i = std::max(0, span - r); i <= span; ++i) {
      double v = 0;
      const double d1 = t[std::size_t(i + r)] - t[std::size_t(i)], d2 = t[std::size_t(i + r + 1)] - t[std::size_t(i + 1)];
      if (d1 > 0 && row[std::size_t(i)] > 0) v += (x - t[std::size_t(i)]) * row[std::size_t(i)] / d1;
      if (d2 > 0 && row[std::size_t(i + 1)] > 0) v += (t[std::size_t(i + r + 1)] - x) * row[std::size_t(i + 1)] / d2;
      next[std::size_t(i)] = v;
    }
    row = next;
  }
  for (int i = 0; i <= k; ++i) n[std::size_t(i)] = row[std::size_t(i)];
  return span;
}

int SURFPT(const BsplineSurfaceRec& b, double u, double v, double* p) {
  if (b.m1 > 49 || b.m2 > 49 || b.s.empty() || b.t.empty()) return 2;
  auto clampw = [](double x, double a, double z, int closed) { return x <= a ? a : x < z ? x : closed ? a : z; };
  const double uu = clampw(u, b.u0, b.u1, b.closed_u), vv = clampw(v, b.v0, b.v1, b.closed_v);
  std::vector<double> nu, nv;
  BASISTAB(b.k1, b.m1, uu, b.s, nu);
  BASISTAB(b.k2, b.m2, vv, b.t, nv);
  double acc[3] = {0, 0, 0}, wsum = 0;
  for (int j = 0; j <= b.k2; ++j) {
    if (nv[std::size_t(j)] == 0) continue;
    for (int i = 0; i <= b.k1; ++i) {
      if (nu[std::size_t(i)] == 0) continue;
      const std::size_t e = std::size_t(j * (b.k1 + 1) + i);
      double w = nu[std::size_t(i)] * nv[std::size_t(j)];
      if (b.polynomial != 1) w *= b.w[e];
      acc[0] += w * b.x[e], acc[1] += w * b.y[e], acc[2] += w * b.z[e];
      wsum += w;
    }
  }
  if (b.polynomial == 0 && wsum > 0)
    for (double& a : acc) a /= wsum;
  p[0] = acc[0], p[1] = acc[1], p[2] = acc[2];
  return 0;
}

void CROSS3(const double* a, const double* b, double* r) {
  r[0] = a[1] * b[2] - a[2] * b[1];
  r[1] = a[2] * b[0] - a[0] * b[2];
  r[2] = a[0] * b[1] - a[1] * b[0];
}

void UNITIZE(double* v, int& status, double& len) {
  // The null length is a length in millimetres, whatever the file's unit.
  const double f = NOSCALE == 1 || UNITSCALE <= 0 ? 1.0 : UNITSCALE;
  const double s = v[0] * v[0] + v[1] * v[1] + v[2] * v[2];
  if (s * f * f > 1e-5) {
    status = 1;
    len = std::sqrt(s);
    for (int k = 0; k < 3; ++k) v[k] /= len;
  } else {
    status = -1;
    len = s;
  }
}

int SURFNORM(const BsplineSurfaceRec& b, double& u, double& v, double* n) {
  u = std::clamp(u, b.u0, b.u1);
  v = std::clamp(v, b.v0, b.v1);
  double tu[3], tv[3];
  auto tangent = [&](bool along_u, double* out) {
    double g = std::max(2.0 * (along_u ? b.k1 * b.m1 : b.k2 * b.m2), 100.0);
    for (int attempt = 0; attempt < 6; ++attempt) {
      const double lo = along_u ? b.u0 : b.v0, hi = along_u ? b.u1 : b.v1, at = along_u ? u : v;
      const double h = std::max((hi - lo) / g, 0.001);
      double pm[3], pp[3];
      const double a = std::max(lo, at - h), z = std::min(hi, at + h);
      if (SURFPT(b, along_u ? a : u, along_u ? v : a, pm) != 0 || SURFPT(b, along_u ? z : u, along_u ? v : z, pp) != 0)
        return false;
      for (int k = 0; k < 3; ++k) out[k] = pp[k] - pm[k];
      int st = 0;
      double len = 0;
      UNITIZE(out, st, len);
      if (st == 1) return true;
      g = std::max(g / 2, 2.0);
    }
    return false;
  };
  if (!tangent(true, tu) || !tangent(false, tv)) return 1;
  CROSS3(tu, tv, n);
  int st = 0;
  double len = 0;
  UNITIZE(n, st, len);
  return st == 1 ? 0 : 1;
}

int APPNORM(const BsplineSurfaceRec& b, double& u, double& v, double* n, int de) {
  if (b.k1 < 1 || b.k2 < 1) return 1;
  u = std::clamp(u, b.u0, b.u1);
  v = std::clamp(v, b.v0, b.v1);
  const double hu = std::max((b.u1 - b.u0) / std::max(3.0 * b.k1 * b.m1, 200.0), 0.0005);
  const double hv = std::max((b.v1 - b.v0) / std::max(3.0 * b.k2 * b.m2, 200.0), 0.0005);
  const double at[4][2] = {{u - hu, v}, {u + hu, v}, {u, v - hv}, {u, v + hv}};
  double sum[3] = {0, 0, 0};
  int count = 0;
  for (const auto& q : at) {
    if (q[0] < b.u0 || q[0] > b.u1 || q[1] < b.v0 || q[1] > b.v1) continue;
    double qu = q[0], qv = q[1], nn[3];
    if (SURFNORM(b, qu, qv, nn) != 0) continue;
    for (int k = 0; k < 3; ++k) sum[k] += nn[k];
    ++count;
  }
  if (count > 0) {
    for (int k = 0; k < 3; ++k) n[k] = sum[k] / count;
    int st = 0;
    double len = 0;
    UNITIZE(n, st, len);
    if (st == 1) return 0;
  }
  iges_msg("no normal on app_norm, idrec = " + inum(de));
  return 1;
}

int BRKPTS(const std::vector<double>& t, std::vector<double>& brk) {
  brk.clear();
  if (t.empty()) return 0;
  brk.push_back(t[0]);
  for (std::size_t j = 1; j < t.size(); ++j) {
    if (brk.size() > 500) return 1;
    if (std::fabs(t[j] - t[j - 1]) > 1e-7) brk.push_back(t[j]);
  }
  return 0;
}

int CHECK_SINGULAR(const BsplineSurfaceRec& b, int de) {
  std::fill(SINGEDGE, SINGEDGE + 5, 0);
  // The collapse limits are millimetres, whatever the file's unit.
  const double f = NOSCALE == 1 || UNITSCALE <= 0 ? 1.0 : UNITSCALE;
  const double um = (b.u0 + b.u1) / 2, vm = (b.v0 + b.v1) / 2;
  double p[6][3];
  const double at[6][2] = {{b.u0, b.v0}, {um, b.v0}, {b.u1, b.v0}, {b.u0, b.v1}, {um, b.v1}, {b.u1, b.v1}};
  for (int k = 0; k < 6; ++k)
    if (SURFPT(b, at[k][0], at[k][1], p[k]) != 0) {
      iges_msg("Singularity chk err, idrec = " + inum(de));
      return 1;
    }
  auto collapsed = [&](const double* a, const double* m, const double* c) {
    double d13 = 0, d12 = 0, d23 = 0;
    PTDIST(a, c, d13), PTDIST(a, m, d12), PTDIST(m, c, d23);
    return d13 * f < 0.001 && (d12 + d23) * f < 0.005;
  };
  if (collapsed(p[0], p[1], p[2])) SINGEDGE[2] = SINGEDGE[4] = 1;
  if (collapsed(p[3], p[4], p[5])) SINGEDGE[3] = SINGEDGE[4] = 1;
  if (SINGEDGE[2] == 0 && SINGEDGE[3] == 0) {
    double q1[3], q2[3];
    if (SURFPT(b, b.u0, vm, q1) == 0 && collapsed(p[0], q1, p[3])) SINGEDGE[0] = SINGEDGE[4] = 1;
    if (SURFPT(b, b.u1, vm, q2) == 0 && collapsed(p[2], q2, p[5])) SINGEDGE[1] = SINGEDGE[4] = 1;
  }
  return 0;
}

// ------------------------------------------------------------ the offset --

namespace {

// Sample counts per span of each direction (step rules of the sample grid);
// false when no choice keeps both below 1000.
bool sample_counts(int nu, int nv, int m1, int m2, int& su, int& sv) {
  int mu = 3, mv = 3, du = std::min(m1, 5), dv = std::min(m2, 5);
  bool f = false;
  auto over_u = [&] { return nu * (mu * du + 1) + 1 >= 1000; };
  auto over_v = [&] { return nv * (mv * dv + 1) + 1 >= 1000; };
  int step = 1;
  for (int guard = 0; guard < 10000; ++guard) {
    switch (step) {
      case 1:
        if (over_u() && over_v()) step = 5;
        else if (over_u()) step = 2;
        else step = 3;
        break;
      case 2:
        while (over_u() && mu > 1) --mu;
        if (!over_u()) {
          step = 8;
          break;
        }
        if (f) return false;
        step = 4;
        break;
      case 3:
        while (over_v() && mv > 1) --mv;
        if (!over_v()) {
          step = 8;
          break;
        }
        if (f) return false;
        step = 4;
        break;
      case 4:
        f = true;
        if (over_u()) {
          step = 6;
          break;
        }
        if (dv < 2) return false;
        --dv;
        step = 3;
        break;
      case 5:
        if (mu > 1 && mv > 1) {
          --mu, --mv;
          step = 1;
          break;
        }
        if (f) return false;
        step = 4;
        break;
      case 6:
        if (over_v()) {
          step = 7;
          break;
        }
        if (du < 2) return false;
        --du;
        step = 2;
        break;
      case 7:
        if (du < 2 || dv < 2) return false;
        --du, --dv;
        step = 1;
        break;
      default:  // done: the other direction may still be over
        if (over_u() || over_v()) {
          step = 1;
          if (f && over_u() && over_v()) return false;
          break;
        }
        su = mu * du + 1, sv = mv * dv + 1;
        return true;
    }
  }
  return false;
}

void samples(const std::vector<double>& brk, int s, std::vector<double>& tau, std::vector<double>& w) {
  tau.assign(1, 0.0);  // 1-based
  for (std::size_t l = 0; l + 1 < brk.size(); ++l)
    for (int z = 0; z < s; ++z) tau.push_back(brk[l] + z * (brk[l + 1] - brk[l]) / s);
  tau.push_back(brk.back());
  const int t = int(tau.size()) - 1;
  w.assign(std::size_t(t) + 1, 0.0);
  for (int a = 1; a <= t; ++a) {
    const double lo = tau[std::size_t(std::max(a - 1, 1))], hi = tau[std::size_t(std::min(a + 1, t))];
    w[std::size_t(a)] = (hi - lo) / 2;
  }
}

// The collapsed-edge rule on a grid of NA x NB points (a fastest).
void collapse(std::vector<double>* g, int na, int nb) {
  if (SINGEDGE[4] != 1) return;
  auto at = [&](int a, int b) { return std::size_t(b) * std::size_t(na) + std::size_t(a); };
  for (int c = 0; c < 3; ++c) {
    std::vector<double>& x = g[c];
    if (SINGEDGE[0])
      for (int b = 0; b < nb; ++b) x[at(0, b)] = x[at(0, 0)];
    else if (SINGEDGE[1])
      for (int b = 0; b < nb; ++b) x[at(na - 1, b)] = x[at(na - 1, 0)];
    else if (SINGEDGE[2])
      for (int a = 0; a < na; ++a) x[at(a, 0)] = x[at(0, 0)];
    else if (SINGEDGE[3])
      for (int a = 0; a < na; ++a) x[at(a, nb - 1)] = x[at(0, nb - 1)];
  }
}

}  // namespace

void OFFSET_SURF128(int idrec, int recno, int itran, int ntrim, int nowrite, int& stype, int bde, int& ierr) {
  BsplineSurfaceRec& b = BSSURF;
  ierr = 1;
  if (double(b.k1 + 1) * (b.k2 + 1) > 1e6 || b.k1 > 499 || b.k2 > 499)
    return iges_msg("OFFSET_SURF128: NSEG>MAX ON P " + inum(recno));
  if (b.k1 + b.m1 > 2000) return iges_msg("OFFSET_SURF128: NSEGS + NDEGS > 2000");
  if (b.k2 + b.m2 > 2000) return iges_msg("OFFSET_SURF128: NSEGT + NDEGT > 2000");
  if (b.m1 > 49 || b.m2 > 49) return iges_msg("OFFSET_SURF128: DEG>MAX ON P " + inum(recno));
  if (CHECK_SINGULAR(b, bde) != 0) return iges_msg("CHECK_SINGULAR ... err.");
  if (OFFSREC.busy != 1 || OFFSREC.surf != bde) return iges_msg("NON OFFSET FOUND IN OFFSET");
  double ind[3] = {OFFSREC.nx, OFFSREC.ny, OFFSREC.nz}, len = 0;
  int st = 0;
  UNITIZE(ind, st, len);
  if (st != 1) return iges_msg("OFFSET_SURF128: ZERO NORMAL FOUND");
  OFFSREC.nx = ind[0], OFFSREC.ny = ind[1], OFFSREC.nz = ind[2];
  DirParRecord bdp;
  if (!read_dirpar(OFFSREC.surf, bdp) || bdp.type != 128) {
    double u = (b.u0 + b.u1) / 2, v = (b.v0 + b.v1) / 2, n[3];
    if (SURFNORM(b, u, v, n) != 0) return iges_msg("OFFSET_SURF128: ZERO NORMAL FOUND 1");
    if (n[0] * ind[0] + n[1] * ind[1] + n[2] * ind[2] < 0) OFFSREC.d = -OFFSREC.d;
  }
  std::vector<double> bu, bv;
  if (BRKPTS(b.s, bu) != 0) return iges_msg("OFFSET_SURF128: BRK ERRORS 1");
  if (BRKPTS(b.t, bv) != 0) return iges_msg("OFFSET_SURF128: BRK ERRORS 2");
  int su = 0, sv = 0;
  if (bu.size() < 2 || bv.size() < 2 || !sample_counts(int(bu.size()) - 1, int(bv.size()) - 1, b.m1, b.m2, su, sv))
    return iges_msg("OFFSET_SURF128: SAMPT EXCEEDS LIM");
  std::vector<double> tu, wu, tv, wv;
  samples(bu, su, tu, wu);
  samples(bv, sv, tv, wv);
  const int nu = int(tu.size()) - 1, nv = int(tv.size()) - 1;
  std::vector<double> grid[3];
  for (auto& g : grid) g.assign(std::size_t(nu) * std::size_t(nv), 0.0);
  for (int a = 1; a <= nu; ++a)
    for (int c = 1; c <= nv; ++c) {
      double u = a == 1 ? b.u0 : a == nu ? b.u1 : tu[std::size_t(a)];
      double v = c == 1 ? b.v0 : c == nv ? b.v1 : tv[std::size_t(c)];
      double p[3], n[3];
      SURFPT(b, u, v, p);
      if (SURFNORM(b, u, v, n) != 0 && APPNORM(b, u, v, n, bde) != 0)
        return iges_msg("OFFSET_SURF128: ZERO NORMAL FOUND 2");
      const std::size_t e = std::size_t(c - 1) * std::size_t(nu) + std::size_t(a - 1);
      for (int k = 0; k < 3; ++k) grid[k][e] = p[k] + OFFSREC.d * n[k];
    }
  collapse(grid, nu, nv);
  // Rows along u, then columns along v, with the base's knots and orders.
  const int cu = b.k1 + 1, cv = b.k2 + 1;
  std::vector<double> su1 = {0}, tv1 = {0};
  su1.insert(su1.end(), b.s.begin(), b.s.end());
  tv1.insert(tv1.end(), b.t.begin(), b.t.end());
  std::vector<double> rows[3];
  for (auto& r : rows) r.assign(std::size_t(cu) * std::size_t(nv), 0.0);
  std::vector<double> g(std::size_t(std::max(nu, nv)) + 1), coef(std::size_t(std::max(cu, cv)) + 1);
  for (int k = 0; k < 3; ++k)
    for (int c = 0; c < nv; ++c) {
      for (int a = 0; a < nu; ++a) g[std::size_t(a + 1)] = grid[k][std::size_t(c) * std::size_t(nu) + std::size_t(a)];
      SPLFIT(su1.data(), cu, b.m1 + 1, nu, tu.data(), g.data(), wu.data(), coef.data());
      for (int i = 0; i < cu; ++i) rows[k][std::size_t(c) * std::size_t(cu) + std::size_t(i)] = coef[std::size_t(i + 1)];
    }
  std::vector<double> net[3];
  for (auto& r : net) r.assign(std::size_t(cu) * std::size_t(cv), 0.0);
  for (int k = 0; k < 3; ++k)
    for (int i = 0; i < cu; ++i) {
      for (int c = 0; c < nv; ++c) g[std::size_t(c + 1)] = rows[k][std::size_t(c) * std::size_t(cu) + std::size_t(i)];
      SPLFIT(tv1.data(), cv, b.m2 + 1, nv, tv.data(), g.data(), wv.data(), coef.data());
      for (int j = 0; j < cv; ++j) net[k][std::size_t(j) * std::size_t(cu) + std::size_t(i)] = coef[std::size_t(j + 1)];
    }
  collapse(net, cu, cv);
  b.x = net[0], b.y = net[1], b.z = net[2];
  b.w.assign(b.x.size(), 1.0);
  b.polynomial = 1;
  stype = !b.closed_u && !b.closed_v ? 1 : b.closed_u && !b.closed_v ? 2 : !b.closed_u ? 3 : 4;
  // Placed by the offset entity's own matrix and its owners.
  if (itran > 0) {
    MATCHAIN(itran);
    const Xform m = CURXFM;
    for (std::size_t e = 0; e < b.x.size(); ++e) XFMPT(b.x[e], b.y[e], b.z[e], m.r, m.t, b.x[e], b.y[e], b.z[e]);
  }
  int count = 0;
  OWNERXFM(idrec, 1, count);
  if (count > 0)
    for (std::size_t e = 0; e < b.x.size(); ++e)
      XFMPT(b.x[e], b.y[e], b.z[e], CURXFM.r, CURXFM.t, b.x[e], b.y[e], b.z[e]);
  ierr = 0;
  if (nowrite == 1) return;
  const int l = ntrim > 1 ? ntrim : 1;
  write_bssurf(stype, ntrim > 1 ? 1 : 0, l);
}

// ------------------------------------------------- reading and processing --

void READT140(int& recno, char* strin, const ParDirRecord& pd, int mode, int& ierr, int& ieof) {
  OFFSREC.busy = 1;
  const int start = recno;
  std::vector<std::string> f;
  const int rc = begin_record(recno, strin, mode, pd.de, f, ierr, ieof);
  if (rc == 1) return;
  bool ok = rc == 0 && f.size() >= 6;
  for (int k = 0; ok && k < 6; ++k) ok = !f[std::size_t(k)].empty();
  double v[4] = {0, 0, 0, 0};
  int surf = 0, st = 0;
  if (ok) ok = real_fields(f, 1, 4, v);
  if (ok) STR2INT(f[5].substr(0, 6), surf, st), ok = st == 0 && surf >= 1;
  if (!ok) {
    ierr = 3;
    iges_msg("READING ERROR ON P RECORD " + inum(start));
    iges_msg("IDREC =" + inum(pd.de) + " ITYPE = 140");
    iges_msg("STRIN : " + std::string(strin));
    return;
  }
  OFFSREC.nx = v[0], OFFSREC.ny = v[1], OFFSREC.nz = v[2], OFFSREC.d = v[3], OFFSREC.surf = surf;
  if (mode == 1) write_owner(surf, pd.de, 140, pd.matrix, pd.sub);
}

void PROC140(const ParDirRecord& pd, int mode) {
  int ierr = 0;
  int de = pd.de;
  DirParRecord own;
  const int recno = read_dirpar(pd.de, own) ? own.prec : 0;
  if (mode == 2) MARKDONE(de, recno);
  auto done = [&] { OFFSREC.busy = 0; };
  if (OFFSREC.surf < 1) return done();
  OFFSREC.busy = 1;
  DirParRecord bdp;
  ParDirRecord bpd;
  char line[82];
  if (!read_dirpar(OFFSREC.surf, bdp) || bdp.prec < 1 || !read_pardir(bdp.prec, bpd) || !read_parline(bdp.prec, line))
    return done();
  ++IGESCNT.nent;
  const int bp = bdp.prec;
  int rec = bp, ieof = 0;
  BSSURF = BsplineSurfaceRec{};
  switch (bdp.type) {
    case 128: {
      READT128(rec, line, bpd, 2, 1, ierr, ieof);
      if (ierr != 0 || BSSURF.s.empty()) return done();
      const BsplineSurfaceRec& b = BSSURF;
      if (b.k1 < 1 || b.k2 < 1) return iges_msg("THE SEG OF B-SPLINE<=0 ON P RECORD " + inum(bp)), done();
      if (b.k1 > 599 || b.k2 > 599)
        return iges_msg("THE SEG OF B-SPLINE EXCEEDS THE LIMIT ON P RECORD " + inum(bp)), done();
      if (b.m1 > 49 || b.m2 > 49)
        return iges_msg("THE DEG OF B-SPLINE EXCEEDS THE LIMIT ON P RECORD " + inum(bp)), done();
      break;
    }
    case 120: {
      int laxis = 0, cgen = 0, grec = 0, gtype = 0, code = 0;
      double sa = 0, ta = 0, a[3], d[3];
      READT120(rec, line, bpd, 2, laxis, cgen, sa, ta, ierr, ieof);
      if (ierr == 0) AXIS120(laxis, cgen, sa, ta, a, d, grec, gtype, ierr, 2);
      if (ierr == 0) CONV120(a, d, cgen, sa, ta, bpd.de, bp, ierr, code);
      if (ierr != 0 || BSSURF.s.empty()) return done();
      break;
    }
    case 122: {
      Tabcyl122 tc;
      READT122(rec, line, 2, bpd.matrix, bpd.de, bpd.sub, tc, ierr, ieof);
      if (ierr == 0) CONV122(tc, bp, bpd.de, bpd.matrix, 2, ierr);
      if (ierr != 0 || BSSURF.s.empty()) return done();
      break;
    }
    default:
      iges_msg("SKIP OFFSET SURFACE :" + inum(bdp.type));
      return done();
  }
  int stype = 0;
  OFFSET_SURF128(pd.de, recno, pd.matrix, 0, 0, stype, bpd.de, ierr);
  if (ierr != 0) {
    iges_msg("ERRORS IN OFFSET_SURF128");
    return done();
  }
  done();
  write_surface_boundary();
}
