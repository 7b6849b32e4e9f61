// Point services of the mid-surface generation that the node commands use.
#pragma once

// mode 1: the midpoint of p and q. mode 2: the projection of r onto the
// line through p and q (in double): p when p and q lie within 0.05 of each
// other; when the projection fails, the nearer of p and q to r (q on a tie).
void point_from_two_points(const float* p, const float* q, const float* r, float* result, const int& mode);
