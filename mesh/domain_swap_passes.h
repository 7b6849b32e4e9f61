// The swap passes of the domain-triangulation mesher that judge an edge by
// its chord and length against the target size and by obtuse angles
// against the surface normal. They work on the mesher's triangles once
// they hold surface parameters (u, v) and model nodes; one sweep each, the
// changed flag set at the first swap. A broken neighbour link stops the
// pass with the flag cleared, the swaps made before it kept.
#pragma once

#include "geometry/nurbs_eval.h"
#include "mesh/afront_records.h"

void swap_edges_for_chord_and_length(FrontTriangle* list, const int& s, const float& h, const float& chord,
                                     int excluded, int& changed);
void swap_obtuse_edges_for_surface_normal(FrontTriangle* list, const int& s, SurfNet net, SurfWeights w,
                                          BinTable bin, int excluded, int& changed);
void swap_edges_for_length(FrontTriangle* list, const int& s, const float& h, const float& chord, int excluded,
                           int& changed);
// The length rule: 1 when an edge of length l (above 1.5 h) should give
// way to the other diagonal of length lnew.
int length_rule_swaps(double l, double lnew, double h);
