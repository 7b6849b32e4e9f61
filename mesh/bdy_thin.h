// Thinning of the boundary points of a surface's segments for region
// remeshing.
#pragma once

// Drops inner points of every segment that lie within tol of the chord
// between their neighbours (tol not above 0 becomes 0.0001, raised by
// 0.00001 a pass) until no segment holds more than 500 points. The arrays,
// the segment ends and the count are updated in place; scratch is not used.
void THINREGPTS(float* u, float* v, float* scratch, float (*pts)[3], int* ends, int& nseg, const float& tol);
