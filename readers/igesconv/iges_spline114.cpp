// Parametric spline surfaces (114): the power-basis patches read and turned
// into one polynomial B-spline surface with the breakpoints as knots of
// full multiplicity (Bezier patches), exact.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "readers/iges/iges_reader.h"
#include "readers/igesconv/iges_convert.h"
#include "readers/igesconv/iges_output.h"
#include "readers/igesconv/iges_surface.h"

namespace {

struct Spline114 {
  int m = 0, n = 0;
  std::vector<double> tu, tv;  // m+1 and n+1 breakpoints
  std::vector<double> coef;    // 48 per patch, patch (i, j) at 48((i-1)(n+1)+(j-1))
};
Spline114 SP114;

constexpr std::size_t MAXCOEF = 1000000;

// The degree the coefficients need (threshold 1e-5).
int DEG114(const Spline114& s) {
  int k = 0;
  for (int i = 1; i <= s.m; ++i)
    for (int j = 1; j <= s.n; ++j) {
      const double* c = s.coef.data() + 48 * std::size_t((i - 1) * (s.n + 1) + (j - 1));
      for (int d = 0; d < 3; ++d)
        for (int a = 0; a < 4; ++a)
          for (int b = 0; b < 4; ++b) {
            if (std::fabs(c[16 * d + a + 4 * b]) <= 1e-5) continue;
            k = std::max(k, std::max(a, b));
          }
    }
  return k;
}

// Power coefficients c0..ck on 0..1 to Bezier points.
void to_bezier(int k, const double* c, double* b) {
  if (k == 1) {
    b[0] = c[0], b[1] = c[0] + c[1];
  } else if (k == 2) {
    b[0] = c[0], b[1] = c[0] + c[1] / 2, b[2] = c[0] + c[1] + c[2];
  } else {
    b[0] = c[0], b[1] = c[0] + c[1] / 3, b[2] = c[0] + 2 * c[1] / 3 + c[2] / 3, b[3] = c[0] + c[1] + c[2] + c[3];
  }
}

}  // namespace

void READT114(int& recno, char* strin, const ParDirRecord& pd, int mode, int& ierr, int& ieof) {
  const int prec = recno;
  std::vector<std::string> f;
  const int rc = begin_record(recno, strin, mode, pd.de, f, ierr, ieof);
  if (rc == 1) return;
  Spline114& s = SP114;
  s = Spline114{};
  auto fail = [&] {
    ierr = 3;
    iges_msg("READING ERROR ON P RECORD" + inum(prec));
    iges_msg("ITYPE = " + inum(114));
    iges_msg("STRIN : " + std::string(strin));
  };
  if (rc != 0 || f.size() < 5) return fail();
  int v[4] = {};
  for (int k = 0; k < 4; ++k) {
    int st = 0;
    if (f[std::size_t(k + 1)].empty()) return fail();
    STR2INT(f[std::size_t(k + 1)], v[k], st);
    if (st != 0) return fail();
  }
  s.m = v[2], s.n = v[3];
  if (s.m < 1 || s.n < 1) return fail();
  const std::size_t nc = 48 * std::size_t(s.m) * std::size_t(s.n + 1);
  if (nc > MAXCOEF) {
    iges_msg("number of coefficients >1000000");
    iges_msg("type = 114, nprec = " + inum(prec));
    ierr = 3;
    return;
  }
  const std::size_t nb = std::size_t(s.m + s.n + 2);
  if (f.size() < 5 + nb) return fail();
  std::vector<double> bp(nb);
  if (!real_fields(f, 5, int(nb), bp.data())) return fail();
  s.tu.assign(bp.begin(), bp.begin() + s.m + 1);
  s.tv.assign(bp.begin() + s.m + 1, bp.end());
  for (int i = 1; i <= s.m; ++i)
    if (s.tu[std::size_t(i)] < s.tu[std::size_t(i - 1)]) {
      iges_msg("DATA ERROR IN BREAKPOINTS TU");
      return fail();
    }
  for (int j = 1; j <= s.n; ++j)
    if (s.tv[std::size_t(j)] < s.tv[std::size_t(j - 1)]) return fail();
  // A record that ends early leaves the remaining coefficients 0.
  s.coef.assign(nc, 0.0);
  const std::size_t have = std::min(nc, f.size() - 5 - nb);
  if (!real_fields(f, 5 + nb, int(have), s.coef.data())) return fail();
}

