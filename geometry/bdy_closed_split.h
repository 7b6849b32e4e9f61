// Closed edges whose closed mates start elsewhere: both cut at each
// other's start so that the pieces pair one to one.
#pragma once

#include "geometry/bdy_records.h"

// 0 same way, 1 opposite ways, -1 when an edge is missing.
void compare_edge_directions(const SurfBdyEdge* a, const SurfBdyEdge* b, int& result);
// error 0, or 1 with a message (point array full, out of memory, a mate
// whose chain entry is lost).
void split_closed_edges_with_closed_mates(const int& nsurf, const int* surfs, const int* chain_ends,
                                          SurfBdyEdge** chains, SurfBdyEdgeEntry* table, int& point_count,
                                          int& edge_count, double tol, int& error);
