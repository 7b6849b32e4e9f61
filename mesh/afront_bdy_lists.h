// Boundary segments of a surface in its parameter plane, in lists sorted
// by their smallest u or smallest v, for keeping sample points of a
// surface with a collapsed side away from the boundary.
#pragma once

struct BdySegment {
  int node1, node2;
  float u1, v1, u2, v2;
  float key;  // umin or vmin
  float umin, umax, vmin, vmax;
  BdySegment* previous;
  BdySegment* next;
};

struct BdySegmentList {
  BdySegment* first;
  BdySegment* last;
};

void init_bdy_segment_list(BdySegmentList& list);
// Appends one record per segment of every loop; key umin (flag 0) or vmin
// (1). 0, or 1 when a record cannot be made (those appended stay).
int build_bdy_segment_list1(BdySegmentList& list, const int* nodes, const int& nloop,
                            const int* ends, const float* u, const float* v, int key_flag);
// Stable sort by key.
void sort_bdy_segment_list(BdySegmentList& list);
void free_bdy_segment_list(BdySegmentList& list);
// Distance along u (on v = b) over a list sorted by vmin, and along v (on
// u = a) over a list sorted by umin; segments on the sides of the
// parameter range, and with mode 1 those ending at the excluded node, do
// not count. 1e9 when none.
float distance_to_bdy_along_u(const BdySegmentList& by_v, double a, double b, int mode, int excluded);
float distance_to_bdy_along_v(const BdySegmentList& by_u, double a, double b, int mode, int excluded);
// 1 when (a, b) lies within both limits or within 80 % of either, else -1.
int too_close_to_bdy_segments(const BdySegmentList& by_u, const BdySegmentList& by_v, double a,
                              double b, double lu, double lv, int mode, int excluded);
