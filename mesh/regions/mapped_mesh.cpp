#include "mesh/regions/mapped_mesh.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "edit/newel.h"
#include "mesh/node_resample.h"
#include "mesh/paving/node_services.h"
#include "mesh/paving/paving_data.h"
#include "mesh/plane_crossings.h"
#include "mesh/regions/offset_guide.h"
#include "mesh/regions/region_kit.h"
#include "mesh/surf_mesh_switches.h"
#include "model/store.h"

namespace {
struct Row {
  std::vector<int> node;
  std::vector<float> u, v;
  void resize(int n) { node.resize(n + 1), u.resize(n + 1), v.resize(n + 1); }
};
}  // namespace

void quadsurmesh(const int& ns, const int* nodes, const int&, const float* cu, const float* cv, const int& nu,
                 const int& nv, const int& part, const int& nqflg, const float& size, int& status) {
  status = 0;
  if (nu < 1 || nv < 1) return;
  IELWK[0] = 4;
  if (PAVEDEBUG == 1) std::printf("in quadsurmesh,nu,nv,nqflg %d %d %d\n", nu, nv, nqflg);
  const int N = 2 * nu + 2 * nv;
  auto at = [&](int pos, int& n, float& u, float& v) {
    const int p = (pos - 1) % N + 1;
    n = nodes[p], u = cu[p], v = cv[p];
  };
  static Row prev, next;
  prev.resize(nu + 1), next.resize(nu + 1);
  for (int i = 1; i <= nu + 1; ++i) at(i, prev.node[i], prev.u[i], prev.v[i]);
  static float gxyz[GUIDE_CAP + 1][3], gu[GUIDE_CAP + 1], gv[GUIDE_CAP + 1], pos[GUIDE_CAP + 1];
  for (int c = 1; c <= nv; ++c) {
    if (c == nv) {
      for (int i = 1; i <= nu + 1; ++i) at(2 * nu + nv + 2 - i, next.node[i], next.u[i], next.v[i]);
    } else {
      at(2 * nu + 2 * nv + 1 - c, next.node[1], next.u[1], next.v[1]);
      at(nu + 1 + c, next.node[nu + 1], next.u[nu + 1], next.v[nu + 1]);
      if (nu > 1 && nqflg != 0) {
        // The guide's heights run from the row ends' distances off the
        // previous row; where the patch is shorter across than along its
        // sides (a saddle's middle) that overshoots the far side. Each row
        // is held to its share of the straight distance still left to the
        // facing node of side 3, so the last rows cannot fold over it.
        static float max_height[GUIDE_CAP + 1];
        const int rows_left = nv - c + 1;
        for (int j = 1; j <= nu + 1 && j <= GUIDE_CAP; ++j) {
          int fn = 0;
          float fu = 0, fv = 0;
          at(2 * nu + nv + 2 - j, fn, fu, fv);
          const float* a = NODXYZ[prev.node[j]];
          const float* b = NODXYZ[fn];
          const double d = std::sqrt(double(a[0] - b[0]) * (a[0] - b[0]) + double(a[1] - b[1]) * (a[1] - b[1]) +
                                     double(a[2] - b[2]) * (a[2] - b[2]));
          max_height[j] = float(d / rows_left);
        }
        int m = nu, err = 0, npts = 0;
        const int k1 = 1, k2 = nu + 1, keep = 1, hmode = 1;
        OFFSETGUIDE(ns, prev.node.data(), k1, k2, prev.u.data(), prev.v.data(), next.node[1], next.u[1], next.v[1],
                    next.node[nu + 1], next.u[nu + 1], next.v[nu + 1], m, gxyz, gu, gv, pos, size, err, keep, hmode,
                    npts, nu + 1 <= GUIDE_CAP ? max_height : nullptr);
        if (err) {
          status = 1;
          return;
        }
        for (int j = 2; j <= nu; ++j) {
          const int k = int(pos[j]);
          const float f = pos[j] - k;
          if (k + 1 < npts) {
            next.u[j] = gu[k + 1] + f * (gu[k + 2] - gu[k + 1]);
            next.v[j] = gv[k + 1] + f * (gv[k + 2] - gv[k + 1]);
          } else {
            next.u[j] = gu[npts], next.v[j] = gv[npts];
          }
        }
      } else if (nu > 1) {
        for (int j = 2; j <= nu; ++j) {
          int bn = 0;
          float bu = 0, bv = 0, tu = 0, tv = 0;
          at(j, bn, bu, bv);
          at(2 * nu + nv + 2 - j, bn, tu, tv);
          const float seg[8] = {next.u[1], next.v[1], next.u[nu + 1], next.v[nu + 1], bu, bv, tu, tv};
          float x = 0, y = 0, s = 0, t = 0;
          int st = 0;
          SEGXSEG2(seg, x, y, s, t, st);
          if (st) {
            status = 1;
            return;
          }
          next.u[j] = next.u[1] + s * (next.u[nu + 1] - next.u[1]);
          next.v[j] = next.v[1] + s * (next.v[nu + 1] - next.v[1]);
        }
      }
      for (int j = 2; j <= nu; ++j) {
        float p[3];
        pave_surface_point(ns, next.u[j], next.v[j], p, status);
        if (status) return;
        int node = 0;
        ADDPAVENODE(ns, p, node, next.u[j], next.v[j], 0, status);
        if (status > 0) return;
        next.node[j] = NNODE;
      }
    }
    for (int i = 1; i <= nu; ++i) {
      const int el[4] = {prev.node[i], prev.node[i + 1], next.node[i + 1], next.node[i]};
      if (!add_region_element(el, 4, part)) {
        status = 1;
        return;
      }
    }
    if (c < nv) {
      for (int i = 1; i <= nu + 1; ++i) {
        prev.node[i] = next.node[i];
        if (nqflg != 0 && nu > 1) prev.u[i] = next.u[i], prev.v[i] = next.v[i];
      }
    }
  }
}

