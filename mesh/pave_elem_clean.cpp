#include "mesh/pave_elem_clean.h"

#include <cstdio>
#include <initializer_list>

#include "edit/newel.h"
#include "mesh/paving/element_repair.h"
#include "mesh/paving/node_services.h"
#include "mesh/paving/paving_data.h"
#include "mesh/paving/smoothing.h"
#include "mesh/surf_mesh_switches.h"
#include "model/kernel_utils.h"

namespace {

constexpr float COS10 = 0.9848076f, COS150 = -0.8660253f;

bool is_new(int node) { return node > NUMN0; }

void delete_element(int iel) {
  ELEMREC[iel][0] = 0;
  ELEMREC[iel][1] = 0;
  const int zero = 0;
  SETELCODE(ELCODE[iel], zero, zero, zero, zero, zero, zero);
}

void set_shell(int iel, int part, int count) {
  const int type = ELT_SHELL, zero = 0;
  SETELCODE(ELCODE[iel], type, part, count, zero, zero, zero);
}

// Unit vector from a to b with its length; false when it has no direction.
bool unit(const float* a, const float* b, float* e, float& len) {
  int st = 0;
  for (int k = 0; k < 3; ++k) e[k] = b[k] - a[k];
  DIST3D(a, b, len);
  float l = 0;
  UNITVEC(e, st, l);
  return st == 1;
}

}  // namespace

void CHKCOINCNODES(const int& iel, int* nodes, int& nn, const int& part, int& status, const int& nolist) {
  status = 0;
  const int mode_remove = 1;
  auto remove = [&] {
    if (nolist == 0) UPDNODEELEMS(nodes, nn, iel, mode_remove);
    delete_element(iel);
    status = 1;
  };
  if (nn == 4) {
    const int a = nodes[0], b = nodes[1], c = nodes[2], d = nodes[3];
    if ((a == b && c == d) || (a == d && b == c) || a == c || b == d) {
      if (PAVEDEBUG == 1) std::printf(" coincident nodes in elm %d\n", iel);
      remove();
      return;
    }
    int tri[3];
    if (a == b || b == c) {
      tri[0] = a, tri[1] = c, tri[2] = d;
    } else if (c == d || d == a) {
      tri[0] = a, tri[1] = b, tri[2] = c;
    } else {
      return;
    }
    if (PAVEDEBUG == 1) std::printf(" quad el %d --> tri elm\n", iel);
    for (int k = 0; k < 3; ++k) nodes[k] = ELEMREC[iel][2 + k] = tri[k];
    nn = 3;
    set_shell(iel, part, 3);
    status = 2;
  } else if (nn == 3) {
    if (nodes[0] == nodes[1] || nodes[1] == nodes[2] || nodes[0] == nodes[2]) remove();
  }
}

