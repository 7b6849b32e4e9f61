// Points on surface edges for the 3-D front mesher and the boundary
// topology: a point known in space placed on the straight parameter edge
// between two boundary points of a surface, by its distance ratio.
#pragma once

// The squared distance of two 3-float points, stored in out and returned.
float get_squared_dist_3d(const float* a, const float* b, float& out);
// flag 1 when the squared parameter distance is below tol2, else 0.
void check_uv_points_coincide(double ua, double va, double ub, double vb, double tol2, int& flag);
// The surface point on the edge A-B whose distance ratio |SA| / (|SA| + |SB|)
// is t (within 0.008); error 1 when the first point lies at both ends.
void find_edge_point_by_ratio(const int& surf, const float* a, const float* b, double ua, double va, double ub,
                              double vb, double t, float& u, float& v, float* point, int& error);
// The place of q on the edge A-B of the surface: an end, or the surface point
// with q's distance ratio. The surface must be current (LOADCURSURF).
void place_point_on_surf_edge(const int& surf, const float* a, const float* b, double ua, double va, double ub,
                              double vb, const float* q, float* point, float& u, float& v);
