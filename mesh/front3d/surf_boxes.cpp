#include "mesh/front3d/surf_boxes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>
#include <vector>

#include "edit/surf_side_lengths.h"
#include "mesh/front3d/surf_eval.h"
#include "mesh/front3d_services.h"
#include "model/kernel_utils.h"

void get_control_net_box(SurfNet net, float& xmin, float& ymin, float& zmin, float& xmax, float& ymax, float& zmax) {
  float b[6] = {1e9f, 1e9f, 1e9f, -1e9f, -1e9f, -1e9f};
  for (int i = 0; net && i <= CURSURF.n; ++i)
    for (int j = 0; j <= CURSURF.m; ++j)
      for (int k = 0; k < 3; ++k) b[k] = std::min(b[k], net[i][j][k]), b[k + 3] = std::max(b[k + 3], net[i][j][k]);
  xmin = b[0], ymin = b[1], zmin = b[2], xmax = b[3], ymax = b[4], zmax = b[5];
}

void get_basis_funs_for_box(int i, double u, int p, const float* U, float* N, int& status) {
  status = compute_bspl_basis_row(i, u, p, U, N) ? 1 : 0;
}

namespace {

// The box of the grid; w null for a polynomial surface.
void sampled_box(const char* who, int n, int m, int p, int q, const float* U, const float* V, double umin,
                 double umax, double vmin, double vmax, SurfNet net, SurfWeights w, int nu, int nv, float* box,
                 int& status) {
  for (int k = 0; k < 3; ++k) box[k] = 1e9f, box[k + 3] = -1e9f;
  status = 0;
  if (nu < 2 || nv < 2 || p >= 100 || q >= 100 || double(nu) * nv > BOX_SAMPLE_CAP) {
    status = 1;
    return;
  }
  std::vector<double> us, vs;
  std::vector<int> span;
  std::vector<float> basis;
  try {
    us.resize(size_t(nu)), vs.resize(size_t(nv));
    span.resize(size_t(nu)), basis.resize(size_t(nu) * size_t(p + 1));
  } catch (const std::bad_alloc&) {
    std::printf("%s: out of memory\n", who);
    status = 1;
    return;
  }
  auto samples = [](std::vector<double>& t, double lo, double hi) {
    const int c = int(t.size());
    for (int k = 0; k < c; ++k) t[size_t(k)] = std::clamp(k == c - 1 ? hi : lo + (hi - lo) * k / (c - 1), lo, hi);
  };
  samples(us, umin, umax), samples(vs, vmin, vmax);
  for (int a = 0; a < nu; ++a) {
    span[size_t(a)] = find_knot_span(n, p, us[size_t(a)], U);
    get_basis_funs_for_box(span[size_t(a)], us[size_t(a)], p, U, &basis[size_t(a) * size_t(p + 1)], status);
    if (status) return;
  }
  float M[100];
  for (int b = 0; b < nv; ++b) {
    const int sv = find_knot_span(m, q, vs[size_t(b)], V);
    get_basis_funs_for_box(sv, vs[size_t(b)], q, V, M, status);
    if (status) return;
    for (int a = 0; a < nu; ++a) {
      const int su = span[size_t(a)];
      const float* N = &basis[size_t(a) * size_t(p + 1)];
      float S[3] = {0, 0, 0}, W = 0;
      for (int e = 0; e <= q; ++e) {
        float row[3] = {0, 0, 0}, rw = 0;
        for (int k = 0; k <= p; ++k) {
          const int i = su - p + k, j = sv - q + e;
          const float wt = w ? w[i][j] : 1.0f;
          for (int c = 0; c < 3; ++c) row[c] += N[k] * wt * net[i][j][c];
          rw += N[k] * wt;
        }
        for (int c = 0; c < 3; ++c) S[c] += M[e] * row[c];
        W += M[e] * rw;
      }
      if (w) {
        if (std::fabs(W) < 1e-8f) {
          status = 1;
          return;
        }
        for (float& c : S) c /= W;
      }
      for (int k = 0; k < 3; ++k) box[k] = std::min(box[k], S[k]), box[k + 3] = std::max(box[k + 3], S[k]);
    }
  }
}

}  // namespace

void set_up_minmax_box_for_nurbs_surf(int n, int m, int p, int q, const float* U, const float* V, double umin,
                                      double umax, double vmin, double vmax, SurfNet net, SurfWeights w, int nu,
                                      int nv, float* box, int& status) {
  sampled_box("set_up_minmax_box_for_nurbs_surf", n, m, p, q, U, V, umin, umax, vmin, vmax, net, w, nu, nv, box,
              status);
}

void set_up_minmax_box_for_ibspl_surf(int n, int m, int p, int q, const float* U, const float* V, double umin,
                                      double umax, double vmin, double vmax, SurfNet net, int nu, int nv, float* box,
                                      int& status) {
  sampled_box("set_up_minmax_box_for_ibspl_surf", n, m, p, q, U, V, umin, umax, vmin, vmax, net, nullptr, nu, nv,
              box, status);
}

