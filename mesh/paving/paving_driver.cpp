#include "mesh/paving/paving_driver.h"

#include "mesh/regions/fillet_size.h"
#include "mesh/regions/region_steps.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>
#include <cmath>
#include <cstdio>

#include "base/messages.h"
#include "mesh/mesh_cleanup.h"
#include "mesh/plane_crossings.h"
#include "mesh/paving/element_repair.h"
#include "mesh/paving/front_classify.h"
#include "mesh/paving/line_check.h"
#include "mesh/paving/node_placement.h"
#include "mesh/paving/node_services.h"
#include "mesh/paving/paving_data.h"
#include "mesh/paving/region_services.h"
#include "mesh/paving/row_generation.h"
#include "mesh/regions/fillet_size.h"
#include "mesh/regions/region_steps.h"
#include "mesh/paving/seam.h"
#include "mesh/paving/short_side.h"
#include "model/kernel_utils.h"

namespace {

// The four-sided mesher on a front line: its step switch is the mode and
// the node base the run's NUMN0.
// When the region comes back changed, last is its new closing entry.
void four_sided_patch(const int& ns, const int& first, int& last, int* nodes, float* u, float* v,
                      const float* sizes, const int& sizeflag, const int& part, const int& mode, int& incomplete,
                      int& status) {
  int nqflg = mode;
  surf4lmesh(ns, first, last, nodes, u, v, ANGCOS, SEGUV, NTYPE, sizes, sizeflag, part, nqflg, NUMN0, incomplete,
             status);
}

// The state of one run.
struct Run {
  int ns = 0, part = 0, loopflag = 0, sizemode = 0, ite = 0, status = 0;
  float unit = 1, tol = 1e-6f;
};
Run R;

// What a line or a side asks of the pass.
enum Outcome { GO_ON = 0, LINE_DONE = 1, PASS_ENDS = 2, RUN_ENDS = 3 };

void fail(int message) {
  R.status = 1;
  char text[16];
  std::snprintf(text, sizeof text, "%5d", R.ns);
  print_msg(message, text);
}

float dist3(int a, int b) { return pave_node_distance(a, b); }

// Unit (u, v) and 3-D directions from front entry a to b with lengths.
void edge(int a, int b, float* duv, float& luv, float* d3, float& l3) {
  duv[0] = FRONTU[b] - FRONTU[a], duv[1] = FRONTV[b] - FRONTV[a];
  int st = 0;
  float tol = R.tol;
  UNITVEC2(duv, st, luv, tol);
  if (st != 1) luv = std::sqrt(std::max(luv, 0.0f));
  for (int k = 0; k < 3; ++k) d3[k] = NODXYZ[NBDYNODE[b]][k] - NODXYZ[NBDYNODE[a]][k];
  l3 = dist3(NBDYNODE[a], NBDYNODE[b]);
  float len = 0;
  UNITVEC(d3, st, len);
}

void copy_entry(int to, int from) {
  NBDYNODE[to] = NBDYNODE[from], FRONTU[to] = FRONTU[from], FRONTV[to] = FRONTV[from];
  NTYPE[to] = NTYPE[from], ANGCOS[to] = ANGCOS[from], SEGUV[to] = SEGUV[from], SEGL3D[to] = SEGL3D[from];
}

// Line j now ends at e: its closing copy goes to e + 1 and the later
// lines move down.
void shrink_line(int j, int e) {
  const int s = j > 1 ? ltmp[j - 1] + 1 : 1;
  const int shift = ltmp[j] - (e + 1);
  if (shift > 0) {
    for (int p = ltmp[j] + 1; p <= ltmp[nline]; ++p) copy_entry(p - shift, p);
    for (int k = j; k <= nline; ++k) ltmp[k] -= shift;
  }
  ltmp[j] = e + 1;
  if (e >= s) copy_entry(e + 1, s);
}

// The nesting code of a new line that comes from front line j.
int new_code(int inc_j) {
  if (inc_j == 0) return 0;
  if (inc_j == -1) {
    NOUTER = nlnew;
    return -1;
  }
  return NOUTER;
}

bool new_room(int entries) { return nbn2 + entries <= PAVE_FRONT_CAP && nlnew < PAVE_LINE_CAP; }

// Appends the front entries from..to (closing copy included) as a new line.
bool append_line(int from, int to, int inc_j) {
  if (!new_room(to - from + 1)) return false;
  for (int p = from; p <= to; ++p) {
    ++nbn2;
    NCNOD[nbn2] = NBDYNODE[p], NCNODU[nbn2] = FRONTU[p], NCNODV[nbn2] = FRONTV[p];
  }
  ++nlnew;
  ltmp2[nlnew] = nbn2;
  incl2[nlnew] = new_code(inc_j);
  return true;
}

// The small-line closing of nodes(1..n), their (u, v) read afresh (nodes
// moved since they entered a list carry stale copies there).
int close_nodes(const int* nodes, int n, float* u, float* v) {
  for (int i = 1; i <= n; ++i) {
    int st = 0;
    GETNODEUV(nodes[i], u[i], v[i], st);
  }
  int st = 0;
  CLOSELOOP(R.ns, nodes, n, R.part, u, v, SIZE1, st);
  return st;
}

// Closes the front entries s..e with the small-line closing.
Outcome close_small(int s, int e) {
  int nodes[12], n = 0;
  float u[12], v[12];
  for (int p = s; p <= e && n < 10; ++p) ++n, nodes[n] = NBDYNODE[p], u[n] = FRONTU[p], v[n] = FRONTV[p];
  const int st = close_nodes(nodes, n, u, v);
  if (st >= 1) {
    R.status = st;
    return RUN_ENDS;
  }
  return LINE_DONE;
}

// Moves the node of new-front entry q (or of the row point when row is
// true) to the (u, v) midpoint of its place and (u, v).
void to_midpoint(int q, float u, float v) {
  const float mu = 0.5f * (NCNODU[q] + u), mv = 0.5f * (NCNODV[q] + v);
  // A node of the row already laid stays where it is when the move would
  // turn over or fold one of its elements.
  if (NCNOD[q] > NUMN0 && !pave_move_keeps_elements(NCNOD[q], mu, mv)) return;
  float p[3];
  int st = 0;
  pave_surface_point(R.ns, mu, mv, p, st);
  if (st != 0) return;
  const int n = NCNOD[q];
  if (n > NUMN0)
    for (int k = 0; k < 3; ++k) NODXYZ[n][k] = p[k];
  SETNODEUV(n, mu, mv, st);
  if (st == 0) NCNODU[q] = mu, NCNODV[q] = mv;
}

// Paves the sides of front line j (entries s..e; corners NNCPT(1..nnc)).
Outcome pave_sides(int j, int s, int e, int nb0, int& nint) {
  const int nsides = std::max(nnc, 1);
  const bool adaptive = ADAPTSIZE == 1;
  int nl1 = s;
  bool restart = false;
  nint = 0;
  for (int side = 1; side <= nsides; ++side) {
    const int k1 = nnc < 2 ? s : NNCPT[side];
    const int k2 = (nnc < 2 || side == nsides) ? e : NNCPT[side + 1];
    const int k11 = (side >= 2 && nnc >= 2 && !restart) ? k1 + 1 : k1;
    const bool last_side = side == nsides;
    const bool has_new = nbn2 >= nb0;
    // Spacing ends and row ends.
    float d1 = 0, d2 = 0, u1 = 0, u2 = 0;
    if (nnc == 0) {
      d1 = d2 = e > s ? dist3(NBDYNODE[s], NBDYNODE[s + 1]) : SIZE1;
      u1 = u2 = SEGUV[s];
      nltop = nrtop = 0;
    } else if (nnc == 1) {
      d1 = dist3(NBDYNODE[e], NBDYNODE[s]), d2 = dist3(NBDYNODE[s], NBDYNODE[s + 1]);
      u1 = SEGUV[e], u2 = SEGUV[s];
      nltop = NBDYNODE[e], nrtop = 0;
    } else {
      if (side == 1 || !has_new) {
        d1 = dist3(NBDYNODE[e], NBDYNODE[s]), u1 = SEGUV[e], nltop = NBDYNODE[e];
      } else {
        d1 = dist3(NBDYNODE[k1 - 1], NBDYNODE[k1]), u1 = SEGUV[k1 - 1], nltop = NCNOD[nbn2];
      }
      if (last_side) {
        d2 = dist3(NBDYNODE[s], NBDYNODE[s + 1]), u2 = SEGUV[s], nrtop = has_new ? NCNOD[nb0] : NBDYNODE[s];
      } else {
        d2 = dist3(NBDYNODE[k2], NBDYNODE[k2 + 1]), u2 = SEGUV[k2], nrtop = NBDYNODE[k2 + 1];
      }
    }
    const int n = k2 > k1 ? k2 - k1 : 0;
    const float gl = n > 0 ? (d2 - d1) / n : 0, gu = n > 0 ? (u2 - u1) / n : 0;
    // End factors of a sharp side.
    const int a0 = last_side ? s : k2;
    auto factor = [&](int p, bool start) {
      const float c = std::clamp(ANGCOS[p], -1.0f, 1.0f);
      if (NTYPE[p] != 1 && NTYPE[p] != 2) return 0.5f;
      return start ? (3.14159f - std::acos(c)) / 3.14159f : std::acos(c) / 3.14159f;
    };
    const float co = factor(k1, true), cn = factor(a0, false);
    const bool sharp = NTYPE[k1] == 1 || NTYPE[k1] == 2 || NTYPE[a0] == 1 || NTYPE[a0] == 2;

    if (k2 == k11 + 1) {
      // One segment: one quad with the row ends of the neighbours.
      if (nltop <= 0 || nrtop <= 0) continue;
      const int A = NBDYNODE[k11], B = NBDYNODE[k2];
      BALANCEOPP(R.ns, nltop, nrtop, A);
      BALANCEOPP(R.ns, nrtop, nltop, B);
      BALANCEOPP(R.ns, nltop, A, nrtop);
      BALANCEOPP(R.ns, nrtop, B, nltop);
      const bool ltop_front = nnc < 2 || side == 1 || !has_new;
      float* lu = ltop_front ? &FRONTU[e] : &NCNODU[nbn2];
      float* lv = ltop_front ? &FRONTV[e] : &NCNODV[nbn2];
      int* lslot = ltop_front ? &NBDYNODE[e] : &NCNOD[nbn2];
      const bool rtop_new = last_side && has_new;
      float* ru = rtop_new ? &NCNODU[nb0] : &FRONTU[k2 + 1];
      float* rv = rtop_new ? &NCNODV[nb0] : &FRONTV[k2 + 1];
      int* rslot = rtop_new ? &NCNOD[nb0] : &NBDYNODE[k2 + 1];
      int st = 0;
      GETNODEUV(nltop, *lu, *lv, st);
      if (nnc != 1) GETNODEUV(nrtop, *ru, *rv, st);
      const int code = pave_checked_quad(R.ns, nltop, A, B, nrtop, R.part, SIZE1);
      if (code == 13) {
        *lslot = B;
        GETNODEUV(B, *lu, *lv, st);
      } else if (code == 42) {
        *rslot = A;
        GETNODEUV(A, *ru, *rv, st);
      }
      if (side == 1) nl1 = k2 + 1;
      continue;
    }
    if (k2 <= k11) {
      // An empty side.
      if (last_side) {
        if (!new_room(1)) return RUN_ENDS;
        ++nbn2;
        NCNOD[nbn2] = NBDYNODE[e], NCNODU[nbn2] = FRONTU[e], NCNODV[nbn2] = FRONTV[e];
      } else if (k2 == k11) {
        if (NTYPE[k2] == 4 && has_new) {
          int o = 0;
          OTHERNBR(NCNOD[nbn2], NBDYNODE[k2], o);
          float ou = 0, ov = 0;
          int st = 1;
          if (o > 0) GETNODEUV(o, ou, ov, st);
          if (st == 0) {
            const float mu = NCNODU[nbn2] + 0.2f * (ou - NCNODU[nbn2]);
            const float mv = NCNODV[nbn2] + 0.2f * (ov - NCNODV[nbn2]);
            float p[3];
            pave_surface_point(R.ns, mu, mv, p, st);
            if (st == 0 && NCNOD[nbn2] > NUMN0) {
              for (int k = 0; k < 3; ++k) NODXYZ[NCNOD[nbn2]][k] = p[k];
              SETNODEUV(NCNOD[nbn2], mu, mv, st);
              NCNODU[nbn2] = mu, NCNODV[nbn2] = mv;
            }
          }
          restart = true;
        } else if (!has_new) {
          restart = true;
        } else if (NTYPE[k2] <= 3 && k2 < e) {
          MERGENODE(NBDYNODE[k2 + 1], NCNOD[nbn2], R.ns, 0);
          --nbn2;
        }
      }
      continue;
    }

    // The row plan.
    newp = 0;
    int a = 0, pmax = 0, pmin = 0, cool = 0;
    float sum = 0, dP = -1, dQ = 100000;
    float pduv[2], pluv = 0, pd3[3], pl3 = 0;
    {
      const int from = k11 == k1 ? k1 : k1 + 1, to = k11 == k1 ? (k1 == s ? e : k1 - 1) : k1;
      edge(from, to, pduv, pluv, pd3, pl3);
    }
    float target = SIZE1;
    const bool second = R.ite >= 2;
    // Spacing of row point p from the point before it (or from ref).
    auto spacing = [&](int p, const float* from, const float* to) {
      float d = 0;
      DIST3D(from, to, d);
      if (adaptive) {
        const float L = pl3;
        if (L <= 0.001f) {
          d = 1;
        } else {
          d /= SEGMAX < 0.001f ? L : std::min(L, SEGMAX);
        }
      }
      ROWLEN[p] = d;
    };
    auto free3 = [&](int end) { return end >= 3 && match[end] == 0 && match[end - 1] == 0 && match[end - 2] == 0; };
    auto balance_rules = [&](int p, int jj) {
      sum += ROWLEN[p];
      float pair = 0;
      if (p >= 2) {
        pair = p == 2 ? ROWLEN[1] + ROWLEN[2] : ROWLEN[p - 1] + ROWLEN[p];
        if (pair > dP) dP = pair, pmax = p;
        if (pair < dQ) dQ = pair, pmin = p;
      }
      if (cool > 0) ++cool;
      const float x = (nnc > 0 ? a : a - 1) * R.unit - sum;
      bool changed = false;
      if (x >= 0) {
        if (adaptive && dQ > 2 * SEGMEAN) return;
        if (p > 3 && jj < k2) {
          if (cool >= 3) {
            if (x > 1.2f * R.unit && free3(p)) match[p - 2] = match[p - 1] = match[p] = -1, a -= 2;
            cool = 0;
            return;
          }
          if (pair < R.unit && match[p - 2] <= 0) {
            if (free3(p)) {
              match[p - 2] = match[p - 1] = match[p] = -1, a -= 2, cool = 0;
            } else if (cool == 0) {
              cool = 1;
            }
            return;
          }
        }
        if (x >= 1.8f * R.unit && pmin >= 1) {
          int end = (jj == k2 && pmin == p) ? pmin - 1 : pmin;
          if (!(end >= 4 && free3(end))) {
            end = 0;
            for (int q = std::max(pmin + 1, 4); q < p && end == 0; ++q)
              if (free3(q)) end = q;
            for (int q = pmin - 1; q > 4 && end == 0; --q)
              if (free3(q)) end = q;
          }
          if (end > 0) {
            match[end - 2] = match[end - 1] = match[end] = -1, a -= 2, cool = 0;
            changed = true;
          }
        }
      } else {
        cool = 0;
        if (adaptive && dP < 2 * SEGMEAN) return;
        if (pair > 3.2f * R.unit && p >= 2) {
          if (match[p - 1] == 0) match[p - 1] = 1, a += 2, changed = true;
        } else if (-x >= 1.8f * R.unit && pmax >= 1) {
          int q = 0;
          if (pmax > 2 && match[pmax - 1] == 0) {
            q = pmax - 1;
          } else if (pmax == 2 && match[2] == 0) {
            q = 2;
          } else {
            for (int r = pmax + 1; r <= p && q == 0; ++r)
              if (match[r] == 0) q = r;
          }
          if (q > 0) match[q] = 1, a += 2, changed = true;
        }
      }
      if (changed) dP = -1, dQ = 100000;
    };

    bool rest_handed_on = false;
    for (int jj = k11; jj <= k2; ++jj) {
      const int succ = jj == e ? s : jj + 1;
      float nduv[2], nluv = 0, nd3[3], nl3 = 0;
      edge(jj, succ, nduv, nluv, nd3, nl3);
      if (adaptive) target = pl3;
      auto advance = [&] {
        pduv[0] = -nduv[0], pduv[1] = -nduv[1], pluv = nluv;
        for (int k = 0; k < 3; ++k) pd3[k] = -nd3[k];
        pl3 = nl3;
      };
      const int t = NTYPE[jj];
      if (t >= 1 && t <= 4 && (jj == s || (jj == k11 && restart))) {
        restart = false;
        advance();
        continue;
      }
      if (jj == k2 && nnc > 0 && jj < e) {
        if (second && newp >= 1 && nrtop > 0) {
          spacing(newp + 1, ROWXYZ[newp], NODXYZ[nrtop]);
          balance_rules(newp + 1, jj);
        }
        advance();
        continue;
      }
      // The points of this entry: fraction, distance, mode.
      float fr[3], td[3];
      int np = 0, dm = 0, mk[3] = {0, 0, 0};
      if (t >= 7) {
        const float s0 = target;
        if (jj == k11 && nnc >= 1) {
          if (nbn2 >= nb0) {
            const int ln = NCNOD[nbn2];
            float ku = 0, kv = 0;
            int st = 0;
            GETNODEUV(ln, ku, kv, st);
            const float cr = nduv[0] * (kv - FRONTV[jj]) - nduv[1] * (ku - FRONTU[jj]);
            float w[3];
            for (int k = 0; k < 3; ++k) w[k] = NODXYZ[ln][k] - NODXYZ[NBDYNODE[jj]][k];
            if (cr > 0 || DOTPROD(w, nd3) < -0.8191519f) {
              for (int p = jj; p <= e; ++p) {
                if (!new_room(1)) return RUN_ENDS;
                ++nbn2;
                NCNOD[nbn2] = NBDYNODE[p], NCNODU[nbn2] = FRONTU[p], NCNODV[nbn2] = FRONTV[p];
              }
              rest_handed_on = true;
              break;
            }
          }
          fr[0] = 0.5f, td[0] = 1.4142f * s0, mk[0] = 2;
          fr[1] = 0.666667f, td[1] = s0;
          np = 2;
        } else {
          fr[0] = 0.333333f, td[0] = s0;
          fr[1] = 0.5f, td[1] = 1.4142f * s0, mk[1] = 2;
          fr[2] = 0.666667f, td[2] = s0;
          np = 3;
        }
        dm = 1;
      } else {
        np = 1;
        fr[0] = 0.5f, td[0] = target;
        const int m = k2 - k1 + (last_side ? 1 : 0);
        if (sharp && m > 0 && !(k11 + 2 < jj && jj < k2 - 2)) {
          fr[0] = co + (cn - co) * float(jj - k1) / m;
          dm = 1;
        }
      }
      for (int q = 0; q < np; ++q) {
        float step = u1 + gu * (jj - k1), pu = 0, pv = 0, pt[3];
        const float sb = d1 + gl * (jj - k1);
        int st = 0;
        const int stepmode = nnc > 0 ? 1 : 0;
        PLACENEWNODE(R.ns, pduv, pluv, nduv, nluv, pd3, pl3, nd3, nl3, step, td[q], FRONTU, FRONTV, NBDYNODE, jj, pu,
                     pv, pt, stepmode, st, t, fr[q], dm, sb, R.sizemode, nnc);
        if (st >= 1) {
          int result = 0, split = 0;
          CHKNEWLINE(jj, s, jj, NBDYNODE, j, FRONTU, FRONTV, ltmp, nline, NCNOD, NCNODU, NCNODV, ltmp2, nlnew, nbn2,
                     incl, incl2, NOUTER, result, split);
          if (split == 1 && result == 0) {
            nint = 1;
            return PASS_ENDS;
          }
          fail(102751);
          return RUN_ENDS;
        }
        if (jj == k11 && side >= 2 && nnc >= 2 && k11 != k1) {
          if (nbn2 >= nb0) {
            to_midpoint(nbn2, pu, pv);
            if (nbn2 > 2) RELAXNEWNODE(R.ns, s, jj, NCNOD, NCNODU, NCNODV, nb0, nbn2, 0, nltop);
            nltop = NCNOD[nbn2];
          }
          continue;
        }
        if (jj == e && nnc > 0) {
          if (nnc >= 2 && nbn2 >= nb0) {
            to_midpoint(nb0, pu, pv);
            nrtop = NCNOD[nb0];
          } else if (nnc == 1 && newp >= 1) {
            ROWU[1] = 0.5f * (ROWU[1] + pu), ROWV[1] = 0.5f * (ROWV[1] + pv);
            int ps = 0;
            pave_surface_point(R.ns, ROWU[1], ROWV[1], ROWXYZ[1], ps);
          }
          if (second && newp >= 1) {
            const float* ref = nnc == 1 ? ROWXYZ[1] : (nrtop > 0 ? NODXYZ[nrtop] : ROWXYZ[newp]);
            spacing(newp + 1, ROWXYZ[newp], ref);
            balance_rules(newp + 1, jj);
          }
          continue;
        }
        if (newp >= PAVE_ROW_CAP - 1) {
          fail(102751);
          return RUN_ENDS;
        }
        ++newp;
        for (int k = 0; k < 3; ++k) ROWXYZ[newp][k] = pt[k];
        ROWU[newp] = pu, ROWV[newp] = pv, match[newp] = mk[q];
        ++a;
        if (!second) continue;
        if (newp == 1) {
          if (nnc > 0 && nltop > 0) {
            spacing(1, NODXYZ[nltop], pt);
          } else {
            ROWLEN[1] = 0;
          }
        } else {
          spacing(newp, ROWXYZ[newp - 1], pt);
        }
        if (np == 3 && q < 2) continue;  // the reflex corner's points are still coming
        balance_rules(newp, jj);
      }
      advance();
    }
    if (rest_handed_on) return GO_ON;
    match[newp + 1] = 0;
    // Wedges next to a reflex corner's middle point move one further.
    for (int q = 1; q <= newp; ++q) {
      if (match[q] != 2) continue;
      if (q - 1 >= 1 && match[q - 1] == 1) {
        match[q - 1] = 0;
        if (q > 3 && match[q - 2] == 0 && match[q - 3] != 2) match[q - 2] = 1;
      }
      if (q + 1 <= newp && match[q + 1] == 1) {
        match[q + 1] = 0;
        if (q + 2 < newp && match[q + 2] == 0 && match[q + 3] != 2) match[q + 2] = 1;
      }
    }
    const int before = nbn2;
    int err = 0;
    pave(R.ns, NBDYNODE, FRONTU, FRONTV, k11, k2, j, ltmp, nline, NCNOD, NCNODU, NCNODV, nbn2, nlnew, ltmp2, nltop,
         nrtop, match, ROWXYZ, ROWU, ROWV, newp, R.part, nnc, nb0, side, nint, SIZE1, incl, incl2, NOUTER, nl1, err);
    restart = false;
    if (err > 0) {
      R.status = err;
      return RUN_ENDS;
    }
    if (nint == 1 || nint == -1) return PASS_ENDS;
    // Relaxing the row.
    if (nbn2 - before >= 2)
      for (int q = before + 2 + (nnc == 0 ? 1 : 0); q <= nbn2; ++q)
        RELAXNEWNODE(R.ns, s, q, NCNOD, NCNODU, NCNODV, nb0, q, 0, nltop);
    // A row that ends within 50 degrees of the rest of its line is seamed
    // to it first.
    if (!last_side && nbn2 - before >= 2 && k2 + 2 <= e) {
      const int A = NBDYNODE[k2 + 1];
      float ea[3], eb[3];
      pave_node_unit(A, NCNOD[nbn2], ea);
      pave_node_unit(A, NBDYNODE[k2 + 2], eb);
      if (DOTPROD(ea, eb) >= 0.6427875f) {
        static int tn[PAVE_FRONT_CAP + 1], tt[PAVE_FRONT_CAP + 1];
        static float tu[PAVE_FRONT_CAP + 1], tv[PAVE_FRONT_CAP + 1], tc[PAVE_FRONT_CAP + 1], ts[PAVE_FRONT_CAP + 1];
        int m = 0;
        auto put = [&](int node, float pu, float pv) {
          if (m < PAVE_FRONT_CAP - 1) ++m, tn[m] = node, tu[m] = pu, tv[m] = pv;
        };
        put(NBDYNODE[e], FRONTU[e], FRONTV[e]);
        for (int q = nb0; q <= nbn2; ++q) put(NCNOD[q], NCNODU[q], NCNODV[q]);
        for (int p = k2 + 1; p <= e - 1; ++p) put(NBDYNODE[p], FRONTU[p], FRONTV[p]);
        int last = m, seamflag = 0, sn = 0, st = 0;
        const int one = 1, zero = 0;
        float longest = 0, total = 0;
        CLASSIFYLINE(tn, one, last, tu, tv, tt, tc, ts, seamflag, NODXYZ, SIZE1, R.loopflag, R.ns, zero, longest,
                     total);
        const int before_seam = last;
        if (last >= 3) seam(R.ns, tn, one, last, tu, tv, tt, tc, ts, R.part, SIZE1, zero, j, zero, sn, st);
        if (st > 0) {
          R.status = st;
          return RUN_ENDS;
        }
        if (sn < -9) return RUN_ENDS;
        if (last < before_seam || sn == 1 || sn == -1) {
          // What is left of the line goes on as one new line.
          nbn2 = nb0 - 1;
          if (last >= 3 && new_room(last + 1)) {
            for (int q = 1; q <= last; ++q) ++nbn2, NCNOD[nbn2] = tn[q], NCNODU[nbn2] = tu[q], NCNODV[nbn2] = tv[q];
            ++nbn2;
            NCNOD[nbn2] = tn[1], NCNODU[nbn2] = tu[1], NCNODV[nbn2] = tv[1];
            ++nlnew;
            ltmp2[nlnew] = nbn2;
            incl2[nlnew] = new_code(incl[j]);
          }
          nint = 1;
          return PASS_ENDS;
        }
      }
    }
    // Closing what is left of the line.
    const int open = (nbn2 - nb0 + 1) + (last_side ? 0 : e - k2);
    if (open <= 6 && incl[j] == 0 && open >= 1) {
      int nodes[12], cnt = 0;
      float u[12], v[12];
      auto add = [&](int node, float pu, float pv) {
        if (cnt < 10) ++cnt, nodes[cnt] = node, u[cnt] = pu, v[cnt] = pv;
      };
      if (!last_side) add(NBDYNODE[e], FRONTU[e], FRONTV[e]);
      for (int q = nb0; q <= nbn2; ++q) add(NCNOD[q], NCNODU[q], NCNODV[q]);
      if (!last_side)
        for (int p = k2 + 1; p <= e - 1; ++p) add(NBDYNODE[p], FRONTU[p], FRONTV[p]);
      const int st = close_nodes(nodes, cnt, u, v);
      if (st >= 1) {
        R.status = st;
        return RUN_ENDS;
      }
      nbn2 = nb0 - 1;
      return LINE_DONE;
    }
  }
  return GO_ON;
}

// The end of line j's processing: the new entries become a new line.
void line_end(int j, int s, int nb0) {
  if (nbn2 - nb0 + 1 > 2) {
    RELAXNEWNODE(R.ns, s, s, NCNOD, NCNODU, NCNODV, nb0, nbn2, 1, 0);
    if (nnc == 0) RELAXNEWNODE(R.ns, s, s + 1, NCNOD, NCNODU, NCNODV, nb0, nbn2, 1, 0);
  }
  if (nbn2 < nb0) return;
  if (nbn2 - nb0 + 1 < 3 || !new_room(1)) {
    nbn2 = nb0 - 1;
    return;
  }
  ++nbn2;
  NCNOD[nbn2] = NCNOD[nb0], NCNODU[nbn2] = NCNODU[nb0], NCNODV[nbn2] = NCNODV[nb0];
  ++nlnew;
  ltmp2[nlnew] = nbn2;
  incl2[nlnew] = new_code(incl[j]);
}

// The lines after line j go to the new front unchanged, with the skips
// that follow a split (nint 1) or a join (nint -1).
void copy_rest(int j, int nint) {
  for (int k = j + 1; k <= nline; ++k) {
    if (nint == 1 && incl[k] == -10) continue;
    if (nint == -1 && ((incl[j] == -1 && incl[k] == j) || (incl[j] > 0 && incl[k] == incl[j]))) continue;
    if (!append_line(ltmp[k - 1] + 1, ltmp[k], incl[k])) return;
  }
}

// One line of the pass.
Outcome pave_line(int j, int& nint) {
  nint = 0;
  const int s = j > 1 ? ltmp[j - 1] + 1 : 1;
  int e = ltmp[j] - 1;
  if (e - s + 1 <= 6 && incl[j] == 0) return close_small(s, e);
  const int old_e = e;
  const int two = 2;
  SEAMANGLE(R.ns, NBDYNODE, s, e, FRONTU, FRONTV, NTYPE, ANGCOS, SEGUV, R.part, SIZE1, two);
  if (e < old_e) shrink_line(j, std::max(e, s - 1));
  e = ltmp[j] - 1;
  int err = 0, sn = 0;
  const int e2 = e;
  shortside(R.ns, NBDYNODE, s, e, FRONTU, FRONTV, NTYPE, ANGCOS, SEGUV, R.part, SIZE1, j, 0, sn, err);
  if (err > 0) {
    R.status = err;
    return RUN_ENDS;
  }
  if (e < e2) shrink_line(j, std::max(e, s - 1));
  e = ltmp[j] - 1;
  if (e - s + 1 <= 6 && incl[j] == 0) return close_small(s, e);
  if (e - s + 1 < 3) return LINE_DONE;
  nnc = 0;
  for (int p = s; p <= e; ++p)
    if (NTYPE[p] >= 1 && NTYPE[p] < 5) {
      if (nnc >= PAVE_CORNER_CAP - 1) {
        fail(102751);
        return RUN_ENDS;
      }
      NNCPT[++nnc] = p;
    }
  const int nb0 = nbn2 + 1;
  if (e - s + 1 <= 9 && nnc == 4) {
    int incomplete = 0, st = 0;
    const float sizes[4] = {SIZE1, SIZE1, SIZE1, SIZE1};
    int last = e + 1;
    four_sided_patch(R.ns, s, last, NBDYNODE, FRONTU, FRONTV, sizes, 1, R.part, 1, incomplete, st);
    if (st > 0) {
      R.status = st;
      return RUN_ENDS;
    }
    if (incomplete == 1) {
      if (!append_line(s, last, incl[j])) return RUN_ENDS;
    }
    return LINE_DONE;
  }
  const Outcome o = pave_sides(j, s, e, nb0, nint);
  if (o == GO_ON) line_end(j, s, nb0);
  return o == GO_ON ? LINE_DONE : o;
}

// The new lines become the front (closing, classification, seams and
// short sides of each); false when the run ends.
bool new_front(bool& empty) {
  empty = false;
  for (int round = 0; round < 1000; ++round) {
    // Copy the new front aside: the front is rebuilt from it.
    static int cn[PAVE_FRONT_CAP + 1], cl[PAVE_LINE_CAP + 1], ci[PAVE_LINE_CAP + 1];
    static float cu[PAVE_FRONT_CAP + 1], cv[PAVE_FRONT_CAP + 1];
    const int lines = nlnew;
    for (int p = 1; p <= nbn2; ++p) cn[p] = NCNOD[p], cu[p] = NCNODU[p], cv[p] = NCNODV[p];
    for (int i = 1; i <= lines; ++i) cl[i] = ltmp2[i], ci[i] = incl2[i];
    nline = 0;
    int w = 0, stopped_at = 0, nint = 0;
    NOUTER = 0;
    PVPENDING = PendingLines{cn, cu, cv, cl, ci, 1, lines, 0};
    for (int i = 1; i <= lines && stopped_at == 0; ++i) {
      if (ci[i] == -10) continue;  // taken into the front by a split or join
      const int f = (i > 1 ? cl[i - 1] : 0) + 1, l = cl[i];
      PVPENDING.first = i + 1, PVPENDING.own = i;
      const int count = l - f + 1;
      if (count <= 7 && ci[i] == 0) {
        int nodes[12], n = 0;
        float u[12], v[12];
        for (int p = f; p < l && n < 10; ++p) ++n, nodes[n] = cn[p], u[n] = cu[p], v[n] = cv[p];
        const int st = close_nodes(nodes, n, u, v);
        if (st >= 1) {
          R.status = st;
          return false;
        }
        continue;
      }
      if (nline >= PAVE_LINE_CAP || w + count > PAVE_FRONT_CAP) {
        fail(102751);
        return false;
      }
      const int s = w + 1;
      for (int p = f; p <= l; ++p) ++w, NBDYNODE[w] = cn[p], FRONTU[w] = cu[p], FRONTV[w] = cv[p];
      ++nline;
      int e = w - 1, seamflag = 0;
      float longest = 0, total = 0;
      const int zero = 0;
      CLASSIFYLINE(NBDYNODE, s, e, FRONTU, FRONTV, NTYPE, ANGCOS, SEGUV, seamflag, NODXYZ, SIZE1, R.loopflag, R.ns,
                   zero, longest, total);
      ltmp[nline] = e + 1;
      if (e >= s) copy_entry(e + 1, s);
      incl[nline] = ci[i] == -1 ? -1 : (ci[i] == 0 ? 0 : std::max(NOUTER, 1));
      if (ci[i] == -1) NOUTER = nline;
      const int j = nline;
      if (seamflag == 1 && e - s + 1 >= 3) {
        int st = 0;
        seam(R.ns, NBDYNODE, s, e, FRONTU, FRONTV, NTYPE, ANGCOS, SEGUV, R.part, SIZE1, zero, j, zero, nint, st);
        if (st > 0) {
          R.status = st;
          return false;
        }
      }
      if (nint == 0 && e - s + 1 >= 3) {
        int err = 0;
        shortside(R.ns, NBDYNODE, s, e, FRONTU, FRONTV, NTYPE, ANGCOS, SEGUV, R.part, SIZE1, j, 1, nint, err);
        if (err > 0) {
          R.status = err;
          return false;
        }
        if (nint < -10) {
          PVPENDING = PendingLines{};
          fail(102751);
          return false;
        }
      }
      if (nint == 1 || nint == -1) {
        // The line was split or joined in place: the front's lines are
        // already written.
        w = ltmp[nline];
        stopped_at = i;
        continue;
      }
      if (e - s + 1 >= 3) {
        w = e + 1;
        ltmp[j] = w;
        copy_entry(w, s);
      } else {
        w = s - 1;
        --nline;
      }
      if (nint == 1 || nint == -1) stopped_at = i;
    }
    PVPENDING.first = 1, PVPENDING.last = 0, PVPENDING.own = 0;
    if (stopped_at == 0) {
      PVPENDING = PendingLines{};
      empty = nline == 0;
      return true;
    }
    // Early end: the remaining new lines go on unchanged, and the front is
    // checked again.
    for (int i = stopped_at + 1; i <= lines; ++i) {
      if (ci[i] == -10) continue;
      const int f = cl[i - 1] + 1, l = cl[i];
      if (nline >= PAVE_LINE_CAP || w + l - f + 1 > PAVE_FRONT_CAP) break;
      for (int p = f; p <= l; ++p) ++w, NBDYNODE[w] = cn[p], FRONTU[w] = cu[p], FRONTV[w] = cv[p];
      ++nline;
      ltmp[nline] = w;
      incl[nline] = ci[i];
    }
    if (nline == 0) {
      empty = true;
      return true;
    }
    nbn2 = 0, nlnew = 0, NOUTER = 0;
    for (int k = 1; k <= nline; ++k)
      if (!append_line(ltmp[k - 1] + 1, ltmp[k], incl[k])) break;
  }
  fail(102751);
  return false;
}

// Four-cornered lines are meshed as patches; false when the run ends.
bool four_cornered(bool& empty) {
  empty = false;
  bool any = false;
  for (int k = 1; k <= nline; ++k) {
    if (incl[k] != 0) continue;
    const int s = ltmp[k - 1] + 1, e = ltmp[k] - 1;
    int corners = 0;
    for (int p = s; p <= e; ++p) corners += NTYPE[p] >= 1 && NTYPE[p] <= 4 ? 1 : 0;
    if (corners != 4) continue;
    int nchk = 4, n3 = 0;
    if (e - s + 1 > 9) CHKSIDEPATCH(s, e + 1, FRONTU, FRONTV, SEGUV, NTYPE, nchk, n3);
    if (nchk != 4) continue;
    int incomplete = 0, st = 0;
    const float sizes[4] = {SIZE1, SIZE1, SIZE1, SIZE1};
    const int mode = e - s + 1 <= 9 ? 1 : (R.loopflag > 0 ? 1 : 0);
    int last = e + 1;
    four_sided_patch(R.ns, s, last, NBDYNODE, FRONTU, FRONTV, sizes, 1, R.part, mode, incomplete, st);
    if (st > 0) {
      R.status = st;
      return false;
    }
    if (incomplete == 1) {  // left to the paver as it is, or as it came back
      if (last < e + 1) shrink_line(k, last - 1);
      continue;
    }
    incl[k] = -10;
    any = true;
    if (nline == 1) {
      empty = true;
      return true;
    }
  }
  if (!any) return true;
  nbn2 = 0, nlnew = 0, NOUTER = 0;
  for (int k = 1; k <= nline; ++k)
    if (incl[k] != -10 && !append_line(ltmp[k - 1] + 1, ltmp[k], incl[k])) break;
  int w = 0;
  nline = 0;
  for (int i = 1; i <= nlnew; ++i) {
    for (int p = ltmp2[i - 1] + 1; p <= ltmp2[i]; ++p) ++w, NBDYNODE[w] = NCNOD[p], FRONTU[w] = NCNODU[p], FRONTV[w] = NCNODV[p];
    ++nline;
    ltmp[nline] = w;
    incl[nline] = incl2[i];
  }
  ltmp2[0] = 0;
  empty = nline == 0;
  return true;
}

// The front compared with its copy kept for the stall test.
bool same_front() {
  static int saved_lines = -1;
  (void)saved_lines;
  if (LTMPOLD[0] != nline) return false;
  for (int k = 1; k <= nline; ++k) {
    const int s = ltmp[k - 1] + 1, e = ltmp[k] - 1, os = LTMPOLD[k - 1] + 1, oe = LTMPOLD[k] - 1;
    if (e - s != oe - os) return false;
    const int n = e - s + 1;
    if (n <= 0) continue;
    int start = -1;
    for (int q = 0; q < n && start < 0; ++q)
      if (NBDYOLD[os + q] == NBDYNODE[s]) start = q;
    if (start < 0) return false;
    for (int q = 0; q < n; ++q)
      if (NBDYNODE[s + q] != NBDYOLD[os + (start + q) % n]) return false;
  }
  return true;
}

void save_front() {
  LTMPOLD[0] = nline;
  for (int k = 1; k <= nline; ++k) LTMPOLD[k] = ltmp[k];
  for (int p = 1; p <= ltmp[nline]; ++p) NBDYOLD[p] = NBDYNODE[p];
}

void pave_region_run(const int& ns, int* nbdy, int* loopend, const int& nloops, float* u, float* v,
                     const float* sizes, const int& sizeflag, const int& part, int& onesurf, int& sizemode,
                     int& status);

// Signed (u, v) area of the input loops (entries 1..loopend[nloops], each
// loop closed by a copy of its first entry): the outer loop counts with its
// sense, the holes against it.
double loops_area(const int* loopend, const int& nloops, const float* u, const float* v) {
  double a = 0;
  int s = 1;
  for (int k = 1; k <= nloops; ++k) {
    for (int p = s; p < loopend[k]; ++p) a += double(u[p]) * v[p + 1] - double(u[p + 1]) * v[p];
    s = loopend[k] + 1;
  }
  return 0.5 * a;
}

// The (u, v) area the elements after elem0 cover, each counted whole
// whatever its sense, and the number of them turned against the sense of
// the region (sense +1 or -1); false when a node has no (u, v) (the region
// cannot be judged).
bool elements_area(int elem0, double sense, double region, double& covered, int& turned) {
  covered = 0;
  turned = 0;
  for (int e = elem0 + 1; e <= NELEM; ++e) {
    const int nn = ELNNODE(ELCODE[e]);
    if (nn < 3) continue;
    float eu[4], ev[4];
    for (int k = 0; k < nn && k < 4; ++k) {
      int st = 0;
      GETNODEUV(ELEMREC[e][2 + k], eu[k], ev[k], st);
      if (st != 0) return false;
    }
    double a = 0;
    for (int k = 0; k < nn && k < 4; ++k) {
      const int q = (k + 1) % std::min(nn, 4);
      a += double(eu[k]) * ev[q] - double(eu[q]) * ev[k];
    }
    covered += std::abs(0.5 * a);
    if (0.5 * a * sense < -1e-6 * region) ++turned;
  }
  return true;
}

// The first node made after node0 (not dropped) whose place is not the
// surface's point at its (u, v), or 0. Every step that makes or moves a
// node sets both from one evaluation or projection, so they agree to the
// rounding of the coordinates; a node that does not was moved in space
// alone and may lie off the surface by any amount.
int node_off_surface(int ns, int node0) {
  const float tol = 1e-3f * std::max(SIZE1, 1e-3f);
  for (int n = node0 + 1; n <= NNODE; ++n) {
    if (NDMARK[n] == -1 || IMOD100(NODEID[n]) <= 0) continue;
    float u = 0, v = 0, p[3];
    int st = 0;
    GETNODEUV(n, u, v, st);
    if (st != 0) continue;
    pave_surface_point(ns, u, v, p, st);
    if (st != 0) continue;
    float d = 0, size = 0;
    DIST3D(p, NODXYZ[n], d);
    for (int k = 0; k < 3; ++k) size = std::max(size, std::fabs(p[k]));
    if (d > tol + 1e-5f * size) return n;
  }
  return 0;
}

// The boundary segments of the input loops (entries 1..loopend[nloops],
// each loop closed by a copy of its first entry) as node pairs, smaller
// first.
std::vector<std::pair<int, int>> loop_segments(const int* nbdy, const int* loopend, const int& nloops) {
  std::vector<std::pair<int, int>> segs;
  int s = 1;
  for (int k = 1; k <= nloops; ++k) {
    for (int p = s; p < loopend[k]; ++p)
      if (nbdy[p] != nbdy[p + 1]) segs.push_back(std::minmax(nbdy[p], nbdy[p + 1]));
    s = loopend[k] + 1;
  }
  return segs;
}

// True when every boundary segment is a side of exactly one element made
// after elem0: a segment no element takes leaves the region open there
// (a node of the loop hangs in the side of an element), even when the
// elements cover the area.
bool loops_closed(int elem0, const std::vector<std::pair<int, int>>& segs) {
  std::map<std::pair<int, int>, int> uses;
  for (const auto& sg : segs) uses[sg] = 0;
  for (int e = elem0 + 1; e <= NELEM; ++e) {
    const int nn = std::min(ELNNODE(ELCODE[e]), 4);
    if (nn < 3 || ELEMREC[e][2] <= 0) continue;
    for (int k = 0; k < nn; ++k) {
      const int a = ELEMREC[e][2 + k], b = ELEMREC[e][2 + (k + 1) % nn];
      auto it = uses.find(std::minmax(a, b));
      if (it != uses.end()) ++it->second;
    }
  }
  for (const auto& [sg, n] : uses)
    if (n != 1) return false;
  return true;
}

}  // namespace