void onerow_pattern(int nl, int ns, int* flags) {
  const int d = nl - ns;
  int marked = 0;
  if (d <= nl / 2) {
    const int step = d > 0 ? nl / d : nl + 2;
    for (int k = 1; k <= nl + 1; ++k) {
      const bool tri = k % step == 0 && marked < d;
      if (tri) ++marked;
      flags[k] = tri ? 0 : 1;
    }
  } else {
    const int step = nl / ns;
    for (int k = 1; k <= nl + 1; ++k) {
      const bool quad = k % step == 0 && marked < ns;
      if (quad) ++marked;
      flags[k] = quad ? 1 : 0;
    }
  }
}

void ONEROWMESH(const int& ns, int* nodes, const int& n, const int& s, const float* cu, const float* cv,
                const int* corner, const int& nc, const float& size, const int& part, int& result, const int& nqflg,
                int& status) {
  status = 0;
  if (PAVEDEBUG == 1) std::printf("in ONEROWMESH\n");
  if (ns < 1) {
    result = 0;
    return;
  }
  auto seg = [&](int k) { return k < nc ? corner[k + 1] - corner[k] : n + 1 - corner[nc]; };
  auto wrap = [&](int k) { return (k - 1 + nc) % nc + 1; };
  const int p = wrap(s - 1), q = wrap(s + 1), o = wrap(s + 2);
  if (nc < 4 || s < 1 || s > nc || seg(p) != 1 || seg(q) != 1) {
    std::printf("NS = %d, NERR = 1 IN ONEROWMESH \n", ns);
    result = 1;
    return;
  }
  result = 0;
  const int h = seg(s), l = seg(o);
  if (h == l) {
    const int nu = s == 1 || s == 3 ? h : 1, nv = s == 1 || s == 3 ? 1 : h;
    // The mapped mesh starts its side 1 at the chain's first corner.
    quadsurmesh(ns, nodes, n, cu, cv, nu, nv, part, nqflg, size, status);
    return;
  }
  const int L = h > l ? s : o, S = h > l ? o : s;
  const int nl = seg(L), nsh = seg(S);
  std::vector<int> flags(nl + 2);
  onerow_pattern(nl, nsh, flags.data());
  IELWK[0] = 4;
  nodes[n + 1] = nodes[1];
  int a = corner[L];
  int t = S < nc ? corner[S + 1] : n + 1;
  for (int k = 2; k <= nl + 1; ++k) {
    if (flags[k] == 1) {
      const int el[4] = {nodes[a], nodes[a + 1], nodes[t - 1], nodes[t]};
      if (!add_region_element(el, 4, part)) {
        status = 1;
        return;
      }
      --t;
    } else {
      const int el[4] = {nodes[a], nodes[a + 1], nodes[t], 0};
      if (!add_region_element(el, 3, part)) {
        status = 1;
        return;
      }
    }
    ++a;
  }
}
