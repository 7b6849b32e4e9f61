// Planar point lists of the mesh clean-up: loops of (x, y) pairs with
// exclusive cumulative loop ends, their common range and their scaling
// into the unit square.
#pragma once

// The range of all points of all loops, starting from the first point.
void get_points_2d_range(const int& nloops, const int* ends, const float* points, float& xmin, float& xmax,
                         float& ymin, float& ymax);
// Every point (x, y) becomes ((x - xmin) / L, (y - ymin) / L) in place, with
// L the larger of the two extents.
void normalize_points_2d(const int& nloops, const int* ends, float* points, const float& xmin, const float& xmax,
                         const float& ymin, const float& ymax);
