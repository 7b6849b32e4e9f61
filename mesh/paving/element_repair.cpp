#include "mesh/paving/element_repair.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <vector>

#include "edit/newel.h"
#include "mesh/paving/node_balance.h"
#include "mesh/paving/node_services.h"
#include "mesh/paving/paving_data.h"
#include "mesh/surf_mesh_switches.h"
#include "model/kernel_utils.h"

namespace {

constexpr float COS150 = -0.8660253f, COS15 = 0.9659258f, COS165 = -0.9659258f;

bool is_new(int node) { return node > NUMN0 && node - NUMN0 <= PAVE_NEW_CAP; }

int count_of(int e) { return ELNNODE(ELCODE[e]); }
int* nodes_of(int e) { return &ELEMREC[e][2]; }

int index_in(int e, int n, int node) {
  for (int k = 0; k < n; ++k)
    if (nodes_of(e)[k] == node) return k;
  return -1;
}

void unit_between(const float* from, const float* to, float* out, int& st) {
  float len = 0.0f;
  for (int i = 0; i < 3; ++i) out[i] = to[i] - from[i];
  UNITVEC(out, st, len);
}

// Every element of node: its list, and when its full list refused an
// element during the pass the element table searched as well.
void elements_of(int node, std::vector<int>& out) {
  int count = 0, list[PAVE_ELS - 1];
  NODEELEMS(node, count, list);
  out.assign(list, list + count);
  if (!NODELISTSPILLED(node)) return;
  for (int e = 1; e <= NELEM; ++e) {
    const int n = count_of(e);
    if (n <= 0 || index_in(e, n, node) < 0) continue;
    bool listed = false;
    for (int k = 0; k < count && !listed; ++k) listed = list[k] == e;
    if (!listed) out.push_back(e);
  }
}

}  // namespace

void PAVEDELEL(const int& iel) {
  if (iel < 1 || iel > NELEM) return;
  const int n = count_of(iel);
  if (n > 0) UPDNODEELEMS(nodes_of(iel), n, iel, 1);
  ELEMREC[iel][0] = 0;
  ELEMREC[iel][1] = 0;
  const int zero = 0;
  SETELCODE(ELCODE[iel], zero, zero, zero, zero, zero, zero);
}

void MERGENODE(const int& node1, const int& node2, const int& ns, const int& mid) {
  IELWK[0] = ELT_SHELL;
  if (node1 == node2) return;
  if (mid == 1 && is_new(node1)) {
    float u1 = 0, v1 = 0, u2 = 0, v2 = 0;
    int s1 = 0, s2 = 0;
    GETNODEUV(node1, u1, v1, s1);
    GETNODEUV(node2, u2, v2, s2);
    if (s1 == 0 && s2 == 0) {
      const float u = 0.5f * (u1 + u2), v = 0.5f * (v1 + v2);
      float p[3];
      int ps = 0;
      pave_surface_point(ns, u, v, p, ps);
      if (ps == 0) {
        for (int i = 0; i < 3; ++i) NODXYZ[node1][i] = p[i];
        SETNODEUV(node1, u, v, ps);
      }
    }
  }
  std::vector<int> elems;
  elements_of(node2, elems);
  for (const int d : elems) {
    const int nn = count_of(d);
    IELWK[2] = nn;
    if (nn <= 0) continue;
    const int k2 = index_in(d, nn, node2);
    if (k2 < 0) continue;
    const int k1 = index_in(d, nn, node1);
    int* nd = nodes_of(d);
    if (k1 < 0) {
      nd[k2] = node1;
      UPDNODEELEMS(&node1, 1, d, 0);
    } else if (nn <= 3 || (k1 - k2 + 4) % 4 == 2) {
      for (int k = 0; k < nn; ++k) IELWK[3 + k] = nd[k];
      if (PAVEDEBUG == 1) std::printf(nn <= 3 ? " DELETE TRI_ELMENT %d\n" : " DELETE QUAD_ELMENT %d\n", d);
      PAVEDELEL(d);
    } else {
      // Neighbours in a quad: the quad becomes the triangle of the other
      // three nodes in their cyclic order.
      int w = 0, keep[3];
      for (int i = 1; i <= 3; ++i) keep[w++] = nd[(k2 + i) % 4];
      for (int i = 0; i < 3; ++i) nd[i] = keep[i];
      const int type = ELT_SHELL, part = ELPART(ELCODE[d]), three = 3, zero = 0;
      SETELCODE(ELCODE[d], type, part, three, zero, zero, zero);
      UPDNODEELEMS(&node2, 1, d, 1);
      if (PAVEDEBUG == 1) std::printf(" quad el -> tri elm %d\n", d);
    }
  }
  const int keep = 0;
  DROPNODE(node2, keep);
}

