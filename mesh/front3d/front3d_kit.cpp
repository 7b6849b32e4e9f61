#include "mesh/front3d/front3d_kit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>

int same_point_2d(double ua, double va, double ub, double vb) {
  return (ua - ub) * (ua - ub) + (va - vb) * (va - vb) < 1e-11 ? 1 : 0;
}

namespace {
int unit3(float* v, double tol) {
  double s = double(v[0]) * v[0] + double(v[1]) * v[1] + double(v[2]) * v[2];
  if (s < tol * tol) return 0;
  double l = std::sqrt(s);
  for (int k = 0; k < 3; ++k) v[k] = float(v[k] / l);
  return 1;
}
}  // namespace

void calc_unit_normal_from_derivs(const float* su, const float* sv, float* normal, int& status, double tol) {
  float a[3] = {su[0], su[1], su[2]}, b[3] = {sv[0], sv[1], sv[2]};
  status = 1;
  if (!unit3(a, tol) || !unit3(b, tol)) return;
  float c[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
  if (!unit3(c, tol)) return;
  std::memcpy(normal, c, sizeof c);
  status = 0;
}

void calc_first_fundamental_form(const float* su, const float* sv, float& E, float& F, float& G, int& status) {
  E = 1, F = 0, G = 1, status = 0;
  E = su[0] * su[0] + su[1] * su[1] + su[2] * su[2];
  if (E < 1e-9f) status = 1;
  G = sv[0] * sv[0] + sv[1] * sv[1] + sv[2] * sv[2];
  if (G < 1e-9f) status = 1;
  F = su[0] * sv[0] + su[1] * sv[1] + su[2] * sv[2];
}

void calc_segment_box_3d(const float* p, const float* q, float* box) {
  for (int k = 0; k < 3; ++k) box[k] = std::min(p[k], q[k]), box[k + 3] = std::max(p[k], q[k]);
}

void create_front_3d_segment_tree_node(Front3dSegmentTree** root, double xmin, double ymin, double zmin,
                                       double xmax, double ymax, double zmax) {
  *root = new (std::nothrow) Front3dSegmentTree;
  if (!*root) return;
  const double b[6] = {xmin, ymin, zmin, xmax, ymax, zmax};
  std::memcpy((*root)->bound, b, sizeof b);
}

void insert_front_3d(Front3dSegmentTree* root, const float* box, int payload, int& status) {
  status = 1;
  if (!root || payload < 1 || payload > SEGMENT_HEAP_CAP || root->entry[payload].used) return;
  Front3dBox& e = root->entry[payload];
  std::memcpy(e.box, box, sizeof e.box);
  e.used = 1;
  ++root->count;
  status = 0;
}

void delete_front_3d_segment_from_tree(Front3dSegmentTree* root, const float* box, int payload, int& status) {
  status = 1;
  if (!root || payload < 1 || payload > SEGMENT_HEAP_CAP) return;
  Front3dBox& e = root->entry[payload];
  if (!e.used || std::memcmp(e.box, box, sizeof e.box) != 0) return;
  e.used = 0;
  --root->count;
  status = 0;
}

void rekey_front_3d_segment(Front3dSegmentTree* root, int old_payload, const float* box, int new_payload,
                            int& status) {
  status = 1;
  if (!root || old_payload < 1 || old_payload > SEGMENT_HEAP_CAP || new_payload < 1 ||
      new_payload > SEGMENT_HEAP_CAP)
    return;
  Front3dBox& e = root->entry[old_payload];
  if (!e.used || std::memcmp(e.box, box, sizeof e.box) != 0) return;
  if (old_payload == new_payload) {
    status = 0;
    return;
  }
  if (root->entry[new_payload].used) return;
  root->entry[new_payload] = e;
  e.used = 0;
  status = 0;
}

void free_front_3d_tree(Front3dSegmentTree** root) {
  delete *root;
  *root = nullptr;
}
