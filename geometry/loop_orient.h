// The orientation of a closed polygon in a surface's parameter plane.
#pragma once

// 1 when the closed (u, v) polygon of n points (the last may repeat the
// first) runs counter-clockwise, 2 when clockwise: decided by the
// crossings of a ray from the middle of its longest edge towards the left
// of that edge. 1 for fewer than 3 points.
void LOOPORIENTUV(const int& ns, const float* u, const float* v, const int& n, int& orient);
