#include "mesh/paving/short_side.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>

#include "mesh/node_resample.h"
#include "mesh/paving/element_repair.h"
#include "mesh/paving/front_classify.h"
#include "mesh/paving/node_balance.h"
#include "mesh/paving/node_services.h"
#include "mesh/paving/paving_data.h"
#include "mesh/paving/region_services.h"
#include "mesh/surf_mesh_switches.h"
#include "model/kernel_utils.h"

namespace {

bool is_new(int node) { return node > NUMN0 && node - NUMN0 <= PAVE_NEW_CAP; }

float distance(int a, int b) { return pave_node_distance(a, b); }
void unit(int from, int to, float* e) { pave_node_unit(from, to, e); }

}  // namespace

void shortside(const int& ns, int* nodes, const int& n1, int& n2, float* u, float* v, int* type, float* cosl,
               float* seguv, const int& part, const float& size, const int& j, const int& check, int& nint,
               int& err) {
  err = 0;
  if (ns < 1) return;
  IELWK[0] = ELT_SHELL;
  const int loopflag = SURFREC[ns][9];
  if (n2 <= n1 + 1) return;
  if (n2 == n1 + 2 || n2 == n1 + 3) {
    if (j != 1) return;
    if (n2 == n1 + 2) {
      pave_close_triangle(ns, nodes, u, v, n1, n1 + 1, n1 + 2, part, size);
    } else {
      pave_checked_quad(ns, nodes[n1], nodes[n1 + 1], nodes[n1 + 2], nodes[n1 + 3], part, size);
    }
    n2 = n1;
    return;
  }
  if (type[n1] > 4) ROTATELINE(nodes, n1, n2, u, v, type, cosl, seguv);
  int ncnpt[PAVE_CORNER_CAP + 1], nnc = 0, last = 0, first_corner = 0;
  for (int k = n1; k <= n2; ++k) {
    if (type[k] < 1 || type[k] > 4) continue;
    if (nnc < PAVE_CORNER_CAP) ncnpt[++nnc] = k;
    if (first_corner == 0) first_corner = k;
    last = k;
  }
  if (nnc < 2) return;
  // The shortest side; the later one wins a tie, the closing side last.
  int best = 20000, nc1 = 0, nc2 = 0;
  for (int i = 1; i < nnc; ++i)
    if (ncnpt[i + 1] - ncnpt[i] <= best) best = ncnpt[i + 1] - ncnpt[i], nc1 = ncnpt[i], nc2 = ncnpt[i + 1];
  if (n2 - last + 1 <= best) best = n2 - last + 1, nc1 = last, nc2 = n1;
  if (best > 1) return;

  auto prev = [&](int k) {
    for (int i = 0; i < n2 - n1 + 1; ++i) {
      k = k == n1 ? n2 : k - 1;
      if (type[k] != 0) return k;
    }
    return k;
  };
  auto next = [&](int k) {
    for (int i = 0; i < n2 - n1 + 1; ++i) {
      k = k == n2 ? n1 : k + 1;
      if (type[k] != 0) return k;
    }
    return k;
  };
  auto reread = [&](int k) {
    int st = 0;
    GETNODEUV(nodes[k], u[k], v[k], st);
  };
  // Relax the node of a towards that of b, c left out of the search.
  auto relax = [&](int a, int b, int c) {
    BALANCEOPP(ns, nodes[a], nodes[b], nodes[c]);
    reread(a);
  };
  auto new_node = [&](float nu, float nv, int& node) {
    float p[3];
    int st = 0;
    pave_surface_point(ns, nu, nv, p, st);
    if (st == 0) ADDPAVENODE(ns, p, node, nu, nv, 0, st);
    if (st != 0) err = 1;
    return st == 0;
  };
  const bool adaptive = ADAPTSIZE == 1;
  int ndo = 0;
  nint = 0;
  for (;;) {
    const int nl = prev(nc1);
    if (nl == nc2) break;
    const int nr = next(nc2), nl2 = prev(nl), nr2 = next(nr);
    const int Nc1 = nodes[nc1], Nc2 = nodes[nc2], Nl = nodes[nl], Nr = nodes[nr];
    if (nl == nr) {
      pave_close_triangle(ns, nodes, u, v, nc1, nc2, nr, part, size);
      n2 = n1;
      return;
    }
    if (nl2 == nr || nr2 == nl) {
      pave_checked_quad(ns, Nc1, Nc2, Nr, Nl, part, size);
      n2 = n1;
      return;
    }
    const int Nl2 = nodes[nl2], Nr2 = nodes[nr2];
    if (type[nl] <= 4 && type[nr] <= 4 && nnc == 4) {
      pave_write_element({Nc1, Nl2, Nl}, part);
      if (prev(nl2) == nr) {
        pave_checked_quad(ns, Nc1, Nc2, Nr, Nl2, part, size);
        n2 = n1;
        return;
      }
      type[nl] = 0;
      ndo = 1;
      break;
    }
    float e1[3], e2[3], e3[3];
    unit(Nc1, Nc2, e1);
    unit(Nc1, Nl, e2);
    unit(Nc2, Nr, e3);
    const float cos1 = DOTPROD(e1, e2), cos2 = -DOTPROD(e1, e3);
    if (cos1 < -0.8191519f || cos2 < -0.8191519f) break;
    const float d11 = distance(Nl, Nr), D12 = distance(Nl, Nr2), D21 = distance(Nl2, Nr),
                d22 = distance(Nl2, Nr2);
    const float W = adaptive ? std::min({SEGMAX, distance(Nc1, Nc2), sizemax}) : size;
    if (PAVEDEBUG == 1) std::printf(" d11,D12,D21,d22 %g %g %g %g\n", d11, D12, D21, d22);
    if (adaptive) {
      int nback = 1;
      seamtool(ns, nodes, n1, n2, u, v, type, part, size, j, check, nint, nc1, nc2, nl, e2, distance(Nc1, Nl), nr,
               e3, distance(Nc2, Nr), ndo, nback, err);
      // A split or join has rewritten the front tables: nothing more here.
      if (err == 0 && (nint == 1 || nint == -1)) return;
      if (err != 0 || nint != 0) break;
      if (nback < 1) break;
    }
    int kase = 0;
    const bool sides = type[nl] == 5 && type[nr] == 5;
    if (d11 <= D12 && d11 <= D21) {
      if ((d11 >= 1.6f * W || d22 >= 1.6f * W) && sides) {
        kase = d22 >= 2.4f * W && type[nl2] == 5 && type[nr2] == 5 ? 3 : 2;
      } else {
        kase = adaptive && d11 > 1.1f * SEGMAX ? 2 : 1;
      }
    } else if (D12 >= D21) {
      kase = D21 > 1.5f * W ? 6 : 7;
    } else {
      kase = D12 > 1.5f * W ? 4 : 5;
    }
    if (check == 1) {
      int pairs[2][2] = {{nl, nr}, {0, 0}};
      if (kase == 4) pairs[0][1] = nr2;
      if (kase == 6) pairs[0][0] = nl2;
      if (kase == 3) pairs[1][0] = nl2, pairs[1][1] = nr2;
      for (const auto& pr : pairs) {
        if (pr[0] == 0) continue;
        const int list[3] = {0, nodes[pr[0]], nodes[pr[1]]}, two = 2;
        int result = 0;
        CHKROWINTSET(ns, j, pr[0], pr[1], list, two, result);
        if (result != 0) {
          nint = result;
          break;
        }
      }
      if (nint == 1 || nint == -1) return;
      if (nint != 0) break;
    }
    int new_nc1 = 0, new_nc2 = 0;
    bool again = false;
    if (kase == 1) {
      relax(nl, nr, nc1);
      relax(nr, nl, nc2);
      const int code = pave_checked_quad(ns, Nc1, Nc2, Nr, Nl, part, size);
      if (code == 31) {
        reread(nc1);
        type[nr] = type[nc2] = 0;
        new_nc1 = nl, new_nc2 = nc1;
      } else if (code == 42) {
        reread(nc2);
        type[nl] = type[nc1] = 0;
        new_nc1 = nc2, new_nc2 = nr;
      } else {
        reread(nl);
        reread(nr);
        type[nc1] = type[nc2] = 0;
        new_nc1 = nl, new_nc2 = nr;
      }
      again = sides;
    } else if (kase == 5 || kase == 7) {
      pave_write_element({Nc1, Nc2, Nr, Nl}, part);
      relax(nl, nr, nc1);
      relax(nr, nl, nc2);
      type[nc1] = type[nc2] = 0;
      new_nc1 = nl, new_nc2 = nr;
      again = sides;
    } else if (kase == 2) {
      const float mu = 0.5f * (u[nl] + u[nr]), mv = 0.5f * (v[nl] + v[nr]);
      int N = 0;
      if (!new_node(mu, mv, N)) break;
      if (cos2 <= cos1) {
        pave_write_element({Nc1, Nc2, N, Nl}, part);
        pave_write_element({Nc2, Nr, N}, part);
      } else {
        pave_write_element({Nc1, N, Nl}, part);
        pave_write_element({Nc1, Nc2, Nr, N}, part);
      }
      BALANCENODE(Nl, N, Nr);
      nodes[nc1] = N, u[nc1] = mu, v[nc1] = mv;
      if (is_new(Nl)) {
        BALANCEOPP(ns, Nl, N, Nc1);
        reread(nl);
      }
      if (is_new(Nr)) {
        BALANCEOPP(ns, Nr, N, Nc2);
        reread(nr);
      }
      type[nc2] = 0;
    } else if (kase == 3) {
      auto at = [&](int a, int b, float t, float& pu, float& pv) {
        pu = u[a] + t * (u[b] - u[a]);
        pv = v[a] + t * (v[b] - v[a]);
      };
      float uu[5], vv[5];
      at(nl2, nr2, 1.0f / 3, uu[1], vv[1]);
      at(nl2, nr2, 2.0f / 3, uu[2], vv[2]);
      at(nl, nr, 1.0f / 1.6f, uu[3], vv[3]);
      at(nl, nr, 1.0f / 3, uu[4], vv[4]);
      uu[4] += 0.2f * (uu[1] - uu[4]);
      vv[4] += 0.2f * (vv[1] - vv[4]);
      int E[5] = {};
      bool ok = true;
      for (int i = 1; i <= 4 && ok; ++i) ok = new_node(uu[i], vv[i], E[i]);
      if (!ok) break;
      pave_write_element({Nc1, E[3], E[4], Nl}, part);
      pave_write_element({Nc1, Nc2, Nr, E[3]}, part);
      pave_write_element({Nl, E[4], E[1], Nl2}, part);
      pave_write_element({E[4], E[3], E[2], E[1]}, part);
      pave_write_element({E[3], Nr, Nr2, E[2]}, part);
      RELAXNODE3(ns, E[4]);
      int live = 0;
      for (int k = n1; k <= n2; ++k) live += type[k] != 0 ? 1 : 0;
      if (live == 8) {
        MERGENODE(nodes[prev(nl2)], E[1], ns, 0);
        MERGENODE(nodes[next(nr2)], E[2], ns, 0);
        for (const int k : {nl2, nl, nc1, nc2, nr, nr2, prev(nl2), next(nr2)}) type[k] = 0;
      } else {
        nodes[nl] = E[1], u[nl] = uu[1], v[nl] = vv[1];
        nodes[nc1] = E[2], u[nc1] = uu[2], v[nc1] = vv[2];
        type[nc2] = type[nr] = 0;
      }
    } else {
      // Cases 4 and 6, mirror images: A between the far neighbours, B at
      // the centroid of A and the two nodes next to the short side.
      const bool four = kase == 4;
      const int pa = four ? nl : nl2, pb = four ? nr2 : nr;
      const float au = 0.5f * (u[pa] + u[pb]), av = 0.5f * (v[pa] + v[pb]);
      const int c1 = four ? nc1 : nc2, c2 = four ? nr : nl;
      const float bu = (au + u[c1] + u[c2]) / 3, bv = (av + v[c1] + v[c2]) / 3;
      int A = 0, B = 0;
      if (!new_node(au, av, A) || !new_node(bu, bv, B)) break;
      if (four) {
        pave_write_element({Nc1, Nc2, Nr, B}, part);
        pave_write_element({Nc1, B, A, Nl}, part);
        pave_write_element({B, Nr, Nr2, A}, part);
        nodes[nc1] = A, u[nc1] = au, v[nc1] = av;
        type[nc2] = type[nr] = 0;
      } else {
        pave_write_element({Nc1, Nc2, B, Nl}, part);
        pave_write_element({Nl, B, A, Nl2}, part);
        pave_write_element({B, Nc2, Nr, A}, part);
        nodes[nl] = A, u[nl] = au, v[nl] = av;
        type[nc1] = type[nc2] = 0;
      }
      RELAXNODE3(ns, B);
    }
    ndo = 1;
    if (!again) break;
    nc1 = new_nc1, nc2 = new_nc2;
  }
  if (ndo == 1) PACKFRONT(nodes, n1, n2, u, v, type, cosl, seguv, NODXYZ, size, loopflag, ns);
}
