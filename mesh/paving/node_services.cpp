#include "mesh/paving/node_services.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "geometry/nurbs_eval.h"
#include "geometry/surface_points.h"
#include "mesh/paving/front_classify.h"
#include "mesh/paving/paving_data.h"
#include "mesh/plane_crossings.h"
#include "mesh/point_helpers.h"
#include "model/kernel_utils.h"

namespace {

int bdy_map[NODE_SLOTS + 1];
int map_count = -1, map_base = -1, map_first = -1, map_last = -1;

void rebuild_bdy_map() {
  for (int i = NBDYCNT; i >= 1; --i) {
    const int n = BDYNODES[i];
    if (n >= 1 && n <= NODE_SLOTS) bdy_map[n] = i;
  }
  map_count = NBDYCNT;
  map_base = NUMN0;
  map_first = NBDYCNT > 0 ? BDYNODES[1] : 0;
  map_last = NBDYCNT > 0 ? BDYNODES[NBDYCNT] : 0;
}

bool is_new(int node) { return node > NUMN0 && node - NUMN0 <= PAVE_NEW_CAP; }

// The element list row of node, or null.
int* list_of(int node) {
  if (node > NUMN0) return node - NUMN0 <= PAVE_NEW_CAP ? NODEELS[node - NUMN0] : nullptr;
  const int i = BDYINDEX(node);
  return i > 0 ? BDYELS[i] : nullptr;
}

// Per node: the number of the run in which its full list refused an
// element. Runs are numbered from 1, so the zeroed table marks no node.
int spilled[NODE_SLOTS + 1];
int run_number = 1;

void append_once(int node, int* row, int iel) {
  for (int k = 1; k <= row[0]; ++k)
    if (row[k] == iel) return;
  if (row[0] >= PAVE_ELS - 1) {
    if (node >= 1 && node <= NODE_SLOTS) spilled[node] = run_number;
    return;
  }
  row[++row[0]] = iel;
}

}  // namespace

void BDYINDEXRESET() { map_count = -1; }

void PAVERUNSTART() {
  ++run_number;
  map_count = -1;
}

int BDYINDEX(const int& node) {
  const int cnt = NBDYCNT < PAVE_BDY_CAP ? NBDYCNT : PAVE_BDY_CAP;
  if (node < 1 || node > NODE_SLOTS || cnt < 1) return 0;
  if (map_count != NBDYCNT || map_base != NUMN0 || map_first != BDYNODES[1] ||
      map_last != BDYNODES[NBDYCNT])
    rebuild_bdy_map();
  const int p = bdy_map[node];
  if (p >= 1 && p <= cnt && BDYNODES[p] == node) return p;
  // Not mapped: a table changed in place since the map was built.
  for (int i = 1; i <= cnt; ++i)
    if (BDYNODES[i] == node) {
      bdy_map[node] = i;
      return i;
    }
  return 0;
}

void GETNODEUV(const int& node, float& u, float& v, int& status) {
  status = 0;
  if (is_new(node)) {
    u = NEWU[node - NUMN0];
    v = NEWV[node - NUMN0];
    return;
  }
  const int i = node > NUMN0 ? 0 : BDYINDEX(node);
  if (i > 0) {
    u = BDYU[i];
    v = BDYV[i];
  } else {
    status = 1;
  }
}

void SETNODEUV(const int& node, const float& u, const float& v, int& status) {
  status = 1;
  if (!is_new(node)) return;
  NEWU[node - NUMN0] = u;
  NEWV[node - NUMN0] = v;
  status = 0;
}

void NODEELEMS(const int& node, int& count, int* list) {
  count = 0;
  const int* row = list_of(node);
  if (row == nullptr) return;
  if (row[0] > PAVE_ELS - 1) {
    if (node > NUMN0)
      std::printf(" NUM>10, NODE %d\n", node);
    else
      std::printf(" NUM>10, NODE,INDX %d %d\n", node, BDYINDEX(node));
    return;
  }
  count = row[0] < 0 ? 0 : row[0];
  for (int k = 1; k <= count; ++k) list[k - 1] = row[k];
}

void UPDNODEELEMS(const int* nodes, const int& nn, const int& iel, const int& mode) {
  for (int k = 0; k < nn; ++k) {
    int* row = list_of(nodes[k]);
    if (row == nullptr) continue;
    if (mode != 0) {
      if (row[0] <= 0 || row[0] > PAVE_ELS - 1) continue;
      int kept = 0;
      for (int j = 1; j <= row[0]; ++j)
        if (row[j] != iel) row[++kept] = row[j];
      row[0] = kept;
      continue;
    }
    if (row[0] < 0 || row[0] > PAVE_ELS - 1) continue;
    if (PAVESPLIT == 1 && nn == 4 && iel > 1) {
      // The split quad: triangles iel - 1 = (1, 2, 4) and iel = (3, 4, 2).
      if (k != 2) append_once(nodes[k], row, iel - 1);
      if (k != 0) append_once(nodes[k], row, iel);
    } else {
      append_once(nodes[k], row, iel);
    }
  }
}

