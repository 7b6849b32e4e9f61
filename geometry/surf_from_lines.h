// Surfaces from model lines for the kernels that build them without a
// dialog: the ruled surface between two lines and the three-sided surface
// bounded by three lines that close up. Every argument by reference.
#pragma once

// The ruled surface between lines l1 and l2 (running the same way) as a new
// surface of part (-1: the current part, written back): surface = NSURF,
// or -1 with the bell and message 101080 (no valid part), 101013 (surface
// table full) or 102603 (pools full; both lines drawn numbered 1 and 2).
void RULEDSURF2L(const int& l1, const int& l2, int& surface, int& part);
// The three-sided surface of lines l1, l2, l3 (the sides in order); the
// current part must be valid. surface = NSURF or -1 as above.
void TRISURF3L(const int& l1, const int& l2, const int& l3, int& surface, int& part);
// The three lines chained at their junctions (the nearest pair of points of
// each two neighbours): the points of each side between its junctions, in
// the direction along the chain, appended to pts (indexed from 1), with the
// cumulative counts after each side in ends (from 1), the side numbers in
// sides; nsides 3, total the point count, done 1. cap: room in pts.
void CHAIN3LINES(const int* lines, float (*pts)[3], int* ends, int* sides, int& nsides, int& total, int& done,
                 const int& cap);
