#include "mesh/tessellate/cell_geometry.h"

#include <cmath>

namespace {

float clampf(double x, double lo, double hi) { return float(x < lo ? lo : (x > hi ? hi : x)); }

// The code of a point known to lie in the closed cell, by tolerances.
int code_by_tolerance(double ulo, double uhi, double vlo, double vhi, double u, double v, double tu, double tv) {
  bool left = std::fabs(u - ulo) < tu, right = std::fabs(u - uhi) < tu;
  if (std::fabs(v - vlo) < tv) return left ? 8 : (right ? 5 : 1);
  if (std::fabs(v - vhi) < tv) return left ? 7 : (right ? 6 : 3);
  return left ? 4 : (right ? 2 : 0);
}

struct Move {
  int di, dj, entry;
};

bool inside_grid(int nu, int nv, int i, int j) { return i >= 0 && i <= nu - 2 && j >= 0 && j <= nv - 2; }

// Takes the first of up to three moves that stays inside the grid.
int take_move(int nu, int nv, int& i, int& j, int& code, const Move* moves, int n) {
  for (int k = 0; k < n; ++k) {
    int ni = i + moves[k].di, nj = j + moves[k].dj;
    if (!inside_grid(nu, nv, ni, nj)) continue;
    i = ni, j = nj, code = moves[k].entry;
    return 1;
  }
  return 0;
}

// The side moves: code 1 down (entry 3), 2 right (4), 3 up (1), 4 left (2).
constexpr Move SIDE_MOVE[5] = {{0, 0, 0}, {0, -1, 3}, {1, 0, 4}, {0, 1, 1}, {-1, 0, 2}};

// Per corner 5..8: the diagonal neighbour, then the two side neighbours in
// the order the fallback tries them; the horizontal-side region and the
// vertical-side region with the neighbour each names.
struct CornerMoves {
  int diag_region;
  Move diag, first, second;
  int region_a;  // the region of `a`, and the one the node variant also accepts
  int region_a2;
  Move a;
  int region_b, region_b2;
  Move b;
};
constexpr CornerMoves CORNER_MOVES[4] = {
    // 5: (uhi, vlo)
    {5, {1, -1, 7}, {1, 0, 8}, {0, -1, 6}, 1, 8, {0, -1, 6}, 2, 6, {1, 0, 8}},
    // 6: (uhi, vhi)
    {6, {1, 1, 8}, {1, 0, 7}, {0, 1, 5}, 2, 5, {1, 0, 7}, 3, 7, {0, 1, 5}},
    // 7: (ulo, vhi)
    {7, {-1, 1, 5}, {-1, 0, 6}, {0, 1, 8}, 3, 6, {0, 1, 8}, 4, 8, {-1, 0, 6}},
    // 8: (ulo, vlo)
    {8, {-1, -1, 6}, {-1, 0, 5}, {0, -1, 7}, 1, 5, {0, -1, 7}, 4, 7, {-1, 0, 5}},
};

int step_cell(int nu, int nv, int region, int& i, int& j, int& code, bool at_node) {
  if (code >= 1 && code <= 4) return take_move(nu, nv, i, j, code, &SIDE_MOVE[code], 1);
  if (code < 5 || code > 8) return 0;
  const CornerMoves& c = CORNER_MOVES[code - 5];
  if (region == c.diag_region) {
    if (at_node) return take_move(nu, nv, i, j, code, &c.diag, 1);
    Move moves[3] = {c.diag, c.first, c.second};
    return take_move(nu, nv, i, j, code, moves, 3);
  }
  if (region == c.region_a || (at_node && region == c.region_a2)) return take_move(nu, nv, i, j, code, &c.a, 1);
  if (region == c.region_b || (at_node && region == c.region_b2)) return take_move(nu, nv, i, j, code, &c.b, 1);
  return 0;
}

}  // namespace

