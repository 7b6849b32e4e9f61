// Boundary separation and edge mates: an edge cut into pieces at its edge
// separators, each piece with its mate; the checks that keep, move or drop
// mates until every mate is mutual.
#pragma once

#include "geometry/bdy_records.h"
#include "geometry/bdy_samples.h"
#include "geometry/bdy_seg_tree.h"

// error 0, 1 (boundary point array full or memory short) or 2 (edge table
// full or segment tree insertion failed); cur is the last piece on return.
void separate_boundary(int& edge_count, int& point_count, SurfBdyEdge*& chain_entry, SurfBdyEdge* prev,
                       SurfBdyEdge*& cur, SurfBdyEdge* next, SamplePointList samples, SurfBdySegTreeNode* tree,
                       SurfBdyEdgeEntry* table, double a, double b, int& chain_start, int& error, double t);
void refine_boundary_edge(SurfBdyEdge* e, int& point_count);
void confirm_mate_by_ends(const SurfBdyEdge* e, SurfBdyEdgeEntry* table, int k, double a, double t);
void split_edge_at_near_point(SurfBdyEdgeEntry* table, int& point_count, int& edge_count, SurfBdyEdge* e,
                              PointData* pa, PointData* pb, const float* target, SurfBdyEdge*& first,
                              SurfBdyEdge*& second, int& result);
void choose_proper_edge_mates(SurfBdyEdge* e, SurfBdyEdgeEntry* table, double x, SurfBdyEdge*& piece);
void match_edge_with_mate_ends(int nsurf, const int* surfs, const int* chain_ends, SurfBdyEdge** chains,
                               SurfBdyEdgeEntry* table, int& point_count, int& edge_count, double x, SurfBdyEdge* l,
                               SurfBdyEdge* i, SurfBdyEdge*& first, SurfBdyEdge*& second, int& result);
void check_mutual_mate(SurfBdyEdge* e, SurfBdyEdgeEntry* table, double x);
// Puts the two pieces of e in its place: in its chain (chain_entry, when
// given, takes the first piece of a chain's first edge) and in the table,
// whose entry keeps list (the pieces' ids); e's record is freed.
void replace_edge_by_pieces(SurfBdyEdge* e, SurfBdyEdge* p1, SurfBdyEdge* p2, SurfBdyEdge** chain_entry,
                            SurfBdyEdgeEntry* table, IntNumber* list);
// The end-pair gap of two edges (get_end_pair_gap of their end points).
float edge_end_pair_gap(const SurfBdyEdge* a, const SurfBdyEdge* b);
