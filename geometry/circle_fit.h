// The circle through three points in space.
#pragma once

// 1 with the centre and radius, or 0 (nothing written) when the points are
// too close to a line (the cross product of the edge vectors is shorter
// than 1e-4).
int circle_through_3_points(const float* p1, const float* p2, const float* p3, float* centre, float& radius);
