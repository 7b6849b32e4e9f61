// Measurements of boundary edges (distances, directions, turns, closedness)
// and the split of one edge into two entered in the edge table.
#pragma once

#include "geometry/bdy_records.h"
#include "geometry/bdy_seg_tree.h"

float project_pt_to_segment(const float* p, const float* a, const float* b, float* x, int& flag);
float project_pt_to_segment_sq(const float* p, const float* a, const float* b, float* x, int& flag);
float closest_point_on_segment(const float* p, const float* a, const float* b);
float closest_point_on_segment_sq(const float* p, const float* a, const float* b);
float calc_dist_2d(double a, double b, double c, double d);
int test_box_overlap_3d(const float* min1, const float* max1, const float* min2, const float* max2);
int test_pt_in_box_3d(const float* p, const float* lower, const float* upper);
int check_box_small_in_two_dirs(const ModelBox& box, double size);
int is_int_in_int_list(const IntNumber* head, int value);
float get_min_cand_edge_length(const IntNumber* list, const SurfBdyEdgeEntry* table);

float dist_pt_to_bdy_edge(const float* p, const SurfBdyEdge* e, double size);
float get_edge_to_edge_max_dist(const SurfBdyEdge* e1, const SurfBdyEdge* e2, double size);
float get_edge_chord_length(const SurfBdyEdge* e);
int check_edge_nearly_closed(const SurfBdyEdge* e);
int check_edge_isoparametric(const SurfBdyEdge* e);
float get_edge_junction_cos(const SurfBdyEdge* e1, const SurfBdyEdge* e2);
int check_edge_turns_back(const SurfBdyEdge* e);
float get_edge_max_turn_cos(const SurfBdyEdge* e);
int check_short_edge_end_nodes(const SurfBdyEdge* e);
int find_edge_slot_of_surface(int nsurf, const int* surfs, const int* chain_ends, int surf,
                              SurfBdyEdge* const* chains, const SurfBdyEdge* e);

// Splits e at its point whose index is s (s >= 0), or at the new point n
// placed right after its point whose index is b (s < 0); enters both pieces
// in the edge table (ids count and count + 1, parent e's id) and returns
// the first. Nothing is split (pieces null) when the point is not an inner
// point of e. error 0, or 2 when the edge table is full or memory is short:
// then e and the table are left as they were and the message is printed.
SurfBdyEdge* separate_a_edge(int& count, SurfBdyEdge* e, SurfBdyEdgeEntry* table, int s, int b, PointData* n,
                             SurfBdyEdge*& first, SurfBdyEdge*& second, int& error);
