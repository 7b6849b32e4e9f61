// Small services of the model layer beside the table accessors: the local
// coordinate system table, the model extent, the stroke direction, point
// input and node selection on the model arrays, conversions between model,
// view and screen positions, the draw-bead name lookup and thin wrappers
// that hand the model arrays to kernel routines.
#pragma once

#include "model/store.h"

// Local coordinate systems (the table of geometry/lcs_table.h, at most
// 500): 0-based index i here. The two axis points are those of the table,
// in its order: axis point 1 on the local Z axis, axis point 2 on the
// local X axis (in the X-Z plane).
int get_lcs_count();
// -1 when i < 0 or i >= NLCS; else the system's ID, origin and two axis
// points, and 1.
int get_lcs(int i, int& id, float* origin, float* axis1, float* axis2);
// Appends a system (a negative ID takes the largest ID + 1) of kind 1 in
// its slot's colour and makes it the active one (its matrices built); its
// 0-based row, or -1 when the 500 rows are full.
int add_lcs(int id, const float* origin, const float* axis1, const float* axis2);

// Model extent: MODELMIN and MODELMAX.
extern float MODELMIN[3], MODELMAX[3];
void get_model_extent(float* minimum, float* maximum);
// Recomputes the extent over the line points, the surfaces' control points
// and model-space loops and the nodes; an axis without points gets 0 and 0.
void update_model_extent();
// The same pass under the name the view fits call.
void compute_model_box();

// Stroke sense from the default settings (2: along the axis).
extern int STROKESGN;
// Unit vector along ISTROKE (1 +x, 2 +y, other +z), reversed unless
// STROKESGN is 2.
void get_stroke_dir(float* v);

void copy_view_axes(float* x, float* y, float* z);
// Local coordinates through TRANSLCS: mode 1 global to local, 2 back. The
// local x axis points from the origin to axis point 1, the local z axis is
// normal to the plane of the origin and both axis points. These axis
// points are not the table's (whose first is on the Z axis): a stored
// system converts through SETLCSMATRIX and TRANSCURLCS.
void pt_global_to_local(float* p, const float* origin, const float* axis1, const float* axis2);
void pt_local_to_global(float* p, const float* origin, const float* axis1, const float* axis2);
// Coordinates along the screen X and Y axes.
void project_pt_to_view2(const float* p, float* out);
// The vector given along the screen X, Y and viewing axes in model axes.
void view_to_model_vec(const float* v, float* out);
// Model point on the view plane under the view pixel (x, y from the top).
void pixel_to_model_pt(float x, float y, float* out);

// Draw-bead names: count, IDs and 10-character names.
constexpr int BEADNAME_MAX = 300;
struct BeadNameTable {
  int count;
  int id[BEADNAME_MAX];
  char name[BEADNAME_MAX][10];
};
extern BeadNameTable BEADNAMES;
// The 10-character name of draw bead `id` in a static text; "" when the
// ID is not listed.
const char* get_bead_name(int id);

// Asks for a point through the point input (pick_workplane_point, mode 5)
// starting from `point`, asked again after message 101155 while the input
// steps back (code -2); with highlight 1 the highlight structure is emptied
// and opened around it. status: the closing code (1 typed, 2 OK, 10
// picked, -1 cancelled). 1 when a point was given, 0 when cancelled.
int input_point(float* point, int highlight, int* status = nullptr);
// Window pixel position of a view-window point.
void view_pt_to_pixel2(const float* view, float* out);
// Desktop screen position of a model point (y counted from the top).
void model_pt_to_screen(const float* p, float* out);

// Wrappers of the die-face kernel routines DFEKERN1..3: each hands the
// model's line, node and element arrays to the routine together with the
// caller's words (by reference). mesh_kernel_wrap3 passes the two model
// points as their projections on the view (screen X and Y coordinates).
void mesh_kernel_wrap1(int& a1, int& a2, int& a3, int& a4, int& a5);
void mesh_kernel_wrap2(int& a1);
void mesh_kernel_wrap3(int& a1, const float* p1, const float* p2);
// Hands the list and the value by reference to LINEMESHAUX.
void line_mesh_wrap(int* list, int& value);
// The routines the wrappers above hand their words to: DFEKERN1..3 of the
// die-face kernels and LINEMESHAUX of the model edit operations, where the
// slots start; tests may point them elsewhere.
struct KernelWrapTargets {
  void (*kern1)(int* linepk, float (*linexyz)[3], int* nodeid, float (*nodxyz)[3],
                int (*elemrec)[ELEMREC_WORDS], int& a1, int& a2, int& a3, int& a4, int& a5);
  void (*kern2)(int* linepk, float (*linexyz)[3], int* nodeid, float (*nodxyz)[3],
                int (*elemrec)[ELEMREC_WORDS], int& a1);
  void (*kern3)(int* linepk, float (*linexyz)[3], int* nodeid, float (*nodxyz)[3],
                int (*elemrec)[ELEMREC_WORDS], int& a1, const float* view1, const float* view2);
  void (*line_mesh_aux)(int* list, int& value);
};
extern KernelWrapTargets KERNELWRAPTARGETS;
