// What the result display keeps for the graphics layer: the current result
// model (faces with their corner arrays), the result display settings with
// the frame tables of an animation, the fringe inputs of an element walk,
// and the routines of the result display that the frame drawing, the
// dynamic viewing and the fringe drawing call. Until the result reader is
// built the routines are stand-ins (post/standins_results.cpp) that keep
// the data given to them and read no files.
#pragma once

// One face of the result model: part index, face kind, corner count n (at
// most 8), then the corner node indices (0-based into the arrays of the
// face's kind).
constexpr int RESULT_FACE_WORDS = 11;
constexpr int RESULT_FACE_CORNERS = 8;

struct ResultModel {
  int nface = 0;
  const int (*faces)[RESULT_FACE_WORDS] = nullptr;
  // Per-node arrays: set 0 for faces of kind 4, set 1 for all other kinds.
  const float* positions[2] = {nullptr, nullptr};  // 3 floats per node
  const float* normals[2] = {nullptr, nullptr};    // 3 floats per node
  const float* values[2] = {nullptr, nullptr};     // 1 float per node
  int minnode = 0, maxnode = 0;  // nodes of the smallest and largest value
  int minflag = 0, maxflag = 0;  // 14: the node is marked
  float plane[4] = {0, 0, 1, 0};  // section plane: normal, offset
  float scale = 1.0f;             // deformation scale factor
  int nelem = 0, nnode = 0;
  float vmin = 0, vmax = 0;  // value range after result_value_range
};
// The current result model (null while none is loaded).
extern ResultModel* RESULTMODEL;
// The models of the frames of an animation (entry k frame k, null none).
extern ResultModel* RESULTFRAMES[2 * 50 + 1];

constexpr int RESULT_SEQUENCE = 50;  // frame bases of one sequence

struct ResultSettings {
  int frame_mode = 0;    // -1, 0 or 1
  int levels = 10;       // fringe level count; above 30 the reference fill
  int common_range = 0;  // 1: one range over all frames
  int deform_scale = 0;  // 1: the model's scale follows get_deform_scale
  int keep_section = 0;  // 1: the section distances are kept
  int result_kind = 0;   // kind of the result file (4 harmonic, 6 ...)
  int format_variant = 0;
  int own_elements = 0;  // 1: the result file carries its own element list
  int has_deletion = 0;  // 1: the states carry element deletion data
  // Frame bases of the first sequence, then those of the second.
  int frame_bases[2 * RESULT_SEQUENCE] = {};
  int frame_count = 0;
  int loop = 1;        // 1: a cyclic animation starts again after the last frame
  int frame_kind = 1;  // 1 or 2 (kind 2 has the second sequence)
  int anim_step = 0;   // animation step argument (delay in ms) of the view motions
};
extern ResultSettings RESULTSETTINGS;

// Fringe inputs of an element walk and the switches of the fringe fill.
extern float FRINGEMIN, FRINGEMAX;  // displayed range
extern float RESMIN, RESMAX;        // range of the current result
extern int ALTFILL;                 // 1: fill_fringe_alt
extern int FRINGECUT;               // 1 on, -1 off
extern int NOFILLMODE;              // 1: polygons stay outlined during a fill
// The current results component: 1 while one is current, and its count of
// result values (0 once they are released).
extern int RESULTCOMPONENT;
extern int RESULTVALUECOUNT;

// Nodal result values (one float per node, node indices from 1).
float* nodal_result_values();
// 1 while the post display shows its own viewer.
int post_viewer_active();

// Fill routines: a polygon of n corners (3 floats each) with a value per
// corner and normals (3 floats each), edge flags one per edge.
void fill_fringe_bands(const int& n, const float* xyz, const float* values, const float* levels,
                       const int& nlev, const float& scale, const float* normals, const int* edges);
void fill_fringe_ref(const int& n, const float* xyz, const float* values, const float* refs,
                     const float* levels, const int& nlev, const float& scale,
                     const float* normals, const int* edges);
void fill_fringe_alt(const int& n, const float* xyz, const float* values, const float* normals);
// A filled polygon in one colour (rgb) with corner normals (shaded display).
void fill_result_polygon(const int& n, const float* xyz, const float* rgb, const void* unused,
                         const float* normals);
// The closed polygon, once or also mirrored in the symmetry planes of the
// result display (its outline: graphics/standins_display.h).
void draw_poly_mirrored(const int& n, const float* xyz);
void set_gl_color_index(const int& c);

// Frames: reading, deriving and releasing the result model of one frame.
void draw_result_frame();
void advance_frame_state(const int& frame, int& status);
void reload_result_geometry();
void read_initial_result_state(const int& state);
void read_result_state(const int& state);
void compute_section_distances();
void mark_state_elements(const int& state);
void build_result_faces();
void build_result_face_lists();
void refresh_result_normals();
void reread_result_elements();
void negate_floats(float* values, const int& count);
float get_deform_scale();
void post_result_triad();
void build_state_frames(ResultModel** frames, const int& count, float& vmin, float& vmax);
void build_phase_frames(ResultModel** frames, const int& count, float& vmin, float& vmax);
void load_phase_table();
void free_phase_table();
void phase_displacements(const float& angle);
void result_value_range(ResultModel* model);
void compute_fringe_levels(const float& vmin, const float& vmax, const int& n, float* levels,
                           float* refs);
void free_result_mesh();
void free_result_arrays();
void free_frame_values();
void report_alloc_failure();
// Title lines of the current frame.
extern char RESULTTITLE[2][80];

// Tests watch the fills through this slot (routine name, corner count,
// corner positions, corner values); the program leaves it empty.
extern void (*FRINGEFILLTRACE)(const char* name, int n, const float* xyz, const float* values);
