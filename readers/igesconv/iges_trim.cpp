// Trimmed and bounded surfaces over a B-spline base: the base converted,
// the boundary loops brought into its parameter space, and the surface put
// out with each loop in model space and in parameter space.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "readers/iges/iges_reader.h"
#include "readers/igesconv/iges_convert.h"
#include "readers/igesconv/iges_output.h"
#include "readers/igesconv/iges_surface.h"

namespace {

double level_tolerance() { return DENSITY == 1 ? 0.3 : DENSITY == 2 ? 0.2 : 0.1; }

void data_error(int nprec, int code) {
  iges_msg("DATA ERROR ON P RECORD " + inum(nprec) + " TYPE 144 ");
  iges_msg("ERROR CODE = " + inum(code));
}

Revolution REVBASE;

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

}  // namespace

void PROC144(int sde, int idrec, int nprec, int mode) {
  if (IGESCONVTRACE) IGESCONVTRACE("PROC144", idrec);
  if (mode == 2) MARKDONE(idrec, nprec);
  const int btype = read_base(sde, nprec, false);
  if (btype == 0) return;
  CurSurface& s = CURSRF;
  const LoopData& ld = LOOPDATA;
  const int nb = ld.nbnd;
  const int n = nb > 0 ? ld.bndlastpt[std::size_t(nb)] : 0;
  std::vector<double> u(std::size_t(n) + 1), v(std::size_t(n) + 1);
  // The parameter loops of a surface of revolution are in its own
  // parameters (generatrix parameter, angle): into the model first.
  const bool via_model = LOOPSPACE == 2 || btype == 120;
  if (LOOPSPACE != 2 && btype == 120)
    for (int j = 1; j <= n; ++j) {
      double p[3];
      REVBASE.point(CRVX[std::size_t(j)], CRVY[std::size_t(j)], p);
      CRVX[std::size_t(j)] = p[0], CRVY[std::size_t(j)] = p[1], CRVZ[std::size_t(j)] = p[2];
    }
  if (via_model) {
    const Projector pr(s);
    const double ru = s.u1 - s.u0, rv = s.v1 - s.v0;
    for (int k = 1; k <= nb; ++k) {
      const int first = ld.bndlastpt[std::size_t(k - 1)] + 1, last = ld.bndlastpt[std::size_t(k)];
      for (int j = first; j <= last; ++j) {
        const double p[3] = {CRVX[std::size_t(j)], CRVY[std::size_t(j)], CRVZ[std::size_t(j)]};
        double& a = u[std::size_t(j)];
        double& b = v[std::size_t(j)];
        pr.project(p, a, b);
        if (j == first) continue;
        // Along a loop the parameters move on from the point before: a
        // point nearer from there wins, and a point on the seam of a closed
        // surface takes the side the loop comes from.
        double a2 = u[std::size_t(j - 1)], b2 = v[std::size_t(j - 1)];
        pr.refine(p, a2, b2);
        double q1[3], q2[3];
        EVALSRF(s, a, b, q1);
        EVALSRF(s, a2, b2, q2);
        if (Projector::d2(p, q2) <= Projector::d2(p, q1) * (1 + 1e-9) + 1e-24) a = a2, b = b2;
        const double pu = u[std::size_t(j - 1)], pv = v[std::size_t(j - 1)];
        if (s.closed_u == 1 && std::fabs(a - pu) > 0.5 * ru) {
          if (std::fabs(a - s.u0) < 1e-6 * ru) a = s.u1;
          else if (std::fabs(a - s.u1) < 1e-6 * ru) a = s.u0;
        }
        if (s.closed_v == 1 && std::fabs(b - pv) > 0.5 * rv) {
          if (std::fabs(b - s.v0) < 1e-6 * rv) b = s.v1;
          else if (std::fabs(b - s.v1) < 1e-6 * rv) b = s.v0;
        }
      }
    }
  } else {
    for (int j = 1; j <= n; ++j) {
      double a = CRVX[std::size_t(j)], b = CRVY[std::size_t(j)];
      if (s.rescaled_u) a = (a - s.su0) * 10.0 / std::fabs(s.su1 - s.su0);
      if (s.rescaled_v) b = (b - s.tv0) * 10.0 / std::fabs(s.tv1 - s.tv0);
      u[std::size_t(j)] = std::clamp(a, s.u0, s.u1), v[std::size_t(j)] = std::clamp(b, s.v0, s.v1);
    }
  }
  const bool natural = OUTERBND != 1 || nb == 0;
  const int l = 2 * nb + (natural ? 1 : 0);
  PUTSURFREC(s, l, idrec);
  if (natural) SAMPLESRF128(s, level_tolerance());
  const double f = NOSCALE == 1 ? 1.0 : UNITSCALE;
  for (int pass = 0; pass < 2; ++pass)
    for (int k = 1; k <= nb; ++k) {
      const int first = ld.bndlastpt[std::size_t(k - 1)] + 1, last = ld.bndlastpt[std::size_t(k)];
      ++IGESCNT.lineno;
      LINEHDR(IGESCNT.lineno);
      for (int j = first; j <= last; ++j) {
        if (pass == 1) {
          WRITEPT(u[std::size_t(j)], v[std::size_t(j)], 0.0, 3);
          continue;
        }
        double p[3];
        EVALSRF(s, u[std::size_t(j)], v[std::size_t(j)], p);
        WRITEPT(p[0] * f, p[1] * f, p[2] * f, 3);
      }
    }
}

void PROC144B(int sde, int nprec) {
  if (IGESCONVTRACE) IGESCONVTRACE("PROC144B", sde);
  DirParRecord dp;
  if (read_dirpar(sde, dp) && dp.type != 128) return;
  if (read_base(sde, nprec, true) == 0) return;
  PUTSURFREC(CURSRF, 1, sde);
  SAMPLESRF128(CURSRF, level_tolerance());
}