namespace {

// The B-spline surface of the spline read last into the current surface
// record (placed in the model); status 0 or 1.
int SPLINE114(const ParDirRecord& pd, int prec) {
  const Spline114& sp = SP114;
  const int k = DEG114(sp);
  if (k < 1 || k > 3) return 1;
  auto retained = [](const std::vector<double>& t, int n, std::vector<int>& keep, int& last) {
    keep.assign(std::size_t(n) + 1, 0);
    last = 0;
    int count = 0;
    for (int i = 1; i <= n; ++i)
      if (t[std::size_t(i)] - t[std::size_t(i - 1)] > 1e-4) keep[std::size_t(i)] = 1, last = i, ++count;
    return count;
  };
  std::vector<int> keepu, keepv;
  int il = 0, jl = 0;
  const int mm = retained(sp.tu, sp.m, keepu, il), nn = retained(sp.tv, sp.n, keepv, jl);
  if (mm < 1 || nn < 1) return 1;
  CurSurface& s = CURSRF;
  s = CurSurface{};
  s.k1 = k * mm, s.k2 = k * nn, s.m1 = s.m2 = k, s.polynomial = 1;
  if (std::size_t(s.k1 + 1) * std::size_t(s.k2 + 1) > 100000) {
    iges_msg("Error on convert 114 to 128  at P RECORD " + inum(prec));
    return 1;
  }
  auto knots = [&](const std::vector<double>& t, const std::vector<int>& keep, int last, std::vector<double>& out) {
    out.clear();
    for (int i = 1; i <= last + 1; ++i) {
      if (i <= last && !keep[std::size_t(i)]) continue;
      const int times = k + ((i == 1 || i == last + 1) ? 1 : 0);
      for (int r = 0; r < times; ++r) out.push_back(t[std::size_t(i - 1)]);
    }
    // The end breakpoint of the last retained interval.
    if (out.size() != std::size_t(k * int(std::count(keep.begin(), keep.end(), 1)) + k + 2)) return false;
    return true;
  };
  if (!knots(sp.tu, keepu, il, s.s) || !knots(sp.tv, keepv, jl, s.t)) {
    iges_msg("Error on convert 114 to 128  at P RECORD " + inum(prec));
    return 1;
  }
  s.u0 = s.s.front(), s.u1 = s.s.back(), s.v0 = s.t.front(), s.v1 = s.t.back();
  const int nu = s.k1 + 1, nv = s.k2 + 1;
  s.x.assign(std::size_t(nu * nv), 0.0), s.y = s.x, s.z = s.x;
  int cj = 0;
  for (int j = 1; j <= sp.n; ++j) {
    if (!keepv[std::size_t(j)]) continue;
    double hv = sp.tv[std::size_t(j)] - sp.tv[std::size_t(j - 1)];
    if (std::fabs(hv - 1) <= 1e-4) hv = 1;
    int ci = 0;
    for (int i = 1; i <= sp.m; ++i) {
      if (!keepu[std::size_t(i)]) continue;
      double hu = sp.tu[std::size_t(i)] - sp.tu[std::size_t(i - 1)];
      if (std::fabs(hu - 1) <= 1e-4) hu = 1;
      const double* c = sp.coef.data() + 48 * std::size_t((i - 1) * (sp.n + 1) + (j - 1));
      for (int d = 0; d < 3; ++d) {
        double mat[4][4], tmp[4][4], net[4][4];  // [a][b]
        for (int a = 0; a <= k; ++a)
          for (int b = 0; b <= k; ++b) mat[a][b] = c[16 * d + a + 4 * b] * std::pow(hu, a) * std::pow(hv, b);
        for (int b = 0; b <= k; ++b) {  // in s
          double col[4], out[4];
          for (int a = 0; a <= k; ++a) col[a] = mat[a][b];
          to_bezier(k, col, out);
          for (int a = 0; a <= k; ++a) tmp[a][b] = out[a];
        }
        for (int a = 0; a <= k; ++a) to_bezier(k, tmp[a], net[a]);  // in t
        std::vector<double>& dst = d == 0 ? s.x : d == 1 ? s.y : s.z;
        for (int b = 0; b <= k; ++b) {
          if (b == k && j != jl) continue;
          for (int a = 0; a <= k; ++a) {
            if (a == k && i != il) continue;
            dst[std::size_t((k * cj + b) * nu + k * ci + a)] = net[a][b];
          }
        }
      }
      ++ci;
    }
    ++cj;
  }
  place_xyz(pd.de, pd.matrix, s.x.data() - 1, s.y.data() - 1, s.z.data() - 1, 1, nu * nv);
  auto near = [&](int p, int q) {
    const std::size_t a = std::size_t(p), b = std::size_t(q);
    const double dx = s.x[a] - s.x[b], dy = s.y[a] - s.y[b], dz = s.z[a] - s.z[b];
    return dx * dx + dy * dy + dz * dz <= 1e-4;
  };
  s.closed_u = s.closed_v = 1;
  for (int j = 0; j < nv; ++j)
    if (!near(j * nu, j * nu + nu - 1)) s.closed_u = 0;
  for (int i = 0; i < nu; ++i)
    if (!near(i, (nv - 1) * nu + i)) s.closed_v = 0;
  s.stype = surface_type_code(s.closed_u, s.closed_v, 1);
  return 0;
}

}  // namespace

int convert114(const ParDirRecord& pd, int prec) { return SPLINE114(pd, prec); }

void CONV114(const ParDirRecord& pd, int) {
  DirParRecord dp;
  const int prec = read_dirpar(pd.de, dp) ? dp.prec : 0;
  if (SPLINE114(pd, prec) != 0) return;
  INSTXFM(CURSRF.x.data() - 1, CURSRF.y.data() - 1, CURSRF.z.data() - 1, 1, int(CURSRF.x.size()));
  PUTSURFREC(CURSRF, 1, pd.de);
  SAMPLESRF128(CURSRF, DENSITY == 1 ? 0.3 : DENSITY == 2 ? 0.2 : 0.1);
}
