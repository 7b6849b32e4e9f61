// Filters that clean a surface's boundary before boundary edges are built:
// hairpins where a trim line folds back on itself, spikes between two sharp
// folds, and tiny angles where consecutive pieces run back along each other.
// The boundary is held as a ring of pieces of sample points.
#pragma once

struct BoundarySpt {
  float x, y, z;
  float u, v;
  int mark;
  BoundarySpt* prev;
  BoundarySpt* next;
};

// One piece; the ring is the list from the head, the last piece's successor
// being the head.
struct SptEdge {
  BoundarySpt* first;
  BoundarySpt* last;
  SptEdge* next;
};

BoundarySpt* creat_boundary_spt(const float* p, double u, double v);
SptEdge* creat_spt_edge();
void append_spt_to_spt_edge(SptEdge* e, BoundarySpt* p);
// The cosine between the way back along a from its end and the way on
// along b (1: b runs straight back along a); 0 when a direction is missing.
float get_spt_edge_junction_cos(const SptEdge* a, const SptEdge* b);
// The distance from p to the segments of e near p (box of half size 1.5 x);
// 100000 when none qualifies.
float dist_pt_to_spt_edge(const BoundarySpt* p, const SptEdge* e, float x);
// The largest distance of a's points to b; 1e8 for pieces under two points.
float get_spt_edge_max_dist(const SptEdge* a, const SptEdge* b, float x);
void remove_spt_edge_hairpins(SptEdge*& head, int& count);
void remove_spt_edge_spikes(SptEdge*& head, int& count);
void seam_tiny_angles(int surf, float size, SptEdge*& head, int& changed, int& error);
void free_spt_edge_ring(SptEdge*& head);

// The sides of an untrimmed surface (points per side up to ends[i] - 1,
// nsides sides, the arrays holding capacity points) cleaned of tiny angles
// and written back when changed; side flags set to 1 when the number of
// sides changed. error 1 without sides or out of memory. A result that would
// not fit the arrays leaves them as they were.
void filter_untrimmed_surface_boundaries(int surf, float size, float (*pts)[3], float* u, float* v, int* ends,
                                         int& nsides, int* flags, int capacity, int& error);
// One trim loop (points with 1-based break numbers) cleaned of hairpins,
// spikes and tiny angles into the output arrays (at most out_cap points;
// error 1 beyond, or out of memory).
void filter_trimmed_lines(int surf, const float (*pts)[3], const float* u, const float* v, const int* breaks,
                          int nbreaks, float size, float (*out)[3], float* out_u, float* out_v, int out_cap,
                          int& out_count, int& changed, int& error);
