// The OpenCASCADE bridge of the preprocess commands as the surface
// evaluator uses it: the switch that routes surface normals to the bridge,
// and the normal of a model surface through its OpenCASCADE B-spline
// surface.
#pragma once

// 1 routes calc_nurbs_surface_normal to occ_surf_normal; 0 after start-up.
// The surface-mesh dialogs and the surface list entries of the mesh
// kernel set and clear it.
extern int ALTSURFEVAL;

// Unit normal of model surface n at (u, v) through its OpenCASCADE
// B-spline surface, with the length tolerance tol (0.01 when tol <= 0):
// err 0 and normal set, or err 1 (normal untouched) for a surface that
// cannot be built or a tangent or normal not longer than tol.
void occ_surf_normal(const int& n, float u, float v, float* normal, int& err, float tol);
// The point of model surface n at (u, v) through its OpenCASCADE B-spline
// surface, evaluated in double precision; nothing is written when the
// surface cannot be built or evaluated.
void altsurf_point(const int& n, const float& u, const float& v, float* point);