void snap_point_to_cell_side(const double& ulo, const double& uhi, const double& vlo, const double& vhi,
                             const int& code, float& u, float& v) {
  switch (code) {
    case 0: u = clampf(u, ulo, uhi), v = clampf(v, vlo, vhi); break;
    case 1: v = float(vlo), u = clampf(u, ulo, uhi); break;
    case 2: u = float(uhi), v = clampf(v, vlo, vhi); break;
    case 3: v = float(vhi), u = clampf(u, ulo, uhi); break;
    case 4: u = float(ulo), v = clampf(v, vlo, vhi); break;
    case 5: u = float(uhi), v = float(vlo); break;
    case 6: u = float(uhi), v = float(vhi); break;
    case 7: u = float(ulo), v = float(vhi); break;
    case 8: u = float(ulo), v = float(vlo); break;
    default: break;
  }
}

void classify_point_on_cell(const double& ulo, const double& uhi, const double& vlo, const double& vhi,
                            const double& u, const double& v, const double& tol, int& code, int& err) {
  err = 0;
  if (u < ulo || u > uhi || v < vlo || v > vhi) {
    err = 1;
    code = -1;
    return;
  }
  code = code_by_tolerance(ulo, uhi, vlo, vhi, u, v, tol, tol);
}

void classify_point_outside_cell(const double& ulo, const double& uhi, const double& vlo, const double& vhi,
                                 const double& u, const double& v, int& region) {
  int below = v < vlo, above = v > vhi;
  if (u < ulo)
    region = below ? 8 : (above ? 7 : 4);
  else if (u > uhi)
    region = below ? 5 : (above ? 6 : 2);
  else
    region = below ? 1 : (above ? 3 : 0);
}

namespace {
// The codes that lie on a side or corner of code a (index 1..8).
bool on_side_of(int a, int b) {
  static const int sets[9][5] = {{0},
                                 {1, 5, 8, 0, 0},
                                 {2, 5, 6, 0, 0},
                                 {3, 6, 7, 0, 0},
                                 {4, 7, 8, 0, 0},
                                 {1, 2, 5, 6, 8},
                                 {2, 3, 5, 6, 7},
                                 {3, 4, 6, 7, 8},
                                 {1, 4, 5, 7, 8}};
  if (a < 1 || a > 8) return false;
  for (int k = 0; k < 5; ++k)
    if (sets[a][k] != 0 && sets[a][k] == b) return true;
  return false;
}
}  // namespace

void common_cell_side(const int& a, const int& b, int& side) {
  side = 0;
  if (!on_side_of(a, b)) return;
  if (a <= 4) {
    side = a;
    return;
  }
  // Each corner joins a horizontal and a vertical side.
  switch (a) {
    case 5: side = (b == 1 || b == 5 || b == 8) ? 1 : 2; break;
    case 6: side = (b == 2 || b == 5 || b == 6) ? 2 : 3; break;
    case 7: side = (b == 3 || b == 6 || b == 7) ? 3 : 4; break;
    case 8: side = (b == 4 || b == 7 || b == 8) ? 4 : 1; break;
    default: break;
  }
}

void codes_share_no_side(const int& a, const int& b, int& flag) { flag = on_side_of(a, b) ? 0 : 1; }

int find_grid_interval(const float* X, int n, double x) {
  if (n < 2) return 0;
  if (std::fabs(x - X[n - 1]) < 1e-6) return n - 2;
  int lo = 0, hi = n - 1;  // X[lo] <= x < X[hi] while searching
  while (hi - lo > 1) {
    int mid = (lo + hi) / 2;
    if (X[mid] <= x)
      lo = mid;
    else
      hi = mid;
  }
  return lo > n - 2 ? n - 2 : lo;
}

void locate_segment_cell(const double& su, const double& sv, const double& eu, const double& ev, const float* U,
                         const float* V, const int& nu, const int& nv, const double& tol, int& i, int& j, int& err) {
  err = 0;
  i = find_grid_interval(U, nu, su);
  j = find_grid_interval(V, nv, sv);
  double ulo = U[i], uhi = U[i + 1], vlo = V[j], vhi = V[j + 1];
  if (eu >= ulo && eu <= uhi && ev >= vlo && ev <= vhi) return;
  int code = 0;
  classify_point_on_cell(ulo, uhi, vlo, vhi, su, sv, tol, code, err);
  if (err || code == 0) return;
  step_into_adjacent_cell(ulo, uhi, vlo, vhi, su, sv, eu, ev, tol, code, U, V, nu, nv, i, j, err);
}

