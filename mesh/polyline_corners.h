// Corners of a polyline, as the paving mesher finds them on its boundaries.
#pragma once

// The 1-based indices (into corners, count in ncorners) of the interior
// points of pts[0..n-1] where the direction from the previous to the next
// distinct point (points closer than 0.001 are passed over) turns by more
// than 30 degrees, less those within 0.003 of either end point and those
// within 0.003 of the previous corner kept. Fewer than 3 points give none.
void find_polyline_corners(int n, const float (*pts)[3], int* corners, int& ncorners);
