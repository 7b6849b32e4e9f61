// Clean-up of the discretised trim loops of a surface before its
// tessellation: each loop is rebuilt as a closed list of segments, spikes
// (a segment between two neighbours that cross each other) are cut out,
// and the loops are written back closed by a repeat of their first point.
#pragma once

#include "mesh/afront_bdy_clean.h"
#include "mesh/bdy2d_tree.h"

// One forward pass over a closed segment list that removes every segment
// whose two neighbours cross (the neighbours are joined); the list stays
// closed. The parameter list tests (u, v), the plane list (x, y).
void remove_loop_spikes(BdySeg3DList& list);
void remove_loop_spikes(Bdy2dSegList& list);

// Rewrites the loops (nloops, exclusive loop ends, node numbers, u, v) of
// a curved surface in place without spikes; the surface number is not
// read. status 0, or 1 with the arrays and ends unchanged when a loop has
// fewer than three segments, memory runs out, or the rebuilt loops would
// not fit the points given (a loop given without its closing repeat gains
// one point).
void clean_trim_loops(const int& surface, const int& nloops, int* ends, int* nodes, float* u, float* v,
                      int& status);
