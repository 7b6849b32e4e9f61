#include "mesh/regions/close_loop.h"

#include <cstdio>
#include <limits>

#include "mesh/paving/front_classify.h"
#include "mesh/paving/paving_data.h"
#include "mesh/paving/region_services.h"
#include "mesh/paving/seam.h"
#include "mesh/regions/region_build.h"
#include "model/store.h"

namespace {

// Cyclic position over a loop of m nodes.
int cyc(int p, int m) { return ((p - 1) % m + m) % m + 1; }

float measure_at(const int* nodes, int p, int m, float fallback) {
  return region_corner_measure(nodes[cyc(p - 1, m)], nodes[p], nodes[cyc(p + 1, m)], fallback);
}

// Position of the widest corner (smallest measure, the first on ties).
int widest(const int* nodes, int m, float fallback) {
  int best = 1;
  float low = measure_at(nodes, 1, m, fallback);
  for (int p = 2; p <= m; ++p) {
    const float c = measure_at(nodes, p, m, fallback);
    if (c < low) low = c, best = p;
  }
  return best;
}

}  // namespace

void CLOSEPENT(const int& ns, const int* nodes, const int& part, int& status) {
  (void)ns;
  status = 0;
  const int k = widest(nodes, 5, 1.0f);
  auto at = [&](int i) { return nodes[cyc(k + i, 5)]; };
  if (measure_at(nodes, cyc(k + 3, 5), 5, 1.0f) >= measure_at(nodes, cyc(k + 2, 5), 5, 1.0f)) {
    if (region_element({at(0), at(1), at(2)}, part, status)) region_element({at(0), at(2), at(3), at(4)}, part, status);
  } else {
    if (region_element({at(0), at(3), at(4)}, part, status)) region_element({at(0), at(1), at(2), at(3)}, part, status);
  }
}

void CLOSEHEX(const int& ns, const int* nodes, const float* u, const float* v, const int& part, const float& size,
              const int& k, const int* K, int& status) {
  (void)size;
  status = 0;
  auto N = [&](int p) { return nodes[cyc(p, 6)]; };
  // After a refused element the closure stops with status 1.
  auto quad = [&](int a, int b, int c, int d) {
    if (status == 0) region_element({a, b, c, d}, part, status);
  };
  int G[7] = {};
  for (int i = 1; i < k; ++i) G[i] = K[i + 1] - K[i];
  if (k >= 1) G[k] = 6 - (K[k] - K[1]);
  // The loop read from position r on: R(1) .. R(6).
  int r = 1;
  auto R = [&](int i) { return N(r + i - 1); };
  auto two_a = [&] { quad(R(1), R(2), R(3), R(6)), quad(R(3), R(4), R(5), R(6)); };
  auto two_b = [&] { quad(R(1), R(2), R(5), R(6)), quad(R(2), R(3), R(4), R(5)); };
  // A new node at the (u, v) centroid of the positions a, b, c.
  auto centre = [&](int a, int b, int c, int& m) {
    const float cu = (u[cyc(a, 6)] + u[cyc(b, 6)] + u[cyc(c, 6)]) / 3;
    const float cv = (v[cyc(a, 6)] + v[cyc(b, 6)] + v[cyc(c, 6)]) / 3;
    return region_new_node(ns, cu, cv, m, status);
  };
  auto from_widest = [&](float fallback) {
    const int V = widest(nodes, 6, fallback);
    quad(N(V), N(V + 1), N(V + 2), N(V + 3));
    quad(N(V), N(V + 3), N(V + 4), N(V + 5));
  };
  switch (k) {
    case 0:
    case 1:
      from_widest(1.0f);
      return;
    case 2:
      if (G[1] == 1 || G[1] == 5) {
        r = G[1] == 1 ? K[1] : 6;
        two_a();
      } else if (G[1] == 2 || G[1] == 4) {
        r = G[1] == 2 ? K[1] : K[2];
        two_b();
      } else {
        const int k1 = K[1], k2 = K[2];
        const float c1 = region_corner_measure(N(k2), N(k2 + 1), N(k2 + 2));
        const float c2 = region_corner_measure(N(k2 + 1), N(k2 + 2), N(k1));
        if (c2 < c1) {
          quad(N(k1), N(k1 + 1), N(k1 + 2), N(k2 + 2)), quad(N(k2), N(k2 + 1), N(k2 + 2), N(k1 + 2));
        } else {
          quad(N(k1), N(k1 + 1), N(k2 + 1), N(k2 + 2)), quad(N(k2), N(k2 + 1), N(k1 + 1), N(k1 + 2));
        }
      }
      return;
    case 3: {
      if (G[1] == 2 && G[2] == 2) {
        int M = 0;
        if (!centre(K[1], K[2], K[3], M)) return;
        quad(N(K[1]), N(K[1] + 1), M, N(K[3] + 1));
        quad(N(K[2]), N(K[2] + 1), M, N(K[1] + 1));
        quad(N(K[3]), N(K[3] + 1), M, N(K[2] + 1));
        return;
      }
      int i4 = 0, i3 = 0;
      for (int i = 1; i <= 3; ++i) {
        if (G[i] == 4) i4 = i;
        if (G[i] == 3) i3 = i;
      }
      if (i4 != 0) {
        // Gaps 1, 1, 4.
        r = K[i4];
        int M = 0;
        if (!centre(K[1], K[2], K[3], M)) return;
        quad(R(1), R(2), M, R(6)), quad(R(2), R(3), R(4), M), quad(R(4), R(5), R(6), M);
        return;
      }
      // Gaps 1, 2 and 3 in some order.
      r = K[i3];
      const int before = G[i3 == 1 ? 3 : i3 - 1];
      if (before == 1) two_b();
      else two_a();
      return;
    }
    case 4: {
      int i = 1;
      for (int q = 1; q <= 4; ++q)
        if (G[q] != 1 && G[q == 1 ? 4 : q - 1] == 1) {
          i = q;
          break;
        }
      r = K[i];
      const int next = G[i == 4 ? 1 : i + 1];
      if (G[i] == 2 && next == 1) {
        two_b();
      } else if (G[i] == 2) {
        int M = 0;
        if (!centre(r + 1, r + 3, r + 5, M)) return;
        quad(R(1), R(2), M, R(6)), quad(R(2), R(3), R(4), M), quad(R(4), R(5), R(6), M);
      } else {
        const int p1 = cyc(r, 6), p6 = cyc(r + 5, 6), p4 = cyc(r + 3, 6), p5 = cyc(r + 4, 6);
        const float au = 0.4f * u[p1] + 0.6f * u[p6], av = 0.4f * v[p1] + 0.6f * v[p6];
        const float bu = 0.4f * u[p4] + 0.6f * u[p5], bv = 0.4f * v[p4] + 0.6f * v[p5];
        int N1 = 0, N2 = 0;
        if (!region_new_node(ns, 0.667f * au + 0.333f * bu, 0.667f * av + 0.333f * bv, N1, status)) return;
        if (!region_new_node(ns, 0.333f * au + 0.667f * bu, 0.333f * av + 0.667f * bv, N2, status)) return;
        quad(R(1), R(2), N1, R(6)), quad(R(2), R(3), N2, N1), quad(R(3), R(4), R(5), N2), quad(N1, N2, R(5), R(6));
      }
      return;
    }
    case 5: {
      int H = 1;
      for (int p = 1; p <= 6; ++p) {
        bool corner = false;
        for (int q = 1; q <= 5; ++q) corner = corner || K[q] == p;
        if (!corner) H = p;
      }
      quad(N(H), N(H + 1), N(H + 2), N(H + 3)), quad(N(H + 3), N(H + 4), N(H + 5), N(H));
      return;
    }
    default:
      from_widest(std::numeric_limits<float>::infinity());
      return;
  }
}

