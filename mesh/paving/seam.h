// Seam closing of the paving front: the two front edges that meet at a
// sharp node are zipped together.
#pragma once

// Zips the line n1..n2 of the front (nodes, u, v, type; cosl and seguv for
// the reclassification) at its sharp entries (types 1, 2 and 9, or only
// the entry at fixed when fixed >= 1) whose angle is 50 degrees or less:
// a triangle, a merge of the two neighbours, a quad over one more segment
// or a re-pointed element of the row behind with a quad, by the distances
// across the corner against the size; the zip runs on from the neighbour
// it leaves. Lines of three or four entries are closed (n2 = n1). Check 1
// tests every pair with CHKROWINTSET first; a crossing ends the seam with
// its code in nint. status above 0 when the seam tool failed. j is the
// line's index for those checks.
void seam(const int& ns, int* nodes, const int& n1, int& n2, float* u, float* v, int* type, float* cosl,
          float* seguv, const int& part, const float& size, const int& fixed, const int& j, const int& check,
          int& nint, int& status);
// Closes the type-1 corners of the line (30 degrees or less) whose two
// neighbours lie closer than 0.8 size (0.4 of the two edges in the
// adaptive mode) with triangles; a line left with four or three entries is
// closed unless closecount is above 1.
void SEAMANGLE(const int& ns, int* nodes, const int& n1, int& n2, float* u, float* v, int* type, float* cosl,
               float* seguv, const int& part, const float& size, const int& closecount);
