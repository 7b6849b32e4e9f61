// Distance from a point to a polyline, with the nearest point and its
// station along the polyline.
#pragma once

// The distance from p to the polyline of count points, the nearest point
// (3 floats) and its station (segment index + fraction along it); 100000
// and no output with fewer than two points.
float dist_pt_to_polyline(const float* p, const float (*pts)[3], int count, float* nearest, float& station);
