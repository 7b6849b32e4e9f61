// Edge separators: the places where a boundary edge is cut so that each
// piece has one mate, the pre-edges they bound, and the pruning of pieces
// too short for their mates.
#pragma once

#include "geometry/bdy_records.h"
#include "geometry/bdy_samples.h"

#include <vector>

struct EdgeSeparator {
  int from_edge;
  int to_edge;
  int seg_start;   // first point of the segment of the edge that holds the split
  int same_seg;    // 1 when the previous separator has the same seg_start
  int split_point; // existing point index, or -1 when new_point was made
  PointData* new_point;
  SamplePoint* before;
  SamplePoint* after;
  EdgeSeparator* prev;
  EdgeSeparator* next;
};

struct EdgeSeparatorList {
  EdgeSeparator* head = nullptr;
  int count = 0;
};

struct PreEdge {
  EdgeSeparator* start;
  EdgeSeparator* end;
  int mate;
  int is_short;
  float length;
  PreEdge* next;
};

EdgeSeparator* creat_edge_separator();
// Appends sep at the end of the list.
void append_edge_separator(EdgeSeparatorList& list, EdgeSeparator* sep);
void remove_edge_separator(EdgeSeparatorList& list, EdgeSeparator* sep);
void free_edge_separator_list(EdgeSeparatorList& list);
// The split point's index (existing point or new point).
int edge_separator_point(const EdgeSeparator* sep);

PreEdge* create_pre_edge(EdgeSeparator* start, EdgeSeparator* end, int mate, float length);
void free_pre_edge_list(PreEdge*& head);
void generate_pre_edge_list(const EdgeSeparatorList& seps, SamplePointList samples, PreEdge*& head, int& error);
void remove_short_piece_separators(EdgeSeparatorList& seps, const SurfBdyEdgeEntry* table, const SurfBdyEdge* e,
                                   SamplePointList samples, int& whole_mate, double tol);

// ---- Finding the edge separators of an edge from its sample points.

struct Separator {
  int from_edge;
  int to_edge;
  int last_bdy_point;
  SamplePoint* before;
  SamplePoint* after;
  Separator* next;
};

struct SeparatorList {
  Separator* head = nullptr;
  int count = 0;
};

struct RefinedPoint {
  float xyz[3];
  float dist;
};

void free_separator_list(SeparatorList& list);
// error 1 when memory runs out (the list as far as made).
void collect_sample_separators(SamplePointList samples, SeparatorList& list, int& single_mate, double c, int& error);
void set_up_refined_sublist(int surf, const SamplePoint* first, const SamplePoint* last, const SurfBdyEdge* k,
                            std::vector<RefinedPoint>& out, double tol);
float closest_pt_on_sample_range(const float* x, const SamplePoint* a, const SamplePoint* b, float* out, double size);
float locate_pt_on_bdy_edge(const float* x, const SurfBdyEdge* e, float* out, PointData*& pa, PointData*& pb);
float project_pt_to_bdy_edge(const float* x, const SurfBdyEdge* e, float* out, double size);
int find_touch_from_head(const SurfBdyEdge* e, const SurfBdyEdge* k, float* out, double size);
int find_touch_from_tail(const SurfBdyEdge* e, const SurfBdyEdge* k, float* out, double size);
float get_end_pair_gap(const float* p1, const float* p2, const float* q1, const float* q2);
int find_whole_edge_mate(const SeparatorList& seps, const SurfBdyEdgeEntry* table, const SurfBdyEdge* e, double tol);
float get_arc_pos_on_edge(const SurfBdyEdge* e, const PointData* d, const float* x, int& flag);
void find_cand_corner_near_separator(int side, const SamplePoint* p, const SurfBdyEdge* e, const SurfBdyEdge* k,
                                     const SamplePoint* a, const SamplePoint* b, float* corner, PointData*& pa,
                                     PointData*& pb, float* proj, float& dist, int& flag, double limit, double r);
void locate_split_at_cand_ends(const SurfBdyEdge* e, const Separator* sep, const SurfBdyEdge* z,
                               const SurfBdyEdge* y, double tol, float* target, PointData*& pa, PointData*& pb,
                               int& found, int& error);
// error 1 when the boundary point array is full or memory runs out.
void build_edge_separators(EdgeSeparatorList& out, int& whole_mate, SamplePointList samples, const SurfBdyEdge* e,
                           int& point_count, const SurfBdyEdgeEntry* table, double c, int& error, double tol);
