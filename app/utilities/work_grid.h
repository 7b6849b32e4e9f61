// The work plane: a rectangle in one coordinate plane of a frame (the
// global axes, a stored local coordinate system or the screen plane of the
// view), optionally dotted with grid points, onto which a pick in the view
// is projected and, on request, snapped. It is drawn into the fixed
// graphics structure STRUCT_GRID, posted in the main view.
#pragma once

struct WorkGrid {
  float spacing;
  float origin[3];
  float u[3], v[3], w[3];           // unit axes of the frame
  float user_min[3], user_max[3];   // the range the user set (x, y, z)
  float work_max[3], work_min[3];   // the drawn box, in grid coordinates
  int frame;        // -1 the view, 0 global, n > 0 local system n
  int plane;        // 0 UV, 1 VW, 2 WU
  int built;        // 1 while the grid structure exists
  int show_points;  // 1 draws the grid points
};
extern WorkGrid WORKGRID;
// 1 while the work plane is displayed.
extern int WORKPLANESHOWN;

// At most this many grid dots are drawn; beyond it only the frame.
constexpr long long GRID_DOT_CAP = 250000;

// Spacing 10, origin 0, unit axes, the range from the model box, plane UV,
// not built, no points, the view's frame.
void reset_work_grid();
// Draws the grid structure when it is not built.
void build_work_grid();
void show_work_plane();
void hide_work_plane();
void set_grid_points(int flag);
// The range from the model box; with the view's frame the origin and axes
// of the view; rebuilt when shown.
void refresh_work_grid();
// n > 0 local system n (message 104318 when there is none such), 0 global,
// below 0 the view.
void set_grid_frame_lcs(int n);
// The point where the pick ray through view position (x, y) meets the work
// plane, snapped to the grid when snap is 1. 0, or -1 for a ray parallel to
// the plane or a snapped point outside the drawn box.
int grid_point_from_screen(float x, float y, float* point, int snap);
// The user range from the model box (an empty axis gets a default range).
void grid_range_from_model();
// Dots the grid would draw along its two in-plane axes.
void grid_dot_counts(long long& n1, long long& n2);
// Grid <-> global coordinates (mode 1 global to grid, 2 back).
void grid_transform(int mode, float* p);
// The ray-plane intersection the pick uses (double 3-vectors): -1 when
// |direction . normal| <= 1e-6 or the direction is shorter than 1e-6, else
// 0 with the point.
int intersect_ray_plane(const double* point, const double* dir, const double* plane_point,
                        const double* normal, double* out);
