#include "mesh/paving/seam.h"

#include <cstdio>

#include "mesh/paving/element_repair.h"
#include "mesh/paving/node_balance.h"
#include "mesh/paving/node_services.h"
#include "mesh/paving/paving_data.h"
#include "mesh/paving/region_services.h"
#include "model/kernel_utils.h"

namespace {

constexpr float COS50 = 0.6427875f, COS30 = 0.8660253f, COS150 = -0.8660253f;
constexpr int CAND_CAP = 200;

bool is_new(int node) { return node > NUMN0; }

// Walking the active entries of the line n1..n2 cyclically.
struct Walk {
  const int* type;
  int n1, n2;
  int prev(int k) const {
    for (int i = 0; i <= n2 - n1; ++i) {
      k = k == n1 ? n2 : k - 1;
      if (type[k] != 0) return k;
    }
    return k;
  }
  int next(int k) const {
    for (int i = 0; i <= n2 - n1; ++i) {
      k = k == n2 ? n1 : k + 1;
      if (type[k] != 0) return k;
    }
    return k;
  }
};

float distance(int a, int b) { return pave_node_distance(a, b); }

// Unit vector from node a to node b and its length.
float toward(int a, int b, float* e) {
  pave_node_unit(a, b, e);
  return distance(a, b);
}

// The corner at entry n: tcos and the two edge lengths.
void corner(int n, int p, int x, float& tcos, float& l1, float& l2) {
  float e1[3], e2[3];
  l1 = toward(n, p, e1);
  l2 = toward(n, x, e2);
  tcos = DOTPROD(e1, e2);
}

// Moves new node a 20 % of the way towards node o in (u, v) and puts it on
// the surface; the front entry k takes the new parameters.
void pull_towards(int ns, int k, int* nodes, float* u, float* v, int o) {
  float ou = 0, ov = 0, au = 0, av = 0, p[3];
  int s1 = 0, s2 = 0;
  GETNODEUV(o, ou, ov, s1);
  GETNODEUV(nodes[k], au, av, s2);
  if (s1 != 0 || s2 != 0) return;
  au += 0.2f * (ou - au);
  av += 0.2f * (ov - av);
  pave_surface_point(ns, au, av, p, s1);
  if (s1 != 0) return;
  for (int i = 0; i < 3; ++i) NODXYZ[nodes[k]][i] = p[i];
  SETNODEUV(nodes[k], au, av, s1);
  u[k] = au, v[k] = av;
}

void reread(const int* nodes, float* u, float* v, int k) {
  int st = 0;
  GETNODEUV(nodes[k], u[k], v[k], st);
}

}  // namespace

