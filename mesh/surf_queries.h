// Queries of the current surface for the meshers.
#pragma once

// u, v of the grid point of the current surface s nearest to the 3-D
// point: a grid over the parameter window refined around the best point
// (at most nine refinements). s <= 0 leaves u and v unchanged.
void SURFCLOSEPT(const int& s, const float* point, float& u, float& v);
