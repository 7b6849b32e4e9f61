// Plane sections of a trimmed model surface, as polylines in the surface's
// parameter space (normalised to the unit square) restricted to its
// trimmed region.
#pragma once

struct DynArray;
struct PtListNode;

// Rows (a1, -a1.P), (a2, -a2.P), (n, -n.P), (0, 0, 0, 1): a point maps to
// its plane coordinates, the third its signed distance from the plane.
struct PlaneFrame {
  double m[4][4];
};

void build_plane_frame(PlaneFrame* frame, const double* point, const double* normal);
// Appends to *result the section polylines of model surface n with the
// plane (3-double points (u, v, mark) on heap chains). Nothing for n <= 0,
// a null pointer, a surface that cannot be loaded or a plane clear of it.
void section_surf_with_plane(int n, const float* point, const float* normal, PtListNode** result);
// The u and v of every section point, polyline after polyline.
void section_uv_lists(int n, const float* point, const float* normal, DynArray* u, DynArray* v);
// (u, v) of surface n at the x and y of the point, from the crossing of its
// sections by the planes x = point.x and y = point.y: 1 when both sections
// have points (u, v unchanged when they do not cross), else 0.
int find_surf_uv_at_xy(const float* point, int n, double& u, double& v);

// Evaluation counter of the section (for tests of its pruning).
extern long SECTIONEVALS;
