#include "mesh/tessellate/trim_march.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "mesh/front3d/avl_trees.h"
#include "mesh/tessellate/cell_geometry.h"
#include "mesh/tessellate/grid_nodes.h"
#include "mesh/tessellate/tess_records.h"

namespace {

constexpr int MAX_PASSES = 1000;
constexpr int LINE_CROSSINGS = 3000;

// The state of one loop's march.
struct March {
  const int& surface;
  SurfNet net;
  SurfWeights w;
  BinTable bin;
  const float* U;
  const float* V;
  int nu, nv;
  int** node;
  GridLineCrossings* cross;
  TessCell** cells;
  int i = 0, j = 0;
  double ulo = 0, uhi = 0, vlo = 0, vhi = 0, t = 0, t5 = 0;

  void bounds() {
    ulo = U[i], uhi = U[i + 1], vlo = V[j], vhi = V[j + 1];
    t = std::min(0.004 * std::min(uhi - ulo, vhi - vlo), 0.001);
    t = std::max(t, 1e-5);
    if (t > 0.001) t = 0.001;
    t5 = 5 * t;
  }
  void mark(int gi, int gj) {
    if (node[gi][gj] == -1) node[gi][gj] = 0;
  }
  // false on failure.
  bool add_crossing(int k, double u) {
    int e = 0;
    const int inserted = add_new_data_to_avl_tree(&cross[k].root, u, t, e);
    if (e) return false;
    cross[k].count += inserted;
    return true;
  }
  // Index range of X bracketing [a, b], widened one below and two above.
  void bracket(const float* X, int n, double a, double b, int& k0, int& k1) const {
    k0 = std::max(find_grid_interval(X, n, a) - 1, 0);
    k1 = std::min(find_grid_interval(X, n, b) + 2, n - 1);
  }
  // Where the segment from P (on the cell) towards Q leaves the cell;
  // false for a cell narrower than the tolerance.
  // A crossing of a side within 5 t of one of its corners leaves at that
  // corner: a node so near the corner would be skipped by the whole-cell
  // element of a neighbour the loop only grazes (a crack in the mesh).
  bool exit(const float* P, const float* Q, float* E, int& leaves, int& code, int& region) const {
    find_cell_exit_point(ulo, uhi, vlo, vhi, P[0], P[1], Q[0], Q[1], t, t, E[0], E[1], leaves, code, region);
    if (leaves < 0 || code < 0 || region < 0) return false;
    if (leaves == 1 && code >= 1 && code <= 4) {
      static const int corners[5][2] = {{0, 0}, {8, 5}, {5, 6}, {6, 7}, {7, 8}};
      for (int c : corners[code]) {
        const double cu = (c == 5 || c == 6) ? uhi : ulo, cv = (c == 6 || c == 7) ? vhi : vlo;
        if (std::fabs(E[0] - cu) < t5 && std::fabs(E[1] - cv) < t5) {
          code = c;
          break;
        }
      }
    }
    return true;
  }
  // The model node of a chain point; -1 on failure.
  int crossing_node(int mode, int code, int np, int nq, const float* P, const float* Q, const float* E) {
    int r = -1;
    create_crossing_node(surface, net, w, bin, node, mode, code, i, j, np, nq, P, Q, E, r);
    return r;
  }
};

}  // namespace

