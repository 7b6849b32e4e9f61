// The connected points of the paving mesh driver: existing nodes and
// surface points that the user names before paving, for the boundary to
// use.
#pragma once

// The picking conversation over the n selected surfaces: the picked nodes
// (count, list), the picked surface points (count; flag -s on an edge of
// surface s, +s inside it; position; u, v), the all-nodes flag and the
// cancel flag. Room: a node entry per model node, 20,000 points.
void PICKCONNPTS(const int& n, int& nnodes, int* nodes, int& npoints, int* flags, float (*points)[3], float* u,
                 float* v, int& all_nodes, int& cancel);
