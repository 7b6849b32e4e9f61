// Polylines, arrows and the pen for the model display and the commands:
// kernel routines with every argument by reference, drawing into the open
// graphics structure.
#pragma once

// Polyline through points first .. last (1-based, 3 floats a point) in
// the line colour; a single point gives a cross in the point colour.
void DRAWPOLYLINE(const float (*points)[3], const int& first, const int& last);
// Arrow at p along d; kind 0 ends at p, 1 starts at p, 2 starts at p with
// heads at both ends. The length is raised to the head length when shorter.
void DRAWARROW(const float* p, const float* d, float& length, const int& kind);
// Head at b for the edge a-b in the plane of normal n.
void EDGEHEAD(const float* a, const float* b, const float* n, const int& kind);
void MOVEPEN(const float& x, const float& y, const float& z);
void VCROSS(const float* a, const float* b, float* out);
void VNORM(const float* v, float* out);
