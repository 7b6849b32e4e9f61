// Routines of the advancing-front mesher and the surface mesh drivers that
// the Delaunay-based meshers call. Defined in standins_front.cpp until
// those meshers are built.
#pragma once

float abs_float(double x);
// Twice the signed area of (a1, a2), (b1, b2), (c1, c2), positive when
// counter-clockwise; products rounded to float, sums in float.
float twice_signed_area(double a1, double a2, double b1, double b2, double c1, double c2);
// 1 when m and n are the same model node or their points lie closer than
// 0.003, else 0.
int same_model_node(int m, int n);

// Plane frame of a boundary loop and projection into it.
void get_coordinate_system_vectors(const int* nodes, const int& count, float* e1, float* e2, float* origin,
                                   int& flag);
void project_pt_to_plane_frame(const float* p, const float* e1, const float* e2, const float* origin, float& a,
                               float& b);

// The surface mesh drivers' appenders and surface lengths.
void ADDNODE(const float& x, const float& y, const float& z, int& node, int& status);
void ADDSHELLELEM(const int* nodes, const int& type, const int& part, const int& count, const int& split,
                  int& status);
extern int QUADSPLIT;
void get_surf_param_lengths(const int& surface, float& lu, float& v_at, float& lv, float& u_at);

// Replaces P by its projection onto the plane through O with unit normal N.
void project_pt_onto_plane(const float* o, const float* n, float* p);
