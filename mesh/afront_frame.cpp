#include "mesh/afront_frame.h"

#include <cmath>
#include <cstdio>

#include "geometry/nurbs_eval.h"
#include "model/kernel_utils.h"
#include "model/store.h"

namespace {

bool unit(float* v) {
  int flag = 0;
  float len = 0, tol = 1e-4f;
  UNITVECTOL(v, flag, len, tol);
  return flag == 1;
}

const float* pos(int node) {
  static const float none[3] = {0, 0, 0};
  return node >= 1 && node <= NODE_SLOTS ? NODXYZ[node] : none;
}

void diff(const float* a, const float* b, float* out) {
  for (int k = 0; k < 3; ++k) out[k] = a[k] - b[k];
}

// The frame at corner i: false when a normalisation fails.
bool frame_at(const int* nodes, int n, int i, float* e1, float* e2, float* origin) {
  const int prev = i == 0 ? nodes[n - 2] : nodes[i - 1];
  const float* cur = pos(nodes[i]);
  diff(pos(nodes[i + 1]), cur, e1);
  float d[3];
  diff(pos(prev), cur, d);
  if (!unit(e1)) return false;
  const float along = DOTPROD(e1, d);
  for (int k = 0; k < 3; ++k) e2[k] = d[k] - along * e1[k];
  if (!unit(e2)) return false;
  float c[3];
  CROSSPROD(e1, e2, c);
  if (!unit(c)) return false;
  for (int k = 0; k < 3; ++k) origin[k] = cur[k];
  return true;
}

// |cos| of the corner, or a negative value when its vectors fail.
float corner_cosine(const int* nodes, int n, int i) {
  const int prev = i == 0 ? nodes[n - 2] : nodes[i - 1];
  const float* cur = pos(nodes[i]);
  float e1[3], w[3];
  diff(pos(nodes[i + 1]), cur, e1);
  diff(pos(prev), cur, w);
  if (!unit(e1) || !unit(w)) return -1;
  return std::fabs(DOTPROD(e1, w));
}

}  // namespace

void get_coordinate_system_vectors(const int* nodes, const int& n, float* e1, float* e2,
                                   float* origin, int& flag) {
  flag = -1;
  if (n - 1 <= 1) {
    std::printf("get_coordinate_system_vectors: num of bdy nodes <= 1\n");
    return;
  }
  int best = -1;
  float best_cos = 2;
  for (int i = 0; i <= n - 3; ++i) {
    const float c = corner_cosine(nodes, n, i);
    if (c < 0) continue;
    if (c < best_cos) best_cos = c, best = i;
    if (c >= 0.98f) continue;
    if (frame_at(nodes, n, i, e1, e2, origin)) {
      flag = 1;
      return;
    }
  }
  if (best >= 0 && frame_at(nodes, n, best, e1, e2, origin)) flag = 1;
}

void project_pt_to_plane_frame(const float* p, const float* e1, const float* e2, const float* o,
                               float& a, float& b) {
  float d[3];
  diff(p, o, d);
  a = DOTPROD(d, e1);
  b = DOTPROD(d, e2);
}

void project_loops_to_plane_frame(const int* nodes, const int& nloop, const int* ends,
                                  const float* e1, const float* e2, const float* o, float* xy,
                                  const int& capacity, int& err) {
  err = 0;
  int first = 0;
  for (int k = 0; k < nloop; ++k) {
    if (ends[k] - 1 >= capacity) {
      err = 1;
      return;
    }
    for (int j = first; j < ends[k]; ++j)
      project_pt_to_plane_frame(pos(nodes[j]), e1, e2, o, xy[2 * j], xy[2 * j + 1]);
    first = ends[k];
  }
}
