// The surface records of flange unfolding: each model surface as its
// closed boundary loops in model space, every loop cut into edges at its
// corners, with a bounding box; and the outline of a group of them.
#pragma once

#include <array>
#include <vector>

using UnfoldPt = std::array<float, 3>;

// min x, min y, min z, max x, max y, max z; empty: min 1e8, max -1e8.
struct BoundingBox {
  float v[6] = {1e8f, 1e8f, 1e8f, -1e8f, -1e8f, -1e8f};
};
// 0 when the boxes are apart by more than margin along an axis, else 1.
int intersect_boxes(const BoundingBox& a, const BoundingBox& b, float margin);

// One closed boundary loop: the points (the last repeats the first) and
// the corner indices, ascending and closed (the last entry repeats the
// first); edge e runs from corner e to corner e + 1 (a closing entry 0
// stands for the last point).
struct SurfLoop {
  std::vector<UnfoldPt> pts;
  std::vector<int> corners;
};

// One model surface of a set: its loops (the first the outer one) and the
// box of its first loop.
struct LoopSurface {
  int model_surface = 0;
  std::vector<SurfLoop> loops;
  BoundingBox box;
};

// The record of model surface n from its model-space loops, or null when n
// is out of range, has no surface data, or its part is switched off and
// force is 0.
LoopSurface* build_loop_surface(int n, int force);
void free_loop_surface(LoopSurface*& s);
// Corners of every loop of s: a vertex whose neighbours make a cosine
// above cos_limit; points closer than 0.005 to their neighbour are
// dropped; a corner closer than min_gap to the previous one is not taken.
int find_loop_corners(LoopSurface* s, float cos_limit, float min_gap);
// Turns the loop so that it starts at its first corner.
int rotate_loop_to_corner(SurfLoop& loop);
// The box of the first loop (closing point left out).
int calc_surface_box(LoopSurface* s);

// The outline of a group of surfaces: one closed polyline, the corner
// indices where one edge ends and the next begins (entry 0 is 0, the last
// the last point), and per corner entry the model surface whose edge ends
// there.
struct SetContour {
  std::vector<UnfoldPt> pts;
  std::vector<int> corners;
  std::vector<int> owners;
};

// Point-to-segment foot: the foot of p on ab and the distance; code 0 when
// the foot lies inside the segment, 1 beyond an end.
int calc_pt_seg_foot(const float* p, const float* a, const float* b, float* foot, float& dist);
float pt_dist(const float* a, const float* b);
// Smallest distance from p to the polyline.
float dist_to_polyline(const float* p, const std::vector<UnfoldPt>& line);