void seam(const int& ns, int* nodes, const int& n1, int& n2, float* u, float* v, int* type, float* cosl,
          float* seguv, const int& part, const float& size, const int& fixed, const int& j, const int& check,
          int& nint, int& status) {
  status = 0;
  if (ns < 1) return;
  IELWK[0] = ELT_SHELL;
  nint = 0;
  int ndo = 0;
  const int loopflag = SURFREC[ns][9], one = 1, zero = 0;
  if (n1 + 1 >= n2) return;
  auto close_three = [&] {
    pave_close_triangle(ns, nodes, u, v, n1, n1 + 1, n1 + 2, part, size);
    n2 = n1;
  };
  if (n2 == n1 + 2) {
    close_three();
    return;
  }
  const bool adaptive = ADAPTSIZE == 1;
  for (;;) {
    if (n2 == n1 + 3) {
      pave_checked_quad(ns, nodes[n1], nodes[n1 + 1], nodes[n1 + 2], nodes[n1 + 3], part, size);
      n2 = n1;
      return;
    }
    int cand[CAND_CAP], nc = 0;
    if (fixed >= 1) {
      cand[nc++] = fixed;
    } else {
      for (int k = n1; k <= n2 && nc < CAND_CAP; ++k)
        if (type[k] == 1 || type[k] == 2 || type[k] == 9) cand[nc++] = k;
    }
    if (nc == 0) return;
    const Walk w{type, n1, n2};
    bool compact = false;
    for (int ci = 0; ci < nc && !compact; ++ci) {
      int n = cand[ci];
      while (n >= n1 && n <= n2 && type[n] != 0) {
        const int npre = w.prev(n), nxt = w.next(n);
        if (n == npre || n == nxt || npre == nxt) return;
        const int npre2 = w.prev(npre), nxt2 = w.next(nxt);
        const int N = nodes[n], P = nodes[npre], X = nodes[nxt];
        if (nxt == npre2) {
          pave_write_element({N, X, P}, part);
          type[n] = type[nxt] = type[npre] = 0;
          ++ndo;
          break;
        }
        if (npre2 == nxt2) {
          pave_checked_quad(ns, N, X, nodes[npre2], P, part, size);
          type[n] = type[nxt] = type[npre] = type[npre2] = 0;
          ++ndo;
          break;
        }
        const float dist = distance(P, X), D2 = distance(P, nodes[nxt2]), D3 = distance(nodes[npre2], X);
        float tcos = 0, l1 = 0, l2 = 0;
        corner(N, P, X, tcos, l1, l2);
        if (tcos < COS50) break;
        float s1 = size;
        if (adaptive) {
          s1 = 0.5f * (l1 + l2);
          float ep[3], ex[3];
          toward(N, P, ep);
          toward(N, X, ex);
          int nback = 1;
          seamtool(ns, nodes, n1, n2, u, v, type, part, size, j, check, nint, n, n, npre, ep, l1, nxt, ex, l2, ndo,
                   nback, status);
          if (status > 0 || nint != 0) return;
          if (nback < 1) break;
        }
        if (PAVEDEBUG == 1) std::printf(" dist,DIST2,DIST3 %g %g %g tcos %g\n", dist, D2, D3, tcos);

        // The seam decision: the case and the pair of entries it closes.
        int icase = 1, pa = npre, pb = nxt;
        auto rule4 = [&] {
          if (D2 >= dist && D3 >= dist) {
            icase = 1;
          } else {
            icase = 2;
            if (D2 >= D3) {
              pa = npre2, pb = nxt;
            } else {
              pa = npre, pb = nxt2;
            }
          }
        };
        if (type[npre] == 5 && type[nxt] == 5) {
          const bool short_ = dist <= D2 && dist <= D3, wide = D2 >= 0.5f * s1 && D3 >= 0.5f * s1;
          if (tcos <= COS30 && short_) {
            icase = 1;
          } else if ((short_ && tcos > COS30) || (!short_ && !wide)) {
            if (dist <= s1) {
              icase = 3;
            } else if (tcos <= COS30) {
              icase = 1;
            } else {
              rule4();
            }
          } else if (tcos <= COS30) {
            if (D2 > D3) {
              icase = 5, pa = npre2, pb = nxt;
            } else {
              icase = 4, pa = npre, pb = nxt2;
            }
          } else if (dist <= s1) {
            icase = 3;
          } else {
            rule4();
          }
        } else {
          icase = dist >= 0.4f * s1 && dist >= smin ? 1 : 3;
        }
        if (icase == 3 && !is_new(P) && !is_new(X)) icase = 1;
        if (PAVEDEBUG == 1) std::printf(" icase = %d\n", icase);
        if (check == 1) {
          const int list[3] = {0, nodes[pa], nodes[pb]}, two = 2;
          int result = 0;
          CHKROWINTSET(ns, j, pa, pb, list, two, result);
          if (result != 0) {
            nint = result;
            return;
          }
        }

        int a = 0;
        if (icase == 1) {
          pave_write_element({N, X, P}, part);
          type[n] = 0;
          ++ndo;
          compact = true;
          break;
        }
        if (icase == 3) {
          int ox = 0, op = 0;
          OTHERNBR(X, N, ox);
          OTHERNBR(P, N, op);
          if (is_new(P)) {
            MERGENODE(X, P, ns, one);
            reread(nodes, u, v, nxt);
            type[npre] = 0;
            if (op > 0 && ox > 0) {
              BALANCENODE(op, X, ox);
              reread(nodes, u, v, nxt);
            }
            if (op > 0 && NDMARK[op] != -1) BALANCEOPP(ns, op, X, zero);
            if (ox > 0) BALANCEOPP(ns, ox, X, zero);
            a = nxt;
          } else {
            MERGENODE(P, X, ns, one);
            type[nxt] = 0;
            if (op > 0) BALANCEOPP(ns, op, P, zero);
            if (ox > 0 && NDMARK[ox] != -1) BALANCEOPP(ns, ox, P, zero);
            a = npre;
          }
          type[n] = 0;
          RELAXNODE3(ns, N);
          reread(nodes, u, v, n);
        } else if (icase == 4 || icase == 5) {
          // A quad over the next (4) or the previous (5) segment.
          const bool next_side = icase == 4;
          const int side = next_side ? nxt : npre, far = next_side ? nxt2 : npre2;
          float e1[3], e2[3];
          toward(nodes[side], N, e1);
          toward(nodes[side], nodes[far], e2);
          const float c = DOTPROD(e1, e2);
          int o = 0;
          OTHERNBR(nodes[side], N, o);
          bool quad = true;
          if (o > 0 && is_new(nodes[side])) {
            pull_towards(ns, side, nodes, u, v, o);
          } else {
            quad = c > COS150;
          }
          if (quad) {
            pave_write_element({N, X, nodes[far], P}, part);
            type[side] = 0;
          } else {
            pave_write_element({N, X, P}, part);
          }
          a = next_side ? npre : nxt;
          type[n] = 0;
        } else {
          // Case 2: the element of the row behind that holds n's node and
          // B takes A instead; a quad fills the gap.
          const bool fwd = D2 >= D3;
          const int A = fwd ? P : X, B = fwd ? X : P, F = fwd ? nodes[npre2] : nodes[nxt2];
          int cn = 0, ln[PAVE_ELS - 1], cb = 0, lb[PAVE_ELS - 1], E = 0, shared = 0;
          NODEELEMS(N, cn, ln);
          NODEELEMS(B, cb, lb);
          for (int p = 0; p < cn; ++p)
            for (int q = 0; q < cb; ++q)
              if (ln[p] == lb[q]) E = ln[p], ++shared;
          if (shared != 1) break;
          const int nn = ELNNODE(ELCODE[E]);
          int* en = &ELEMREC[E][2];
          int kn = -1, kb = -1;
          for (int k = 0; k < nn; ++k) {
            if (en[k] == N) kn = k;
            if (en[k] == B) kb = k;
          }
          if (kn < 0 || kb < 0 || (nn != 3 && nn != 4)) break;
          int Xn = 0;
          if (nn == 3) {
            Xn = en[3 - kn - kb];
          } else {
            Xn = en[(kn + 2) % 4];
            if (kb != (kn + 1) % 4 && kb != (kn + 3) % 4) break;
          }
          en[kb] = A;
          UPDNODEELEMS(&A, one, E, zero);
          UPDNODEELEMS(&B, one, E, one);
          const int q[4] = {fwd ? F : B, fwd ? A : Xn, fwd ? Xn : A, fwd ? B : F};
          const int code = pave_checked_quad(ns, q[0], q[1], q[2], q[3], part, size);
          if (code == 13) {
            const int k = fwd ? npre2 : npre;
            nodes[k] = q[2];
            reread(nodes, u, v, k);
          } else if (code == 42) {
            const int k = fwd ? nxt : nxt2;
            nodes[k] = q[1];
            reread(nodes, u, v, k);
          }
          if (fwd) {
            type[npre] = 0;
            a = nxt;
          } else {
            type[nxt] = 0;
            a = npre;
          }
          type[n] = 0;
        }
        ++ndo;
        n = a;
      }
    }
    if (ndo == 0) return;
    PACKFRONT(nodes, n1, n2, u, v, type, cosl, seguv, NODXYZ, size, loopflag, ns);
    ndo = 0;
    if (n2 < n1) n2 = n1;
    if (n2 - n1 + 1 < 3) return;
    if (n2 - n1 + 1 == 3) {
      close_three();
      return;
    }
  }
}

