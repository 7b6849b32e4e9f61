// Simplification of the boundary chains once mates are known: pieces of one
// edge joined again, consecutive edges with consecutive mates joined, short
// unmatched corner edges and tiny matched pairs removed; with the small
// edge services these steps use.
#pragma once

#include "geometry/bdy_records.h"

// t: the gap tolerance. Cannot fail; merges that lack the cells they need
// are skipped.
void simplify_surf_bdy_edges(const int& nsurf, const int* surfs, const int* chain_ends, SurfBdyEdge** chains,
                             SurfBdyEdgeEntry* table, double t);
// Walks from edge p along its chain (dir 1 forward, 0 backward) and across
// mates, at most 10 steps (counter steps): result 1 when it reaches a or b.
void walk_mate_ring(const SurfBdyEdge* a, const SurfBdyEdge* b, SurfBdyEdge* p, SurfBdyEdge* first,
                    SurfBdyEdge* last, const SurfBdyEdgeEntry* table, int dir, int& result, int& steps);
// Removes the cells between the first and the last, freeing their points.
void strip_edge_inner_points(SurfBdyEdge* e);
// Box and length from the points; an edge whose length comes out not above
// 0 is left as it was.
void update_edge_box_and_length(SurfBdyEdge* e);
// Takes x out of its chain (the neighbour takes over its end point); an edge
// alone in its chain stays.
void remove_edge_from_chain(const int& nsurf, const int* surfs, const int* chain_ends, SurfBdyEdge** chains,
                            SurfBdyEdgeEntry* table, SurfBdyEdge* x);
