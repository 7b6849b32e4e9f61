// The nearest place of a polyline to a point.
#pragma once

// The nearest point of the polyline through points first..last of poly
// (indexed by point number) to point: its distance and its position, the
// number of whole segments from the first point plus the fraction along
// the nearest segment (below 0.001 counts as 0, above 0.999 as 1).
// Segments shorter than 0.001 measure to their start; the first of equal
// distances wins. A single point gives its distance and position 0.
void NEARPTPOLY(const float* point, const float (*poly)[3], const int& first, const int& last, float& distance,
                float& position);
