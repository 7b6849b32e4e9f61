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
#include "mesh/plane_crossings.h"
#include "model/kernel_utils.h"

namespace {

bool is_new(int node) { return node > NUMN0; }

float distance(int a, int b) { return pave_node_distance(a, b); }
void unit(int from, int to, float* e) { pave_node_unit(from, to, e); }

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
  bool closed_gap = false, onto_row = false;
  // The loop of the chain runs one way round in (u, v); an element on
  // three of its nodes that runs the other way lies outside it.
  double loop_area = 0;
  for (int q = 1; q <= mp; ++q) {
    float pu = 0, pv = 0, qu = 0, qv = 0;
    int s1 = 0, s2 = 0;
    GETNODEUV(nrow[q], pu, pv, s1);
    GETNODEUV(nrow[wrap(q + 1)], qu, qv, s2);
    loop_area += double(pu) * qv - double(qu) * pv;
  }
  auto gap_turned = [&](int n1, int n2, int n3) {
    float p[3][2];
    const int ns3[3] = {n1, n2, n3};
    for (int k = 0; k < 3; ++k) {
      int st = 0;
      GETNODEUV(ns3[k], p[k][0], p[k][1], st);
      if (st != 0) return false;
    }
    const double a = double(p[1][0] - p[0][0]) * (p[2][1] - p[0][1]) - double(p[2][0] - p[0][0]) * (p[1][1] - p[0][1]);
    return a * loop_area < 0;
  };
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
    // The crossing node stays in the line when the pinch moves to A: only
    // when neither of its chain edges runs across a segment at D.
    auto nod_clear = [&] {
      const int far = nrow[wrap(nlap - s)];
      const int ends[3] = {nod, A, far};
      float p[3][2];
      for (int k = 0; k < 3; ++k) {
        int st = 0;
        GETNODEUV(ends[k], p[k][0], p[k][1], st);
        if (st != 0) return true;
      }
      for (const int other : {wrap(ndel - 1), wrap(ndel + 1)}) {
        const int segs[2] = {D, nrow[other]};
        float q[2][2];
        for (int k = 0; k < 2; ++k) {
          int st = 0;
          GETNODEUV(segs[k], q[k][0], q[k][1], st);
          if (st != 0) return true;
        }
        auto apart = [&](int x, int y) { return x != segs[0] && x != segs[1] && y != segs[0] && y != segs[1]; };
        if ((apart(A, nod) && pave_segments_cross(p[1], p[0], q[0], q[1])) ||
            (apart(nod, far) && pave_segments_cross(p[0], p[2], q[0], q[1])))
          return false;
      }
      return true;
    };
    // The crossing node can take B's place when its elements stay sound
    // there and the loop's corner at B, between B's other neighbour and the
    // crossing node's, is no spike (wider than 30 degrees).
    auto onto_b_sound = [&](int b, int before_b) {
      float bu = 0, bv = 0;
      int st = 0;
      GETNODEUV(b, bu, bv, st);
      if (st != 0 || !pave_move_keeps_elements(nod, bu, bv)) return false;
      const int after = nrow[wrap(nlap - s)];
      float f1[3], f2[3];
      unit(b, nrow[before_b], f1);
      unit(b, after, f2);
      return DOTPROD(f1, f2) < 0.8660253f;
    };
    if (cost1 >= -0.5f && cost2 < -0.5f && cost1 > 0.8660253f && nod_clear()) {
      nlap = ia;
      nod = A;
      measure();
    } else if (cost1 < -0.5f && cost2 > 0.8660253f) {
      ndel = ib;
      measure();
    } else if (cost1 < -0.5f && gap_turned(s < 0 ? D : A, B, s < 0 ? A : D) && onto_b_sound(B, ndel)) {
      // B is a reflex corner of the loop: nothing fits in the gap between
      // A, B and D, and the crossing node belongs on B.
      ndel = ib;
      measure();
      onto_row = true;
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
        if (s1 == 0 && s2 == 0 && s3 == 0 && s4 == 0) SEGXSEG2(seg, cx, cy, t, tt, st);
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
        if (s < 0) {  // ndel lies before nlap along the shorter way
          pave_write_element({D, B, A, nod}, part);
        } else {
          pave_write_element({nod, A, B, D}, part);
        }
      } else {
        kept = is_new(D) ? nod : D;
        removed = kept == nod ? D : nod;
        MERGENODE(kept, removed, ns, one);
        if (s < 0) {  // ndel lies before nlap along the shorter way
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
      if (onto_row) {
        // The crossing node lies beyond the row: the row node keeps its place.
        const int zero = 0;
        kept = D, removed = nod;
        MERGENODE(kept, removed, ns, zero);
      } else {
        kept = is_new(D) ? nod : D;
        removed = kept == nod ? D : nod;
        MERGENODE(kept, removed, ns, one);
      }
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

void JOINROW(const int& ns, int* nrow, int& mp, int& nlap, int& nod, const int& iflg, const int& ibln, const int& nep,
             int* ncnod, float* ncu, float* ncv, int* lt2, int& nlnew, const int& part, const float& size, int& nb2,
             const int* inc, int* inc2, int& nouter, const int& j, const int* nodes, const float* fu, const float* fv,
             const int* lt, const int& nl) {
  IELWK[0] = ELT_SHELL;
  if (ns < 1 || mp < 2 || (iflg != 3 && iflg != 4)) return;
  // The crossed line: entries first..stop of the new front or the front.
  const bool on_new = iflg == 3;
  const int* ln = on_new ? ncnod : nodes;
  const int first = on_new ? (ibln > 1 ? lt2[ibln - 1] : 0) + 1 : lt[ibln - 1] + 1;
  const int stop = (on_new ? lt2[ibln] : lt[ibln]) - 1;
  if (nep < first || nep > stop || stop - first < 1) return;
  static int crossed[PAVE_FRONT_CAP + 1];
  const int nc = stop - first + 1;
  for (int p = first; p <= stop; ++p) crossed[p - first + 1] = ln[p];
  auto cwrap = [&](int k) { return (k - 1 + 2 * nc) % nc + 1; };
  auto rwrap = [&](int k) { return (k - 1 + 2 * mp) % mp + 1; };
  const int e1 = nep - first + 1, e2 = cwrap(e1 + 1);
  const int P1 = crossed[e1], P2 = crossed[e2];
  const int zero = 0, one = 1;

  // A crossing node far from its chain neighbours leaves the row.
  if (nod == nrow[nlap] && mp > 3) {
    const float dprev = distance(nod, nrow[rwrap(nlap - 1)]), dnext = distance(nod, nrow[rwrap(nlap + 1)]);
    const float s = distance(P1, P2);
    if (dprev > 1.8f * s || dnext > s) {
      int count = 0, list[PAVE_ELS - 1];
      NODEELEMS(nod, count, list);
      for (int i = 0; i < count; ++i) {
        const int e = list[i], nn = ELNNODE(ELCODE[e]);
        if (nn <= 0) continue;
        if (nn <= 3) {
          PAVEDELEL(e);
          continue;
        }
        int w = 0;
        for (int k = 0; k < nn; ++k)
          if (ELEMREC[e][2 + k] != nod) ELEMREC[e][2 + w++] = ELEMREC[e][2 + k];
        const int type = ELT_SHELL, part_e = ELPART(ELCODE[e]);
        SETELCODE(ELCODE[e], type, part_e, w, zero, zero, zero);
        UPDNODEELEMS(&nod, one, e, one);
      }
      DROPNODE(nod, zero);
      const int ip = rwrap(nlap - 1), in = rwrap(nlap + 1);
      const float near_p = std::min(distance(nrow[ip], P1), distance(nrow[ip], P2));
      const float near_n = std::min(distance(nrow[in], P1), distance(nrow[in], P2));
      const int pick = near_p <= near_n ? ip : in;
      const int keep_node = nrow[pick];
      for (int k = nlap; k < mp; ++k) nrow[k] = nrow[k + 1];
      --mp;
      for (int k = 1; k <= mp; ++k)
        if (nrow[k] == keep_node) nlap = k;
      nod = keep_node;
    }
  }

  // The meeting pair X (crossing or chain node) and H (crossed end).
  const int C = nrow[nlap];
  int hentry = distance(nod, P1) <= distance(nod, P2) ? e1 : e2;
  int X = nod;
  if (nod != C) {
    const float y1 = distance(C, P1), y2 = distance(C, P2), dn = distance(nod, crossed[hentry]);
    if (y1 <= y2 && (y1 <= dn || y1 < 0.5f * size)) {
      X = C, hentry = e1;
    } else if (y1 > y2 && (y2 <= dn || y2 < 0.5f * size)) {
      X = C, hentry = e2;
    }
    int count = 0, list[PAVE_ELS - 1];
    NODEELEMS(nod, count, list);
    if (count == 0 && X != nod) DROPNODE(nod, zero);
  }
  const int H = crossed[hentry];
  const bool x_kept = (!is_new(X) && is_new(H)) || (is_new(X) && is_new(H) && X == C);
  const int M = x_kept ? X : H;
  MERGENODE(M, x_kept ? H : X, ns, one);
  // Merged-away nodes stand for their kept node in the lists below.
  int map_from[3] = {x_kept ? H : X, 0, 0}, map_to[3] = {M, 0, 0};
  auto mapped = [&](int n) {
    for (int k = 0; k < 3; ++k)
      if (map_from[k] != 0 && n == map_from[k]) return map_to[k];
    return n;
  };
  const int Cm = mapped(C);

  // Zipping where the chain and the crossed line run side by side.
  const int Rm = mapped(nrow[rwrap(nlap - 1)]), Rp = mapped(nrow[rwrap(nlap + 1)]);
  const int Lm = mapped(crossed[cwrap(hentry - 1)]), Lp = mapped(crossed[cwrap(hentry + 1)]);
  float a[3], b[3];
  unit(Cm, Rm, a);
  unit(M, Lp, b);
  const float c1 = DOTPROD(a, b);
  unit(Cm, Rp, a);
  unit(M, Lm, b);
  const float c2 = DOTPROD(a, b);
  const float d3 = distance(Rm, Lp), d2 = distance(Rp, Lm);
  bool zip1 = false, zip2 = false;
  if (X == C) {
    if (c1 > 0.8660253f && d3 < size && Rm != Lp) {
      const int k = !is_new(Lp) && is_new(Rm) ? Lp : Rm;
      MERGENODE(k, k == Rm ? Lp : Rm, ns, one);
      map_from[1] = k == Rm ? Lp : Rm, map_to[1] = k;
      zip1 = true;
    }
    if (c2 > 0.8660253f && d2 < 0.6f * size && Rp != Lm) {
      const int k = !is_new(Lm) && is_new(Rp) ? Lm : Rp;
      MERGENODE(k, k == Rp ? Lm : Rp, ns, one);
      map_from[2] = k == Rp ? Lm : Rp, map_to[2] = k;
      zip2 = true;
    }
  } else {
    if (c1 > 0.8660253f && d3 > 0.5f * size && d3 < 1.5f * size) {
      pave_write_element({Cm, M, Lp, Rm}, part);
      zip1 = true;
    }
    if (c2 > 0.8660253f && d2 > 0.5f * size && d2 < 1.5f * size) {
      pave_write_element({M, Cm, Rp, Lm}, part);
      zip2 = true;
    }
  }

  // The joined line: the chain from after the meeting node round to
  // before it, the meeting node(s), the crossed line round from after its
  // meeting entry, and the meeting node(s) again.
  static int seq[2 * PAVE_FRONT_CAP + 8];
  int ns_ = 0;
  auto put = [&](int n) {
    n = mapped(n);
    if (n <= 0 || NDMARK[n] == -1) return;
    if (ns_ > 0 && seq[ns_] == n) return;
    if (ns_ < 2 * PAVE_FRONT_CAP + 6) seq[++ns_] = n;
  };
  for (int k = 1; k < mp; ++k) put(nrow[rwrap(nlap + k)]);
  if (!zip1) {
    put(Cm);
    put(M);
  }
  for (int k = 1; k < nc; ++k) put(crossed[cwrap(hentry + k)]);
  if (!zip2) {
    put(M);
    put(Cm);
  }
  while (ns_ > 1 && seq[ns_] == seq[1]) --ns_;

  // Where it goes: in place of new line ibln (code 3) or after the new
  // lines (code 4).
  static int aside[PAVE_FRONT_CAP + 1], aside_end[PAVE_LINE_CAP + 1];
  static float aside_u[PAVE_FRONT_CAP + 1], aside_v[PAVE_FRONT_CAP + 1];
  int naside = 0, nalines = 0;
  const int nbn1 = (nlnew >= 1 ? lt2[nlnew] : 0) + 1;
  int start = nbn1;
  const int inc_j = inc[j];
  int code = 0;
  if (on_new) {
    const bool followed = ibln < nlnew;
    for (int i = ibln + 1; i <= nlnew; ++i) {
      for (int p = lt2[i - 1] + 1; p <= lt2[i]; ++p) {
        ++naside;
        aside[naside] = ncnod[p], aside_u[naside] = ncu[p], aside_v[naside] = ncv[p];
      }
      aside_end[++nalines] = naside;
    }
    start = first;
    nlnew = ibln - 1;
    bool inside_after = false;
    for (int k = j + 1; k <= nl; ++k) inside_after = inside_after || (inc_j == -1 ? inc[k] == j : false);
    if (inc_j == 0 || inc2[ibln] == 0) {
      code = 0;
    } else if (inc2[ibln] == -1) {
      code = followed || inside_after ? -1 : 0;
    } else {
      code = nouter;
    }
  } else {
    bool inside_after = false;
    for (int k = ibln + 1; k <= nl; ++k) inside_after = inside_after || inc[k] == j;
    if (inc_j == 0 || inc[ibln] == 0) {
      code = 0;
    } else if (inc_j == -1) {
      code = ibln != j + 1 || inside_after ? -1 : 0;
    } else {
      code = nouter;
    }
  }
  nb2 = start - 1;
  if (ns_ >= 3 && nb2 + ns_ + 1 <= PAVE_FRONT_CAP && nlnew < PAVE_LINE_CAP) {
    for (int k = 1; k <= ns_; ++k) ncnod[++nb2] = seq[k];
    ncnod[++nb2] = seq[1];
    for (int p = start; p <= nb2; ++p) {
      int st = 0;
      GETNODEUV(ncnod[p], ncu[p], ncv[p], st);
    }
    ++nlnew;
    lt2[nlnew] = nb2;
    inc2[nlnew] = code;
    if (code == -1) nouter = nlnew;
  }
  for (int i = 1, p0 = 1; i <= nalines && nlnew < PAVE_LINE_CAP; ++i) {
    if (nb2 + aside_end[i] - p0 + 1 > PAVE_FRONT_CAP) break;
    for (int p = p0; p <= aside_end[i]; ++p) {
      ++nb2;
      ncnod[nb2] = aside[p], ncu[nb2] = aside_u[p], ncv[nb2] = aside_v[p];
    }
    p0 = aside_end[i] + 1;
    ++nlnew;
    lt2[nlnew] = nb2;
    inc2[nlnew] = nouter;
  }
  // The other inner lines of the same outer line move on with it.
  const int outer = inc_j == -1 ? j : inc_j;
  if (inc_j > 0 || (inc_j == -1 && !on_new))
    for (int k = j + 1; k <= nl; ++k) {
      if (inc[k] != outer || (!on_new && k == ibln)) continue;
      const int f = lt[k - 1] + 1;
      if (nb2 + lt[k] - f + 1 > PAVE_FRONT_CAP || nlnew >= PAVE_LINE_CAP) break;
      for (int p = f; p <= lt[k]; ++p) {
        ++nb2;
        ncnod[nb2] = nodes[p], ncu[nb2] = fu[p], ncv[nb2] = fv[p];
      }
      ++nlnew;
      lt2[nlnew] = nb2;
      inc2[nlnew] = nouter;
    }
}
