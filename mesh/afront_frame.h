// Plane frames on boundary loops: an origin and two orthogonal unit axes
// laid on a corner of a loop of model nodes, and the projection of points
// and whole loops into the frame's plane coordinates.
#pragma once

// flag 1 with the frame on the first usable corner of the loop nodes[0..n-1]
// (nodes[n-1] repeating nodes[0]); -1 when none can be laid.
void get_coordinate_system_vectors(const int* nodes, const int& n, float* e1, float* e2,
                                   float* origin, int& flag);
void project_pt_to_plane_frame(const float* p, const float* e1, const float* e2, const float* o,
                               float& a, float& b);
// xy[2k], xy[2k+1] for every entry k of every loop; err 1 (and no further
// loops) when a loop's last index is not below the capacity.
void project_loops_to_plane_frame(const int* nodes, const int& nloop, const int* ends,
                                  const float* e1, const float* e2, const float* o, float* xy,
                                  const int& capacity, int& err);