void step_into_adjacent_cell(const double& ulo, const double& uhi, const double& vlo, const double& vhi,
                             const double& su, const double& sv, const double& eu, const double& ev,
                             const double& tol, const int& code, const float* U, const float* V, const int& nu,
                             const int& nv, int& i, int& j, int& err) {
  err = 0;
  int di = 0, dj = 0;
  switch (code) {
    case 1: dj = ev < vlo - tol ? -1 : 0; break;
    case 2: di = eu > uhi + tol ? 1 : 0; break;
    case 3: dj = ev > vhi + tol ? 1 : 0; break;
    case 4: di = eu < ulo - tol ? -1 : 0; break;
    case 5:
    case 6:
    case 7:
    case 8: {
      // The two lines through the corner and the side of each the cell lies on.
      double cu = (code == 5 || code == 6) ? uhi : ulo;
      double cv = (code == 5 || code == 8) ? vlo : vhi;
      int su_dir = (code == 5 || code == 6) ? 1 : -1;  // beyond the vertical line: su_dir * (eu - cu) > 0
      int sv_dir = (code == 6 || code == 7) ? 1 : -1;
      double bu = su_dir * (eu - cu), bv = sv_dir * (ev - cv);
      if (bu >= 0 && bv >= 0)
        di = su_dir, dj = sv_dir;
      else if (bu > 0 && bv < 0)
        di = su_dir;
      else if (bv > 0 && bu < 0)
        dj = sv_dir;
      break;
    }
    default: break;
  }
  if (di == 0 && dj == 0) return;
  int ni = i + di, nj = j + dj;
  if (ni < 0 || ni > nu - 2 || nj < 0 || nj > nv - 2) return;
  if (su < U[ni] - tol || su > U[ni + 1] + tol || sv < V[nj] - tol || sv > V[nj + 1] + tol) {
    err = 1;
    return;
  }
  i = ni, j = nj;
}

void find_cell_exit_point(const double& ulo, const double& uhi, const double& vlo, const double& vhi,
                          const double& pu, const double& pv, const double& qu, const double& qv,
                          const double& tol_u, const double& tol_v, float& eu, float& ev, int& leaves,
                          int& code, int& region) {
  eu = float(ulo), ev = float(vlo);
  leaves = code = region = -1;
  if (uhi - ulo < tol_u || vhi - vlo < tol_v) return;
  classify_point_outside_cell(ulo, uhi, vlo, vhi, qu, qv, region);
  if (region == 0) {
    leaves = 0;
    eu = float(qu), ev = float(qv);
    code = code_by_tolerance(ulo, uhi, vlo, vhi, qu, qv, tol_u, tol_v);
    return;
  }
  leaves = 1;
  auto exit_horizontal = [&](bool top) {
    double side = top ? vhi : vlo;
    double u = pu + (side - pv) * (qu - pu) / (qv - pv);
    eu = clampf(u, ulo, uhi), ev = float(side);
    bool l = std::fabs(eu - ulo) < tol_u, r = std::fabs(eu - uhi) < tol_u;
    code = top ? (l ? 7 : (r ? 6 : 3)) : (l ? 8 : (r ? 5 : 1));
  };
  if (region == 1 || region == 3) {
    exit_horizontal(region == 3);
    return;
  }
  bool left = qu < ulo;
  double side = left ? ulo : uhi;
  double v = pv + (side - pu) * (qv - pv) / (qu - pu);
  if ((qv >= vlo && qv <= vhi) || (v >= vlo && v <= vhi)) {
    eu = float(side), ev = clampf(v, vlo, vhi);
    bool b = std::fabs(ev - vlo) < tol_v, t = std::fabs(ev - vhi) < tol_v;
    code = left ? (b ? 8 : (t ? 7 : 4)) : (b ? 5 : (t ? 6 : 2));
    return;
  }
  exit_horizontal(region == 7 || region == 6);
}

int step_to_next_cell(const int& nu, const int& nv, const int& region, int& i, int& j, int& code) {
  return step_cell(nu, nv, region, i, j, code, false);
}

int step_to_next_cell_at_node(const int& nu, const int& nv, const int& region, int& i, int& j, int& code) {
  return step_cell(nu, nv, region, i, j, code, true);
}