int pave_node_off_surface(const int& ns, const int& node0) { return node_off_surface(ns, node0); }

// The run, then a check of what it made: a conforming mesh of the region
// covers exactly the (u, v) area of its loops, each element running the
// same way round as the loops, so elements that cover more overlap (a row
// laid across the front or folded over), elements that cover less leave a
// gap, and an element turned over in (u, v) is folded. Any of them ends the
// region with status 1 and message 102756, never as a success. A fold on a
// face that is all but closed in one direction, or runs into a pole, hides
// in a sliver of the (u, v) area while it spans the face in space: the
// turned element shows it there. A loop node left hanging in the side of an
// element leaves the area whole but the region open: every boundary
// segment must be the side of exactly one new element.
void PAVEREGION(const int& ns, int* nbdy, int* loopend, const int& nloops, float* u, float* v, const float* sizes,
                const int& sizeflag, const int& part, int& onesurf, int& sizemode, int& status) {
  const bool judged = ns >= 1 && ns <= NSURF && nloops >= 1 && nloops <= PAVE_LOOP_CAP &&
                      loopend[nloops] <= PAVE_FRONT_CAP;
  const double signed_region = judged ? loops_area(loopend, nloops, u, v) : 0;
  const double region = std::abs(signed_region);
  const int elem0 = NELEM, node0 = NNODE;
  const std::vector<std::pair<int, int>> segs =
      judged ? loop_segments(nbdy, loopend, nloops) : std::vector<std::pair<int, int>>();
  pave_region_run(ns, nbdy, loopend, nloops, u, v, sizes, sizeflag, part, onesurf, sizemode, status);
  if (status == 0 && ns >= 1 && ns <= NSURF && node_off_surface(ns, node0) > 0) {
    R.ns = ns;
    fail(102767);
    status = R.status;
    return;
  }
  if (!judged || status != 0 || region <= 0) return;
  double covered = 0;
  int turned = 0;
  if (!elements_area(elem0, signed_region > 0 ? 1 : -1, region, covered, turned)) return;
  // Rounding leaves the sums equal to far better than this; a fold of a
  // few elements in a region of thousands shows as a tenth of a percent.
  constexpr double tol = 1e-3;
  if (turned > 0 || std::abs(covered - region) > tol * region || !loops_closed(elem0, segs)) {
    R.ns = ns;
    fail(102756);
    status = R.status;
  }
}