void OTHERNBR(const int& n, const int& m, int& result) {
  result = 0;
  int count = 0, list[PAVE_ELS - 1];
  NODEELEMS(n, count, list);
  for (int i = 0; i < count; ++i) {
    const int e = list[i], nn = count_of(e);
    if (nn <= 0) continue;
    const int k = index_in(e, nn, n);
    if (k < 0) continue;
    const int p = nodes_of(e)[(k + nn - 1) % nn], s = nodes_of(e)[(k + 1) % nn];
    if (p == m) {
      result = s;
      return;
    }
    if (s == m) {
      result = p;
      return;
    }
  }
}

void FIXNEWQUAD(const int& ns, const int& nn, const int& iel, const float& size, int& code) {
  code = 0;
  if (iel <= 0 || nn != 4 || iel > NELEM) return;
  int q[4];
  for (int i = 0; i < 4; ++i) q[i] = nodes_of(iel)[i];
  const float U = ADAPTSIZE == 1 ? 1.5f * smin : 0.3f * size;
  float d1[3], d2[3], l1 = 0, l2 = 0;
  for (int i = 0; i < 3; ++i) {
    d1[i] = NODXYZ[q[2]][i] - NODXYZ[q[0]][i];
    d2[i] = NODXYZ[q[3]][i] - NODXYZ[q[1]][i];
  }
  DIST3D(NODXYZ[q[0]], NODXYZ[q[2]], l1);
  DIST3D(NODXYZ[q[1]], NODXYZ[q[3]], l2);
  int st = 0;
  float len = 0;
  UNITVEC(d1, st, len);
  UNITVEC(d2, st, len);
  float normal[3];
  CROSSPROD(d1, d2, normal);
  const int one = 1, zero = 0;

  // A collapsed diagonal a-b (corners ia, ib with codes ab: b into a, ba:
  // a into b).
  auto collapse = [&](int ia, int ib, int ab, int ba) {
    const int a = q[ia], b = q[ib];
    if (is_new(a) && is_new(b)) {
      MERGENODE(a, b, ns, one);
      code = ab;
    } else if (is_new(a)) {
      MERGENODE(b, a, ns, zero);
      code = ba;
    } else if (is_new(b)) {
      MERGENODE(a, b, ns, zero);
      code = ab;
    } else {
      code = 1;
    }
    PAVEDELEL(iel);
  };
  if (l1 <= U) {
    collapse(0, 2, 31, 13);
    return;
  }
  if (l2 <= U) {
    collapse(1, 3, 42, 24);
    return;
  }
  static const int fold_prev[4] = {42, 13, 24, 31}, fold_next[4] = {24, 31, 42, 13};
  for (int i = 0; i < 4; ++i) {
    if (!is_new(q[i])) continue;
    const int qp = q[(i + 3) % 4], qn = q[(i + 1) % 4];
    float a[3], b[3], w[3];
    int sa = 0, sb = 0;
    unit_between(NODXYZ[q[i]], NODXYZ[qp], a, sa);
    unit_between(NODXYZ[q[i]], NODXYZ[qn], b, sb);
    const float c = DOTPROD(a, b);
    CROSSPROD(b, a, w);
    const float s = DOTPROD(w, normal);
    if (c > COS150 && s > 0.0f) continue;
    if (s <= 0.0f && c > COS15) {
      // The quad folds back on itself at this corner.
      if (is_new(qp)) {
        MERGENODE(qn, qp, ns, one);
        code = fold_prev[i];
      } else if (is_new(qn)) {
        MERGENODE(qp, qn, ns, zero);
        code = fold_next[i];
      } else {
        code = 1;
      }
      PAVEDELEL(iel);
      return;
    }
    // A flat or concave corner: push the node outward.
    float u = 0, v = 0;
    int gs = 0;
    GETNODEUV(q[i], u, v, gs);
    if (gs != 0) return;
    float f = c <= COS165 ? 0.3f : 0.2f;
    int m = 0;
    OTHERNBR(q[i], qp, m);
    if (m < 1) OTHERNBR(q[i], qn, m);
    const int opp = q[(i + 2) % 4];
    float x[3] = {NODXYZ[q[i]][0], NODXYZ[q[i]][1], NODXYZ[q[i]][2]};
    for (;;) {
      float tu = 0, tv = 0;
      int ts = 0;
      GETNODEUV(m >= 1 ? m : opp, tu, tv, ts);
      if (ts == 0) {
        if (m >= 1) {
          u += f * (tu - u);
          v += f * (tv - v);
        } else {
          u += f * (u - tu);
          v += f * (v - tv);
        }
      }
      int ps = 0;
      pave_surface_point(ns, u, v, x, ps);
      if (ps != 0) return;
      unit_between(x, NODXYZ[qp], a, sa);
      unit_between(x, NODXYZ[qn], b, sb);
      CROSSPROD(b, a, w);
      if (DOTPROD(a, b) >= COS150 && DOTPROD(w, normal) >= 0.0f) break;
      f += 0.1f;
      if (f >= 0.6f - 1e-6f) break;
    }
    for (int k = 0; k < 3; ++k) NODXYZ[q[i]][k] = x[k];
    SETNODEUV(q[i], u, v, gs);
    return;
  }
}