void create_its_node_chain(const int& surface, SurfNet net, SurfWeights w, BinTable bin, const PtreeNode*,
                           int first, int last, int* bnode, float* bu, float* bv, const float* U, const float* V,
                           const int& nu, const int& nv, int** node, GridLineCrossings* cross, TessCell** cells,
                           int& err) {
  err = 0;
  if (last <= first) {
    err = 1;
    return;
  }
  March m{surface, net, w, bin, U, V, nu, nv, node, cross, cells};
  locate_segment_cell(bu[first], bv[first], bu[first + 1], bv[first + 1], U, V, nu, nv, 1e-5, m.i, m.j, err);
  if (err) return;
  if (bnode[last] != bnode[first]) bnode[last] = bnode[first], bu[last] = bu[first], bv[last] = bv[first];
  float P[2] = {bu[first], bv[first]};
  int pnode = bnode[first];
  bool pending = true, entry_known = false, register_first = true;
  int entry_code = 0, cross_flag = 0;
  ItsNodeChain* chain = nullptr;
  for (int n = first + 1; n <= last; ++n) {
    float Q[2] = {bu[n], bv[n]};
    const int qnode = bnode[n];
    const int after = n < last ? n + 1 : first;
    bool next_target = false;
    for (int pass = 1; !next_target; ++pass) {
      if (pass >= MAX_PASSES) {
        std::printf("march ... along_single_trim_line: ite overflow.\n");
        err = 1;
        return;
      }
      m.bounds();
      const double t = m.t, t5 = m.t5;
      float Pc[2] = {std::clamp(P[0], float(m.ulo), float(m.uhi)), std::clamp(P[1], float(m.vlo), float(m.vhi))};
      bool run = false;
      // A run along a u grid line.
      if (std::fabs(Pc[0] - Q[0]) < t) {
        const double mid = 0.5 * (double(Pc[0]) + Q[0]);
        const int col = std::fabs(mid - U[m.i]) < t ? m.i : std::fabs(mid - U[m.i + 1]) < t ? m.i + 1 : -1;
        if (col >= 0) {
          const double a = std::min(Pc[1], Q[1]), b = std::max(Pc[1], Q[1]);
          int k0 = 0, k1 = 0;
          m.bracket(V, nv, a, b, k0, k1);
          for (int k = k0; k <= k1; ++k)
            if (V[k] > a - t && V[k] < b + t) {
              m.mark(col, k);
              if (!m.add_crossing(k, U[col])) {
                err = 1;
                return;
              }
            }
          register_first = false;
          run = true;
        }
      }
      // A run along a v grid line.
      if (!run && std::fabs(Pc[1] - Q[1]) < t) {
        const double mid = 0.5 * (double(Pc[1]) + Q[1]);
        const int row = std::fabs(mid - V[m.j]) < t ? m.j : std::fabs(mid - V[m.j + 1]) < t ? m.j + 1 : -1;
        if (row >= 0) {
          const double a = std::min(Pc[0], Q[0]), b = std::max(Pc[0], Q[0]);
          int k0 = 0, k1 = 0;
          m.bracket(U, nu, a, b, k0, k1);
          for (int k = k0; k <= k1; ++k)
            if (U[k] > a - t5 && U[k] < b + t5) m.mark(k, row);
          register_first = true;
          run = true;
        }
      }
      if (run) {
        P[0] = Q[0], P[1] = Q[1], pnode = qnode;
        if (n < last) {
          locate_segment_cell(Q[0], Q[1], bu[n + 1], bv[n + 1], U, V, nu, nv, 1e-5, m.i, m.j, err);
          if (err) return;
        }
        pending = true, entry_known = false;
        break;
      }
      // General pass.
      if (register_first) {
        for (int r = 0; r < 2; ++r) {
          const int row = m.j + r;
          if (std::fabs(Pc[1] - V[row]) >= t) continue;
          if (std::fabs(Pc[0] - U[m.i]) < t5) m.mark(m.i, row);
          if (std::fabs(Pc[0] - U[m.i + 1]) < t5) m.mark(m.i + 1, row);
          if (!m.add_crossing(row, Pc[0])) {
            err = 1;
            return;
          }
        }
        register_first = false;
      }
      float E[2] = {0, 0};
      int leaves = 0, exit_code = 0, region = 0;
      if (pending) {
        if (!entry_known) {
          int code = 0;
          classify_point_on_cell(m.ulo, m.uhi, m.vlo, m.vhi, Pc[0], Pc[1], t, code, err);
          if (err) return;
          snap_point_to_cell_side(m.ulo, m.uhi, m.vlo, m.vhi, code, Pc[0], Pc[1]);
          if (code != 0) {
            int ni = 0, nj = 0;
            locate_segment_cell(Pc[0], Pc[1], Q[0], Q[1], U, V, nu, nv, 1e-5, ni, nj, err);
            if (err) return;
            if (ni != m.i || nj != m.j) {
              m.i = ni, m.j = nj;
              continue;
            }
          }
          entry_code = code, cross_flag = 0, entry_known = true;
        }
        Pc[0] = std::clamp(Pc[0], float(m.ulo), float(m.uhi));
        Pc[1] = std::clamp(Pc[1], float(m.vlo), float(m.vhi));
        if (std::fabs(Pc[0] - Q[0]) < t && std::fabs(Pc[1] - Q[1]) < t) break;
        if (!m.exit(Pc, Q, E, leaves, exit_code, region)) {
          err = 1;
          return;
        }
        int side = 0;
        if (leaves == 1 && entry_code > 0 && exit_code > 0) common_cell_side(entry_code, exit_code, side);
        if (side > 0) {
          // The loop hugs a side of this cell: no chain here.
          if (side == 2 || side == 4) {
            const int col = side == 2 ? m.i + 1 : m.i;
            const double a = std::min(Pc[1], E[1]), b = std::max(Pc[1], E[1]);
            for (int row = m.j; row <= m.j + 1; ++row)
              if (V[row] > a - t && V[row] < b + t) {
                m.mark(col, row);
                if (!m.add_crossing(row, U[col])) {
                  err = 1;
                  return;
                }
              }
          } else {
            const int row = side == 1 ? m.j : m.j + 1;
            const double a = std::min(Pc[0], E[0]), b = std::max(Pc[0], E[0]);
            for (int col = m.i; col <= m.i + 1; ++col)
              if (U[col] > a - t5 && U[col] < b + t5) m.mark(col, row);
          }
          snap_point_to_cell_side(m.ulo, m.uhi, m.vlo, m.vhi, exit_code, E[0], E[1]);
          const int en = m.crossing_node(1, exit_code, pnode, qnode, Pc, Q, E);
          int code = exit_code;
          if (en < 0 || !step_to_next_cell(nu, nv, region, m.i, m.j, code)) {
            err = 1;
            return;
          }
          P[0] = E[0], P[1] = E[1], pnode = en;
          entry_known = true, entry_code = code, cross_flag = 1;
          continue;
        }
        chain = create_its_node_chain();
        if (!chain) {
          err = 1;
          return;
        }
        append_cell_chain(&cells[m.i][m.j], chain);
        ItsectNode* a = create_itsect_node(Pc[0], Pc[1], pnode, cross_flag, entry_code);
        if (!a) {
          err = 1;
          return;
        }
        append_chain_node(chain, a);
        pending = false;
      } else {
        if (std::fabs(Pc[0] - Q[0]) < t && std::fabs(Pc[1] - Q[1]) < t) break;
        if (!m.exit(Pc, Q, E, leaves, exit_code, region)) {
          err = 1;
          return;
        }
      }
      // The exit joins the open chain.
      int en = -1;
      if (leaves == 1 && std::fabs(E[0] - Q[0]) < t5 && std::fabs(E[1] - Q[1]) < t5) {
        Q[0] = E[0], Q[1] = E[1];
        leaves = 0, en = qnode;
      }
      snap_point_to_cell_side(m.ulo, m.uhi, m.vlo, m.vhi, exit_code, E[0], E[1]);
      if (en == -1) en = m.crossing_node(leaves, exit_code, pnode, qnode, Pc, Q, E);
      if (en == -1) {
        err = 1;
        return;
      }
      ItsectNode* x = create_itsect_node(E[0], E[1], en, leaves, exit_code);
      if (!x) {
        err = 1;
        return;
      }
      append_chain_node(chain, x);
      const int line = (exit_code == 1 || exit_code == 5 || exit_code == 8)   ? m.j
                       : (exit_code == 3 || exit_code == 6 || exit_code == 7) ? m.j + 1
                                                                              : -1;
      if (line >= 0) {
        bool add = leaves == 1;
        if (!add) {
          const double dp = double(Pc[1]) - E[1], dn = double(bv[after]) - E[1];
          add = !((dp > 1e-4 && dn > 1e-4) || (dp < -1e-4 && dn < -1e-4));
        }
        if (add && !m.add_crossing(line, E[0])) {
          err = 1;
          return;
        }
      }
      if (leaves == 1) {
        int code = exit_code;
        if (!step_to_next_cell(nu, nv, region, m.i, m.j, code)) {
          err = 1;
          return;
        }
        P[0] = E[0], P[1] = E[1], pnode = en;
        pending = true, entry_known = true, entry_code = code, cross_flag = 1;
        continue;
      }
      P[0] = Q[0], P[1] = Q[1], pnode = qnode;
      if (exit_code > 0 && n < last) {
        int reg = 0, apart = 1;
        classify_point_outside_cell(m.ulo, m.uhi, m.vlo, m.vhi, bu[n + 1], bv[n + 1], reg);
        codes_share_no_side(exit_code, reg, apart);
        if (apart == 0) {
          int code = exit_code;
          if (!step_to_next_cell_at_node(nu, nv, reg, m.i, m.j, code)) {
            err = 1;
            return;
          }
          pending = true, entry_known = true, entry_code = code, cross_flag = 0;
        }
      }
      next_target = true;
    }
  }
}

