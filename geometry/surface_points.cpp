#include "geometry/surface_points.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "edit/occ_surface_bridge.h"
#include "geometry/nurbs_eval.h"
#include "graphics/model_display.h"
#include "graphics/primitives.h"
#include "mesh/altsurf_forward.h"
#include "model/store.h"

namespace {

// Scratch rows of the basis levels: a small fixed pair for the usual
// degrees, grown vectors for high ones.
struct LevelRows {
  static constexpr int SMALL = 40;
  float a[SMALL], b[SMALL];
  float* prev;
  float* cur;
  explicit LevelRows(int width) {
    if (width <= SMALL) {
      prev = a, cur = b;
    } else {
      static std::vector<float> big_a, big_b;
      if (int(big_a.size()) < width) big_a.resize(std::size_t(width)), big_b.resize(std::size_t(width));
      prev = big_a.data(), cur = big_b.data();
    }
  }
};

// Levels 2..p + 1 of the basis over the band span - p - 1 .. span + 1 (row
// index k - span + p + 1), from the level-1 row in rows.prev; the B term
// divides only by knot gaps above bgap. The final level ends in rows.prev.
// Returns whether every value of these levels was 0.
bool basis_levels(int p, int span, float t, const float* K /* K[i] = knots(i) */, float bgap,
                  LevelRows& rows) {
  const int base = span - p - 1, width = p + 3;
  bool all_zero = true;
  for (int q = 2; q <= p + 1; ++q) {
    float* cur = rows.cur;
    const float* prev = rows.prev;
    for (int i = 0; i < width; ++i) cur[i] = 0;
    for (int k = span - q + 1; k <= span; ++k) {
      float a = 0, b = 0;
      const float g1 = K[k + q - 1] - K[k];
      const float n1 = prev[k - base];
      if (g1 > 1e-7f && n1 > 0) a = (t - K[k]) * n1 / g1;
      const float g2 = K[k + q] - K[k + 1];
      const float n2 = prev[k + 1 - base];
      if (g2 > bgap && n2 > 0) b = (K[k + q] - t) * n2 / g2;
      cur[k - base] = a + b;
      if (cur[k - base] != 0) all_zero = false;
    }
    rows.cur = rows.prev;
    rows.prev = cur;
  }
  return all_zero;
}

}  // namespace

void bspline_basis_band(int n, int p, float t, const float* knots, float* band, int& span) {
  const float* K = knots - 1;  // K[i] = knots(i)
  const int m = n + p + 1;     // knot intervals
  if (t >= K[m + 1]) {
    span = n + 1;
    for (int j = 0; j < p; ++j) band[j] = 0;
    band[p] = 1;
    return;
  }
  // The interval knots(i) <= t < knots(i + 1): the last knot not above t
  // (t is below the last knot here, so that interval is never empty).
  int found = 0;
  if (K[1] <= t) {
    int lo = 1, hi = m;  // K[lo] <= t
    while (lo < hi) {
      const int mid = (lo + hi + 1) / 2;
      if (K[mid] <= t)
        lo = mid;
      else
        hi = mid - 1;
    }
    found = lo;
  }
  span = found ? found : (t > K[1] ? m : 1);
  if (span < p + 1) span = p + 1;
  if (span > n + 1) span = n + 1;
  LevelRows rows(p + 3);
  const int base = span - p - 1;
  auto level_one = [&](bool at_span) {
    for (int i = 0; i < p + 3; ++i) {
      const int k = base + i;
      rows.prev[i] = (k == found && k >= 1) || (at_span && k == span) ? 1.0f : 0.0f;
    }
  };
  if (p == 0) {
    band[0] = 1;
    return;
  }
  level_one(false);
  if (basis_levels(p, span, t, K, 1e-7f, rows)) {
    level_one(true);
    basis_levels(p, span, t, K, 1e-6f, rows);
  }
  for (int j = 0; j <= p; ++j) band[j] = rows.prev[j + 1];
}

void BSPLBASIS(const int& n, const int& p, const float& t, const float* knots, float* values,
               int& span) {
  std::vector<float> band(std::size_t(p + 1));
  bspline_basis_band(n, p, t, knots, band.data(), span);
  for (int k = 1; k <= n + 1; ++k) values[k - 1] = (k >= span - p && k <= span) ? band[std::size_t(k - span + p)] : 0.0f;
}

