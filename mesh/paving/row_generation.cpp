#include "mesh/paving/row_generation.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "base/messages.h"
#include "mesh/element_appenders.h"
#include "mesh/node_resample.h"
#include "mesh/paving/element_repair.h"
#include "mesh/paving/node_balance.h"
#include "mesh/paving/node_services.h"
#include "mesh/paving/paving_data.h"
#include "mesh/paving/region_services.h"
#include "mesh/plane_crossings.h"
#include "mesh/paving/row_join.h"
#include "model/kernel_utils.h"

namespace {

bool is_new(int node) { return node > NUMN0; }

}  // namespace

void CHKNEWEDGES(const float& u, const float& v, const int* nodes, const float* fu, const float* fv, const int& niold,
                 const int& j, const int* lt, const int& nl, const int* ncnod, const float* ncu, const float* ncv,
                 const int& nbn2, const int& nlnew, const int* lt2, const int& nnc, const int& rowmode, const int* inc,
                 const int* inc2, const int& nouter, const int& nl1, int& iflg, int& intset, int& ibln) {
  iflg = 0, intset = 0, ibln = 0;
  const int last = lt[j] - 1, first = nl1;
  if (niold >= last || (rowmode != 0 && niold < 1)) return;
  const int nbn1 = (nlnew >= 1 ? lt2[nlnew] : 0) + 1;
  const int nrow = nbn2 - nbn1 + 1;
  const int bpos = rowmode != 0 ? niold : niold + 1;
  if (bpos < 1) return;
  const int base = nodes[bpos];
  const int other = nrow > 0 ? ncnod[nbn2] : nodes[last];
  const float c[2] = {u, v};
  const float b[2] = {fu[bpos], fv[bpos]};
  float o[2];
  if (nrow > 0) {
    o[0] = ncu[nbn2], o[1] = ncv[nbn2];
  } else {
    o[0] = fu[last], o[1] = fv[last];
  }
  // Tests the rising and the side edge against segment p-q (nodes np, nq)
  // with the skip rules given.
  auto test = [&](const float* p, const float* q, bool rising, bool sidewise) {
    return (rising && pave_segments_cross(b, c, p, q)) || (sidewise && pave_segments_cross(o, c, p, q));
  };
  auto touches = [&](int np, int nq, int n) { return np == n || nq == n; };

  // 1. The row.
  for (int r = nbn1; r < nbn2; ++r) {
    const float p[2] = {ncu[r], ncv[r]}, q[2] = {ncu[r + 1], ncv[r + 1]};
    const bool rising = !touches(ncnod[r], ncnod[r + 1], base);
    const bool sidewise = r + 1 < nbn2 && !touches(ncnod[r], ncnod[r + 1], other);
    if (test(p, q, rising, sidewise)) {
      iflg = 1, intset = r;
      return;
    }
  }
  if (nrow > 0 && rowmode == 0) {
    const float p[2] = {ncu[nbn2], ncv[nbn2]}, q[2] = {fu[niold], fv[niold]};
    const bool rising = !touches(ncnod[nbn2], nodes[niold], base);
    if (test(p, q, rising, false)) {
      iflg = 1, intset = nbn2;
      return;
    }
  }
  // 2. The current line from the base position on.
  const bool no_side = nnc == 0 && nrow == 0;
  for (int p = bpos; p <= last; ++p) {
    const bool last_seg = p == last;
    if (last_seg && niold < first) continue;
    if (rowmode != 0 && nnc == 0 && nrow <= 3 && last_seg) continue;
    int nq = 0;
    float q[2];
    if (!last_seg) {
      nq = nodes[p + 1], q[0] = fu[p + 1], q[1] = fv[p + 1];
    } else if (nnc == 0 || nrow == 0) {
      nq = nodes[first], q[0] = fu[first], q[1] = fv[first];
    } else {
      nq = ncnod[nbn1], q[0] = ncu[nbn1], q[1] = ncv[nbn1];
    }
    const float pp[2] = {fu[p], fv[p]};
    const bool first_seg = p == bpos;
    const bool rising = !first_seg && nodes[p] != base && !touches(nodes[p], nq, base);
    bool sidewise = !no_side && !touches(nodes[p], nq, other);
    if (nrow == 0 && nq == nodes[last]) sidewise = false;
    if (nrow <= 1 && (first_seg || nodes[p] == base || last_seg)) sidewise = false;
    if (test(pp, q, rising, sidewise)) {
      iflg = 2, intset = p;
      return;
    }
  }
  if (nnc == 0 && nrow > 0) {
    const float p[2] = {fu[first], fv[first]}, q[2] = {ncu[nbn1], ncv[nbn1]};
    const bool rising = !touches(nodes[first], ncnod[nbn1], base);
    const bool sidewise = nrow > 1 && !touches(nodes[first], ncnod[nbn1], other);
    if (test(p, q, rising, sidewise)) {
      iflg = 2, intset = first;
      return;
    }
  }
  if (inc[j] == 0) return;
  // 3. The new lines of the same outer line.
  if (inc[j] > 0 && nlnew >= 1)
    for (int i = 1; i <= nlnew; ++i) {
      if (i != nouter && inc2[i] != nouter) continue;
      for (int r = (i > 1 ? lt2[i - 1] : 0) + 1; r < lt2[i]; ++r) {
        const float p[2] = {ncu[r], ncv[r]}, q[2] = {ncu[r + 1], ncv[r + 1]};
        const bool rising = !touches(ncnod[r], ncnod[r + 1], base);
        const bool sidewise = !touches(ncnod[r], ncnod[r + 1], other);
        if (test(p, q, rising, sidewise)) {
          iflg = 3, intset = r, ibln = i;
          return;
        }
      }
    }
  // 4. The other front lines inside the same outer line.
  const int outer = inc[j] == -1 ? j : inc[j];
  for (int k = j + 1; k <= nl; ++k) {
    if (inc[k] != outer) continue;
    for (int p = lt[k - 1] + 1; p < lt[k]; ++p) {
      const float pp[2] = {fu[p], fv[p]}, q[2] = {fu[p + 1], fv[p + 1]};
      const bool rising = !touches(nodes[p], nodes[p + 1], base);
      const bool sidewise = !touches(nodes[p], nodes[p + 1], other);
      if (test(pp, q, rising, sidewise)) {
        iflg = 4, intset = p, ibln = k;
        return;
      }
    }
  }
}

