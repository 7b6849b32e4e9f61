#include "mesh/surf_edge_place.h"

#include <algorithm>
#include <cmath>

#include "geometry/surface_points.h"
#include "model/kernel_utils.h"

float get_squared_dist_3d(const float* a, const float* b, float& out) {
  float dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
  out = dx * dx + dy * dy + dz * dz;
  return out;
}

void check_uv_points_coincide(double ua, double va, double ub, double vb, double tol2, int& flag) {
  float du = static_cast<float>(ua - ub), dv = static_cast<float>(va - vb);
  flag = du * du + dv * dv < tol2 ? 1 : 0;
}

void find_edge_point_by_ratio(const int& surf, const float* a, const float* b, double ua, double va, double ub,
                              double vb, double t, float& u, float& v, float* point, int& error) {
  error = 0;
  const float du = static_cast<float>(ub - ua), dv = static_cast<float>(vb - va);
  float s = static_cast<float>(t);
  float da = 0, db = 0, r = 0;
  auto eval = [&]() {
    u = static_cast<float>(ua + s * du);
    v = static_cast<float>(va + s * dv);
    SURFPTSUV(surf, 1, u, v, -1, point);
    DIST3D(point, a, da);
    DIST3D(point, b, db);
  };
  eval();
  if (da + db < 1e-8f) {
    error = 1;
    return;
  }
  r = da / (da + db);
  for (int round = 0; round < 10; ++round) {
    float e = static_cast<float>(t) - r;
    if (std::fabs(e) <= 0.008f) return;
    s = e < 0 ? s + s * e : s + (1 - s) * e;
    s = std::clamp(s, 0.0f, 1.0f);
    eval();
    if (da + db < 1e-8f) break;
    r = da / (da + db);
  }
  if (da + db <= 1e-6f || std::fabs(static_cast<float>(t) - r) <= 0.2f) return;
  for (int round = 0; round < 15; ++round) {
    float e = static_cast<float>(t) - r;
    if (std::fabs(e) <= 0.008f) return;
    s = std::clamp(s + 0.2f * e, 0.0f, 1.0f);
    eval();
    if (da + db < 1e-8f) return;
    r = da / (da + db);
  }
  for (int i = 0; i < 3; ++i) point[i] = a[i] + static_cast<float>(t) * (b[i] - a[i]);
  u = static_cast<float>(ua + t * du);
  v = static_cast<float>(va + t * dv);
}

void place_point_on_surf_edge(const int& surf, const float* a, const float* b, double ua, double va, double ub,
                              double vb, const float* q, float* point, float& u, float& v) {
  const float du = static_cast<float>(ub - ua), dv = static_cast<float>(vb - va);
  auto at_a = [&] {
    std::copy(a, a + 3, point);
    u = static_cast<float>(ua), v = static_cast<float>(va);
  };
  if (std::fabs(du) < 1e-6f && std::fabs(dv) < 1e-6f) return at_a();
  float qa, qb;
  get_squared_dist_3d(q, a, qa);
  get_squared_dist_3d(q, b, qb);
  if (qa < 4e-6f && qa <= qb) return at_a();
  if (qb < 4e-6f) {
    std::copy(b, b + 3, point);
    u = static_cast<float>(ub), v = static_cast<float>(vb);
    return;
  }
  double t = std::min(1.0, std::sqrt(double(qa)) / (std::sqrt(double(qa)) + std::sqrt(double(qb))));
  int error = 0;
  find_edge_point_by_ratio(surf, a, b, ua, va, ub, vb, t, u, v, point, error);
  if (error) {
    u = static_cast<float>(ua + t * du);
    v = static_cast<float>(va + t * dv);
    SURFPTSUV(surf, 1, u, v, -1, point);
  }
}
