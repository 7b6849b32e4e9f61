// Boundary loops between the boundary mesh and the triangle meshers: the
// filter of points too close to their predecessor with the segment
// lengths, and the boxes of surfaces with their sort. Every argument by
// reference; lists are 1-based (a loop from the end of the loop before it
// plus one to its own end).
#pragma once

#include "model/store.h"

// Cleans one closed loop first..last (its first point not repeated at its
// end) before triangle meshing: points that run out and back along the
// same nodes and repeated nodes go, thin spikes below 3 degrees (spikes 1)
// go when lower than min(minsize, 0.08) (with the point after them below
// min(minsize, 0.008)), and the loop is turned to start at a corner; last
// follows. corner 1 when a point turns by less than 60 degrees or is a
// sharp reflex point; longest the longest 3-D segment (from -100);
// perimeter grows by the 3-D segment lengths. loop_flag is word 10 of the
// surface record (1-based arrays, NODXYZ as nodxyz).
void PREPLOOP(int* nodes, const int& first, int& last, float* u, float* v, int& corner, const float (*nodxyz)[3],
              const float& maxsize, const float& minsize, const int& loop_flag, const int& s, const int& spikes,
              float& longest, float& perimeter);
// Keeps the first point of loop first..last and every following point at
// least 0.0025 from the last kept one in space and, unless planar is 1,
// 0.0003 in (u, v); the kept points move down, their 3-D distances are
// appended to distances (count in and out) and last is updated. last not
// above first: the console line "FILTER_AND_CALCULATE_DISTANCES: N2 <= N1".
void FILTER_AND_CALCULATE_DISTANCES(const int& planar, int* nodes, const int& first, int& last, float* u, float* v,
                                    const float (*nodxyz)[3], float* distances, int& count);
// Filters every loop in turn, closing the gaps behind it; dcounts(k) is the
// number of distances after loop k.
void FILTERLOOPS(const int& planar, int* nodes, int* ends, const int& nloop, float* u, float* v,
                 const float (*nodxyz)[3], float* distances, int* dcounts);
// The box (xmin, xmax, ymin, ymax, zmin, zmax) of points 1..n; for n below
// 1 the minima 1,000,000 and the maxima -1,000,000.
void PTSBBOX(const float (*pts)[3], const int& n, float* box);
// Sorts boxes 1..n (six floats each) ascending by field k (1..6), each tag
// moving with its box.
void SORTBOXES(float (*boxes)[6], int* tags, const int& n, const int& k);
