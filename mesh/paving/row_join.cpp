#include "mesh/paving/row_join.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "mesh/element_appenders.h"
#include "mesh/paving/element_repair.h"
#include "mesh/paving/line_check.h"
#include "mesh/paving/node_services.h"
#include "mesh/paving/paving_data.h"
#include "mesh/paving/region_services.h"
#include "model/kernel_utils.h"

namespace {

bool is_new(int node) { return node > NUMN0; }

float distance(int a, int b) {
  float d = 0;
  DIST3D(NODXYZ[a], NODXYZ[b], d);
  return d;
}

void unit(int from, int to, float* e) {
  float len = 0;
  int st = 0;
  for (int k = 0; k < 3; ++k) e[k] = NODXYZ[to][k] - NODXYZ[from][k];
  UNITVEC(e, st, len);
}

// Moves new node a the fraction f of the way towards node b in (u, v).
void move_towards(int ns, int a, int b, float f) {
  if (a <= 0 || b <= 0 || !is_new(a)) return;
  float au = 0, av = 0, bu = 0, bv = 0, p[3];
  int s1 = 0, s2 = 0;
  GETNODEUV(a, au, av, s1);
  GETNODEUV(b, bu, bv, s2);
  if (s1 != 0 || s2 != 0) return;
  au += f * (bu - au);
  av += f * (bv - av);
  pave_surface_point(ns, au, av, p, s1);
  if (s1 != 0) return;
  for (int k = 0; k < 3; ++k) NODXYZ[a][k] = p[k];
  SETNODEUV(a, au, av, s1);
}

}  // namespace

// Writes the chain entries list(1..n) (merged-away node shown as the kept
// one, repeats next to each other dropped) as a new line; false when it
// has no room or fewer than three nodes.
static bool new_line(const int* list, int n, int removed, int kept, int* ncnod, float* ncu, float* ncv, int* lt2,
                     int& nlnew, int& nb2) {
  const int start = (nlnew >= 1 ? lt2[nlnew] : 0) + 1;
  int w = start - 1;
  for (int i = 1; i <= n; ++i) {
    const int node = list[i] == removed ? kept : list[i];
    if (w >= start && ncnod[w] == node) continue;
    if (w + 2 > PAVE_FRONT_CAP) {
      nb2 = start - 1;
      return false;
    }
    ncnod[++w] = node;
  }
  while (w > start && ncnod[w] == ncnod[start]) --w;
  if (w - start + 1 < 3 || nlnew >= PAVE_LINE_CAP) {
    nb2 = start - 1;
    return false;
  }
  ncnod[++w] = ncnod[start];
  for (int p = start; p <= w; ++p) {
    int st = 0;
    GETNODEUV(ncnod[p], ncu[p], ncv[p], st);
  }
  ++nlnew;
  lt2[nlnew] = nb2 = w;
  return true;
}

