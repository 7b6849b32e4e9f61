// View state of the parallel projection and its conversions: view axes,
// view window, depth range, rotation centre, the model-view and triad
// matrices, and pixel <-> view plane <-> model conversions.
#pragma once

extern float VIEWAXES[3][3];  // screen X, screen Y and viewing axis Z
extern float VIEWWIN[4];      // view window: xmin, xmax, ymin, ymax
extern float VIEWMARGIN;      // margin kept beside the view window; 0 after start-up
// The view-plane position of a model point: its dot product with screen
// axis 0 (X) or 1 (Y), no offset.
inline float view_plane(const float* p, int axis) {
  return VIEWAXES[axis][0] * p[0] + VIEWAXES[axis][1] * p[1] + VIEWAXES[axis][2] * p[2];
}
extern float VIEWZNF[2];      // depth range: near, far (near = -far)
extern float VIEWCTR[3];      // rotation centre (model point)
// 1: the rotations ask for a picked centre (the View menu toggle, set by
// SETROTCTRMODE of the display switches).
extern int ROTCTRMODE;
inline int& DEFROTCTR = ROTCTRMODE;
extern float VIEWMAT[16];     // model-view rotation, column-major
extern float TRIADMAT[16];    // the rotation moved along the depth
extern float TRIADWIN[4];     // triad window: left, right, bottom, top
extern float IDENTMAT[16];    // identity
extern float SAVEDVIEW[16];   // window (4), axes (9), centre (3)
extern int VIEWPIX[2];        // width and height of the view in pixels
extern int WINPIXW[2];        // width and height recorded by the view
extern float WINASPECT;       // height / width at the first draw

void apply_view_change(const float& xmin, const float& xmax, const float& ymin,
                       const float& ymax);
void build_view_matrices();
void view_units_per_pixel(float& du, float& dv);
void pixel_to_view(float& px, float& py, float& vx, float& vy);
void view_to_pixel(const float& vx, const float& vy, float& px, float& py);
void project_to_view(const float* p, float& u, float& v);
void view_to_model(const float* v, float* m);
void pick_model_point_at(const float& px, const float& py, float* p);
float dot3f(const float* a, const float* b);
void normalize3f(float* v);
void fit_result_view();
void save_and_recentre_view();
void restore_saved_view();
void turn_std_view(const float& angle, const int& selector);

// Sets IDENTMAT to the identity (start-up).
void init_view_matrices();
// The depth range and rotation centre of what is visible (owned by the
// mesh editing kernel, edit/display_switches).
void compute_view_depth();