void RELAXNODE3(const int& ns, const int& node) {
  IELWK[0] = ELT_SHELL;
  if (ns < 1 || !is_new(node)) return;
  int count = 0, list[PAVE_ELS - 1];
  NODEELEMS(node, count, list);
  int ring[2 * (PAVE_ELS - 1)], nr = 0;
  auto add = [&](int r) {
    for (int k = 0; k < nr; ++k)
      if (ring[k] == r) return;
    ring[nr++] = r;
  };
  for (int i = 0; i < count; ++i) {
    const int e = list[i], nn = count_of(e);
    if (nn <= 0) continue;
    const int k = index_in(e, nn, node);
    if (k < 0) continue;
    add(nodes_of(e)[(k + nn - 1) % nn]);
    add(nodes_of(e)[(k + 1) % nn]);
  }
  if (nr != 3) return;
  int gap = -1;
  for (int step = 1; step <= 5; ++step) {
    float vec[3][3];
    for (int r = 0; r < 3; ++r) {
      float d = 0;
      DIST3D(NODXYZ[node], NODXYZ[ring[r]], d);
      if (d < 0.01f) return;
      int st = 0;
      unit_between(NODXYZ[node], NODXYZ[ring[r]], vec[r], st);
    }
    auto wide = [&](int i) { return DOTPROD(vec[i], vec[(i + 1) % 3]) < -0.7660443f; };
    if (step == 1) {
      for (int i = 0; i < 3 && gap < 0; ++i)
        if (wide(i)) gap = i;
      if (gap < 0) return;
    } else if (!wide(gap)) {
      return;
    }
    const int across = ring[(gap + 2) % 3];
    float u = 0, v = 0, tu = 0, tv = 0;
    int s1 = 0, s2 = 0;
    GETNODEUV(node, u, v, s1);
    GETNODEUV(across, tu, tv, s2);
    if (s1 != 0 || s2 != 0) return;
    const float f = step == 1 ? 0.2f : 0.1f;
    u += f * (tu - u);
    v += f * (tv - v);
    float p[3];
    int ps = 0;
    pave_surface_point(ns, u, v, p, ps);
    if (ps != 0) return;
    SETNODEUV(node, u, v, ps);
    for (int k = 0; k < 3; ++k) NODXYZ[node][k] = p[k];
  }
}