void generate_interior_grid_nodes(const int& surface, SurfNet net, SurfWeights w, const PtreeNode*, const float* U,
                                  const float* V, const int& nu, const int& nv, int** node, GridLineCrossings* cross,
                                  const int& nloops, const int* loop_end, const float* bu, const float* bv,
                                  int& err) {
  err = 0;
  if (!cross || !node || !U || !V) {
    err = 1;
    return;
  }
  for (int i = 0; i < nu; ++i)
    for (int j = 0; j < nv; ++j)
      if (node[i][j] == 0) {
        make_grid_point_node(surface, net, w, U, V, i, j, node, err);
        if (err) return;
      }
  std::vector<float> x(LINE_CROSSINGS);
  for (int j = 0; j < nv; ++j) {
    if (cross[j].count == 0) continue;
    if (cross[j].count > LINE_CROSSINGS) {
      std::printf("generate_interior ...: itsects exceed lim.\n");
      err = 1;
      return;
    }
    int n = 0;
    number_avl_tree_nodes(cross[j].root, x.data(), &n);
    if (n % 2 == 1) {
      recount_line_crossings(bu, bv, CURSURF.umin, CURSURF.umax, V[j], loop_end, nloops, x.data(), n,
                             LINE_CROSSINGS, err);
      if (err) return;
      if (n == 0 || n % 2 == 1) continue;
    }
    fill_line_interior_nodes(surface, net, w, U, V, nu, j, x.data(), n, node, err);
    if (err) return;
  }
}
