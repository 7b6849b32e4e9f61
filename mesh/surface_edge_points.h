// Points along the four parameter edges of the current surface.
#pragma once

// Samples the edges of surface n (made current with LOADCURSURF first):
// nu points on each u side (v at its minimum, then at its maximum) and nv
// on each v side (u at its maximum, then at its minimum), one side after
// the other into points[0..], with ends[k] the count after side k + 1
// (four sides). flag 0, or 1 (nothing written, sides 0) when n is not the
// current surface or a count is below 2.
void SURFEDGEPTS(const int& n, const int& nu, const int& nv, float (*points)[3], int* ends, int& sides,
                 int& flag);
