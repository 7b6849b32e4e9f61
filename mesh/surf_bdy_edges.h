// The boundary of one model surface split into edges at its corners, each
// edge with its points on the surface, their (u, v), a type and the number
// of its loop. Every argument by reference; lists are 1-based.
#pragma once

// Capacities of the edge record and the corner search.
constexpr int BDYEDGE_PTS = 3000;
constexpr int BDYEDGE_LOOPS = 500;

// Corners of the closed loops of points (loop i from the end of loop i - 1
// plus one to ends(i), its last point repeating its first): rule 1 (outer)
// takes a boundary angle below 150 degrees, any other positive loop number
// (a hole) below 130, 0 or less none; a turn back sharper than 15 degrees
// is a corner of either rule and sets the sharp flag. Neighbours within
// 0.02 are stepped over; a corner within 0.3 of the corner just taken is
// not taken, and corners within 0.1 of the kept one before them (or of the
// loop's first, at its end) are merged away. A loop of fewer than three
// points ends the search. At most BDYEDGE_LOOPS corners are listed.
void FINDLOOPCORNERS(const float (*pts)[3], const int* ends, const int& nloop, int* corners, int& ncorner,
                     const int* loopnum, int& sharp);

// The boundary of surface s as edges: the four sides of its parameter
// rectangle (type 6, loop 1) when it is untrimmed or has an odd loop count,
// and its parameter trim loops densified and cut at their corners (types 1
// whole loop, 7 whole loop whose corner merged into its start, 4 first, 2
// last, 6 any other edge; loop 1 the outer loop, 2, 3, ... the holes).
// Consecutive edges share their corner point. A surface that needs more
// than BDYEDGE_PTS points or BDYEDGE_LOOPS loops or edges gets no edges
// (count 0) and message 109802.
void SURFBDYEDGES(const int& s, float (*pts)[3], float* u, float* v, int* ends, int& nedge, int* types,
                  int* loopnum, int& sharp);