void pave(const int& ns, int* nodes, float* fu, float* fv, const int& k1, const int& k2, const int& j, const int* lt,
          const int& nl, int* ncnod, float* ncu, float* ncv, int& nbn2, int& nlnew, int* lt2, int& nltop, int& nrtop,
          int* match, const float (*rowxyz)[3], const float* rowu, const float* rowv, const int& newp, const int& part,
          const int& nnc, const int& nb0, const int& side, int& nint, const float& size, int* inc, int* inc2,
          int& nouter, const int& nl1, int& err) {
  nint = 0;
  err = 0;
  if (ns < 1 || k1 >= k2) return;
  IELWK[0] = ELT_SHELL;
  const int nbn1 = (nlnew >= 1 ? lt2[nlnew] : 0) + 1;
  const int nl2 = lt[j] - 1;
  const int zero = 0;
  auto wrap = [&](int p) { return p > nl2 ? nl1 + (p - nl2 - 1) : p; };
  auto fnode = [&](int p) { return nodes[wrap(p)]; };
  auto reread_nc = [&](int p) {
    int st = 0;
    GETNODEUV(ncnod[p], ncu[p], ncv[p], st);
  };

  if (k2 == k1 + 1 || newp < 1) {
    if (nnc < 2) return;
    const int code = pave_checked_quad(ns, nltop, nodes[k1], nodes[k2], nrtop, part, size);
    if (code == 13) {
      if (side <= 1 || nbn2 < nb0) {
        nodes[nl2] = nodes[k2];
        int st = 0;
        GETNODEUV(nodes[nl2], fu[nl2], fv[nl2], st);
      } else {
        ncnod[nbn2] = nodes[k2];
        reread_nc(nbn2);
      }
      nltop = nodes[k2];
    } else if (code == 42) {
      if (side >= std::max(1, nnc)) {
        ncnod[nb0] = nodes[k1];
        reread_nc(nb0);
      } else {
        nodes[k2 + 1] = nodes[k1];
        int st = 0;
        GETNODEUV(nodes[k2 + 1], fu[k2 + 1], fv[k2 + 1], st);
      }
      nrtop = nodes[k1];
    }
    return;
  }

  const float too_close = ADAPTSIZE == 1 ? smin : 0.1f * size;
  int cur = nnc == 0 ? k1 - 1 : k1;
  int niold = cur, idimond = 0, rowmode = 0, placed = 0, first_tri = 0, last_created = 0, reduced = 0;
  int iflg = 0, intset = 0, ibln = 0;
  auto last_row = [&] { return nbn2 >= nbn1 ? ncnod[nbn2] : nltop; };
  auto append = [&](int node, float u, float v) {
    if (nbn2 >= PAVE_FRONT_CAP - 1) return false;
    ++nbn2;
    ncnod[nbn2] = node, ncu[nbn2] = u, ncv[nbn2] = v;
    return true;
  };
  auto check = [&](float u, float v) {
    CHKNEWEDGES(u, v, nodes, fu, fv, niold, j, lt, nl, ncnod, ncu, ncv, nbn2, nlnew, lt2, nnc, rowmode, inc, inc2,
                nouter, nl1, iflg, intset, ibln);
  };
  // Creates the node at (u, v) (the point p when given, else evaluated).
  auto create = [&](float u, float v, const float* p, int& node) {
    float xyz[3];
    int st = 0;
    if (p != nullptr) {
      for (int k = 0; k < 3; ++k) xyz[k] = p[k];
    } else {
      pave_surface_point(ns, u, v, xyz, st);
      if (st != 0) {
        err = 1;
        return false;
      }
    }
    ADDPAVENODE(ns, xyz, node, u, v, zero, st);
    if (st != 0) {
      err = st;
      return false;
    }
    last_created = node;
    ++placed;
    return true;
  };
  // Balances the row node at p between its neighbours in the row (nltop
  // before the row's first node of this call).
  const int call_start = nbn2 + 1;
  auto balance = [&](int p, int next) {
    if (p < call_start) return;
    BALANCENODE(p - 1 >= call_start ? ncnod[p - 1] : nltop, ncnod[p], next);
    reread_nc(p);
  };

  bool ended = false;
  int tuck_base = 0;
  for (int i = 1; i <= newp + 1 && !ended; ++i) {
    int code = i <= newp ? match[i] : 0;
    if (code == 1 && i == 1) code = 0;
    const int prevc = i > 1 ? match[i - 1] : 0, prev2 = i > 2 ? match[i - 2] : 0;
    if (code != -1) idimond = 0;
    iflg = 0;
    if (code == 0) {
      if (i == 1) {
        niold = cur, rowmode = 0;
      } else if (prevc == 2) {
        niold = cur, rowmode = 2;
      } else if (prev2 == 2) {
        niold = cur, rowmode = 0;
      } else {
        niold = cur + 1, rowmode = 0;
      }
      int node = 0;
      if (i == newp + 1) {
        node = nrtop;
      } else {
        check(rowu[i], rowv[i]);
        if (iflg == 0 && rowmode == 0) {
          const int nextc = i < newp ? match[i + 1] : 0;
          const bool test = i >= 2 ? prevc == 0 && nextc == 0 : nnc > 1 && nextc == 0;
          if (test) {
            float d = 0;
            DIST3D(rowxyz[i], NODXYZ[last_row()], d);
            bool close = d < too_close;
            if (!close && i == newp && nrtop > 0) {
              DIST3D(rowxyz[i], NODXYZ[nrtop], d);
              close = d < too_close;
            }
            if (close) {
              pave_write_element({last_row(), fnode(niold), fnode(niold + 1)}, part);
              if (i == 1) first_tri = 1;
              cur = niold;
              continue;
            }
          }
        }
        if (!create(rowu[i], rowv[i], rowxyz[i], node)) return;
        if (!append(node, rowu[i], rowv[i])) {
          err = 1;
          return;
        }
        if (iflg != 0 && nbn2 == nbn1) {
          cur = niold;
          break;
        }
        if (i == 1 && nnc == 0) {
          nltop = nrtop = node;
          cur = niold;
          if (iflg != 0) break;
          continue;
        }
        if (i == 1 && nnc == 1) nrtop = node;
        // Evening out the earlier nodes of this call.
        const int n3 = i > 3 ? match[i - 3] : 0;
        if (placed >= 2 && i > 3 && prevc == -1 && prev2 != 2) {
          balance(nbn2 - 1, node);
          if (placed >= 3 && n3 != 2) balance(nbn2 - 2, ncnod[nbn2 - 1]);
        } else if (placed >= 3 && i >= 5 && prev2 == -1 && prevc == 0) {
          balance(nbn2 - 1, node);
        }
      }
      const int prev_node = i == newp + 1 ? last_row() : (nbn2 - 1 >= nbn1 ? ncnod[nbn2 - 1] : nltop);
      if (rowmode == 2 && nbn2 - nbn1 + 1 >= 3) {
        const int two_back = ncnod[i == newp + 1 ? nbn2 - 1 : nbn2 - 2];
        pave_write_element({prev_node, two_back, fnode(niold), node}, part);
      } else {
        pave_write_element({prev_node, fnode(niold), fnode(niold + 1), node}, part);
      }
    } else if (code == 2) {
      niold = i == 1 ? cur : cur + 1;
      rowmode = 1;
      check(rowu[i], rowv[i]);
      int node = 0;
      if (!create(rowu[i], rowv[i], rowxyz[i], node)) return;
      if (iflg != 0) {
        cur = niold;
        break;
      }
      if (!append(node, rowu[i], rowv[i])) {
        err = 1;
        return;
      }
      if (i >= 3 && placed >= 2) {
        balance(nbn2 - 1, node);
        if (placed >= 3) balance(nbn2 - 2, ncnod[nbn2 - 1]);
      }
    } else if (code == 1) {
      // A wedge: three nodes round the front node K.
      niold = prev2 == 2 ? cur : cur + 1;
      rowmode = 0;
      const int K = fnode(niold + 1);
      const bool knew = is_new(K);
      float ku = 0, kv = 0;
      int kst = 0;
      GETNODEUV(K, ku, kv, kst);
      float pu = rowu[i - 1], pv = rowv[i - 1];
      if (prevc == 1 && reduced == 0 && nbn2 >= nbn1) pu = ncu[nbn2], pv = ncv[nbn2];
      const float f1 = knew ? 0.5f : 0.7f;
      float wu[3], wv[3];
      wu[0] = pu + f1 * (rowu[i] - pu), wv[0] = pv + f1 * (rowv[i] - pv);
      const bool keep_point = knew || kst != 0;
      wu[1] = keep_point ? rowu[i] : rowu[i] + 0.2f * (rowu[i] - ku);
      wv[1] = keep_point ? rowv[i] : rowv[i] + 0.2f * (rowv[i] - kv);
      const float f3 = knew ? 0.5f : 0.3f;
      if (i < newp) {
        wu[2] = rowu[i] + f3 * (rowu[i + 1] - rowu[i]), wv[2] = rowv[i] + f3 * (rowv[i + 1] - rowv[i]);
      } else {
        float tu = 0, tv = 0;
        int st = 1;
        if (nrtop > 0) GETNODEUV(nrtop, tu, tv, st);
        wu[2] = st == 0 ? rowu[i] + f3 * (tu - rowu[i]) : rowu[i];
        wv[2] = st == 0 ? rowv[i] + f3 * (tv - rowv[i]) : rowv[i];
      }
      const int prev_node = last_row();
      int F[3] = {0, 0, 0};
      bool cut = false;
      for (int w = 0; w < 3 && !cut; ++w) {
        check(wu[w], wv[w]);
        const float* p = w == 1 && keep_point && !(kst != 0 && !knew) ? rowxyz[i] : nullptr;
        if (!create(wu[w], wv[w], p, F[w])) return;
        if (!append(F[w], wu[w], wv[w])) {
          err = 1;
          return;
        }
        if (iflg != 0 && w < 2 && nbn2 > nbn1) {
          if (w == 1) {
            DROPNODE(F[0], zero);
            ncnod[nbn2 - 1] = F[1], ncu[nbn2 - 1] = wu[1], ncv[nbn2 - 1] = wv[1];
            --nbn2;
          }
          pave_write_element({prev_node, fnode(niold), K, F[w]}, part);
          cut = true;
        } else if (iflg != 0 && nbn2 == nbn1) {
          cut = true;
        }
      }
      if (cut) {
        cur = niold;
        break;
      }
      if (knew) {
        // The wedge on a node of the previous row.
        int flag = 0;
        const int kpos = wrap(niold + 1);
        NEWNODEWEDGE(ns, nodes, fu, fv, wrap(niold), kpos, fnode(niold + 2), prev_node, ncnod, ncu, ncv, nbn2, part,
                     flag, err);
        if (err != 0) return;
        if (kpos == nl1) nodes[nl2 + 1] = nodes[nl1], fu[nl2 + 1] = fu[nl1], fv[nl2 + 1] = fv[nl1];
        if (flag == 1) {
          reduced = 1;
          if (iflg == 1 && intset > nbn2) intset = nbn2;
        }
      } else {
        pave_write_element({prev_node, fnode(niold), K, F[0]}, part);
        pave_write_element({F[0], K, F[2], F[1]}, part);
      }
    } else {
      // A tuck: a triangle or nothing, a node with a quad, a contraction.
      ++idimond;
      const int b = (i == 1 || prevc == 2 || prev2 == 2) ? cur : cur + 1;
      rowmode = prev2 == 2 ? 2 : 0;
      niold = b;
      tuck_base = b;
      const int phase = idimond % 3;
      if (phase == 1) {
        if (!is_new(fnode(b + 1))) {
          const int from = (i == 1 || nbn2 < nbn1) ? nltop : ncnod[nbn2];
          pave_write_element({from, fnode(b), fnode(b + 1)}, part);
          for (int q = i; q <= std::min(i + 2, newp); ++q) match[q] = 0;
          idimond = 0;
        }
      } else if (phase == 2) {
        if (idimond > 3) niold = b - 1;
        check(rowu[i], rowv[i]);
        int node = 0;
        if (!create(rowu[i], rowv[i], rowxyz[i], node)) return;
        const int before = nbn2 >= nbn1 && !((i == 2 && nnc > 0) || (i == 3 && nnc < 1)) ? ncnod[nbn2] : nltop;
        const int second = prev2 == 2 && nbn2 - 1 >= nbn1 ? ncnod[nbn2 - 1] : fnode(b - 1);
        if (!append(node, rowu[i], rowv[i])) {
          err = 1;
          return;
        }
        pave_write_element({before, second, fnode(b), node}, part);
      } else {
        // The three front nodes before nk close on the last row node.
        const int nk = b + 1;
        if (nbn2 >= 1 && nk > 2) {
          const int last = ncnod[nbn2];
          float lu = 0, lv = 0;
          int st = 0;
          GETNODEUV(last, lu, lv, st);
          for (int q = nk - 2; q <= nk && st == 0; ++q) {
            const int p = wrap(q), n = nodes[p];
            if (!is_new(n)) continue;
            const float f = q == nk - 1 ? -0.3f : 0.2f;
            float nu = fu[p] + f * (lu - fu[p]), nv = fv[p] + f * (lv - fv[p]), xyz[3];
            int ps = 0;
            pave_surface_point(ns, nu, nv, xyz, ps);
            if (ps != 0) continue;
            for (int k = 0; k < 3; ++k) NODXYZ[n][k] = xyz[k];
            fu[p] = nu, fv[p] = nv;
            SETNODEUV(n, nu, nv, ps);
          }
          pave_write_element({fnode(nk - 2), fnode(nk - 1), fnode(nk), last}, part);
          RELAXNODE3(ns, fnode(nk - 1));
        }
      }
    }
    cur = code == -1 ? tuck_base : niold;
    if (iflg != 0) {
      const bool tuck_goes_on = code == -1 && idimond % 3 != 0 && iflg == 1;
      if (!tuck_goes_on) ended = true;
    }
  }
  if (iflg == 0) return;

  // The row ends at a crossing: the node chain round the current loop.
  static int nrow[2 * PAVE_FRONT_CAP + 4];
  int mp = 0, nlap = 0, nep = 0, nod = 0;
  if (nbn2 <= nbn1) {
    for (int p = nl1 + first_tri; p <= nl2; ++p) {
      nrow[++mp] = nodes[p];
      if ((iflg == 2 && p == intset) || (iflg == 1 && p == niold)) nep = mp;
    }
    nod = last_created;
    nlap = nnc == 0 ? 1 : 2;
    if (iflg >= 3) nep = intset;
  } else {
    // A row that ends on the node of a tuck has closed on the tuck's base
    // node: the line goes on from there.
    const int ni1 = idimond % 3 == 2 ? tuck_base : (idimond == 0 && rowmode != 0 ? niold : niold + 1);
    // The chain starts at the line's last node; a crossing of its segment
    // (to the row's first new node) is found there.
    if (nnc > 0 && ni1 < nl2) {
      nrow[++mp] = nodes[nl2];
      if (iflg == 2 && intset == nl2) nep = mp;
    }
    for (int p = nbn1; p <= nbn2; ++p) {
      nrow[++mp] = ncnod[p];
      if (iflg == 1 && p == intset) nep = mp;
    }
    nlap = mp;
    for (int p = ni1; p <= nl2 - 1; ++p) {
      nrow[++mp] = nodes[wrap(p)];
      if (iflg == 2 && wrap(p) == intset) nep = mp;
    }
    if (nnc == 0) {
      nrow[++mp] = nodes[nl2];
      if (iflg == 2 && intset == nl2) nep = mp;
      nrow[++mp] = nodes[nl1];
      if (iflg == 2 && intset == nl1) nep = mp;
    }
    if (iflg >= 3) nep = intset;
    nod = rowmode == 1 ? last_created : ncnod[nbn2];
  }
  if (nod > 0 && nlap > 0 && nep > 0 && mp >= 3) {
    if (iflg >= 3) {
      nint = -1;
      JOINROW(ns, nrow, mp, nlap, nod, iflg, ibln, nep, ncnod, ncu, ncv, lt2, nlnew, part, size, nbn2, inc, inc2,
              nouter, j, nodes, fu, fv, lt, nl);
    } else {
      nint = 1;
      intersect(ns, nrow, mp, nlap, nod, nep, ncnod, ncu, ncv, lt2, nlnew, part, nbn2, inc, inc2, nouter, j, nodes,
                fu, fv, lt, nl);
    }
    return;
  }
  err = 1;
  char text[16];
  std::snprintf(text, sizeof text, "%5d", ns);
  print_msg(102753, text);
}


