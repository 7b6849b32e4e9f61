// The region meshers until they are built: a connection is taken as free
// of crossings, the seam tool leaves the short side to its caller, small
// lines are closed with a fan, a four-sided line with matching opposite
// sides gets a mapped grid (any other is left to the paver), and no line
// is taken as a fillet.
#include <algorithm>
#include <cmath>
#include <vector>

#include "base/command_standins.h"
#include "mesh/node_resample.h"
#include "mesh/paving/element_repair.h"
#include "mesh/paving/node_services.h"
#include "mesh/paving/paving_data.h"
#include "mesh/paving/region_services.h"
#include "mesh/plane_crossings.h"
#include "model/kernel_utils.h"

void CHKROWINTSET(const int&, const int&, const int&, const int&, const int*, const int&, int& result) {
  standin_notice("CHKROWINTSET");
  result = 0;
}

void seamtool(const int&, int*, const int&, const int&, float*, float*, int*, const int&, const float&,
              const int&, const int&, int& nint, const int&, const int&, const int&, const float*,
              const float&, const int&, const float*, const float&, int&, int& nback, int& err) {
  standin_notice("seamtool");
  nint = 0;
  nback = 1;
  err = 0;
}

namespace {

// Smallest sine of the corners of the polygon nodes (u, v order, count
// 3 or 4); negative when a corner turns the wrong way.
float shape(const float* u, const float* v, const int* k, int count) {
  float worst = 2;
  for (int i = 0; i < count; ++i) {
    const int a = k[(i + count - 1) % count], b = k[i], c = k[(i + 1) % count];
    const float x1 = u[a] - u[b], y1 = v[a] - v[b], x2 = u[c] - u[b], y2 = v[c] - v[b];
    const float l = std::sqrt((x1 * x1 + y1 * y1) * (x2 * x2 + y2 * y2));
    const float s = l > 0 ? (x2 * y1 - y2 * x1) / l : -1;
    worst = std::min(worst, s);
  }
  return worst;
}

}  // namespace

void CLOSELOOP(const int& ns, const int* nodes, const int& n, const int& part, const float* u, const float* v,
               const float& size, int& status) {
  status = 0;
  if (n < 3) return;
  standin_notice("CLOSELOOP");
  if (n == 3) {
    pave_write_element({nodes[1], nodes[2], nodes[3]}, part);
    return;
  }
  if (n == 4) {
    pave_write_element({nodes[1], nodes[2], nodes[3], nodes[4]}, part);
    return;
  }
  if (n > 10) {
    status = 1;
    return;
  }
  // A loop that crosses itself cannot be closed.
  for (int a = 1; a <= n; ++a)
    for (int b = a + 2; b <= n; ++b) {
      if (a == 1 && b == n) continue;
      const float seg[8] = {u[a], v[a], u[a % n + 1], v[a % n + 1], u[b], v[b], u[b % n + 1], v[b % n + 1]};
      float x = 0, y = 0, t = 0, w = 0;
      int st = 1;
      SEGXSEG2(seg, x, y, t, w, st);
      if (st == 0 && t > 1e-4f && t < 1 - 1e-4f && w > 1e-4f && w < 1 - 1e-4f) {
        status = 1;
        return;
      }
    }
  // A fan of quads (and a last triangle for an odd count), or else of
  // triangles, from the node that gives the best-shaped pieces; a loop
  // that no fan covers without a folded piece is cut into triangles ear by
  // ear.
  int best_r = 0, best_step = 2;
  float best = -10;
  for (const int step : {2, 1})
    for (int r = 0; r < n; ++r) {
      float worst = 2;
      for (int a = 1; a + 1 < n; a += step) {
        const int k[4] = {r % n + 1, (r + a) % n + 1, (r + a + 1) % n + 1, (r + a + 2) % n + 1};
        const int count = step == 2 && a + 2 < n ? 4 : 3;
        worst = std::min(worst, shape(u, v, k, count));
      }
      if (worst > best + 1e-4f) best = worst, best_r = r, best_step = step;
    }
  if (best <= 0) {
    // Ear by ear: a corner that turns the right way and holds no other
    // node of the loop is cut off as a triangle.
    int idx[12], m = n;
    for (int i = 0; i < n; ++i) idx[i] = i + 1;
    auto cross = [&](int a, int b, int c) {
      return (u[b] - u[a]) * (v[c] - v[a]) - (v[b] - v[a]) * (u[c] - u[a]);
    };
    while (m > 3) {
      int ear = -1;
      for (int i = 0; i < m && ear < 0; ++i) {
        const int a = idx[(i + m - 1) % m], b = idx[i], c = idx[(i + 1) % m];
        if (cross(a, b, c) <= 0) continue;
        bool empty = true;
        for (int q = 0; q < m && empty; ++q) {
          const int x = idx[q];
          if (x == a || x == b || x == c) continue;
          empty = !(cross(a, b, x) >= 0 && cross(b, c, x) >= 0 && cross(c, a, x) >= 0);
        }
        if (empty) ear = i;
      }
      if (ear < 0) {
        status = 1;
        return;
      }
      pave_write_element({nodes[idx[(ear + m - 1) % m]], nodes[idx[ear]], nodes[idx[(ear + 1) % m]]}, part);
      for (int q = ear; q + 1 < m; ++q) idx[q] = idx[q + 1];
      --m;
    }
    pave_write_element({nodes[idx[0]], nodes[idx[1]], nodes[idx[2]]}, part);
    return;
  }
  for (int a = 1; a + 1 < n; a += best_step) {
    const int r = best_r;
    if (best_step == 2 && a + 2 < n) {
      pave_write_element({nodes[r % n + 1], nodes[(r + a) % n + 1], nodes[(r + a + 1) % n + 1],
                          nodes[(r + a + 2) % n + 1]},
                         part);
    } else {
      pave_write_element({nodes[r % n + 1], nodes[(r + a) % n + 1], nodes[(r + a + 1) % n + 1]}, part);
    }
  }
  (void)ns;
  (void)size;
}