bool NODELISTSPILLED(const int& node) {
  return node >= 1 && node <= NODE_SLOTS && spilled[node] == run_number;
}

void PACKFRONT(int* nodes, const int& n1, int& n2, float* u, float* v, int* type, float* cosl,
               float* seguv, const float (*xyz)[3], const float& size, const int& loopflag,
               const int& ns) {
  int w = n1;
  for (int k = n1; k <= n2; ++k) {
    if (type[k] == 0) continue;
    nodes[w] = nodes[k];
    u[w] = u[k];
    v[w] = v[k];
    ++w;
  }
  n2 = w - 1;
  if (n1 + 1 < n2) {
    int seam = 0;
    const int mode = 0;
    float longest = 0.0f, total = 0.0f;
    CLASSIFYLINE(nodes, n1, n2, u, v, type, cosl, seguv, seam, xyz, size, loopflag, ns, mode,
                 longest, total);
  }
}

void CHAINLEN(const float (*pts)[3], const int& a, const int& b, const int& r, const int& s,
              float& length) {
  length = 0.0f;
  auto add = [&](int from, int to) {
    for (int i = from + 1; i <= to; ++i) {
      const float dx = pts[i][0] - pts[i - 1][0], dy = pts[i][1] - pts[i - 1][1],
                  dz = pts[i][2] - pts[i - 1][2];
      length += std::sqrt(dx * dx + dy * dy + dz * dz);
    }
  };
  if (a < b) {
    add(a, b);
    return;
  }
  if (s < b || s < a || r > b || r > a) return;
  if (a != s) add(a, s);
  if (b != r) add(r, b);
}

void CHKSIDEPATCH(const int& n1, const int& n2, const float* u, const float* v, const float* seguv,
                  const int* type, int& ncorner, int& ntype3) {
  ncorner = 0;
  ntype3 = 0;
  const int last = n2 - 1;
  if (last < n1) return;
  for (int k = n1; k <= last; ++k)
    if (type[k] > 5) return;
  // Only the first four corners are ever looked at; beyond that the count.
  int corner[4] = {0, 0, 0, 0};
  int count = 0;
  for (int k = n1; k <= last; ++k) {
    if (type[k] > 4) continue;
    if (count < 4) corner[count] = k;
    ++count;
    if (type[k] == 3) ++ntype3;
  }
  if (count == 3 || count == 4) {
    for (int j = 0; j < count; ++j) {
      const int c = corner[j];
      const bool closing = j == count - 1;
      const int d = closing ? corner[0] : corner[j + 1];
      if (!closing && d == c + 1) continue;
      if (closing && c == last) continue;
      const float a[2] = {u[c], v[c]}, b[2] = {u[d], v[d]};
      float t = 0.0f;
      const int to = closing ? last : d - 1;
      for (int k = c + 1; k <= to; ++k) {
        const float p[2] = {u[k], v[k]};
        float dist = 0.0f, foot = 0.0f;
        PTSEGDIST2(a, b, p, dist, foot);
        if (dist > t) t = dist;
      }
      const float before = c == n1 ? seguv[last] : seguv[c - 1];
      if (t >= 0.25f * before || t >= 0.25f * seguv[d]) {
        ncorner = 0;
        return;
      }
    }
  }
  ncorner = count;
}

void pave_surface_point(const int& ns, const float& u, const float& v, float* xyz, int& status) {
  status = 1;
  if (ns < 1) return;
  if (CURSURF.surf != ns) LOADCURSURF(ns);
  if (CURSURF.surf != ns) return;
  const int one = 1, colour = -1;
  SURFPTSUV(ns, one, u, v, colour, xyz);
  status = 0;
}

