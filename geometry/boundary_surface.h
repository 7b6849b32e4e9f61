// Untrimmed surfaces built from boundary polylines and appended, with their
// boundary loop, to the surface tables: the four-sided Coons surface, the
// three-sided one (second side collapsed to a point) and the ruled surface
// between two lines. The resampled boundaries and their Coons grid are the
// control net; the knots are clamped and uniform.
//
// Points are 3-float points from 1; ends cumulative, from 1. status: 0
// stored (the new surface is NSURF), 1 a boundary without points or the
// surface table full (bell and message 101013 given), 2 SIPOOL, SRPOOL,
// SCPXYZ or SLOOP full, 3 SLPXYZ full.
#pragma once

// Four boundaries in a closed chain (boundary k from corner k to k + 1).
// isou, isov: the iso-line counts stored in word 9.
void COONSSURF(const int* linepk, const float (*linexyz)[3], const float (*points)[3],
               const int* ends, int& isou, int& isov, int& status);

// Three boundaries in a closed chain.
void store_three_sided_surface(const float (*points)[3], const int* ends, int& status);

// The ruled surface between line 1 (n1 points) and line 2 (n2 points), both
// running the same way.
void store_ruled_surface(const float (*line1)[3], int n1, const float (*line2)[3], int n2,
                         int& status);

// Appends the record of a new untrimmed NURBS surface of the current part
// with ID MAXSID + 1, one loop entry and its data starting behind each
// pool's count; returns its index (the new NSURF).
int new_surface_record(int word9);
