#include "mesh/tessellate/grid_merge.h"

#include <cmath>
#include <initializer_list>
#include <vector>

#include "geometry/nurbs_eval.h"
#include "model/store.h"

void find_collapsed_side_node(const int* bnode, const int& nloops, const int* loop_end, const float* bu,
                              const float* bv, const int& side, int& node_out) {
  node_out = -1;
  if (side <= 0 || nloops <= 0) return;
  int n = loop_end[nloops - 1];
  for (int k = 0; k < n; ++k) {
    float d = 1;
    switch (side) {
      case 1: d = bv[k] - CURSURF.vmin; break;
      case 2: d = bu[k] - CURSURF.umin; break;
      case 3: d = bv[k] - CURSURF.vmax; break;
      case 4: d = bu[k] - CURSURF.umax; break;
      default: return;
    }
    if (std::fabs(d) < 1e-4f) {
      node_out = bnode[k];
      return;
    }
  }
}

void split_collapsed_side_points(int* bnode, const int& nloops, int* loop_end, float* bu, float* bv, const int& side,
                                 const int& pole, const int& capacity, int& status) {
  status = 0;
  if (side < 1 || pole < 1 || nloops <= 0) return;
  constexpr int MAX_POINTS = 2000, MAX_LOOPS = 100;
  if (nloops > MAX_LOOPS) {
    status = 1;
    return;
  }
  const int limit = capacity < MAX_POINTS ? capacity : MAX_POINTS;
  std::vector<int> nn, ends;
  std::vector<float> nu, nv;
  const bool along_u = side == 1 || side == 3;  // copies take the neighbours' u
  int first = 0;
  for (int l = 0; l < nloops; ++l) {
    const int last = loop_end[l] - 1;
    const bool closed = last > first && bnode[last] == bnode[first];
    for (int k = first; k <= last; ++k) {
      if (bnode[k] != pole || last <= first) {
        nn.push_back(bnode[k]), nu.push_back(bu[k]), nv.push_back(bv[k]);
        continue;
      }
      int before = k - 1, after = k + 1;
      if (k == first) before = closed ? last - 1 : last;
      if (k == last) after = closed ? first + 1 : first;
      for (int c : {before, after}) {
        nn.push_back(pole);
        nu.push_back(along_u ? bu[c] : bu[k]);
        nv.push_back(along_u ? bv[k] : bv[c]);
      }
    }
    if (int(nn.size()) > limit) {
      status = 1;
      return;
    }
    ends.push_back(int(nn.size()));
    first = last + 1;
  }
  for (std::size_t k = 0; k < nn.size(); ++k) bnode[k] = nn[k], bu[k] = nu[k], bv[k] = nv[k];
  for (int l = 0; l < nloops; ++l) loop_end[l] = ends[l];
}

namespace {

// The grid points of a side in index order.
template <typename F>
void for_side(int nu, int nv, int side, F f) {
  switch (side) {
    case 1: for (int i = 0; i < nu; ++i) f(i, 0); break;
    case 2: for (int j = 0; j < nv; ++j) f(0, j); break;
    case 3: for (int i = 0; i < nu; ++i) f(i, nv - 1); break;
    case 4: for (int j = 0; j < nv; ++j) f(nu - 1, j); break;
    default: break;
  }
}

float dist2(int a, int b) {
  float s = 0;
  for (int k = 0; k < 3; ++k) {
    float d = NODXYZ[a][k] - NODXYZ[b][k];
    s += d * d;
  }
  return s;
}

bool close_nodes(int a, int b, float tol2, bool positive_only) {
  if (positive_only && (a <= 0 || b <= 0)) return false;
  if (a <= 0 || b <= 0) return a == b;  // no point to compare
  return dist2(a, b) < tol2;
}

void merge_outer_lines(int** node, int nu, int nv, float tol2, bool positive_only) {
  auto take = [&](int& entry, int prev) {
    if (entry != prev && close_nodes(entry, prev, tol2, positive_only)) entry = prev;
  };
  for (int i = 1; i < nu; ++i) take(node[i][0], node[i - 1][0]);
  for (int i = 1; i < nu; ++i) take(node[i][nv - 1], node[i - 1][nv - 1]);
  for (int j = 1; j < nv; ++j) take(node[0][j], node[0][j - 1]);
  for (int j = 1; j < nv; ++j) take(node[nu - 1][j], node[nu - 1][j - 1]);
  // A closed surface: the last column (row) lies on the first.
  for (int i = 0; i < nu; ++i) take(node[i][nv - 1], node[i][0]);
  for (int j = 0; j < nv; ++j) take(node[nu - 1][j], node[0][j]);
}

}  // namespace

void merge_collapsed_side_nodes(int** node, const int& nu, const int& nv, const int& on, const int& side) {
  if (!on) return;
  int first = 0;
  for_side(nu, nv, side, [&](int i, int j) {
    if (node[i][j] <= 0) return;
    if (first == 0)
      first = node[i][j];
    else
      node[i][j] = first;
  });
}

void compute_merge_tolerance(const float& lu, const float& lv, float& tol2) {
  float e = 0.1f * (lu < lv ? lu : lv);
  if (e > 0.05f)
    tol2 = 0.0025f;
  else if (e < 0.001f)
    tol2 = 1e-4f;
  else
    tol2 = e * e;
}

void merge_trimmed_boundary_grid_nodes(int** node, const int& nu, const int& nv, const float& tol2) {
  if (nu >= 2 && nv >= 2) merge_outer_lines(node, nu, nv, tol2, true);
}

void merge_boundary_grid_nodes(int** node, const int& nu, const int& nv, const float& tol2) {
  if (nu >= 2 && nv >= 2) merge_outer_lines(node, nu, nv, tol2, false);
}
