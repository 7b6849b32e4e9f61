// Point services of the mid-surface generation that the node commands use.
#pragma once

// mode 1: the midpoint of p and q. mode 2: the projection of r onto the
// line through p and q (in double): p when p and q lie within 0.05 of each
// other; when the projection fails, the nearer of p and q to r (q on a tie).
void point_from_two_points(const float* p, const float* q, const float* r, float* result, const int& mode);
// Prompts "SELECT A POINT ON SURFACE", lets the user pick a point on a
// shown surface and projects it onto that surface: the surface and the
// point, error 0; -1 when cancelled or the projection failed.
void select_pt_on_surf(int& surface, float* point, int& error);
// The same for a point on a surface boundary ("SELECT A POINT ON SURFACE
// BOUNDARY"): the point of the surface's model-space boundary loops
// nearest to the pick in the view.
void select_pt_on_surf_bdy(int& surface, float* point, int& error);