void set_up_minmax_box_for_surf(int s, SurfNet net, SurfWeights w, float size, float& xmin, float& ymin, float& zmin,
                                float& xmax, float& ymax, float& zmax, int& status) {
  status = 0;
  float l[4] = {0, 0, 0, 0}, c[4] = {0, 0, 0, 0};
  get_surf_side_lengths(s, l[0], l[1], l[2], l[3], c[0], c[1], c[2], c[3]);
  const double Lu = std::max(l[0], l[2]), Lv = std::max(l[1], l[3]);
  const double f = std::clamp(0.8 * size, 1.0, 50.0);
  // Counts in double first: a surface too large for the grid fails
  // instead of overflowing them.
  const double du = std::max(std::trunc(Lu / f + 0.5), 3.0 * std::max(CURSURF.n, 1)) + 1;
  const double dv = std::max(std::trunc(Lv / f + 0.5), 3.0 * std::max(CURSURF.m, 1)) + 1;
  if (!(du * dv <= BOX_SAMPLE_CAP)) {
    status = 1;
    return;
  }
  float box[6];
  if (CURSURF.rational)
    set_up_minmax_box_for_nurbs_surf(CURSURF.n, CURSURF.m, CURSURF.p, CURSURF.q, CURSURF.U, CURSURF.V, CURSURF.umin,
                                     CURSURF.umax, CURSURF.vmin, CURSURF.vmax, net, w, int(du), int(dv), box, status);
  else
    set_up_minmax_box_for_ibspl_surf(CURSURF.n, CURSURF.m, CURSURF.p, CURSURF.q, CURSURF.U, CURSURF.V, CURSURF.umin,
                                     CURSURF.umax, CURSURF.vmin, CURSURF.vmax, net, int(du), int(dv), box, status);
  xmin = box[0], ymin = box[1], zmin = box[2], xmax = box[3], ymax = box[4], zmax = box[5];
}

namespace {

struct Thresholds {
  double t, half, chord;
};
Thresholds thresholds(double extent) {
  float t = float(0.05 * extent);
  if (t > 0.3f) t = 0.3f;
  const float half = t * 0.5f;
  return {t, half, half * 0.8f};
}

bool collapsed(double L, double c, const Thresholds& th) { return L <= th.t && (L < th.half || c < th.chord); }

}  // namespace

void find_collapsed_surf_side(double eu, double ev, double L1, double L2, double L3, double L4, double c1, double c2,
                              double c3, double c4, int& found, int& side) {
  found = side = 0;
  const Thresholds tu = thresholds(eu), tv = thresholds(ev);
  const double L[4] = {L1, L2, L3, L4}, c[4] = {c1, c2, c3, c4};
  for (int k = 0; k < 4; ++k)
    if (collapsed(L[k], c[k], k % 2 == 0 ? tv : tu)) {
      found = 1, side = k + 1;
      return;
    }
}

void check_collapsed_net_side(SurfNet net, int side, double t, double half, double chord, int& result) {
  result = 0;
  if (!net) return;
  const bool along_u = side == 1 || side == 3;
  const int count = along_u ? CURSURF.n : CURSURF.m;
  auto point = [&](int k) -> const float* {
    switch (side) {
      case 1: return net[k][0];
      case 2: return net[0][k];
      case 3: return net[k][CURSURF.m];
      default: return net[CURSURF.n][k];
    }
  };
  double sum = 0;
  for (int k = 0; k < count; ++k) {
    float d = 0;
    DIST3D(point(k), point(k + 1), d);
    sum += d;
    if (sum > t) return;
  }
  float c = 0;
  DIST3D(point(0), point(count), c);
  result = (sum < half || c < chord) ? 1 : 0;
}

void find_collapsed_net_sides(SurfNet net, double eu, double ev, int& found, int* flags) {
  found = 0;
  for (int k = 0; k < 5; ++k) flags[k] = 0;
  if (!net) return;
  const Thresholds tu = thresholds(eu), tv = thresholds(ev);
  auto test = [&](int side) {
    const Thresholds& th = side % 2 == 1 ? tv : tu;
    int r = 0;
    check_collapsed_net_side(net, side, th.t, th.half, th.chord, r);
    return r == 1;
  };
  for (int side = 1; side <= 4; ++side) {
    if (!test(side)) continue;
    found = 1, flags[side] = 1;
    if (side <= 2 && test(side + 2)) flags[side + 2] = 1;
    return;
  }
}

// The names by which the free-form mesher's services call these.
void find_collapsed_side(float a, float b, const float* lengths, const float* second, int& flag, int& side) {
  find_collapsed_surf_side(a, b, lengths[0], lengths[1], lengths[2], lengths[3], second[0], second[1], second[2],
                           second[3], flag, side);
}

void control_net_box(SurfNet net, float* box) { get_control_net_box(net, box[0], box[1], box[2], box[3], box[4], box[5]); }

void set_up_minmax_box_for_nurbs_surf(int s, SurfNet net, SurfWeights w, float h, float* box, int& error) {
  set_up_minmax_box_for_surf(s, net, w, h, box[0], box[1], box[2], box[3], box[4], box[5], error);
}

void find_pole_node(const int* nodes, int nloop, const int* ends, const float* bu, const float* bv, int side,
                    int& node) {
  node = -1;
  if (side < 1 || side > 4 || nloop <= 0) return;
  const double at = side == 1 ? CURSURF.vmin : side == 2 ? CURSURF.umin : side == 3 ? CURSURF.vmax : CURSURF.umax;
  for (int k = 0; k < ends[nloop - 1]; ++k) {
    const double x = (side == 1 || side == 3) ? bv[k] : bu[k];
    if (std::fabs(x - at) < 1e-4) {
      node = nodes[k];
      return;
    }
  }
}
