// The boundary points of one model surface with their parameters, loop by
// loop, as the paving mesh driver and the remesh entries sample them.
#pragma once

constexpr int SURFBDY_PT_CAP = 3000;
constexpr int SURFBDY_LOOP_CAP = 300;

// Surface s (made current): an untrimmed surface (word 10 below 1, or
// fewer than two loop entries) as the four sides of its parameter range,
// a + 1 samples along u and b + 1 along v (a, b the side segment counts of
// its control counts, at least 25), one closed loop with side starts
// (0-based) 0, a, a + b, 2a + b and untrimmed 1. A trimmed surface: its
// parameter-space loops (the second half of its loop entries), each point
// evaluated on the surface, untrimmed 0; with an odd number of entries the
// rectangle loop comes first. pts, u, v from 0; ends(k) the count after loop
// k + 1; at most SURFBDY_PT_CAP points and SURFBDY_LOOP_CAP loops.
void SURFBDYPTS(const int& s, float (*pts)[3], float* u, float* v, int* ends, int& nloops, int* starts,
                int& untrimmed);
