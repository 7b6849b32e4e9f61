#include "mesh/regions/offset_guide.h"

#include <algorithm>
#include <cmath>

#include "geometry/nurbs_eval.h"
#include "mesh/node_resample.h"
#include "mesh/paving/node_services.h"
#include "mesh/plane_crossings.h"
#include "model/kernel_utils.h"
#include "model/store.h"

namespace {
double dist3(const float* a, const float* b) {
  const double x = a[0] - b[0], y = a[1] - b[1], z = a[2] - b[2];
  return std::sqrt(x * x + y * y + z * z);
}

void surface_point(int ns, float u, float v, float* p) {
  int st = 0;
  pave_surface_point(ns, u, v, p, st);
}

// Unit vector in place with its length; false when shorter than tol.
bool unit3(float* d, float& len, float tol = 0.01f) {
  int flag = 0;
  UNITVECTOL(d, flag, len, tol);
  return flag == 1;
}
bool unit2(float* d, float& len, float tol = 1e-6f) {
  int flag = 0;
  UNITVEC2(d, flag, len, tol);
  return flag == 1;
}
}  // namespace

void PVOFFSETPT(const int& ns, const float* prev_uv, const float& prev_uv_len, const float* next_uv,
                const float& next_uv_len, const float*, const float& prev_len, const float*, const float& next_len,
                const float& h, const float* cu, const float* cv, const int* nodes, const int& k, float& u,
                float& v, float* point, const int& side, int& err) {
  err = 1;
  const float u0 = cu[k], v0 = cv[k];
  const float* x0 = NODXYZ[nodes[k]];
  // Left normals of the edge coming in (direction -prev) and going out.
  float b[2] = {prev_uv[1] - next_uv[1], -prev_uv[0] + next_uv[0]};
  float len = 0;
  if (!unit2(b, len)) b[0] = -next_uv[1], b[1] = next_uv[0];
  if (side < 0) b[0] = -b[0], b[1] = -b[1];
  // Start from the edges' ratio of parameter to space length, then scale
  // the step until the point lies at h.
  const double space = double(prev_len) + next_len, plane = double(prev_uv_len) + next_uv_len;
  if (!(h > 0) || space <= 0 || plane <= 0) return;
  double t = h * plane / space;
  float p[3] = {0, 0, 0};
  for (int it = 0; it < 30; ++it) {
    u = float(u0 + t * b[0]), v = float(v0 + t * b[1]);
    surface_point(ns, u, v, p);
    const double d = dist3(p, x0);
    if (!(d > 0)) return;
    if (std::fabs(d - h) <= 1e-4 * h) break;
    t *= h / d;
  }
  for (int i = 0; i < 3; ++i) point[i] = p[i];
  err = std::fabs(dist3(p, x0) - h) <= 0.01 * h ? 0 : 1;
}

