// Surfaces for the boundary topology tests and benchmark: bilinear patches
// through four corners and the box of a stored surface's control points.
#pragma once

#include <algorithm>

#include "geometry/bdy_seg_tree.h"
#include "model/store.h"
#include "pool_surface.h"

namespace bdy_fixture {

// A bilinear patch through four corners (u along p00-p10, v along p00-p01).
inline int patch(pool_surface::Pt p00, pool_surface::Pt p10, pool_surface::Pt p01, pool_surface::Pt p11) {
  pool_surface::Spec s = pool_surface::bilinear();
  s.cps = {p00, p10, p01, p11};
  return pool_surface::put(s);
}

inline ModelBox surf_box(int s) {
  ModelBox b{{1e30f, -1e30f, 1e30f, -1e30f, 1e30f, -1e30f}};
  const int first = SURFREC[s][5];
  const int n = (SIPOOL.v[SURFREC[s][3]] + 1) * (SIPOOL.v[SURFREC[s][3] + 1] + 1);
  for (int i = first; i < first + n; ++i)
    for (int k = 0; k < 3; ++k) {
      b.v[2 * k] = std::min(b.v[2 * k], SCPXYZ.v[i][k]);
      b.v[2 * k + 1] = std::max(b.v[2 * k + 1], SCPXYZ.v[i][k]);
    }
  return b;
}

// The box of all the boxes.
inline ModelBox union_box(const std::vector<ModelBox>& boxes) {
  ModelBox all{{1e30f, -1e30f, 1e30f, -1e30f, 1e30f, -1e30f}};
  for (const ModelBox& b : boxes)
    for (int k = 0; k < 3; ++k) {
      all.v[2 * k] = std::min(all.v[2 * k], b.v[2 * k]);
      all.v[2 * k + 1] = std::max(all.v[2 * k + 1], b.v[2 * k + 1]);
    }
  return all;
}

}  // namespace bdy_fixture
