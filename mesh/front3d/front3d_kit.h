// What the quad paver takes from the 3-D front mesher: a plane-point
// test, the surface normal and first
// fundamental form from the tangents, and the model-space segment tree
// that keeps one box per heap slot of the paver's front.
#pragma once

#include "mesh/paver_records.h"

// 1 when the two parameter points are within sqrt(1e-11).
int same_point_2d(double ua, double va, double ub, double vb);
// Unit normal from Su and Sv (each normalised, then Su x Sv); status 1
// when any of the three is shorter than tol.
void calc_unit_normal_from_derivs(const float* su, const float* sv, float* normal, int& status, double tol);
// E = Su.Su, F = Su.Sv, G = Sv.Sv (1, 0, 1 preset); status 1 when E or G
// is below 1e-9.
void calc_first_fundamental_form(const float* su, const float* sv, float& E, float& F, float& G, int& status);
void calc_segment_box_3d(const float* p, const float* q, float* box);

// The model-space segment tree: one box per payload (the heap slot of a
// segment, 1..SEGMENT_HEAP_CAP) inside the box of the surface.
struct Front3dBox {
  float box[6] = {0, 0, 0, 0, 0, 0};  // xmin, ymin, zmin, xmax, ymax, zmax
  int used = 0;
};
struct Front3dSegmentTree {
  double bound[6] = {0, 0, 0, 0, 0, 0};
  int count = 0;
  Front3dBox entry[SEGMENT_HEAP_CAP + 1];
};
void create_front_3d_segment_tree_node(Front3dSegmentTree** root, double xmin, double ymin, double zmin,
                                       double xmax, double ymax, double zmax);
// status 1 when the payload is out of range or already held.
void insert_front_3d(Front3dSegmentTree* root, const float* box, int payload, int& status);
// status 1 when no entry with that box and payload is held.
void delete_front_3d_segment_from_tree(Front3dSegmentTree* root, const float* box, int payload, int& status);
void rekey_front_3d_segment(Front3dSegmentTree* root, int old_payload, const float* box, int new_payload,
                            int& status);
// Calls back each payload whose box meets the query box within the
// tree's bound.
template <class F>
void search_front_3d_box(const Front3dSegmentTree* root, const double* q, F&& found) {
  if (!root) return;
  double lo[3], hi[3];
  for (int k = 0; k < 3; ++k) {
    lo[k] = q[k] > root->bound[k] ? q[k] : root->bound[k];
    hi[k] = q[k + 3] < root->bound[k + 3] ? q[k + 3] : root->bound[k + 3];
  }
  for (int p = 1; p <= SEGMENT_HEAP_CAP; ++p) {
    const Front3dBox& e = root->entry[p];
    if (!e.used) continue;
    bool meet = true;
    for (int k = 0; k < 3 && meet; ++k) meet = e.box[k] <= hi[k] && e.box[k + 3] >= lo[k];
    if (meet) found(p);
  }
}
void free_front_3d_tree(Front3dSegmentTree** root);
