// Stand-in for the graphics layer, views and hardcopy until that subsystem is built.
#pragma once

#include <vector>

// The 15 drawing colours (entries 1 to 15 of the colour table) as bytes,
// the same colours as the 16-bit table of the part list. Entry 0 is not a
// drawing colour.
inline constexpr unsigned char DRAWCOLRGB[16][3] = {
    {0, 0, 0},       {255, 0, 0},     {255, 101, 49},  {255, 149, 49},
    {255, 255, 0},   {98, 255, 0},    {0, 255, 0},     {0, 198, 0},
    {49, 255, 255},  {0, 230, 255},   {0, 198, 255},   {0, 0, 255},
    {255, 178, 255}, {255, 0, 255},   {148, 145, 139}, {255, 255, 255}};

// Colour table: red, green and blue (0 to 1) of the 260 colour indices.
// Entry 0 is the background-contrast colour, 15 the foreground colour.
extern float COLRGB[3][260];

// Colour attributes: entries 1 to 1000 the colour index of each part slot,
// entries from 1521 on the drawing state of the graphics layer.
constexpr int GATTR_SLOTS = 1600;
extern int GATTR[GATTR_SLOTS + 1];

// Display options 1 to 12 (1-based; entry 0 unused): 1 node labels,
// 2 element labels (1 on), 4 polygon fill (-1 or 0 outlined, else filled).
extern int DISPOPT[13];
int get_display_option(int n);  // -1 for a number outside 1..12

// Refresh mode of the drawing state: -1 refresh after each call, 1 batch
// drawing, 2 interactive selection, 3 single picks, -8 screen menu kept open.
extern int IDRAW;
extern int IHILITE;  // 1 while a caller keeps the highlight structure open

// View state.
extern float VIEWWIN[4];      // view window: xmin, xmax, ymin, ymax
extern float VIEWAXES[3][3];  // screen X, screen Y and viewing axis
extern float VIEWMAT[16];     // model-view matrix
extern int VIEWPIX[2];        // pixel width and height of the graphics window
extern int WINPIXW[2];        // pixel width and height of the graphics view
extern float WINASPECT;       // height / width of the view

// Drawing state set up at the first draw.
void build_colour_table();
void build_bitmap_font();
void build_stroke_font();
void draw_bitmap_text(const char* text);
void build_product_banner();
void build_axis_triad();
void init_lights_and_materials();
void init_material_colours();
void reset_view_matrices();
void fog_stencil_off();
void init_label_lists();
void set_white();

// Repaint.
void draw_gl_scene();
void redraw_graphics();

// Background colours: 3 bytes red, green, blue.
void set_top_bg_colour(const unsigned char* rgb);
void set_bottom_bg_colour(const unsigned char* rgb);
void get_top_bg_colour(unsigned char* rgb);
void get_bottom_bg_colour(unsigned char* rgb);

// Retained structures (no drawing is kept yet).
void glOpenStructure(int number);
void glCloseStructure();
void glPostStructure(int view, int number);
void glUnPostStructure(int view, int number);
void open_struct(const int& number);
void close_struct();
void finish_struct();
void post_struct(const int& number);
void delete_struct(const int& number);
void open_structure_state(int& open, int& number, int& list);
int free_graphics_structures();

// Printer settings.
void load_printer_settings();
void free_printer_settings();

// 3-D mouse motion of the view.
void save_view_state(int& open, int& number);
void finish_view_motion(int open, int number);
void rotate_view_axis(int axis);
void move_view_general();

// Colour attributes and simple drawing into the open structure.
extern int GLCOLCUR[4];  // current, marker, text, edge colour; -1 unknown
int set_colour(const int& n);
void set_text_colour(const int& n);
void draw_text_at_pen(const char* text);
void polyline(const int& count, const float* points);  // 3 floats per point

// Drawing capture for tests: while on, every polyline is also kept in model
// coordinates with the colour index current when it was drawn.
struct CapturedLine {
  int colour;
  std::vector<float> xyz;  // 3 floats per point
};
void set_draw_capture(bool on);
const std::vector<CapturedLine>& captured_lines();
void clear_captured_lines();

// View-plane conversions. pixel_to_view takes a pixel of the graphics view
// (y counted from the top) to view-plane coordinates over VIEWWIN and
// WINPIXW; the y argument is left holding H - y. project_to_view gives a
// model point's coordinates along the screen X and Y axes of VIEWAXES.
void pixel_to_view(float& x, float& y, float& vx, float& vy);
void project_to_view(const float* p, float& x, float& y);

// The point marker (an 8 x 8 pixel ring centred on the model point) in the
// current colour; kept in the drawing capture while it is on.
void draw_marker(const float* p);
struct CapturedMarker {
  int colour;
  float xyz[3];
};
const std::vector<CapturedMarker>& captured_markers();
void clear_captured_markers();