void FINDFOLDBACK(const float (*pts)[3], const int* breaks, const int& n, int& result) {
  result = 0;
  if (n <= 4) return;
  // Unit direction from point c to the first point of from, from+step, ...
  // up to to that lies more than 0.02 away from it.
  auto direction = [&](int c, int from, int to, int step, float* dir) {
    for (int i = from; step > 0 ? i <= to : i >= to; i += step) {
      for (int k = 0; k < 3; ++k) dir[k] = pts[i][k] - pts[c][k];
      int flag = 0;
      float length = 0, tol = 0.02f;
      UNITVECTOL(dir, flag, length, tol);
      if (flag == 1) return true;
    }
    return false;
  };
  for (int i = 2; i <= n - 1; ++i) {
    const int a = breaks[i - 1], c = breaks[i], b = breaks[i + 1];
    float back[3], fwd[3];
    if (!direction(c, c - 1, a, -1, back) || !direction(c, c + 1, b, 1, fwd)) continue;
    float gap = 0;
    DIST3D(pts[a], pts[b], gap);
    if (DOTPROD(back, fwd) <= 0.984808f || gap > 0.1f) continue;
    float t = 0, d = 0, arc = 0;
    for (int k = a; k <= c; ++k) {
      PTPOLYDIST(pts[k], pts, c, b, d, arc);
      t = std::max(t, d);
    }
    for (int k = c; k <= b; ++k) {
      PTPOLYDIST(pts[k], pts, a, c, d, arc);
      t = std::max(t, d);
    }
    if (t < 0.3f) {
      result = i;
      return;
    }
  }
}

namespace {

// Local spacing of the sorted values p(1..n) at x.
float local_spacing(const float* p, int n, float x) {
  constexpr float tol = 0.005f;
  if (n < 2) return 0.0f;
  if (std::fabs(x - p[1]) <= tol || x < p[2] - tol) return p[2] - p[1];
  for (int i = 2; i <= n; ++i) {
    if (std::fabs(x - p[i]) <= tol) return i == n ? p[n] - p[n - 1] : 0.5f * (p[i + 1] - p[i - 1]);
    if (i < n && x < p[i + 1] - tol) return p[i + 1] - p[i];
  }
  return 0.0f;
}

}  // namespace

void SMALLUVSTEP(const float* p, const float* q, const int& np, const int& nq, const float& u, const float& v,
                 const float* step, int& result) {
  result = 0;
  const float a = local_spacing(p, np, u), c = local_spacing(q, nq, v);
  // Without a spacing in either list the step cannot be scaled: not small.
  if (a == 0.0f || c == 0.0f) return;
  const float su = step[0] / a, sv = step[1] / c;
  result = su * su + sv * sv < 2.5e-5f ? 1 : 0;
}

float pave_node_distance(int a, int b) {
  float d = 0;
  DIST3D(NODXYZ[a], NODXYZ[b], d);
  return d;
}

void pave_node_unit(int from, int to, float* e) {
  float len = 0;
  int st = 0;
  for (int k = 0; k < 3; ++k) e[k] = NODXYZ[to][k] - NODXYZ[from][k];
  UNITVEC(e, st, len);
}

bool pave_segments_cross(const float* a, const float* b, const float* c, const float* d) {
  constexpr float pad = 1e-4f;
  if (std::max(a[0], b[0]) + pad < std::min(c[0], d[0]) || std::max(c[0], d[0]) + pad < std::min(a[0], b[0]) ||
      std::max(a[1], b[1]) + pad < std::min(c[1], d[1]) || std::max(c[1], d[1]) + pad < std::min(a[1], b[1]))
    return false;
  const float seg[8] = {a[0], a[1], b[0], b[1], c[0], c[1], d[0], d[1]};
  float x = 0, y = 0, t = 0, s = 0;
  int st = 1;
  SEGXSEG2(seg, x, y, t, s, st);
  return st == 0;
}

namespace {

float uv_turn(const float* a, const float* b, const float* c) {
  return (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]);
}

}  // namespace

bool pave_polygon_sound(const float (*q)[2], int n, float sign) {
  if (n == 3) return sign * uv_turn(q[0], q[1], q[2]) > 0;
  if (n != 4) return false;
  for (int d = 0; d < 2; ++d)
    if (sign * uv_turn(q[d], q[d + 1], q[d + 2]) > 0 && sign * uv_turn(q[d], q[d + 2], q[(d + 3) % 4]) > 0)
      return true;
  return false;
}

bool pave_move_keeps_elements(int node, float u, float v) {
  int count = 0, list[PAVE_ELS - 1];
  NODEELEMS(node, count, list);
  for (int i = 0; i < count; ++i) {
    const int e = list[i], n = ELNNODE(ELCODE[e]);
    if (n < 3 || n > 4) continue;
    float now[4][2], then[4][2];
    float area = 0;
    bool known = true;
    for (int k = 0; k < n; ++k) {
      const int m = ELEMREC[e][2 + k];
      int st = 0;
      GETNODEUV(m, now[k][0], now[k][1], st);
      if (st != 0) known = false;
      then[k][0] = m == node ? u : now[k][0];
      then[k][1] = m == node ? v : now[k][1];
    }
    if (!known) continue;
    for (int k = 0; k < n; ++k) area += now[k][0] * now[(k + 1) % n][1] - now[(k + 1) % n][0] * now[k][1];
    if (area == 0) continue;
    if (!pave_polygon_sound(then, n, area > 0 ? 1.0f : -1.0f)) return false;
  }
  return true;
}