void CLOSELOOP(const int& ns, const int* nodes, const int& n, const int& part, const float* u, const float* v,
               const float& size, int& status) {
  status = 0;
  IELWK[0] = ELT_SHELL;
  if (n < 3 || n > 10) return;
  // The loop is classified (and may be seamed) in a copy of its own.
  int ln[16] = {}, type[16] = {};
  float lu[16] = {}, lv[16] = {}, cosl[16] = {}, seguv[16] = {}, saved[16];
  for (int p = 1; p <= n; ++p) ln[p] = nodes[p], lu[p] = u[p], lv[p] = v[p];
  // The classifier keeps its 3-D segment lengths by front position.
  for (int p = 0; p < 16; ++p) saved[p] = SEGL3D[p];
  int last = n, seamflag = 0;
  float longest = 0, total = 0;
  const int loopflag = SURFREC[ns][9], mode = 0;
  CLASSIFYLINE(ln, 1, last, lu, lv, type, cosl, seguv, seamflag, NODXYZ, size, loopflag, ns, mode, longest, total);
  if (seamflag == 1 && last >= 3) {
    const int first = 1, fixed = 0, line = 0, check = 0;
    int nint = 0;
    seam(ns, ln, first, last, lu, lv, type, cosl, seguv, part, size, fixed, line, check, nint, status);
  }
  for (int p = 0; p < 16; ++p) SEGL3D[p] = saved[p];
  if (status > 0) return;
  const int m = last;
  if (PAVEDEBUG == 1) std::printf(" closeloop n,m %d %d\n", n, m);
  if (m == 3) {
    region_element({ln[1], ln[2], ln[3]}, part, status);
  } else if (m == 4) {
    region_element({ln[1], ln[2], ln[3], ln[4]}, part, status);
  } else if (m == 5) {
    CLOSEPENT(ns, ln, part, status);
  } else if (m == 6) {
    // The corners as the loop now stands (a seam may have changed it).
    int K[7] = {}, k = 0;
    for (int p = 1; p <= 6; ++p)
      if (type[p] >= 1 && type[p] <= 4) K[++k] = p;
    CLOSEHEX(ns, ln, lu, lv, part, size, k, K, status);
  }
}
