// Stand-in for the graphics layer, views and hardcopy until that subsystem is built.
#include "graphics/graphics.h"

#include <FL/Fl.H>
#include <FL/gl.h>

#include <cstring>

#include "app/graphics_view.h"
#include "app/startup.h"

float COLRGB[3][260];
int GATTR[GATTR_SLOTS + 1];
int DISPOPT[13];
int IDRAW = -1;
int IHILITE = 0;

float VIEWWIN[4] = {-20.0f, 1000.0f, -20.0f, 1000.0f};
float VIEWAXES[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
float VIEWMAT[16];
int VIEWPIX[2];
int WINPIXW[2];
float WINASPECT = 1.0f;

namespace {

unsigned char g_top_bg[3] = {0, 0, 0};
unsigned char g_bottom_bg[3] = {24, 64, 128};
float g_companion_mats[2][16];
int g_matrix_group = 0;
int g_open_struct = 0;  // number of the open structure, 0 none
bool g_printer_settings = false;

void set_entry(int k, float r, float g, float b) {
  COLRGB[0][k] = r;
  COLRGB[1][k] = g;
  COLRGB[2][k] = b;
}

// Entries 0 and 15 follow the brightness of the background: black and white
// on a dark background, grey 0.9 and grey 0.1 on a light one.
void update_background_contrast() {
  bool light = g_top_bg[0] > 200 && g_top_bg[1] > 200 && g_top_bg[2] > 200;
  if (light) {
    set_entry(0, 0.9f, 0.9f, 0.9f);
    set_entry(15, 0.1f, 0.1f, 0.1f);
  } else {
    set_entry(0, 0, 0, 0);
    set_entry(15, 1, 1, 1);
  }
}

void identity(float* m) {
  std::memset(m, 0, 16 * sizeof(float));
  m[0] = m[5] = m[10] = m[15] = 1.0f;
}

}  // namespace

int get_display_option(int n) { return n >= 1 && n <= 12 ? DISPOPT[n] : -1; }

// The drawing colours, a grey, a red-yellow-green-cyan-blue spectrum and a
// grey ramp; the exact scale colours come with the graphics layer.
void build_colour_table() {
  set_entry(0, 0, 0, 0);
  for (int k = 1; k <= 15; ++k)
    set_entry(k, DRAWCOLRGB[k][0] / 255.0f, DRAWCOLRGB[k][1] / 255.0f, DRAWCOLRGB[k][2] / 255.0f);
  set_entry(16, 0.6f, 0.6f, 0.6f);
  for (int k = 17; k <= 80; ++k) set_entry(k, 1, 4.0f * (k - 17) / 255.0f, 0);
  for (int k = 81; k <= 142; ++k) set_entry(k, (255 - 4.0f * (k - 81)) / 255.0f, 1, 0);
  for (int k = 143; k <= 206; ++k) set_entry(k, 0, 1, 4.0f * (k - 143) / 255.0f);
  for (int k = 207; k <= 256; ++k) set_entry(k, 0, (255 - 4.0f * (k - 207)) / 255.0f, 1);
  for (int k = 257; k < 260; ++k) set_entry(k, 0, 0, 0);
  for (int k = 50; k <= 71; ++k) {
    float g = (26 + (k - 50) * 219.0f / 21.0f) / 255.0f;
    set_entry(k, g, g, g);
  }
  update_background_contrast();
}

void build_bitmap_font() {}
void build_stroke_font() {}
void draw_bitmap_text(const char*) {}
void build_product_banner() {}
void build_axis_triad() {}
void init_lights_and_materials() {}
void init_material_colours() {}
void init_label_lists() {}

// Called once for each of the two groups of view matrices.
void reset_view_matrices() {
  if (g_matrix_group == 0) {
    identity(VIEWMAT);
  } else {
    identity(g_companion_mats[0]);
    identity(g_companion_mats[1]);
  }
  g_matrix_group ^= 1;
}

void fog_stencil_off() {
  glDisable(GL_FOG);
  glDisable(GL_STENCIL_TEST);
}

void set_white() { glColor3f(1.0f, 1.0f, 1.0f); }

void draw_gl_scene() {
  if (g_open_struct) glCloseStructure();
  glClearColor(g_top_bg[0] / 255.0f, g_top_bg[1] / 255.0f, g_top_bg[2] / 255.0f, 0.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void redraw_graphics() {
  request_view_redraw();
  if (graphics_view) Fl::flush();
}

void set_top_bg_colour(const unsigned char* rgb) {
  if (!rgb) return;
  std::memcpy(g_top_bg, rgb, 3);
  update_background_contrast();
}

void set_bottom_bg_colour(const unsigned char* rgb) {
  if (!rgb) return;
  std::memcpy(g_bottom_bg, rgb, 3);
  update_background_contrast();
}

void get_top_bg_colour(unsigned char* rgb) {
  if (rgb) std::memcpy(rgb, g_top_bg, 3);
}

void get_bottom_bg_colour(unsigned char* rgb) {
  if (rgb) std::memcpy(rgb, g_bottom_bg, 3);
}

void glOpenStructure(int number) {
  if (!g_open_struct) g_open_struct = number;
}
void glCloseStructure() { g_open_struct = 0; }
void glPostStructure(int, int) {}
void glUnPostStructure(int, int) {}
void open_struct(const int& number) { glOpenStructure(number); }
void close_struct() { glCloseStructure(); }
void finish_struct() { glCloseStructure(); }
void post_struct(const int& number) { glPostStructure(1, number); }
void delete_struct(const int& number) {
  if (g_open_struct == number) glCloseStructure();
}

void open_structure_state(int& open, int& number, int& list) {
  open = g_open_struct ? 1 : 0;
  number = g_open_struct;
  list = 0;
}

int free_graphics_structures() {
  g_open_struct = 0;
  return 1;
}

void load_printer_settings() { g_printer_settings = true; }
void free_printer_settings() { g_printer_settings = false; }

void save_view_state(int& open, int& number) {
  int list = 0;
  open_structure_state(open, number, list);
  if (open) glCloseStructure();
}

void finish_view_motion(int open, int number) {
  if (open == 1) glOpenStructure(number);
  redraw_graphics();
}

void rotate_view_axis(int) {}
void move_view_general() {}

// ---- Colour attributes and simple drawing ---------------------------------

int GLCOLCUR[4] = {-1, -1, -1, -1};

namespace {
float g_pen[3] = {0, 0, 0};

void issue_colour(int n) {
  if (n < 0 || n >= 260 || !graphics_view) return;
  glColor3f(COLRGB[0][n], COLRGB[1][n], COLRGB[2][n]);
}
}  // namespace

int set_colour(const int& n) {
  int previous = GLCOLCUR[0];
  GATTR[1542] = previous;
  if (n != GLCOLCUR[0]) {
    issue_colour(n);
    GLCOLCUR[0] = n;
  }
  return previous;
}

void set_text_colour(const int& n) {
  GATTR[1541] = GLCOLCUR[2];
  GATTR[1542] = GLCOLCUR[0];
  GLCOLCUR[2] = n;
  if (n != GLCOLCUR[0]) {
    issue_colour(n);
    GLCOLCUR[0] = n;
  }
}

void draw_text_at_pen(const char* text) {
  if (!text || !graphics_view) return;
  glRasterPos3fv(g_pen);
  draw_bitmap_text(text);
}

namespace {
bool g_capture = false;
std::vector<CapturedLine> g_captured;
}  // namespace

void polyline(const int& count, const float* points) {
  if (count <= 0 || !points) return;
  if (g_capture) g_captured.push_back({GLCOLCUR[0], std::vector<float>(points, points + 3 * size_t(count))});
  if (!graphics_view) return;
  glBegin(GL_LINE_STRIP);
  for (int i = 0; i < count; ++i) glVertex3fv(points + 3 * i);
  glEnd();
  std::memcpy(g_pen, points + 3 * (count - 1), sizeof g_pen);
}

void set_draw_capture(bool on) { g_capture = on; }
const std::vector<CapturedLine>& captured_lines() { return g_captured; }
void clear_captured_lines() { g_captured.clear(); }

// ---- View-plane conversions and the point marker --------------------------

void pixel_to_view(float& x, float& y, float& vx, float& vy) {
  const float w = WINPIXW[0] > 0 ? float(WINPIXW[0]) : 1.0f;
  const float h = WINPIXW[1] > 0 ? float(WINPIXW[1]) : 1.0f;
  y = h - y;
  vx = VIEWWIN[0] + (VIEWWIN[1] - VIEWWIN[0]) * x / w;
  vy = VIEWWIN[2] + (VIEWWIN[3] - VIEWWIN[2]) * y / h;
}

void project_to_view(const float* p, float& x, float& y) {
  x = VIEWAXES[0][0] * p[0] + VIEWAXES[0][1] * p[1] + VIEWAXES[0][2] * p[2];
  y = VIEWAXES[1][0] * p[0] + VIEWAXES[1][1] * p[1] + VIEWAXES[1][2] * p[2];
}

namespace {
std::vector<CapturedMarker> g_markers;
}  // namespace

void draw_marker(const float* p) {
  if (!p) return;
  if (g_capture) g_markers.push_back({GLCOLCUR[0], {p[0], p[1], p[2]}});
  if (!graphics_view) return;
  static const GLubyte ring[8] = {0x3c, 0x42, 0x81, 0x81, 0x81, 0x81, 0x42, 0x3c};
  glRasterPos3fv(p);
  glBitmap(8, 8, 3.5f, 3.5f, 0.0f, 0.0f, ring);
}

const std::vector<CapturedMarker>& captured_markers() { return g_markers; }
void clear_captured_markers() { g_markers.clear(); }
