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

void surf4lmesh(const int& ns, const int& first, const int& last, int* nodes, float* u, float* v, float*, float*,
                int* type, const float*, const int&, const int& part, const int&, int& incomplete, int& status) {
  incomplete = 0;
  status = 0;
  standin_notice("surf4lmesh");
  int c[4], nc = 0;
  for (int p = first; p < last; ++p)
    if (type[p] >= 1 && type[p] <= 4) {
      if (nc == 4) {
        incomplete = 1;
        return;
      }
      c[nc++] = p;
    }
  const int m = last - first;  // entries of the line
  if (nc != 4 || m < 4) {
    incomplete = 1;
    return;
  }
  const int n1 = c[1] - c[0], n2 = c[2] - c[1], n3 = c[3] - c[2], n4 = m - (c[3] - c[0]);
  if (n1 != n3 || n2 != n4) {
    incomplete = 1;
    return;
  }
  auto at = [&](int p) { return first + ((p - first) % m + m) % m; };
  std::vector<int> grid((n1 + 1) * (n2 + 1));
  std::vector<float> gu(grid.size()), gv(grid.size());
  auto id = [&](int i, int k) { return k * (n1 + 1) + i; };
  for (int i = 0; i <= n1; ++i) {
    const int b = at(c[0] + i), t = at(c[3] - i);
    grid[id(i, 0)] = nodes[b], gu[id(i, 0)] = u[b], gv[id(i, 0)] = v[b];
    grid[id(i, n2)] = nodes[t], gu[id(i, n2)] = u[t], gv[id(i, n2)] = v[t];
  }
  for (int k = 0; k <= n2; ++k) {
    const int l = at(c[0] - k), r = at(c[1] + k);
    grid[id(0, k)] = nodes[l], gu[id(0, k)] = u[l], gv[id(0, k)] = v[l];
    grid[id(n1, k)] = nodes[r], gu[id(n1, k)] = u[r], gv[id(n1, k)] = v[r];
  }
  for (int k = 1; k < n2; ++k)
    for (int i = 1; i < n1; ++i) {
      const float s = float(i) / n1, t = float(k) / n2;
      auto coons = [&](const std::vector<float>& g) {
        return (1 - t) * g[id(i, 0)] + t * g[id(i, n2)] + (1 - s) * g[id(0, k)] + s * g[id(n1, k)] -
               ((1 - s) * (1 - t) * g[id(0, 0)] + s * (1 - t) * g[id(n1, 0)] + (1 - s) * t * g[id(0, n2)] +
                s * t * g[id(n1, n2)]);
      };
      const float pu = coons(gu), pv = coons(gv);
      float xyz[3];
      int st = 0, node = 0;
      pave_surface_point(ns, pu, pv, xyz, st);
      if (st == 0) ADDPAVENODE(ns, xyz, node, pu, pv, 0, st);
      if (st != 0) {
        status = 1;
        return;
      }
      grid[id(i, k)] = node, gu[id(i, k)] = pu, gv[id(i, k)] = pv;
    }
  for (int k = 0; k < n2; ++k)
    for (int i = 0; i < n1; ++i)
      pave_write_element({grid[id(i, k)], grid[id(i + 1, k)], grid[id(i + 1, k + 1)], grid[id(i, k + 1)]}, part);
}

void FILLETSIZE(const int&, const int* nodes, const int& first, const int& last, const int* type, int* corners,
                int& count, const int& mode) {
  standin_notice("FILLETSIZE");
  nequilateral = 0;
  for (int p = first; p <= last; ++p) {
    const int q = p == last ? first : p + 1;
    float d = 0;
    DIST3D(NODXYZ[nodes[p]], NODXYZ[nodes[q]], d);
    SEGL3D[p] = d;
  }
  if (mode != 1) return;
  count = 0;
  for (int p = first; p <= last; ++p) {
    if (type[p] > 5) return;
    if (type[p] >= 1 && type[p] <= 4 && count < PAVE_CORNER_CAP) corners[++count] = p;
  }
  nfillet = 0;
}
