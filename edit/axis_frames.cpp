#include "edit/axis_frames.h"

#include <cmath>
#include <cstring>

#include "geometry/nurbs_eval.h"
#include "geometry/surface_points.h"

namespace {

// Column-vector rotation R with R a = (0, 0, 1) for a unit direction a.
void turn_to_z(const float* a, double r[3][3]) {
  const double ax = a[0], ay = a[1], az = a[2];
  const double d = std::sqrt(ay * ay + az * az);
  double rx[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  if (d > 1e-12) {
    const double c = az / d, s = ay / d;
    rx[1][1] = c, rx[1][2] = -s, rx[2][1] = s, rx[2][2] = c;
  }
  // After the turn about x the direction is (ax, 0, d).
  const double c = d, s = ax;
  const double ry[3][3] = {{c, 0, -s}, {0, 1, 0}, {s, 0, c}};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      r[i][j] = 0;
      for (int k = 0; k < 3; ++k) r[i][j] += ry[i][k] * rx[k][j];
    }
}

inline double& at(double* m, int i, int j) { return m[(j - 1) * 4 + (i - 1)]; }

}  // namespace

void MATMUL44(double* p, const double* q) {
  double out[16];
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 4; ++j) {
      double s = 0;
      for (int k = 1; k <= 4; ++k) s += p[(k - 1) * 4 + (i - 1)] * q[(j - 1) * 4 + (k - 1)];
      out[(j - 1) * 4 + (i - 1)] = s;
    }
  std::memcpy(p, out, sizeof out);
}

void MATTOZAXIS(const float* a, const float* b, double* m) {
  double r[3][3];
  turn_to_z(a, r);
  double t[16] = {};
  // q = (p - b) R^T as a row: element (i, j) = R(j, i); row 4 = -b R^T.
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) at(t, i, j) = r[j - 1][i - 1];
  for (int j = 1; j <= 3; ++j) {
    double s = 0;
    for (int i = 1; i <= 3; ++i) s += b[i - 1] * r[j - 1][i - 1];
    at(t, 4, j) = -s;
  }
  at(t, 4, 4) = 1;
  MATMUL44(m, t);
}

void MATFROMZAXIS(const float* a, const float* b, double* m) {
  double r[3][3];
  turn_to_z(a, r);
  double t[16] = {};
  // p = q R + b.
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) at(t, i, j) = r[i - 1][j - 1];
  for (int j = 1; j <= 3; ++j) at(t, 4, j) = b[j - 1];
  at(t, 4, 4) = 1;
  MATMUL44(m, t);
}

void SURFNORMUV(const int& s, const float& u, const float& v, const float*, float* n, int& status,
                const int&) {
  status = 1;
  LOADCURSURF(s);
  if (CURSURF.surf != s || s < 1) return;
  const float u0 = CURSURF.u0, u1 = CURSURF.u1, v0 = CURSURF.v0, v1 = CURSURF.v1;
  if (!(u1 > u0) || !(v1 > v0)) return;
  const int one = 1, none = -1;
  float p0[3], pu[3], pv[3];
  SURFPTSUV(s, one, u, v, none, p0);
  // Steps away from the nearer edge.
  const float su = u - u0 > u1 - u ? -1.0f : 1.0f, sv = v - v0 > v1 - v ? -1.0f : 1.0f;
  float du = (u1 - u0) / 100.0f, dv = (v1 - v0) / 100.0f;
  status = 2;
  for (int attempt = 0; attempt < 6; ++attempt, du *= 3, dv *= 3) {
    const float ua = u + su * du, va = v + sv * dv;
    SURFPTSUV(s, one, ua, v, none, pu);
    SURFPTSUV(s, one, u, va, none, pv);
    float tu[3], tv[3];
    for (int c = 0; c < 3; ++c) tu[c] = su * (pu[c] - p0[c]), tv[c] = sv * (pv[c] - p0[c]);
    const float lu = std::sqrt(tu[0] * tu[0] + tu[1] * tu[1] + tu[2] * tu[2]);
    const float lv = std::sqrt(tv[0] * tv[0] + tv[1] * tv[1] + tv[2] * tv[2]);
    if (!(lu > 1e-12f) || !(lv > 1e-12f)) continue;
    const float c[3] = {tu[1] * tv[2] - tu[2] * tv[1], tu[2] * tv[0] - tu[0] * tv[2],
                        tu[0] * tv[1] - tu[1] * tv[0]};
    const float l = std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
    if (!(l > 1e-12f * lu * lv)) {
      status = 3;
      return;
    }
    for (int k = 0; k < 3; ++k) n[k] = c[k] / l;
    status = 0;
    return;
  }
}