void SEAMANGLE(const int& ns, int* nodes, const int& n1, int& n2, float* u, float* v, int* type, float* cosl,
               float* seguv, const int& part, const float& size, const int& closecount) {
  if (ns < 1 || n2 - n1 + 1 < 3) return;
  IELWK[0] = ELT_SHELL;
  const int loopflag = SURFREC[ns][9];
  while (n2 - n1 + 1 > 3) {
    if (n2 - n1 + 1 == 4) {
      if (closecount <= 1) {
        pave_checked_quad(ns, nodes[n1], nodes[n1 + 1], nodes[n1 + 2], nodes[n1 + 3], part, size);
        n2 = n1;
      }
      return;
    }
    const Walk w{type, n1, n2};
    bool made = false;
    for (int n = n1; n <= n2 && !made; ++n) {
      if (type[n] != 1) continue;
      const int npre = w.prev(n), nxt = w.next(n);
      if (n == npre || n == nxt || npre == nxt) return;
      float tcos = 0, l1 = 0, l2 = 0;
      corner(nodes[n], nodes[npre], nodes[nxt], tcos, l1, l2);
      const float dist = distance(nodes[npre], nodes[nxt]);
      const float limit = ADAPTSIZE == 1 ? 0.4f * (l1 + l2) : 0.8f * size;
      if (PAVEDEBUG == 1) std::printf(" dist, tcos %g %g\n", dist, tcos);
      if (tcos >= COS30 && dist < limit) {
        pave_write_element({nodes[n], nodes[nxt], nodes[npre]}, part);
        type[n] = 0;
        PACKFRONT(nodes, n1, n2, u, v, type, cosl, seguv, NODXYZ, size, loopflag, ns);
        made = true;
      }
    }
    if (!made) return;
  }
  if (n2 - n1 + 1 == 3 && closecount <= 1) {
    pave_close_triangle(ns, nodes, u, v, n1, n1 + 1, n1 + 2, part, size);
    n2 = n1;
  }
}
