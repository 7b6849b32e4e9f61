// Pruning of mate candidates: edges of other surfaces that only touch a
// boundary edge at one end and then leave it are dropped from its list.
#pragma once

#include "geometry/bdy_records.h"

// Distance from p to e's polyline, with the closest point and the unit
// tangent of e there; 1e8 when no segment lies near or no tangent is found.
float closest_pt_on_bdy_edge(const float* p, const SurfBdyEdge* e, float* closest, float* tangent, float tol);
// 1 when k only touches e, -1 when it runs along it (depth 0 from outside).
int check_edge_only_touches(const SurfBdyEdge* e, const SurfBdyEdge* k, float tol, float c, int depth);
void drop_touching_candidates(const SurfBdyEdge* e, IntNumber** list, const SurfBdyEdgeEntry* table, float tol,
                              float c);
