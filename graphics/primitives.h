// Drawing primitives and attributes: the 260-entry colour table, the
// current-colour cache, line types, polygon modes, depth, blending and
// stencil switches, the pen, lines, polylines, polygons and the point
// marker, and the by-reference forms of the structure operations.
#pragma once

#include <vector>

// Colour table: red, green and blue (0 to 1) of the colour indices 0..259.
// Entry 0 is the background-contrast colour, 15 the foreground colour.
extern float COLRGB[3][260];

// Writes colour-table entry n - 1 (the entry is given counted from 1:
// entry c as c + 1) with red, green and blue 0..1; an entry of the drawing
// palette (1..15) also updates the material of the shaded display. An
// entry outside the table is ignored.
void set_colour_rgb(const int& n, const float& r, const float& g, const float& b);

// The 15 colours of the part list (entries 1..15), as bytes.
inline constexpr unsigned char DRAWCOLRGB[16][3] = {
    {0, 0, 0},       {255, 0, 0},     {255, 101, 49},  {255, 149, 49},
    {255, 255, 0},   {98, 255, 0},    {0, 255, 0},     {0, 198, 0},
    {49, 255, 255},  {0, 230, 255},   {0, 198, 255},   {0, 0, 255},
    {255, 178, 255}, {255, 0, 255},   {148, 145, 139}, {255, 255, 255}};

// Colour attributes: entries 1..1000 the colour index of each part slot,
// 1521..1528 the display colour settings, 1534..1539 and 1544 their saved
// copy, 1541..1543 and 1548 the previous text, current, marker and edge
// colours, 1545 the part capacity.
constexpr int GATTR_SLOTS = 1600;
extern int GATTR[GATTR_SLOTS + 1];

// Display colour settings (colour indices in GATTR).
inline int& COLPOINT = GATTR[1521];  // points, picked points
inline int& COLLINE = GATTR[1522];   // model lines
inline int& COLPICK = GATTR[1523];   // pick marks
inline int& COLELEM = GATTR[1524];   // shells and the shaded fill
inline int& COLSOLID = GATTR[1525];  // solids
inline int& COLBEAM = GATTR[1526];   // line elements
inline int& COLSYMB = GATTR[1527];   // symbols
inline int& COLLABEL = GATTR[1528];  // labels

// Current-colour cache: current, marker, text and edge colour index;
// -1 unknown.
extern int GLCOLCUR[4];

// Display options 1..12 (entry 0 unused).
extern int DISPOPT[13];
int get_display_option(int k);          // -1 outside 1..12
int set_display_option(int k, int v);   // ignored outside 1..12; returns 1

// Shaded display: ISHADE[0] 1 while shaded, ISHADE[1] the shading model
// (1 or 3 smooth, 2 flat).
extern int ISHADE[2];
// Polygon-offset mode word: 2 = depth test with polygon offset.
extern int POLYOFFMODE;
// Device class of the graphics device (1 for the OpenGL view).
extern int GLDEVICE;

// Refresh mode of the drawing state: -1 refresh after each call, 1 batch
// drawing, 2 interactive selection, 3 single picks, -8 screen menu kept open.
extern int IDRAW;
extern int IHILITE;  // 1 while an interactive selection runs

// Pen position (model point).
extern float PENXYZ[3];

// Colour table and colours.
void build_colour_table();
int set_colour(const int& n);  // returns the previous cached index
void set_text_colour(const int& n);
void set_marker_colour(const int& n);
void set_edge_colour(const int& n);
void apply_colour(const int& n);
void set_black();
void set_white();
void RESETGATTR();

// Attributes.
void set_line_width(const float& w);
void set_line_type(const int& t);
void stipple_dashed_on();
void stipple_off();
void set_polygon_mode(const int& m);
void set_polygon_mode_switch(int v);
int get_polygon_mode_switch();
void switch_to_fill();
void switch_to_outline();
void set_depth_test(const int& on);
void polygon_offset_on();
void polygon_offset_off();
void set_polygon_offset();
void set_blending(const int& on);
void set_stencil_equal_zero();
void set_stencil_invert();
void fog_stencil_off();
void set_colour_material(const int& on);
void apply_shading_mode();
void set_shade_model(const int& m, int& saved);
void set_light_direction(const int& code);
void set_last_struct_transparent(const int& v);
void get_gfx_device_type(int& type);

// Primitives (points: 3 floats each).
void line_to(const float& x, const float& y, const float& z);
void polyline(const int& n, const float* points);
void polyline2(const int& n, const float* points);
void polyline_xyz(const int& n, const float* x, const float* y, const float* z);
void polyline_xyz_unlit(const int& n, const float* x, const float* y, const float* z);
void draw_line_polyline(int l);
void draw_ngon(const int& n, const float* points);
void draw_ngon_v(int n, const float* points);
void polygon_outline(const int& n, const float* points);
void outline_with_normals(const int& n, const float* points, const float* normals);
void draw_face_with_normals(const int& m, const float* points, const float* normals);
void draw_flagged_edges(const int& n, const float* points, const int* flags);
void fill_polygon(const int& n, const float* points);
void fill_polygon_xyz(const int& n, const float* x, const float* y, const float* z);
void fill_polygon_xyz2(const int& n, const float* x, const float* y, const float* z);
void fill_polygon_2d(const int& n, const float* x, const float* y);
void draw_marker(const float* p);

// By-reference forms of the structure operations.
void open_struct(const int& n);
void create_struct_ref(const int& n);
void open_scene_struct();
void close_struct();
void finish_struct();
void empty_struct(const int& n);
void delete_struct(const int& n);
void post_struct(const int& n);
void unpost_struct(const int& n);
void unpost_struct_view(const int& n, const int& v);
void execute_struct(const int& n);
void set_struct_space(const int& k);
void set_struct_model_space();
void set_label(const int& l);
void insert_at_label(const int& l);
void delete_between_labels(const int& a, const int& b);
void delete_between_labels_ref(const int& a, const int& b);
void clear_label(const int& l);
void get_batch_state(int& out);
void set_batch_state(const int& v);
void end_batch();
void get_open_list(int& flag, int& out);

// Two-dimensional transforms.
void scale_2d(const float& a, const float& b);
void translate_2d(const float& a, const float& b);

// Calls without effect kept at their fixed points.
void gfx_stub();
void gfx_stub_ref(const int& a);
void gfx_stub_ptr(const void* p);
void gfx_stub_ref2(const int& a, const int& b);
void gfx_stub_ref4(const int& a, const int& b, const int& c, const int& d);
int alloc_trim_buffers(const int& n);  // 1, or -1 when an allocation fails
void add_trim_loop(const int& n, const float* uv);
void free_trim_buffers();
void gfx_flag_on();
void gfx_flag_off();
void gfx_flag_set(const int& v);

// The light frame of set_light_direction: x, y, z axes.
extern float LIGHTFRAME[3][3];

// Drawing capture for tests: while on, every polyline and marker is also
// kept in model coordinates with the colour index current when it was drawn.
struct CapturedLine {
  int colour;
  std::vector<float> xyz;  // 3 floats per point
};
struct CapturedMarker {
  int colour;
  float xyz[3];
};
void set_draw_capture(bool on);
const std::vector<CapturedLine>& captured_lines();
void clear_captured_lines();
const std::vector<CapturedMarker>& captured_markers();
void clear_captured_markers();