void surface_point_from_bands(int n, int su, const float* bu, int sv, const float* bv, float* out) {
  const CurSurf& c = CURSURF;
  const int row = c.n + 1;
  const float(*cp)[3] = &SCPXYZ.v[SURFREC[n][5]];
  float x = 0, y = 0, z = 0, wsum = 0;
  if (c.rational) {
    const float* w = &SRPOOL.v[SURFREC[n][4] + (c.n + c.p + 2) + (c.m + c.q + 2)];
    for (int j = sv - c.q; j <= sv; ++j) {
      const float nj = bv[j - sv + c.q];
      const int at = (j - 1) * row - 1;
      for (int i = su - c.p; i <= su; ++i) {
        const float b = nj * (w[at + i] * bu[i - su + c.p]);
        const float* q = cp[at + i];
        x += q[0] * b, y += q[1] * b, z += q[2] * b;
        wsum += b;
      }
    }
    if (wsum > 0) x /= wsum, y /= wsum, z /= wsum;
  } else {
    for (int j = sv - c.q; j <= sv; ++j) {
      const float nj = bv[j - sv + c.q];
      const int at = (j - 1) * row - 1;
      for (int i = su - c.p; i <= su; ++i) {
        const float b = bu[i - su + c.p] * nj;
        const float* q = cp[at + i];
        x += q[0] * b, y += q[1] * b, z += q[2] * b;
      }
    }
  }
  out[0] = x, out[1] = y, out[2] = z;
}

// The part colour entry for a drawing colour argument: 0 draws in colour
// index 0 through the entry of the last part slot.
void begin_draw_colour(int colour) {
  if (colour > 0) {
    SETPARTCOLOR(colour);
  } else {
    GATTR[PARTCAP] = 0;
    SETPARTCOLOR(PARTCAP);
  }
}

void end_draw_colour(int colour) {
  if (colour <= 0) GATTR[PARTCAP] = 15;
}

float fix_closed_u(float u) { return CURSURF.closed_u == 1 && std::fabs(u - CURSURF.u1) < 1e-4f ? CURSURF.u0 : u; }

float fix_closed_v(float v) { return CURSURF.closed_v == 1 && std::fabs(v - CURSURF.v1) < 1e-4f ? CURSURF.v0 : v; }

void NURBSPTSUV(const int& n, const int& mode, const float& u, const float& v, const int& colour,
                float* points) {
  if (n < 1 || mode == 0 || CURSURF.surf != n) return;
  const CurSurf& c = CURSURF;
  std::vector<float> heap;
  float small_u[LevelRows::SMALL], small_v[LevelRows::SMALL];
  float* bu = small_u;
  float* bv = small_v;
  if (c.p + 1 > LevelRows::SMALL || c.q + 1 > LevelRows::SMALL) {
    heap.resize(std::size_t(c.p + c.q + 2));
    bu = heap.data(), bv = heap.data() + c.p + 1;
  }
  int su = 0, sv = 0;
  const int count = mode == 1 ? 1 : std::abs(mode);
  if (mode >= 1) {
    bspline_basis_band(c.m, c.q, fix_closed_v(v), c.V, bv, sv);
    for (int i = 1; i <= count; ++i) {
      float ui = u;
      if (mode > 1) ui = i == count ? c.umax : c.umin + float(i - 1) * (c.umax - c.umin) / float(count - 1);
      bspline_basis_band(c.n, c.p, fix_closed_u(ui), c.U, bu, su);
      surface_point_from_bands(n, su, bu, sv, bv, points + 3 * (i - 1));
    }
    if (mode == 1) return;
    if (c.closed_u == 1) std::copy(points, points + 3, points + 3 * (count - 1));
  } else {
    bspline_basis_band(c.n, c.p, fix_closed_u(u), c.U, bu, su);
    for (int k = 1; k <= count; ++k) {
      const float vk = k == count ? c.vmax : c.vmin + float(k - 1) * (c.vmax - c.vmin) / float(count - 1);
      bspline_basis_band(c.m, c.q, fix_closed_v(vk), c.V, bv, sv);
      surface_point_from_bands(n, su, bu, sv, bv, points + 3 * (k - 1));
    }
    if (c.closed_v == 1) std::copy(points, points + 3, points + 3 * (count - 1));
  }
  if (colour < 0) return;
  begin_draw_colour(colour);
  DRAWPOLYLINE(reinterpret_cast<const float(*)[3]>(points), 1, count);
  end_draw_colour(colour);
}

void SURFPTSUV(const int& n, const int& mode, const float& u, const float& v, const int& colour,
               float* points) {
  if (ALTSURFEVAL == 1 && mode == 1) {
    altsurf_point_f(n, u, v, points);
    return;
  }
  NURBSPTSUV(n, mode, u, v, colour, points);
}