void BALANCEOPP(const int& ns, const int& a, const int& b, const int& z) {
  (void)ns;
  if (!is_new(a) || b <= 0) return;
  int na = 0, la[PAVE_ELS - 1], nb = 0, lb[PAVE_ELS - 1];
  NODEELEMS(a, na, la);
  if (na == 0) return;
  float e[3];
  int st = 0;
  unit_between(NODXYZ[a], NODXYZ[b], e, st);
  if (st != 1) return;
  NODEELEMS(b, nb, lb);
  auto shares_with_b = [&](int d) {
    for (int i = 0; i < nb; ++i) {
      const int nn = count_of(lb[i]);
      if (nn > 0 && index_in(lb[i], nn, d) >= 0) return true;
    }
    return false;
  };
  float best = 100.0f;
  int bestd = 0;
  for (int i = 0; i < na; ++i) {
    const int el = la[i], nn = count_of(el);
    if (nn <= 0) continue;
    const int k = index_in(el, nn, a);
    if (k < 0) continue;
    for (const int d : {nodes_of(el)[(k + nn - 1) % nn], nodes_of(el)[(k + 1) % nn]}) {
      if (d == z || (nb > 0 && shares_with_b(d))) continue;
      float w[3];
      int sw = 0;
      unit_between(NODXYZ[a], NODXYZ[d], w, sw);
      if (sw != 1) continue;
      const float score = std::fabs(DOTPROD(e, w) + 1.0f);
      if (score < best) best = score, bestd = d;
    }
  }
  if (bestd > 0 && best <= 0.18084812f) BALANCENODE(b, a, bestd);
}

void CLOSETRIANGLE(const int& ns, const float& u1, const float& v1, const float& u2, const float& v2,
                   const float& u3, const float& v3, int& done, const int& part, const float& size) {
  IELWK[0] = ELT_SHELL;
  IELWK[2] = 3;
  done = 0;
  const int t[3] = {IELWK[3], IELWK[4], IELWK[5]};
  const float tu[3] = {u1, u2, u3}, tv[3] = {v1, v2, v3};
  const float hmin = ADAPTSIZE == 1 ? 1.5f * smin : 0.25f * size;
  const float dmax = ADAPTSIZE == 1 ? 3.0f * smin : 1.5f * size;
  for (const int n : t)
    if (!is_new(n)) return;

  // Edges ending at corner k: from t[k - 1] (cyclic) to t[k].
  int shortest = 0;
  float lmin = 0;
  for (int k = 0; k < 3; ++k) {
    float d = 0;
    DIST3D(NODXYZ[t[(k + 2) % 3]], NODXYZ[t[k]], d);
    if (k == 0 || d < lmin) lmin = d, shortest = k;
  }
  bool sharp[3];
  int nsharp = 0;
  for (int k = 0; k < 3; ++k) {
    float a[3], b[3];
    int sa = 0, sb = 0;
    unit_between(NODXYZ[t[k]], NODXYZ[t[(k + 2) % 3]], a, sa);
    unit_between(NODXYZ[t[k]], NODXYZ[t[(k + 1) % 3]], b, sb);
    if (sa != 1 || sb != 1) {
      lmin = 0;  // a degenerate edge is the shortest
      shortest = sa != 1 ? k : (k + 1) % 3;
    }
    sharp[k] = sa == 1 && sb == 1 && DOTPROD(a, b) > 0.8660253f;
    nsharp += sharp[k] ? 1 : 0;
  }
  const int one = 1, zero = 0;
  if (lmin < hmin) {
    MERGENODE(t[shortest], t[(shortest + 2) % 3], ns, one);
    done = 1;
    return;
  }
  if (nsharp != 2) return;
  int iw = 0;
  while (sharp[iw]) ++iw;
  const int w = t[iw], s1 = t[(iw + 1) % 3], s2 = t[(iw + 2) % 3];

  // The two elements at W: each with a sharp neighbour S of W, the node X
  // on W's other side, the node R two steps from W past S, and the cosine
  // at X between W and R.
  int count = 0, list[PAVE_ELS - 1];
  NODEELEMS(w, count, list);
  if (count != 2) return;
  struct Side {
    int e, nn, s, x, r;
    float cosx;
  } side[2];
  for (int j = 0; j < 2; ++j) {
    Side& sd = side[j];
    sd.e = list[j];
    sd.nn = count_of(sd.e);
    if (sd.nn <= 0) return;
    const int k = index_in(sd.e, sd.nn, w);
    if (k < 0) return;
    const int* nd = nodes_of(sd.e);
    const int prev = nd[(k + sd.nn - 1) % sd.nn], next = nd[(k + 1) % sd.nn];
    int dir = 0;
    if (next == s1 || next == s2) {
      dir = 1;
    } else if (prev == s1 || prev == s2) {
      dir = -1;
    } else {
      return;
    }
    sd.s = dir == 1 ? next : prev;
    sd.x = dir == 1 ? prev : next;
    sd.r = nd[(k + 2 * dir + 2 * sd.nn) % sd.nn];
    float a[3], b[3];
    int sa = 0, sb = 0;
    unit_between(NODXYZ[sd.x], NODXYZ[w], a, sa);
    unit_between(NODXYZ[sd.x], NODXYZ[sd.r], b, sb);
    sd.cosx = sa == 1 && sb == 1 ? DOTPROD(a, b) : 1.0f;
  }
  if (side[0].s == side[1].s || side[0].x != side[1].x) return;
  const int x = side[0].x;

  if (side[0].nn == 4 && side[1].nn == 4) {
    float d = 0;
    DIST3D(NODXYZ[w], NODXYZ[x], d);
    if (d <= dmax) {
      const Side& pick = side[1].cosx < side[0].cosx ? side[1] : side[0];
      MERGENODE(pick.s, w, ns, zero);
      const int type = ELT_SHELL, three = 3;
      SETELCODE(ELCODE[pick.e], type, part, three, zero, zero, zero);
      done = 1;
      return;
    }
    // W too far from X: move it towards X; the caller writes the triangle.
    float xu = 0, xv = 0;
    int st = 0;
    GETNODEUV(x, xu, xv, st);
    if (st != 0) return;
    const float u = tu[iw] + 0.3f * (xu - tu[iw]), v = tv[iw] + 0.3f * (xv - tv[iw]);
    float p[3];
    pave_surface_point(ns, u, v, p, st);
    if (st != 0) return;
    for (int k = 0; k < 3; ++k) NODXYZ[w][k] = p[k];
    SETNODEUV(w, u, v, st);
    return;
  }
  if (side[0].nn == 3 && side[1].nn == 3) {
    if (pave_write_element({t[0], t[1], t[2]}, part) == 0) return;
    MERGENODE(x, w, ns, zero);
    done = 1;
    return;
  }
  // One quad and one triangle: W goes into the triangle's sharp neighbour,
  // which deletes the triangle and stretches the quad over the hole.
  const Side& tri = side[0].nn == 3 ? side[0] : side[1];
  MERGENODE(tri.s, w, ns, zero);
  done = 1;
}