void CLEANPAVEELEM(const int& ns, const int& iel, const float& size, const int& mode, int& status) {
  status = 0;
  IELWK[0] = ELT_SHELL;
  if (iel < 1 || iel > NELEM || ELEMREC[iel][0] < 1) return;
  int n = ELNNODE(ELCODE[iel]);
  const int part = ELPART(ELCODE[iel]);
  if ((n != 3 && n != 4) || ((mode == 2 || mode == 4) && n == 3) || (mode == 3 && n == 4)) {
    status = 1;
    return;
  }
  int K[4] = {0, 0, 0, 0};
  for (int k = 0; k < n; ++k) K[k] = ELEMREC[iel][2 + k];
  IELWK[2] = n;
  int affected[4], na = 0;
  auto affect = [&](std::initializer_list<int> list) {
    na = 0;
    for (const int a : list) affected[na++] = a;
  };
  const int one = 1, zero = 0;

  if (mode != 2 && mode != 3 && mode != 4) {
    CHKCOINCNODES(iel, K, n, part, status, zero);
    if (status == 1 || mode == 5) return;
    IELWK[2] = n;
  }
  if (n == 4) {
    float D1[3], D2[3], L1 = 0, L2 = 0, N[3];
    const bool ok1 = unit(NODXYZ[K[0]], NODXYZ[K[2]], D1, L1);
    const bool ok2 = unit(NODXYZ[K[1]], NODXYZ[K[3]], D2, L2);
    CROSSPROD(D1, D2, N);
    if (mode != 2) {
      // A short diagonal a-c: the corners b, d beside it stay affected.
      auto collapse = [&](int a, int b, int c, int d) {
        if (is_new(a) && is_new(c)) {
          MERGENODE(a, c, ns, one);
          affect({a, b, d});
        } else if (is_new(a)) {
          MERGENODE(c, a, ns, zero);
          affect({b, c, d});
        } else if (is_new(c)) {
          MERGENODE(a, c, ns, zero);
          affect({a, b, d});
        } else {
          return false;
        }
        if (PAVEDEBUG == 1) std::printf(" opposide node too close, del el %d\n", iel);
        PAVEDELEL(iel);
        return true;
      };
      const bool short1 = L1 <= 0.2f * size || !ok1, short2 = L2 <= 0.2f * size || !ok2;
      if (short1 || short2) {
        status = 1;
        if (mode == 4) return;
        const bool done = short1 ? collapse(K[0], K[1], K[2], K[3]) : collapse(K[1], K[0], K[3], K[2]);
        if (!done) return;
        if (mode == 1)
          for (int i = 0; i < na; ++i) SMOOTHNODE(ns, affected[i], zero);
        return;
      }
    }
    for (int j = 0; j < 4; ++j) {
      const int kj = K[j], prev = K[(j + 3) % 4], next = K[(j + 1) % 4], opp = K[(j + 2) % 4];
      float E1[3], E2[3], l1 = 0, l2 = 0, X[3], d = 0;
      unit(NODXYZ[kj], NODXYZ[prev], E1, l1);
      unit(NODXYZ[kj], NODXYZ[next], E2, l2);
      const float c = DOTPROD(E1, E2);
      CROSSPROD(E2, E1, X);
      const float s = DOTPROD(N, X);
      DIST3D(NODXYZ[prev], NODXYZ[next], d);
      if (mode == 4) {
        if (c > COS10 || c < COS150 || s < 0) {
          status = 1;
          return;
        }
        continue;
      }
      if (mode == 1 && c > COS10) {
        status = 1;
        if (l1 <= d || l2 <= d) {
          // Collapse the shorter edge at the needle corner.
          const int other = l2 <= l1 ? next : prev, side = l2 <= l1 ? prev : next;
          if (is_new(other)) {
            MERGENODE(kj, other, ns, one);
            affect({kj, side, opp});
          } else if (is_new(kj)) {
            MERGENODE(other, kj, ns, one);
            affect({prev, next, opp});
          } else {
            return;
          }
          IELWK[2] = 3;
          if (PAVEDEBUG == 1) std::printf(" int. angle < 10, quad %d --> tri\n", iel);
        } else {
          // A spike: the corner's two neighbours are joined.
          if (is_new(prev)) {
            MERGENODE(next, prev, ns, one);
            affect({kj, next, opp});
          } else if (is_new(next)) {
            MERGENODE(prev, next, ns, zero);
            affect({kj, prev, opp});
          } else {
            return;
          }
          if (PAVEDEBUG == 1) std::printf(" int angle < 10, del el %d\n", iel);
          PAVEDELEL(iel);
        }
        for (int i = 0; i < na; ++i) SMOOTHNODE(ns, affected[i], zero);
        return;
      }
      if (mode == 2 && (c < COS150 || s < 0)) {
        if (PAVEDEBUG == 1) std::printf(" split q_El to 2 tri_el %d\n", iel);
        ELEMREC[iel][2] = kj, ELEMREC[iel][3] = opp, ELEMREC[iel][4] = prev;
        set_shell(iel, part, 3);
        UPDNODEELEMS(&next, one, iel, one);
        int tri[4] = {kj, next, opp, 0};
        const int three = 3, before = NELEM;
        IELWK[2] = 3;
        newel(&NODXYZ[0][0], tri, &ELEMREC[0][0], IELWK, part, three, ELEMTYPE2D);
        if (NELEM > before) {
          // The other half belongs to the quad's surface: a split after the
          // driver has tagged its elements must not leave it on none.
          ELEMREC[NELEM][1] = ELEMREC[iel][1];
          UPDNODEELEMS(tri, three, NELEM, zero);
        }
        return;
      }
    }
    return;
  }

  // A triangle: combined with a neighbour triangle into a convex quad.
  if (ELEMTYPE2D >= 1 || mode == 2) return;
  int examined[200], nex = 0;
  auto was_examined = [&](int m) {
    for (int i = 0; i < nex; ++i)
      if (examined[i] == m) return true;
    return false;
  };
  auto mark = [&](int m) {
    if (nex < 200) examined[nex++] = m;
  };
  for (int i = 0; i < 3; ++i) {
    const int ki = K[i], pn = K[(i + 2) % 3], nx = K[(i + 1) % 3];
    int count = 0, list[PAVE_ELS - 1];
    NODEELEMS(ki, count, list);
    for (int q = 0; q < count; ++q) {
      const int m = list[q];
      if (m == iel || ELEMREC[m][0] < 1 || ELNNODE(ELCODE[m]) != 3 || was_examined(m)) continue;
      const int* mn = &ELEMREC[m][2];
      int has = 0;
      for (int k = 0; k < 3; ++k) has += (mn[k] == ki || mn[k] == pn || mn[k] == nx) ? 1 : 0;
      if (has == 3) {
        if (PAVEDEBUG == 1) std::printf(" duplicate element : %d\n", m);
        int mnodes[3] = {mn[0], mn[1], mn[2]};
        const int three = 3;
        UPDNODEELEMS(mnodes, three, m, one);
        delete_element(m);
        mark(m);
        continue;
      }
      int km = -1;
      for (int k = 0; k < 3; ++k)
        if (mn[k] == ki) km = k;
      if (km < 0) continue;
      const int pm = mn[(km + 2) % 3], nm = mn[(km + 1) % 3];
      int A = 0, B = 0, E = 0;
      if (pm == pn) {
        A = pn, B = nx, E = nm;
      } else if (pm == nx) {
        A = nx, B = nm, E = pn;
      } else if (nm == pn) {
        A = pn, B = nx, E = pm;
      } else if (nm == nx) {
        A = nx, B = pm, E = pn;
      } else {
        continue;
      }
      float V1[3], V2[3], W1[3], W2[3], len = 0, c1[3], c2[3];
      const bool ok = unit(NODXYZ[ki], NODXYZ[B], V1, len) && unit(NODXYZ[ki], NODXYZ[E], V2, len) &&
                      unit(NODXYZ[A], NODXYZ[B], W1, len) && unit(NODXYZ[A], NODXYZ[E], W2, len);
      CROSSPROD(V1, V2, c1);
      CROSSPROD(W2, W1, c2);
      if (!ok || DOTPROD(V1, V2) < COS150 || DOTPROD(W1, W2) < COS150 || DOTPROD(c1, c2) < 0 ||
          DOTPROD(V2, W2) < COS150 || DOTPROD(V1, W1) < COS150) {
        mark(m);
        continue;
      }
      if (PAVEDEBUG == 1) std::printf(" combine 2 tri_elm %d %d into a quad\n", iel, m);
      const int three = 3, four = 4;
      UPDNODEELEMS(K, three, iel, one);
      int quad[4] = {ki, B, A, E};
      for (int k = 0; k < 4; ++k) ELEMREC[iel][2 + k] = quad[k];
      set_shell(iel, part, 4);
      UPDNODEELEMS(quad, four, iel, zero);
      int mnodes[3] = {mn[0], mn[1], mn[2]};
      UPDNODEELEMS(mnodes, three, m, one);
      delete_element(m);
      status = 0;
      return;
    }
  }
}