void NEWNODEWEDGE(const int& ns, int* nodes, float* fu, float* fv, const int& kbpos, const int& kpos, const int& ka,
                  const int& p, int* ncnod, float* ncu, float* ncv, int& nbn2, const int& part, int& flag, int& err) {
  flag = 0;
  err = 0;
  if (ns < 1 || nbn2 < 3 || kbpos < 1) return;
  const int zero = 0;
  const int kb = nodes[kbpos], K = nodes[kpos];
  const int F1 = ncnod[nbn2 - 2], F2 = ncnod[nbn2 - 1], F3 = ncnod[nbn2];
  if (PAVESPLIT == 1) {
    pave_write_element({p, kb, K, F1}, part);
    pave_write_element({F1, K, F2}, part);
    pave_write_element({F2, K, F3}, part);
    return;
  }
  auto single_quad = [&] {
    DROPNODE(F1, zero);
    DROPNODE(F3, zero);
    nbn2 -= 2;
    ncnod[nbn2] = F2, ncu[nbn2] = ncu[nbn2 + 1], ncv[nbn2] = ncv[nbn2 + 1];
    pave_write_element({p, kb, K, F2}, part);
    flag = 1;
  };
  // The elements at K: the one on K's edge to kb, the one on its edge to
  // ka, and with three the one between them, a quad.
  int count = 0, list[PAVE_ELS - 1];
  NODEELEMS(K, count, list);
  int m1 = 0, m2 = 0;
  OTHERNBR(K, kb, m1);
  OTHERNBR(K, ka, m2);
  if (NODELISTSPILLED(K) || !(count == 3 || (count == 2 && m1 == m2)) || m1 <= 0 || m2 <= 0) {
    single_quad();
    return;
  }
  int eb = 0, ea = 0, em = 0;
  for (int i = 0; i < count; ++i) {
    const int e = list[i], n = ELNNODE(ELCODE[e]);
    bool has_b = false, has_a = false;
    for (int k = 0; k < n; ++k) has_b |= ELEMREC[e][2 + k] == kb, has_a |= ELEMREC[e][2 + k] == ka;
    if (has_b && !has_a && eb == 0) {
      eb = e;
    } else if (has_a && !has_b && ea == 0) {
      ea = e;
    } else if (!has_a && !has_b && em == 0) {
      em = e;
    }
  }
  // The middle quad runs K, m1, its node opposite K, m2 (either way round).
  int om = 0;
  if (count == 3 && em > 0 && ELNNODE(ELCODE[em]) == 4) {
    const int* q = &ELEMREC[em][2];
    int k = 0;
    while (k < 4 && q[k] != K) ++k;
    if (k < 4) {
      const int a = q[(k + 1) % 4], c = q[(k + 3) % 4];
      if ((a == m1 && c == m2) || (a == m2 && c == m1)) om = q[(k + 2) % 4];
    }
  }
  if (eb == 0 || ea == 0 || (count == 3 && om == 0)) {
    single_quad();
    return;
  }
  // The new places: two nodes 0.4 of the way along K's front edges, pushed
  // 20 % further from F1 and F3; K 20 % of the way towards F2.
  float uk[2], ub[2], ua[2], u1[2], u2[2], u3[2];
  int st = 0, bad = 0;
  GETNODEUV(K, uk[0], uk[1], st), bad |= st;
  GETNODEUV(kb, ub[0], ub[1], st), bad |= st;
  GETNODEUV(ka, ua[0], ua[1], st), bad |= st;
  GETNODEUV(F1, u1[0], u1[1], st), bad |= st;
  GETNODEUV(F2, u2[0], u2[1], st), bad |= st;
  GETNODEUV(F3, u3[0], u3[1], st), bad |= st;
  if (bad != 0) {
    single_quad();
    return;
  }
  float n1[2], n2[2], k2[2];
  for (int c = 0; c < 2; ++c) {
    n1[c] = uk[c] + 0.4f * (ub[c] - uk[c]);
    n1[c] += 0.2f * (n1[c] - u1[c]);
    n2[c] = uk[c] + 0.4f * (ua[c] - uk[c]);
    n2[c] += 0.2f * (n2[c] - u3[c]);
    k2[c] = uk[c] + 0.2f * (u2[c] - uk[c]);
  }
  // Every element the split leaves must run the way the elements at K ran
  // before: the (u, v) of a node, with K and the new nodes at their new
  // places (N1 and N2 stand for the new nodes, not made yet).
  const int N1 = -1, N2 = -2;
  auto uv_of = [&](int n, float* out) {
    if (n == K) {
      out[0] = k2[0], out[1] = k2[1];
    } else if (n == N1) {
      out[0] = n1[0], out[1] = n1[1];
    } else if (n == N2) {
      out[0] = n2[0], out[1] = n2[1];
    } else {
      int s2 = 0;
      GETNODEUV(n, out[0], out[1], s2);
      return s2 == 0;
    }
    return true;
  };
  auto old_sign = [&](int e) {
    const int n = ELNNODE(ELCODE[e]);
    float q[4][2];
    float a = 0;
    for (int k = 0; k < n; ++k) {
      int s2 = 0;
      GETNODEUV(ELEMREC[e][2 + k], q[k][0], q[k][1], s2);
    }
    for (int k = 0; k < n; ++k) a += q[k][0] * q[(k + 1) % n][1] - q[(k + 1) % n][0] * q[k][1];
    return a;
  };
  const float sign = old_sign(eb) > 0 ? 1.0f : -1.0f;
  // Only a true wedge is split: the front turns away from the region by
  // 30 degrees or more at K. Along a straighter front the two extra nodes
  // leave the next rows too crowded to close.
  const float ex = uk[0] - ub[0], ey = uk[1] - ub[1], fx = ua[0] - uk[0], fy = ua[1] - uk[1];
  if (std::atan2(ex * fy - ey * fx, ex * fx + ey * fy) * sign > -0.5235988f) {
    single_quad();
    return;
  }
  std::vector<std::vector<int>> planned = {{p, kb, N1, F1}, {F1, N1, K, F2}, {F2, K, N2, F3}};
  auto rewired = [&](int e, int with) {
    std::vector<int> q;
    for (int k = 0; k < ELNNODE(ELCODE[e]); ++k) q.push_back(ELEMREC[e][2 + k] == K ? with : ELEMREC[e][2 + k]);
    return q;
  };
  planned.push_back(rewired(eb, N1));
  planned.push_back(rewired(ea, N2));
  if (count == 2) {
    planned.push_back({N1, m1, N2, K});
  } else {
    planned.push_back({m1, om, K, N1});
    planned.push_back({om, m2, N2, K});
  }
  for (const auto& q : planned) {
    float c[4][2];
    for (size_t k = 0; k < q.size(); ++k)
      if (!uv_of(q[k], c[k])) {
        single_quad();
        return;
      }
    if (!pave_polygon_sound(c, int(q.size()), sign)) {
      single_quad();
      return;
    }
  }
  // The split: the new nodes, K moved, the old elements rewired, the new
  // ones written.
  int made[2] = {0, 0};
  const float* at[2] = {n1, n2};
  for (int i = 0; i < 2; ++i) {
    float xyz[3];
    pave_surface_point(ns, at[i][0], at[i][1], xyz, st);
    if (st != 0) {
      single_quad();
      return;
    }
    ADDPAVENODE(ns, xyz, made[i], at[i][0], at[i][1], zero, st);
    if (st != 0) {
      err = st;
      return;
    }
  }
  float xyz[3];
  pave_surface_point(ns, k2[0], k2[1], xyz, st);
  if (st == 0) {
    for (int c = 0; c < 3; ++c) NODXYZ[K][c] = xyz[c];
    SETNODEUV(K, k2[0], k2[1], st);
  }
  const int one = 1;
  auto swap_node = [&](int e, int from, int to) {
    for (int k = 0; k < ELNNODE(ELCODE[e]); ++k)
      if (ELEMREC[e][2 + k] == from) ELEMREC[e][2 + k] = to;
    UPDNODEELEMS(&from, 1, e, one);
    UPDNODEELEMS(&to, 1, e, zero);
  };
  swap_node(eb, K, made[0]);
  swap_node(ea, K, made[1]);
  pave_write_element({p, kb, made[0], F1}, part);
  pave_write_element({F1, made[0], K, F2}, part);
  pave_write_element({F2, K, made[1], F3}, part);
  if (count == 2) {
    pave_write_element({made[0], m1, made[1], K}, part);
    RELAXNODE3(ns, K);
  } else {
    // The middle quad becomes (m1, om, K, N1); (om, m2, N2, K) fills the rest.
    const int q[4] = {m1, om, K, made[0]};
    UPDNODEELEMS(&m2, 1, em, one);
    for (int k = 0; k < 4; ++k) ELEMREC[em][2 + k] = q[k];
    UPDNODEELEMS(&made[0], 1, em, zero);
    pave_write_element({om, m2, made[1], K}, part);
  }
  nodes[kpos] = made[1];
  GETNODEUV(made[1], fu[kpos], fv[kpos], st);
}
