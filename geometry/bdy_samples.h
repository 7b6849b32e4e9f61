// Mate candidates of a boundary edge and its sample points: the per-edge
// segment trees, the three candidate filters, the trimming of a short hook
// at an edge's start, the sample points along an edge, and the nearest
// candidate at each sample.
#pragma once

#include "geometry/bdy_records.h"
#include "geometry/bdy_seg_tree.h"

struct SamplePoint {
  float position[3];
  float direction[3];
  float step;
  float u, v;
  float mate_dist;
  int mate_edge;
  int bdy_point;
  int reserved;
  SamplePoint* next;
};
using SamplePointList = SamplePoint*;

void init_sample_point_list(SamplePointList& list);
void free_sample_point_list(SamplePointList& list);

void trim_edge_start_hook(SurfBdyEdge* e, double reach);
void generate_edge_segment_tree(SurfBdySegTreeNode* root, const SurfBdyEdge* e, double margin, int& error);
void establish_edge_segment_tree(SurfBdySegTreeNode* root, const SurfBdyEdge* e, int& error);
void search_edge_segment_tree(const SurfBdySegTreeNode* node, const float* lower, const float* upper, int& flag);
int check_edge_meets_segment_tree(const SurfBdySegTreeNode* tree, const SurfBdyEdge* e, const float* root_min,
                                  const float* root_max);
void drop_cands_off_segment_tree(const SurfBdyEdge* e, IntNumber** list, const SurfBdyEdgeEntry* table, double tol);
void drop_cands_leaving_shared_ends(const SurfBdyEdge* e, IntNumber** list, const SurfBdyEdgeEntry* table,
                                    double reach);
int check_cand_leaves_shared_end(const SurfBdyEdge* e, const SurfBdyEdge* k, double reach);
void drop_cands_beyond_distance(const SurfBdyEdge* e, IntNumber** list, const SurfBdyEdgeEntry* table,
                                double dist);
float dist_pt_to_bdy_edge_sq(const float* p, const SurfBdyEdge* e, double size);
void get_sample_point_list(const SurfBdyEdge* e, double spacing, const IntNumber* cands,
                           const SurfBdyEdgeEntry* table, SamplePointList& list, double tol);
float get_cand_end_split_dist(const float* s, const float* dir, float len, const IntNumber* cands,
                              const SurfBdyEdgeEntry* table, const float* box_min, const float* box_max);
// points: n + 1 rows of x, y, z, u, v; n at most 499.
void subdivide_segment_on_surf(int surf, const float* ps, const float* pe, float us, float vs, float ue, float ve,
                               int n, float (*points)[5]);
void get_next_subdiv_direction(const float* end, int i, int n, const float (*points)[5], float* dir, int& flag);
void assign_nearest_mates(SamplePointList list, const IntNumber* cands, const SurfBdyEdgeEntry* table, double tol);
void assign_nearest_mate_to_samples(SamplePointList list, const SurfBdyEdge* k, double tol);
void check_plane_cuts_edge_box(const SurfBdyEdge* e, const float* o, const float* n, int& flag);
void intersect_plane_with_bdy_edge(const SurfBdyEdge* k, const float* o, const float* n, float (*out)[3], int& count);