void intersect(const int& ns, int* nrow, const int& mp, int& nlap, int& nod, const int& nep, int* ncnod, float* ncu,
               float* ncv, int* lt2, int& nlnew, const int& part, int& nb2, int* inc, int* inc2, int& nouter,
               const int& j, const int* nodes, const float* fu, const float* fv, const int* lt, const int& nl) {
  IELWK[0] = ELT_SHELL;
  if (ns < 1 || mp < 2) return;
  const int nbn1 = (nlnew >= 1 ? lt2[nlnew] : 0) + 1;
  int count = 0, list[PAVE_ELS - 1];
  NODEELEMS(nod, count, list);
  const int nelap = count;
  auto wrap = [&](int k) { return (k - 1 + 2 * mp) % mp + 1; };
  const int nep2 = nep == mp ? 1 : nep + 1;
  int ndel = distance(nod, nrow[nep]) > distance(nod, nrow[nep2]) ? nep2 : nep;
  int ndiff = 0, npos1 = 0;
  auto measure = [&] {
    const int d = std::abs(nlap - ndel);
    if (mp - d < d) {
      ndiff = mp - d, npos1 = 1;
    } else {
      ndiff = d, npos1 = 2;
    }
  };
  measure();
  if (ndiff == 0) {
    ndel = nlap == nep ? nep2 : nep;
  } else if (ndiff == 1) {
    ndel = nep;
    ndiff = 2;
  }
  if (PAVEDEBUG == 1) std::printf(" in intersect mp,nlap,nod,nep %d %d %d %d\n", mp, nlap, nod, nep);

  int removed = 0, kept = 0;
  const int one = 1;
  bool closed_gap = false;
  if (ndiff == 3 && nelap >= 1) {
    // The entries A next to nlap and B next to ndel along the shorter way.
    const int s = (npos1 == 2) == (ndel > nlap) ? 1 : -1;
    const int ia = wrap(nlap + s), ib = wrap(ndel - s);
    const int A = nrow[ia], B = nrow[ib], D = nrow[ndel];
    float e1[3], e2[3], e3[3];
    unit(B, D, e1);
    unit(B, A, e2);
    unit(A, nod, e3);
    const float cost1 = DOTPROD(e1, e2), cost2 = -DOTPROD(e2, e3);
    if (cost1 >= -0.5f && cost2 < -0.5f && cost1 > 0.8660253f) {
      nlap = ia;
      nod = A;
      measure();
    } else if (cost1 < -0.5f && cost2 > 0.8660253f) {
      ndel = ib;
      measure();
    } else {
      closed_gap = true;
      int X = 0, Y = 0;
      OTHERNBR(nod, A, X);
      bool quad = false;
      if (X > 0) {
        float nu = 0, nv = 0, xu = 0, xv = 0, pu = 0, pv = 0, qu = 0, qv = 0;
        int s1 = 0, s2 = 0, s3 = 0, s4 = 0;
        GETNODEUV(nod, nu, nv, s1);
        GETNODEUV(X, xu, xv, s2);
        GETNODEUV(nrow[nep], pu, pv, s3);
        GETNODEUV(nrow[nep2], qu, qv, s4);
        const float seg[8] = {nu, nv, xu, xv, pu, pv, qu, qv};
        float cx = 0, cy = 0, t = 2, tt = 0;
        int st = 1;
        if (s1 == 0 && s2 == 0 && s3 == 0 && s4 == 0) SEGXSEG2D(seg, cx, cy, t, tt, st);
        if (st == 0 && t <= 0.5f) {
          move_towards(ns, nod, X, t + 0.2f);
          OTHERNBR(D, B, Y);
          if (Y > 0) {
            move_towards(ns, D, Y, 0.2f);
            int o = 0;
            if (cost2 < -0.5f) {
              OTHERNBR(A, nod, o);
              move_towards(ns, A, o, 0.2f);
            } else if (cost1 < -0.5f) {
              OTHERNBR(B, A, o);
              move_towards(ns, B, o, 0.2f);
            }
            quad = true;
          }
        }
      }
      if (quad) {
        if (ndel < nlap) {
          pave_write_element({D, B, A, nod}, part);
        } else {
          pave_write_element({nod, A, B, D}, part);
        }
      } else {
        kept = is_new(D) ? nod : D;
        removed = kept == nod ? D : nod;
        MERGENODE(kept, removed, ns, one);
        if (ndel < nlap) {
          pave_write_element({kept, B, A}, part);
        } else {
          pave_write_element({kept, A, B}, part);
        }
      }
    }
  }
  if (!closed_gap) {
    if (nelap == 0) {
      const int keep = 0;
      DROPNODE(nod, keep);
    } else {
      if (nb2 == nbn1 && nlap == 2 && ndel == mp && nelap == 1) {
        PAVEDELEL(list[0]);
        const int keep = 0;
        DROPNODE(nod, keep);
        nod = nrow[nlap];
      }
      const int D = nrow[ndel];
      kept = is_new(D) ? nod : D;
      removed = kept == nod ? D : nod;
      MERGENODE(kept, removed, ns, one);
      const int s = (npos1 == 2) == (ndel > nlap) ? 1 : -1;
      const int nb = nrow[wrap(nlap + s)];
      if (nb != nod && nb != kept) RELAXNODE3(ns, nb);
    }
  }

  // The new lines: outer part 1..a, b..mp and inner part a..b.
  const int a = std::min(nlap, ndel), b = std::max(nlap, ndel);
  static int part_list[PAVE_FRONT_CAP + 2];
  nb2 = nbn1 - 1;
  auto outer = [&] {
    int n = 0;
    for (int i = 1; i <= a; ++i) part_list[++n] = nrow[i];
    for (int i = b; i <= mp; ++i) part_list[++n] = nrow[i];
    return new_line(part_list, n, removed, kept, ncnod, ncu, ncv, lt2, nlnew, nb2);
  };
  auto inner = [&] {
    int n = 0;
    for (int i = a; i <= b; ++i) part_list[++n] = nrow[i];
    return new_line(part_list, n, removed, kept, ncnod, ncu, ncv, lt2, nlnew, nb2);
  };
  const int inc_j = inc[j];
  auto nesting = [&] {
    const int line = nlnew;
    if (inc_j == 0) {
      inc2[line] = 0;
    } else if (inc_j > 0) {
      inc2[line] = nouter;
    } else {
      inc2[line] = 0;
      if (j >= nl) return;
      nouter = line;
      for (int k = j + 1; k <= nl; ++k) {
        if (inc[k] != j) continue;
        const int first = lt[k - 1] + 1;
        if (!pave_inside_line(fu[first], fv[first], ncu, ncv, lt2, line)) continue;
        inc2[line] = -1;
        if (nb2 + lt[k] - first + 1 > PAVE_FRONT_CAP || nlnew >= PAVE_LINE_CAP) continue;
        for (int p = first; p <= lt[k]; ++p) {
          ++nb2;
          ncnod[nb2] = nodes[p], ncu[nb2] = fu[p], ncv[nb2] = fv[p];
        }
        ++nlnew;
        lt2[nlnew] = nb2;
        inc2[nlnew] = nouter;
        inc[k] = -10;
      }
    }
  };
  if (ndiff >= 4 || nelap == 0) {
    if (outer()) nesting();
    if (inner()) nesting();
  } else if (npos1 == 2 ? outer() : inner()) {
    nesting();
  }
}