namespace {

void pave_region_run(const int& ns, int* nbdy, int* loopend, const int& nloops, float* u, float* v,
                     const float* sizes, const int& sizeflag, const int& part, int& onesurf, int& sizemode,
                     int& status) {
  PAVEDEBUG = 0;
  onesurf = 0;
  status = 0;
  if (ns < 1) return;
  // Nothing of an earlier run carries over: its front, its pending lines,
  // its marks of full node lists and its corner sizing.
  R = Run{};
  PAVERUNSTART();
  PVPENDING = PendingLines{};
  nline = nnc = nbn2 = nlnew = NOUTER = 0;
  newp = nltop = nrtop = 0;
  nfillet = nequilateral = 0;
  R.ns = ns, R.part = part, R.sizemode = sizemode;
  SIZE1 = sizeflag == 1 ? sizes[0] : 0.25f * (sizes[0] + sizes[1] + sizes[2] + sizes[3]);
  R.unit = ADAPTSIZE == 1 ? 1.0f : SIZE1;
  R.loopflag = SURFREC[ns][9];
  IELWK[0] = ELT_SHELL;
  ltmp[0] = ltmp2[0] = 0;
  if (nloops < 1 || nloops > PAVE_LOOP_CAP || loopend[nloops] > PAVE_FRONT_CAP) {
    fail(102751);
    status = R.status;
    return;
  }
  // The input loops are cleaned and classified.
  float total = 0;
  int counted = 0;
  SEGMAX = 0;
  for (int k = 1; k <= nloops; ++k) {
    const int s = k > 1 ? loopend[k - 1] + 1 : 1;
    int e = loopend[k] - 1;
    const int old_e = e;
    int seamflag = 0;
    float longest = 0;
    const int one = 1;
    CLASSIFYLINE(nbdy, s, e, u, v, NTYPE, ANGCOS, SEGUV, seamflag, NODXYZ, SIZE1, R.loopflag, ns, one, longest, total);
    counted += std::max(e - s + 1, 0);
    SEGMAX = std::max(SEGMAX, longest);
    if (e < old_e) {
      const int shift = old_e - e;
      for (int p = loopend[k]; p <= loopend[nloops]; ++p) nbdy[p - shift] = nbdy[p], u[p - shift] = u[p], v[p - shift] = v[p];
      for (int q = k; q <= nloops; ++q) loopend[q] -= shift;
    }
    const int c = e + 1;
    nbdy[c] = nbdy[s], u[c] = u[s], v[c] = v[s];
    NTYPE[c] = NTYPE[s], ANGCOS[c] = ANGCOS[s], SEGUV[c] = SEGUV[s];
  }
  // The mean of this run's own segments: never compared with what an
  // earlier run left in the word, or a run would depend on the one before.
  SEGMEAN = counted > 0 ? total / counted : SEGMAX;

  // One loop: a straight-sided four-cornered patch is meshed directly.
  if (nloops == 1) {
    int nchk = 0, n3 = 0;
    CHKSIDEPATCH(1, loopend[1], u, v, SEGUV, NTYPE, nchk, n3);
    if (nchk == 3 || nchk == 4) {
      const int one = 1;
      FILLETSIZE(ns, NODXYZ, nbdy, 1, loopend[1] - 1, NTYPE, NNCPT, nnc, one, PAVE_CORNER_CAP);
      if (nfillet == 1) sizemode = R.sizemode = 2;
      if (nchk == 4 || (ADAPTSIZE == 1 && nfillet == 1 && nnc == 4)) {
        const int mode = R.loopflag >= 1 && !(nfillet == 1 && ADAPTSIZE == 1) ? 1 : 0;
        int incomplete = 0, st = 0;
        four_sided_patch(ns, 1, loopend[1], nbdy, u, v, sizes, sizeflag, part, mode, incomplete, st);
        // A region that came back changed continues as the front.
        if (st > 0 || incomplete == 0) {
          status = st;
          return;
        }
      } else if (nchk == 3 && ADAPTSIZE == 1 && nnc == 3) {
        const int ndiv = nfillet == 2 ? 0 : nequilateral;
        if (ndiv > 0 || nfillet == 2) {
          const int elem0 = NELEM, node0 = NNODE;
          mesh_triangle_fillet(ns, nbdy, 1, loopend[1] - 1, u, v, nnc, NNCPT, ndiv, part, status);
          // Side counts that do not split into patches leave the region
          // to the paver rather than unmeshed.
          if (status == 0 || NELEM > elem0 || NNODE > node0) return;
          status = 0;
        }
      }
    }
  }

  // The front.
  float shortest = 100000;
  for (int p = 1; p < loopend[nloops]; ++p)
    if (SEGUV[p] > 0) shortest = std::min(shortest, SEGUV[p]);
  R.tol = shortest < 1e-6f ? 0.5f * shortest : 1e-6f;
  nline = nloops;
  for (int k = 1; k <= nloops; ++k) ltmp[k] = loopend[k], incl[k] = k == 1 ? (nloops == 1 ? 0 : -1) : 1;
  for (int p = 1; p <= loopend[nloops]; ++p) {
    if (nbdy != NBDYNODE) NBDYNODE[p] = nbdy[p];
    FRONTU[p] = u[p], FRONTV[p] = v[p];
  }
  save_front();

  // The passes.
  int repeats = 0;
  constexpr int PASS_CAP = 5000;
  for (R.ite = 1; R.ite <= PASS_CAP; ++R.ite) {
    if (R.ite >= 11) {
      if (same_front()) {
        if (++repeats > 10) {
          fail(102751);
          status = R.status;
          return;
        }
      } else {
        repeats = 0;
      }
    }
    if (R.ite >= 10) save_front();
    nlnew = 0, nbn2 = 0, NOUTER = 0;
    for (int j = 1; j <= nline; ++j) {
      int nint = 0;
      const Outcome o = pave_line(j, nint);
      if (o == RUN_ENDS) {
        status = R.status;
        return;
      }
      if (o == PASS_ENDS) {
        copy_rest(j, nint);
        break;
      }
    }
    if (nlnew == 0 || nbn2 == 0) return;
    bool empty = false;
    if (!new_front(empty)) {
      status = R.status;
      return;
    }
    if (empty) return;
    if (!four_cornered(empty)) {
      status = R.status;
      return;
    }
    if (empty) return;
  }
  fail(102751);
  status = R.status;
}

}  // namespace
