// The sizing of a front line about to be meshed as a three- or four-sided
// region: its corners, side lengths, mean segment lengths and segment
// counts, and from them whether it is a narrow strip such as a fillet
// (nfillet) and which side an equal-sides mesh can start from
// (nequilateral). Arrays are indexed by position from 1.
#pragma once

// Per side 1..4 of the last line sized: total and mean segment length.
extern float sidelen[5], sdist[5];

// Sizes the line k1..k2 of nodes (k2 closing to k1), writing the segment
// lengths into SEGL3D. mode 1 finds the corners (types 4 and below) into
// corners[1..ncorner], at most cap of them; other modes take the given
// corners. A type above 5 ends it with the corners found so far; without
// 3 or 4 corners nothing is sized and nfillet keeps its value. With
// ADAPTSIZE 1 a line of five corners, three of them strong, loses the
// flatter of its two type-4 corners (made type 5).
void FILLETSIZE(const int& context, const float (*xyz)[3], const int* nodes, const int& k1, const int& k2,
                int* type, int* corners, int& ncorner, const int& mode, const int& cap);
