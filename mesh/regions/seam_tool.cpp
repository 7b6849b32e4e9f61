// The seam tool of the paving front (seamtool, declared with the paving
// driver's region services): closes the narrow wedge at a sharp front node
// in one go.
#include <cstdio>
#include <vector>

#include "mesh/paving/element_repair.h"
#include "mesh/paving/node_services.h"
#include "mesh/paving/paving_data.h"
#include "mesh/paving/region_services.h"
#include "mesh/regions/one_side_rows.h"
#include "mesh/regions/region_build.h"
#include "model/kernel_utils.h"

namespace {

bool is_new(int node) { return node > NUMN0; }

struct RowNode {
  int node = 0, pos = 0;
  float u = 0, v = 0;
};

}  // namespace

void seamtool(const int& ns, int* nodes, const int& n1, const int& n2, float* u, float* v, int* type,
              const int& part, const float& size, const int& j, const int& check, int& nint, const int& nc1,
              const int& nc2, const int& nl, const float* el, const float& ll, const int& nr, const float* er,
              const float& lr, int& ndo, int& nback, int& err) {
  err = 0;
  if (ns < 1) return;
  nint = 0, nback = 0;
  IELWK[0] = ELT_SHELL;
  const int n = nc1, h = nc2, nquad = nc1 != nc2 ? 1 : 0;
  if (PAVEDEBUG == 1) {
    std::printf(" in seamtool, n1, n, n2 %d %d %d\nnbdynode :", n1, n, n2);
    for (int p = n1; p <= n2; ++p) std::printf(" %d", nodes[p]);
    std::printf("\nntype :");
    for (int p = n1; p <= n2; ++p) std::printf(" %d", type[p]);
    std::printf("\n");
  }
  auto step = [&](int p, int dir) {
    for (int i = 0; i <= n2 - n1; ++i) {
      p = dir > 0 ? (p == n2 ? n1 : p + 1) : (p == n1 ? n2 : p - 1);
      if (type[p] != 0) return p;
    }
    return p;
  };
  auto at = [&](int p) { return RowNode{nodes[p], p, u[p], v[p]}; };
  // The anchor: the longer edge at the tip.
  const int side = ll > lr ? 1 : 2;
  const int pa = side == 1 ? nl : nr, pb = side == 1 ? nr : nl, dir = side == 1 ? 1 : -1;
  float ref[3];
  for (int k = 0; k < 3; ++k) ref[k] = side == 1 ? -el[k] : -er[k];
  const float dist = 0.5f * (ll + lr);
  const int A = nodes[pa];
  std::vector<RowNode> row(2);
  row[1] = at(pa);
  if (nquad == 0) {
    row.push_back(at(n));
  } else if (side == 1) {
    row.push_back(at(n)), row.push_back(at(h));
  } else {
    row.push_back(at(h)), row.push_back(at(n));
  }
  const int start = int(row.size()) - 1;
  // The walk along the other side of the wedge.
  {
    int P = pb, Y = pb, keep = start;
    float dd = pave_node_distance(A, nodes[P]), best = dd;
    bool first = true;
    for (int guard = 0; guard <= n2 - n1 + 1; ++guard) {
      float e[3];
      pave_node_unit(A, nodes[P], e);
      if (DOTPROD(e, ref) >= 0 && dd <= 2.4f * dist && type[P] == 5) {
        row.push_back(at(P));
        if (first || dd < best) best = dd, keep = int(row.size()) - 1, Y = P;
        first = false;
        P = step(P, dir);
        if (P == pa) {
          row.resize(size_t(keep) + 1);
          break;
        }
        dd = pave_node_distance(A, nodes[P]);
        continue;
      }
      if (int(row.size()) - 1 == start || dd < best) {
        row.push_back(at(P));
        Y = P, best = dd;
      } else {
        row.resize(size_t(keep) + 1);
      }
      break;
    }
    (void)Y;
  }
  const int mp = int(row.size()) - 1;
  const int Y = row[size_t(mp)].pos, Z = row[size_t(mp)].node;
  const float dd = pave_node_distance(A, Z);
  if (PAVEDEBUG == 1) {
    std::printf("mp ,nquad  %d %d\nnrow :", mp, nquad);
    for (int i = 1; i <= mp; ++i) std::printf(" %d", row[size_t(i)].node);
    std::printf("\n");
  }
  const int imax = nquad == 1 ? 6 : 5;
  if (mp <= 4 || (mp == 5 && nquad == 1)) {
    nback = 1;
    return;
  }
  if (check == 1) {
    const int m1 = side == 1 ? pa : Y, m2 = side == 1 ? Y : pa;
    const int list[3] = {0, nodes[m1], nodes[m2]}, two = 2;
    int res = 0;
    CHKROWINTSET(ns, j, m1, m2, list, two, res);
    if (res != 0) {
      if (PAVEDEBUG == 1) std::printf("chkrowintset in seamtool,iflg= %d\n", res);
      nint = res;
      return;
    }
  }

  const int N = row[2].node;
  // The element behind the anchor edge A-N: A, N, N', A' in one cycle.
  int E = 0, nn = 0, Ap = 0, Np = 0, X = 0;
  {
    int ca = 0, cn = 0, la[PAVE_ELS], ln[PAVE_ELS];
    NODEELEMS(A, ca, la);
    NODEELEMS(N, cn, ln);
    for (int a = 0; a < ca && E == 0; ++a)
      for (int b = 0; b < cn; ++b)
        if (la[a] == ln[b]) {
          E = la[a];
          break;
        }
    if (E != 0) {
      nn = ELNNODE(ELCODE[E]);
      const int* en = &ELEMREC[E][2];
      int ia = -1, in = -1;
      for (int k = 0; k < nn && (nn == 3 || nn == 4); ++k) {
        if (en[k] == A) ia = k;
        if (en[k] == N) in = k;
      }
      if (ia < 0 || in < 0 || (nn != 3 && nn != 4)) {
        E = 0;
      } else if (nn == 3) {
        X = en[3 - ia - in];
      } else if (in == (ia + 1) % 4) {
        Np = en[(in + 1) % 4], Ap = en[(ia + 3) % 4];
      } else if (ia == (in + 1) % 4) {
        Np = en[(in + 3) % 4], Ap = en[(ia + 1) % 4];
      } else {
        E = 0;
      }
    }
  }
  auto reread = [&](int p) {
    int st = 0;
    GETNODEUV(nodes[p], u[p], v[p], st);
  };
  // The wedge leaves the front (step over the positions between the
  // anchor and the row's end).
  auto clear_wedge = [&] {
    if (side == 1) {
      for (int p = n, g = 0; p != Y && g <= n2 - n1; p = p == n2 ? n1 : p + 1, ++g) type[p] = 0;
    } else {
      const int to = nquad != 0 ? h : n;
      for (int p = Y == n2 ? n1 : Y + 1, g = 0; g <= n2 - n1; p = p == n2 ? n1 : p + 1, ++g) {
        type[p] = 0;
        if (p == to) break;
      }
    }
  };
  const int one = 1;
  auto uv_of = [](int node, float& pu, float& pv) {
    int st = 0;
    GETNODEUV(node, pu, pv, st);
  };
  auto polygon = [&](const std::vector<int>& list) {
    const int m = int(list.size());
    std::vector<int> pn(size_t(m) + 2);
    std::vector<float> pu(size_t(m) + 2), pv(size_t(m) + 2);
    for (int i = 1; i <= m; ++i) pn[size_t(i)] = list[size_t(i - 1)], uv_of(pn[size_t(i)], pu[size_t(i)], pv[size_t(i)]);
    int st = 0;
    region_mesh_polygon(ns, pn.data(), pu.data(), pv.data(), m, size, part, st);
    return st;
  };
  if (PAVEDEBUG == 1 && E != 0) std::printf("dd,dist,nnod2 %g %g %d\n", dd, dist, nn);

  // The row's end close to the anchor: merged, and the element behind
  // the anchor remeshed with the row.
  if (E != 0 && dd < 0.3f * dist && nquad == 0 && nn == 4 && (is_new(Z) || is_new(A))) {
    int kind = 0, K = 0;
    if (is_new(Z)) {
      MERGENODE(A, Z, ns, one);
      kind = 1, K = A;
    } else {
      MERGENODE(Z, A, ns, one);
      kind = 2, K = Z;
    }
    if (ELNNODE(ELCODE[E]) == 4) PAVEDELEL(E);
    std::vector<int> list;
    if (side == 1) {
      list = {K, Ap, Np, N};
      for (int i = 3; i <= mp - 1; ++i) list.push_back(row[size_t(i)].node);
    } else {
      list = {N, Np, Ap, K};
      for (int i = mp - 1; i >= 3; --i) list.push_back(row[size_t(i)].node);
    }
    err = polygon(list);
    if (err > 0) return;
    clear_wedge();
    if (kind == 1) type[Y] = 0;
    else type[pa] = 0;
    reread(pa);
    reread(Y);
    ++ndo;
    return;
  }

  int K = 0, last_kind = 0;
  if (E == 0) {
    std::vector<int> all(size_t(mp) + 1);
    for (int i = 1; i <= mp; ++i) all[size_t(i)] = row[size_t(i)].node;
    meshonesn(ns, all.data(), mp, size, part, nquad, side, last_kind, one, err);
    if (err > 0) return;
  } else {
    // The anchor edge is split by one or two new nodes.
    const float au = row[1].u, av = row[1].v, nu = row[2].u, nv = row[2].v;
    const bool two = mp > imax;
    int new1 = 0, new2 = 0;
    auto add_tri = [&](int a, int b, int c) {
      if (err == 0) region_element({a, b, c}, part, err);
    };
    if (two) {
      if (!region_new_node(ns, nu + 0.3333f * (au - nu), nv + 0.3333f * (av - nv), new1, err)) return;
      if (!region_new_node(ns, nu + 0.6667f * (au - nu), nv + 0.6667f * (av - nv), new2, err)) return;
      if (PAVEDEBUG == 1) std::printf("two new nodes : %d %d\n", new1, new2);
      if (nn == 4) {
        PAVEDELEL(E);
        err = polygon(side == 1 ? std::vector<int>{A, Ap, Np, N, new1, new2}
                                : std::vector<int>{N, Np, Ap, A, new2, new1});
        if (err > 0) return;
      } else {
        const int an[1] = {A}, nn1[1] = {N}, zero = 0;
        UPDNODEELEMS(an, one, E, one);
        UPDNODEELEMS(nn1, one, E, one);
        int* en = &ELEMREC[E][2];
        for (int k = 0; k < 3; ++k) {
          if (en[k] == A) en[k] = new2;
          else if (en[k] == N) en[k] = new1;
        }
        const int added[2] = {new2, new1};
        UPDNODEELEMS(added, 2, E, zero);
        if (side == 1) add_tri(A, X, new2), add_tri(N, new1, X);
        else add_tri(A, new2, X), add_tri(N, X, new1);
        if (err > 0) return;
      }
    } else {
      if (!region_new_node(ns, 0.5f * (au + nu), 0.5f * (av + nv), new1, err)) return;
      if (PAVEDEBUG == 1) std::printf("new node : %d\n", new1);
      if (nn == 3) {
        const int nn1[1] = {N}, added[1] = {new1}, zero = 0;
        UPDNODEELEMS(nn1, one, E, one);
        int* en = &ELEMREC[E][2];
        for (int k = 0; k < 3; ++k)
          if (en[k] == N) en[k] = new1;
        UPDNODEELEMS(added, one, E, zero);
        if (side == 1) add_tri(N, new1, X);
        else add_tri(N, X, new1);
        if (err > 0) return;
      } else {
        PAVEDELEL(E);
        err = polygon(side == 1 ? std::vector<int>{A, Ap, Np, N, new1} : std::vector<int>{N, Np, Ap, A, new1});
        if (err > 0) return;
      }
    }
    // Where the new nodes meet the row.
    float n1u = 0, n1v = 0, n2u = 0, n2v = 0;
    uv_of(new1, n1u, n1v);
    if (two) uv_of(new2, n2u, n2v);
    auto nearest = [&](int from, int to, int node) {
      int best_i = from;
      float best = 0;
      for (int i = from; i <= to; ++i) {
        const float d = pave_node_distance(row[size_t(i)].node, node);
        if (i == from || d < best) best = d, best_i = i;
      }
      return best_i;
    };
    const int lo = nquad == 1 ? 4 : 3;
    const int ntmp = nearest(lo, two ? mp - 2 : mp - 1, new1);
    const int ntmp2 = two ? (ntmp == mp - 2 ? mp - 1 : nearest(ntmp + 1, mp - 1, new2)) : 0;
    if (PAVEDEBUG == 1) std::printf("ntmp,node %d %d\nntmp2,node %d\n", ntmp, row[size_t(ntmp)].node, ntmp2);
    // The rest is cut into polygons, each closed by the one-side mesher.
    std::vector<int> rnode(size_t(mp) + 1);
    for (int i = 1; i <= mp; ++i) rnode[size_t(i)] = row[size_t(i)].node;
    int nq = nquad, prev_first = 0;
    bool bracket = false;
    // Head node (by reference, so that a merge can replace it), the row
    // stretch a..b, tail node, merge switch and quad switch override.
    auto piece = [&](int& head, int a, int b, int tail, int ms, int qforce) {
      std::vector<int> poly(1);
      poly.push_back(head);
      if (bracket) poly.push_back(prev_first);
      for (int i = a; i <= b; ++i) poly.push_back(rnode[size_t(i)]);
      if (tail != 0) poly.push_back(tail);
      const int m = int(poly.size()) - 1;
      const int q = qforce >= 0 ? qforce : nq;
      int kind = 0;
      meshonesn(ns, poly.data(), m, size, part, q, side, kind, ms, err);
      last_kind = kind;
      if (err > 0) return false;
      if (kind == 0) {
        bracket = true, prev_first = head, nq = 1;
      } else {
        bracket = false, nq = 0;
        if (kind == 1 && b >= a) rnode[size_t(b)] = head;
        if (kind == 2) head = poly[size_t(m)];
      }
      return true;
    };
    if (dd >= 1.3f * dist) {
      const float ku = 0.5f * (au + row[size_t(mp)].u), kv = 0.5f * (av + row[size_t(mp)].v);
      if (!region_new_node(ns, ku, kv, K, err)) return;
      if (PAVEDEBUG == 1) std::printf("dd>1.3*dis, new node %d\n", K);
      if (two) {
        if (!piece(new1, 2, ntmp, 0, 1, -1) || !piece(new2, ntmp, ntmp2, 0, 1, -1) || !piece(K, ntmp2, mp, 0, 0, -1))
          return;
      } else {
        if (!piece(new1, 2, ntmp, 0, 1, -1) || !piece(K, ntmp, mp, 0, 0, -1)) return;
      }
      // The triangle between the anchor, the anchor edge's new node next
      // to it and K.
      const int tri[4] = {0, A, two ? new2 : new1, K}, three = 3, zero = 0;
      meshonesn(ns, tri, three, size, part, zero, side, last_kind, zero, err);
      if (err > 0) return;
    } else {
      if (PAVEDEBUG == 1) std::printf("dd.lt.1.3*dist \n");
      int a0 = A;
      if (two) {
        if (!piece(new1, 2, ntmp, 0, 1, -1) || !piece(new2, ntmp, ntmp2, 0, 1, -1) || !piece(a0, ntmp2, mp, 0, 1, -1))
          return;
      } else {
        if (!piece(new1, 2, ntmp, 0, 1, -1) || !piece(a0, ntmp, mp, 0, 1, -1)) return;
      }
    }
  }
  // The front: the wedge goes, the tip position takes K when it was made.
  if (last_kind == 1) type[Y] = 0;
  if (last_kind == 2) type[pa] = 0;
  clear_wedge();
  if (K != 0) {
    nodes[n] = K, type[n] = 5;
    reread(n);
  }
  reread(pa);
  reread(Y);
  ++ndo;
}
