// The circle through three points in space.
#pragma once

// The circle through a, b and c in their plane: 1 with its radius and 3-D
// centre, 0 when an edge vector or the plane normal is shorter than 1e-4
// (coincident or collinear points).
int circle_through_3_pts(const float* a, const float* b, const float* c, float& radius, float* centre);
