#include "mesh/tessellate/grid_nodes.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "geometry/trim_iso.h"
#include "mesh/element_appenders.h"
#include "mesh/front3d/surf_eval.h"
#include "mesh/front3d/surf_inversion.h"
#include "mesh/tessellate/cell_polygons.h"
#include "model/store.h"

namespace {

// ADDNODE at a point: the node, or -1 when the store is full.
int add_node(const float* X) {
  int n = 0, st = 0;
  ADDNODE(X[0], X[1], X[2], n, st);
  return st == 2 ? -1 : n;
}

}  // namespace

void create_crossing_node(const int& surface, SurfNet net, SurfWeights w, BinTable bin, int** node, const int& mode,
                          const int& code, const int& i, const int& j, const int& np, const int& nq, const float* P,
                          const float* Q, const float* E, int& result) {
  result = -1;
  int* corner = nullptr;
  if (code >= 5 && code <= 8) {
    int gi = (code == 5 || code == 6) ? i + 1 : i;
    int gj = (code == 6 || code == 7) ? j + 1 : j;
    corner = &node[gi][gj];
  }
  if (mode == 0) {
    result = nq;
    if (corner && *corner < 1) *corner = nq;
    return;
  }
  if (corner) {
    // A corner that already has its node keeps it: a second node there
    // would be left unused once the cell's chains take the grid's.
    if (*corner >= 1) {
      result = *corner;
      return;
    }
    float X[3];
    get_surf_point_at_uv(surface, net, w, E[0], E[1], X);
    result = add_node(X);
    if (result > 0) *corner = result;
    return;
  }
  float X[3];
  get_surf_point_at_uv(surface, net, w, E[0], E[1], X);
  if (std::fabs(P[0] - Q[0]) >= 1e-5f && std::fabs(P[1] - Q[1]) >= 1e-5f && np > 0 && nq > 0) {
    const float* a = NODXYZ[np];
    const float* b = NODXYZ[nq];
    float d[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    float len = 0;
    int flag = 0;
    normalize_3d_vector_sq(d, len, flag, 1e-6);
    if (flag != 1) {
      result = np;
      return;
    }
    float s = (X[0] - a[0]) * d[0] + (X[1] - a[1]) * d[1] + (X[2] - a[2]) * d[2];
    if (s < 1e-5f) {
      result = np;
      return;
    }
    if (s > len - 1e-5f) {
      result = nq;
      return;
    }
    const float target[3] = {a[0] + s * d[0], a[1] + s * d[1], a[2] + s * d[2]};
    float S[3], u = 0, v = 0;
    int status = 0;
    project_point_onto_surf(surface, net, w, bin, target, E[0], E[1], X, S, u, v, status);
    result = add_node(S);
    return;
  }
  result = add_node(X);
}

void make_grid_point_node(const int& surface, SurfNet net, SurfWeights w, const float* U, const float* V,
                          const int& i, const int& j, int** node, int& err) {
  err = 0;
  float X[3];
  get_surf_point_at_uv(surface, net, w, U[i], V[j], X);
  int n = add_node(X);
  if (n < 0) {
    err = 1;
    return;
  }
  node[i][j] = n;
}

void recount_line_crossings(const float* bu, const float* bv, const float& umin, const float& umax, const float& c,
                            const int* loop_end, const int& nloops, float* x, int& n, int cap, int& err) {
  err = 0;
  n = 0;
  std::vector<float> found(MAXCROSSINGS + 1);
  int status = 0, count = 0;
  const int ends = 1, dir = 1;
  ISOLINETRIMX(bu, bv, umin, umax, c, ends, loop_end, nloops, found.data(), count, dir, status);
  if (status != 0 || count > cap) {
    std::printf("generate_interior ...: itsects exceed lim 2.\n");
    err = 1;
    return;
  }
  if (count == 0) return;
  SORTRASC(found.data(), count);
  DROPXPAIRS(found.data(), count);
  for (int k = 0; k < count; ++k) x[k] = found[k];
  n = count;
}

void fill_line_interior_nodes(const int& surface, SurfNet net, SurfWeights w, const float* U, const float* V,
                              const int& nu, const int& j, const float* x, const int& n, int** node, int& err) {
  err = 0;
  bool inside = false;
  int k = 0;
  for (int l = 0; l < nu && k < n; ++l) {
    while (k < n && U[l] > x[k] - 1e-5f) {
      ++k;
      inside = !inside;
    }
    if (k == n) break;  // every crossing passed
    if (inside && node[l][j] < 1) {
      make_grid_point_node(surface, net, w, U, V, l, j, node, err);
      if (err) return;
    }
  }
}