void OFFSETGUIDE(const int& ns, const int* nodes, const int& k1, const int& k2, const float* cu, const float* cv,
                 const int& na, const float& ua, const float& va, const int& nb, const float& ub, const float& vb,
                 int& m, float (*gxyz)[3], float* gu, float* gv, float* pos, const float& size, int& err,
                 const int& keep, const int& hmode, int& npts, const float* max_height) {
  if (k1 >= k2) return;
  err = 0;
  npts = 0;
  const int n = k2 - k1;
  if (5 * n + 1 > GUIDE_CAP) {
    err = 2;
    return;
  }
  auto xyz = [&](int k) { return NODXYZ[nodes[k]]; };
  // Height at A and B: their distance square off the end edges.
  auto off_side = [&](const float* end, const float* x, const float* y) {
    float a[3] = {end[0] - x[0], end[1] - x[1], end[2] - x[2]}, e[3] = {y[0] - x[0], y[1] - x[1], y[2] - x[2]};
    const double d = dist3(end, x);
    float la = 0, le = 0;
    int sa = 0, se = 0;
    UNITVEC(a, sa, la);
    UNITVEC(e, se, le);
    if (sa != 1 || se != 1) return d;
    const double c = double(a[0]) * e[0] + double(a[1]) * e[1] + double(a[2]) * e[2];
    return d * std::sqrt(std::max(0.0, 1 - c * c));
  };
  double h = size, h0 = size, slope = 0;
  if (hmode == 1) {
    h0 = off_side(NODXYZ[na], xyz(k1), xyz(k1 + 1));
    const double h1 = off_side(NODXYZ[nb], xyz(k2), xyz(k2 - 1));
    slope = (h1 - h0) / n;
  }
  // Which side of the chain A lies on, in the parameter plane.
  int side = 1;
  {
    const float eu = cu[k1 + 1] - cu[k1], ev = cv[k1 + 1] - cv[k1];
    const float cr = eu * (va - cv[k1]) - ev * (ua - cu[k1]);
    if (cr < 0) side = -1;
  }
  float prev_uv[2] = {0, 0}, prev_xyz[3] = {0, 0, 0}, off[3] = {0, 0, 0};
  float prev_uv_len = 0, prev_len = 0;
  if (n >= 2) {
    prev_uv[0] = cu[k1] - cu[k1 + 1], prev_uv[1] = cv[k1] - cv[k1 + 1];
    unit2(prev_uv, prev_uv_len);
    for (int i = 0; i < 3; ++i) prev_xyz[i] = xyz(k1)[i] - xyz(k1 + 1)[i], off[i] = NODXYZ[na][i] - xyz(k1)[i];
    unit3(prev_xyz, prev_len);
    float l = 0;
    unit3(off, l);
  }
  float key[3], ku = ua, kv = va;
  for (int i = 0; i < 3; ++i) key[i] = NODXYZ[na][i];
  auto add = [&](const float* p, float u, float v) {
    ++npts;
    for (int i = 0; i < 3; ++i) gxyz[npts][i] = p[i];
    gu[npts] = u, gv[npts] = v;
  };
  add(key, ku, kv);
  for (int k = k1 + 1; k <= k2; ++k) {
    float nk[3], nu = 0, nv = 0;
    float next_uv[2] = {0, 0}, next_xyz[3] = {0, 0, 0}, next_uv_len = 0, next_len = 0;
    if (k == k2) {
      for (int i = 0; i < 3; ++i) nk[i] = NODXYZ[nb][i];
      nu = ub, nv = vb;
    } else {
      if (hmode == 1) h = h0 + (k - k1) * slope;
      next_uv[0] = cu[k + 1] - cu[k], next_uv[1] = cv[k + 1] - cv[k];
      unit2(next_uv, next_uv_len);
      for (int i = 0; i < 3; ++i) next_xyz[i] = xyz(k + 1)[i] - xyz(k)[i];
      unit3(next_xyz, next_len);
      float c[3] = {next_xyz[1] * prev_xyz[2] - next_xyz[2] * prev_xyz[1],
                    next_xyz[2] * prev_xyz[0] - next_xyz[0] * prev_xyz[2],
                    next_xyz[0] * prev_xyz[1] - next_xyz[1] * prev_xyz[0]};
      float cl = 0;
      float raw = std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
      if (unit3(c, cl) && raw >= 0.05f) {
        const double dot = double(prev_xyz[0]) * next_xyz[0] + double(prev_xyz[1]) * next_xyz[1] +
                           double(prev_xyz[2]) * next_xyz[2];
        const double s = std::sqrt(std::max(0.0, (1 - dot) / 2));
        if (s > 0.1) h /= s;
      }
      const float hf = max_height ? std::min(float(h), max_height[k]) : float(h);
      PVOFFSETPT(ns, prev_uv, prev_uv_len, next_uv, next_uv_len, prev_xyz, prev_len, next_xyz, next_len, hf, cu,
                 cv, nodes, k, nu, nv, nk, side, err);
      if (err) return;
    }
    for (int i = 1; i <= 4; ++i) {
      float p[3];
      const float u = ku + (nu - ku) * 0.2f * i, v = kv + (nv - kv) * 0.2f * i;
      surface_point(ns, u, v, p);
      add(p, u, v);
    }
    add(nk, nu, nv);
    for (int i = 0; i < 3; ++i) key[i] = nk[i];
    ku = nu, kv = nv;
    if (k < k2 && n >= 2) {
      for (int i = 0; i < 3; ++i) off[i] = nk[i] - xyz(k)[i];
      float l = 0;
      unit3(off, l);
      prev_uv[0] = -next_uv[0], prev_uv[1] = -next_uv[1], prev_uv_len = next_uv_len;
      for (int i = 0; i < 3; ++i) prev_xyz[i] = -next_xyz[i];
      prev_len = next_len;
    }
  }
  if (keep == 0) {
    float L = 0;
    const int first = 1;
    CHAINLEN(gxyz, first, npts, first, npts, L);
    m = n;
    if (std::fabs(L / n - size) >= 0.1 * size) m = int(L / size);
    if (m < 1) m = 1;
  }
  if (m + 1 > GUIDE_CAP) {
    err = 2;
    return;
  }
  static float param[GUIDE_CAP];
  for (int i = 0; i < npts; ++i) param[i] = float(i);
  int st = 0;
  RESAMPLEPARM(gxyz + 1, param, npts, m, pos + 1, st);
  err = st;
}