int pave_write_element(std::initializer_list<int> nl, const int& part) {
  int nodes[4] = {0, 0, 0, 0}, k = 0;
  for (const int n : nl)
    if (k < 4) nodes[k++] = n;
  const int count = k, before = NELEM, mode = 0;
  IELWK[0] = ELT_SHELL;
  IELWK[2] = count;
  for (int i = 0; i < count; ++i) IELWK[3 + i] = nodes[i];
  newel(&NODXYZ[0][0], nodes, &ELEMREC[0][0], IELWK, part, count, ELEMTYPE2D);
  if (NELEM == before) return 0;
  UPDNODEELEMS(nodes, count, NELEM, mode);
  return NELEM;
}

int pave_checked_quad(const int& ns, const int& a, const int& b, const int& c, const int& d, const int& part,
                      const float& size) {
  const int iel = pave_write_element({a, b, c, d}, part);
  // A quad stored as a triangle pair is not checked as a quad.
  const int nn = ELEMTYPE2D == 1 ? 3 : 4;
  int code = 0;
  FIXNEWQUAD(ns, nn, iel, size, code);
  return code;
}

void pave_close_triangle(const int& ns, const int* nodes, const float* u, const float* v, const int& a, const int& b,
                         const int& c, const int& part, const float& size) {
  IELWK[3] = nodes[a], IELWK[4] = nodes[b], IELWK[5] = nodes[c];
  int done = 0;
  CLOSETRIANGLE(ns, u[a], v[a], u[b], v[b], u[c], v[c], done, part, size);
  if (done == 0) pave_write_element({IELWK[3], IELWK[4], IELWK[5]}, part);
}
