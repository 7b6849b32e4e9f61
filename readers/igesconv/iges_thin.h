// Thinning of surface boundary points (IGES surface conversion).
#pragma once

// Thins the points of every segment within tol at the given level until
// each segment has at most 500 points; arrays, ends and count in place.
void THINBDYPTS(float* u, float* v, float* scratch, float (*pts)[3], int* ends, int& nseg, const float& tol,
                const int& level);
