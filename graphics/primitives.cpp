// Drawing primitives and attributes over OpenGL.
#include "graphics/primitives.h"

#include <GL/gl.h>

#include <cmath>
#include <cstring>
#include <new>
#include <vector>

#include "base/view.h"
#include "edit/display_switches.h"
#include "graphics/neighbours.h"
#include "graphics/scene.h"
#include "graphics/structures.h"
#include "model/lines.h"

float COLRGB[3][260];

int GATTR[GATTR_SLOTS + 1];
int GLCOLCUR[4] = {-1, -1, -1, -1};
int DISPOPT[13];
int IDRAW = -1;
int IHILITE = 0;
int POLYOFFMODE = 2;
int GLDEVICE = 1;
float PENXYZ[3] = {0, 0, 0};
float LIGHTFRAME[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

namespace {

// The display colour settings and the highlight slot as the model
// initialisation leaves them.
struct GattrDefaults {
  GattrDefaults() {
    GATTR[1521] = 5;
    GATTR[1522] = 4;
    GATTR[1523] = 15;
    GATTR[1524] = 8;
    GATTR[1525] = 5;
    GATTR[1526] = 11;
    GATTR[1527] = 15;
    GATTR[1528] = 15;
    GATTR[1545] = 1000;
    GATTR[1000] = 15;
  }
} g_gattr_defaults;

enum { CUR, MARKER, TEXT, EDGE };

int g_poly_switch = 0;
int g_gfx_flag = 0;
bool g_capture = false;
std::vector<CapturedLine> g_lines;
std::vector<CapturedMarker> g_markers;

bool gl() { return gfx_gl_ready(); }

void entry(int k, float r, float g, float b) {
  COLRGB[0][k] = r;
  COLRGB[1][k] = g;
  COLRGB[2][k] = b;
}

bool valid_colour(int n) { return n >= 0 && n < 260; }

void send_colour(int n) {
  if (valid_colour(n) && gl()) glColor3f(COLRGB[0][n], COLRGB[1][n], COLRGB[2][n]);
}

void set_pen(const float* p) { std::memcpy(PENXYZ, p, sizeof PENXYZ); }

// Lighting is switched off for line drawing in shaded display and put back
// afterwards.
struct UnlitLines {
  bool was_lit = false;
  UnlitLines() {
    if (ISHADE[0] == 1 && gl()) {
      was_lit = glIsEnabled(GL_LIGHTING);
      if (was_lit) glDisable(GL_LIGHTING);
    }
  }
  ~UnlitLines() {
    if (was_lit) glEnable(GL_LIGHTING);
  }
};

void capture(int n, const float* points) {
  if (g_capture && n > 0) g_lines.push_back({GLCOLCUR[CUR], std::vector<float>(points, points + 3 * size_t(n))});
}

void capture_xyz(int n, const float* x, const float* y, const float* z) {
  if (!g_capture || n <= 0) return;
  CapturedLine line{GLCOLCUR[CUR], {}};
  for (int i = 0; i < n; ++i) line.xyz.insert(line.xyz.end(), {x[i], y[i], z[i]});
  g_lines.push_back(std::move(line));
}

void strip(int n, const float* points) {
  if (!gl()) return;
  for (int i = 0; i < n; ++i) glVertex3fv(points + 3 * i);
}

// Rotates the three axes of a frame by `degrees` about its own axis a.
void rotate_frame_about(float (*f)[3], int a, float degrees) {
  if (degrees == 0.0f) return;
  const double t = degrees * M_PI / 180.0, c = std::cos(t), s = std::sin(t);
  const int b = (a + 1) % 3, d = (a + 2) % 3;
  float nb[3], nd[3];
  for (int k = 0; k < 3; ++k) {
    nb[k] = float(c * f[b][k] + s * f[d][k]);
    nd[k] = float(-s * f[b][k] + c * f[d][k]);
  }
  std::memcpy(f[b], nb, sizeof nb);
  std::memcpy(f[d], nd, sizeof nd);
}

}  // namespace

// ---- Colour table and colours ---------------------------------------------

void build_colour_table() {
  entry(0, 0, 0, 0);
  for (int k = 1; k <= 15; ++k) {
    int rgb[3];
    PALGET(k, rgb);  // the current palette
    entry(k, rgb[0] / 255.0f, rgb[1] / 255.0f, rgb[2] / 255.0f);
  }
  entry(16, 0.6f, 0.6f, 0.6f);
  for (int k = 17; k <= 80; ++k) entry(k, 1, 4.0f * (k - 17) / 255.0f, 0);
  for (int k = 81; k <= 142; ++k) entry(k, (255 - 4.0f * (k - 81)) / 255.0f, 1, 0);
  for (int k = 143; k <= 206; ++k) entry(k, 0, 1, 4.0f * (k - 143) / 255.0f);
  for (int k = 207; k <= 256; ++k) entry(k, 0, (255 - 4.0f * (k - 207)) / 255.0f, 1);
  for (int k = 257; k < 260; ++k) entry(k, 0, 0, 0);
  entry(20, 0, 0, 0);
  static const float scale[25][3] = {
      {1, 0, 0},     {1, 0.25f, 0},    {1, 0.4f, 0},     {1, 0.6f, 0},  {1, 0.8f, 0},
      {1, 1, 0},     {0.8f, 1, 0},     {0.6f, 1, 0},     {0.4f, 1, 0},  {0.2f, 1, 0},
      {0, 1, 0},     {0, 0.95f, 0.3f}, {0, 0.95f, 0.7f}, {0, 1, 1},     {0, 0.84f, 1},
      {0, 0.68f, 1}, {0, 0.52f, 1},    {0, 0.36f, 1},    {0, 0.2f, 1},  {0, 0, 1},
      {0.3f, 0, 1},  {0.4f, 0, 1},     {0.6f, 0, 1},     {0.8f, 0, 1},  {1, 0, 1}};
  for (int i = 0; i < 25; ++i) entry(21 + i, scale[i][0], scale[i][1], scale[i][2]);
  entry(46, 0.75f, 0.75f, 0.74f);
  entry(47, 0.55f, 0.55f, 0.54f);
  entry(48, 0.33f, 0.31f, 0.31f);
  static const int grey[22] = {26,  46,  61,  71,  82,  92,  99,  107, 117, 127, 138,
                               148, -1,  168, 179, 189, 199, 207, 217, 227, 235, 245};
  for (int i = 0; i < 22; ++i) {
    if (grey[i] < 0) {
      entry(50 + i, 149 / 255.0f, 148 / 255.0f, 146 / 255.0f);
    } else {
      const float g = grey[i] / 255.0f;
      entry(50 + i, g, g, g);
    }
  }
  copy_palette_to_materials();
  update_background_contrast();
}

void set_colour_rgb(const int& n, const float& r, const float& g, const float& b) {
  const int k = n - 1;
  if (!valid_colour(k)) return;
  entry(k, r, g, b);
  if (k >= 1 && k <= 15) {
    copy_palette_to_materials();
    make_view_current();
    gfx_check_gl_context();
    rebuild_material_lists();
  }
  if (GLCOLCUR[CUR] == k) send_colour(k);
}

int set_colour(const int& n) {
  const int previous = GLCOLCUR[CUR];
  GATTR[1542] = previous;
  GLCOLCUR[CUR] = n;
  if (n != previous) send_colour(n);
  return previous;
}

void set_text_colour(const int& n) {
  GATTR[1541] = GLCOLCUR[TEXT];
  GLCOLCUR[TEXT] = n;
  set_colour(n);
}

void set_marker_colour(const int& n) {
  GATTR[1543] = GLCOLCUR[MARKER];
  GLCOLCUR[MARKER] = n;
  set_colour(n);
}

void set_edge_colour(const int& n) {
  GATTR[1548] = GLCOLCUR[EDGE];
  GLCOLCUR[EDGE] = n;
  set_colour(n);
}

void apply_colour(const int& n) { send_colour(n); }

void set_black() {
  if (gl()) glColor3ub(0, 0, 0);
}

void set_white() {
  if (gl()) glColor3ub(255, 255, 255);
}

// ---- Attributes -----------------------------------------------------------

void set_line_width(const float& w) {
  end_primitive();
  if (gl()) glLineWidth(w);
}

void set_line_type(const int& t) {
  if (!gl()) return;
  if (t == 1) {
    glDisable(GL_LINE_STIPPLE);
  } else if (t >= 2 && t <= 4) {
    glCallList(static_cast<GLuint>(t - 1));
    glEnable(GL_LINE_STIPPLE);
  }
}

void stipple_dashed_on() {
  if (!gl()) return;
  glLineStipple(1, 0x0F0F);
  glEnable(GL_LINE_STIPPLE);
}

void stipple_off() {
  if (gl()) glDisable(GL_LINE_STIPPLE);
}

void set_polygon_mode(const int& m) {
  end_primitive();
  if (!gl()) return;
  if (m == 2)
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  else if (m == 1)
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
}

void set_polygon_mode_switch(int v) { g_poly_switch = v; }
int get_polygon_mode_switch() { return g_poly_switch; }

void switch_to_fill() {
  if (g_poly_switch != 0) set_polygon_mode(2);
}

void switch_to_outline() {
  if (g_poly_switch != 0) set_polygon_mode(1);
}

void polygon_offset_on() {
  if (gl()) glEnable(GL_POLYGON_OFFSET_FILL);
}

void polygon_offset_off() {
  if (gl()) glDisable(GL_POLYGON_OFFSET_FILL);
}

void set_polygon_offset() {
  if (gl()) glPolygonOffset(1.5f, 1e-6f);
}

void set_depth_test(const int& on) {
  if (!gl()) return;
  if (on == 0) {
    glDisable(GL_DEPTH_TEST);
    if (POLYOFFMODE == 2) polygon_offset_off();
  } else if (on == 1) {
    glEnable(GL_DEPTH_TEST);
    if (POLYOFFMODE == 2) {
      polygon_offset_on();
      set_polygon_offset();
    } else {
      polygon_offset_off();
    }
  }
}

void set_blending(const int& on) {
  if (!gl()) return;
  if (on == 1) {
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_BLEND);
  } else if (on == 0) {
    glBlendFunc(GL_ONE, GL_ZERO);
    glDisable(GL_BLEND);
  }
}

void set_stencil_equal_zero() {
  end_primitive();
  if (!gl()) return;
  glStencilFunc(GL_EQUAL, 0, 1);
  glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

void set_stencil_invert() {
  end_primitive();
  if (!gl()) return;
  glStencilFunc(GL_ALWAYS, 0, 1);
  glStencilOp(GL_INVERT, GL_INVERT, GL_INVERT);
}

void fog_stencil_off() {
  if (!gl()) return;
  glDisable(GL_FOG);
  glDisable(GL_STENCIL_TEST);
}

void set_colour_material(const int& on) {
  if (!gl()) return;
  if (on == 1) {
    glColorMaterial(GL_FRONT_AND_BACK, GL_DIFFUSE);
    glEnable(GL_COLOR_MATERIAL);
  } else {
    glDisable(GL_COLOR_MATERIAL);
  }
}

void apply_shading_mode() {
  if (ISHADE[0] != 1) return;
  if (gl()) glShadeModel(ISHADE[1] == 2 ? GL_FLAT : GL_SMOOTH);
  apply_lighting_preset();
  lighting_on();
}

void set_shade_model(const int& m, int& saved) {
  if (ISHADE[0] != 1 || !gl()) return;
  GLint current = GL_SMOOTH;
  glGetIntegerv(GL_SHADE_MODEL, &current);
  saved = current;
  glShadeModel(m == 1 || m == GL_SMOOTH ? GL_SMOOTH : GL_FLAT);
}

void set_light_direction(const int& code) {
  if (code == -1) {
    const float axes[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    std::memcpy(LIGHTFRAME, axes, sizeof axes);
  } else if (code == 19 || code == 20) {
    rotate_frame_about(LIGHTFRAME, 0, code == 19 ? 20.0f : -20.0f);
  } else if (code == 21 || code == 22) {
    rotate_frame_about(LIGHTFRAME, 1, code == 21 ? 20.0f : -20.0f);
  }
  for (int k = 0; k < 3; ++k) LIGHT0[0][k] = LIGHTFRAME[2][k];
  LIGHT0[0][3] = 0.0f;
  if (gl()) glLightfv(GL_LIGHT0, GL_POSITION, LIGHT0[0]);
  if (code != -1) redraw_graphics();
}

void set_last_struct_transparent(const int& v) { glSetStructureTransparent(v); }

void get_gfx_device_type(int& type) { type = 61; }

int get_display_option(int k) { return k >= 1 && k <= 12 ? DISPOPT[k] : -1; }

int set_display_option(int k, int v) {
  if (k >= 1 && k <= 12) DISPOPT[k] = v;
  return 1;
}

// ---- Primitives -----------------------------------------------------------

void line_to(const float& x, const float& y, const float& z) {
  end_primitive();
  const float p[3] = {x, y, z};
  if (g_capture) g_lines.push_back({GLCOLCUR[CUR], {PENXYZ[0], PENXYZ[1], PENXYZ[2], x, y, z}});
  if (gl()) {
    glBegin(GL_LINE_STRIP);
    glVertex3fv(PENXYZ);
    glVertex3fv(p);
    glEnd();
  }
  set_pen(p);
}

void polyline(const int& n, const float* points) {
  end_primitive();
  if (n <= 0 || !points) return;
  capture(n, points);
  UnlitLines unlit;
  begin_primitive(GL_LINE_STRIP);
  strip(n, points);
  end_primitive();
  set_pen(points + 3 * (n - 1));
}

void polyline2(const int& n, const float* points) { polyline(n, points); }

void polyline_xyz(const int& n, const float* x, const float* y, const float* z) {
  end_primitive();
  if (n <= 0) return;
  capture_xyz(n, x, y, z);
  if (gl()) {
    glBegin(GL_LINE_STRIP);
    for (int i = 0; i < n; ++i) glVertex3f(x[i], y[i], z[i]);
    glEnd();
  }
  const float last[3] = {x[n - 1], y[n - 1], z[n - 1]};
  set_pen(last);
}

void polyline_xyz_unlit(const int& n, const float* x, const float* y, const float* z) {
  end_primitive();
  if (n <= 0) return;
  capture_xyz(n, x, y, z);
  UnlitLines unlit;
  begin_primitive(GL_LINE_STRIP);
  if (gl())
    for (int i = 0; i < n; ++i) glVertex3f(x[i], y[i], z[i]);
  end_primitive();
  const float last[3] = {x[n - 1], y[n - 1], z[n - 1]};
  set_pen(last);
}

void draw_line_polyline(int l) {
  const int n = get_line_pt_count(l);
  if (n <= 0) return;
  std::vector<float> pts(3 * size_t(n));
  const int got = copy_line_pts(l, pts.data());
  if (got > 0) polyline(got, pts.data());
}

void draw_ngon(const int& n, const float* points) {
  if (n <= 0 || !points) return;
  if (n == 3 || n == 4) {
    begin_primitive(n == 3 ? GL_TRIANGLES : GL_QUADS);
    strip(n, points);
  } else {
    end_primitive();
    capture(n, points);
    if (gl()) {
      glBegin(GL_LINE_STRIP);
      strip(n, points);
      glEnd();
    }
  }
  set_pen(points);
}

void draw_ngon_v(int n, const float* points) { draw_ngon(n, points); }

void polygon_outline(const int& n, const float* points) {
  end_primitive();
  if (n <= 0 || !points) return;
  if (g_capture) {
    capture(n, points);
    g_lines.back().xyz.insert(g_lines.back().xyz.end(), points, points + 3);
  }
  if (gl()) {
    glBegin(GL_LINE_STRIP);
    strip(n, points);
    glVertex3fv(points);
    glEnd();
  }
  set_pen(points);
}

// Each outline is a strip of its own: a batched strip would join it to the
// next outline.
void outline_with_normals(const int& n, const float* points, const float* normals) {
  if (n <= 0 || !points || !normals) return;
  end_primitive();
  begin_primitive(GL_LINE_STRIP);
  if (gl()) {
    for (int i = 0; i < n; ++i) {
      glNormal3fv(normals + 3 * i);
      glVertex3fv(points + 3 * i);
    }
    glNormal3fv(normals);
    glVertex3fv(points);
  }
  end_primitive();
  set_pen(points);
}

void draw_face_with_normals(const int& m, const float* points, const float* normals) {
  if (m <= 0 || !points || !normals) return;
  int count = 0;
  if (m > 5) {
    // One polygon per begin: polygons cannot share one.
    end_primitive();
    begin_primitive(GL_POLYGON);
    count = m;
  } else if (m == 5) {
    begin_primitive(GL_QUADS);
    count = 4;
  } else if (m == 4) {
    begin_primitive(GL_TRIANGLES);
    count = 3;
  } else {
    // Continues the primitive already open; none open, nothing to add to.
    if (!GPRIMST[0]) return;
    count = m - 1;
  }
  if (gl()) {
    for (int i = 0; i < count; ++i) {
      glNormal3fv(normals + 3 * i);
      glVertex3fv(points + 3 * i);
    }
  }
  if (m > 5) end_primitive();
}

// The flagged edges as strips: a run of adjacent flagged edges is one strip;
// edges that do not touch are not joined.
void draw_flagged_edges(const int& n, const float* points, const int* flags) {
  end_primitive();
  if (n <= 0 || !points || !flags) return;
  // Start the walk after an unflagged edge so that a run that wraps round
  // through point 0 stays one strip.
  int start = 0;
  for (int i = 0; i < n; ++i)
    if (flags[i] != 1) {
      start = (i + 1) % n;
      break;
    }
  bool open = false;
  std::vector<float> run;
  auto flush = [&]() {
    const int k = int(run.size() / 3);
    if (k >= 2) {
      capture(k, run.data());
      if (gl()) {
        glBegin(GL_LINE_STRIP);
        strip(k, run.data());
        glEnd();
      }
    }
    run.clear();
    open = false;
  };
  for (int j = 0; j < n; ++j) {
    const int i = (start + j) % n;  // edge from point i to point i + 1
    if (flags[i] == 1) {
      if (!open) {
        run.insert(run.end(), points + 3 * i, points + 3 * i + 3);
        open = true;
      }
      const int e = (i + 1) % n;
      run.insert(run.end(), points + 3 * e, points + 3 * e + 3);
    } else if (open) {
      flush();
    }
  }
  if (open) flush();
  set_pen(points);
}

void fill_polygon(const int& n, const float* points) {
  end_primitive();
  if (n <= 0 || !points || !gl()) return;
  UnlitLines unlit;
  glBegin(GL_POLYGON);
  strip(n, points);
  glEnd();
}

void fill_polygon_xyz(const int& n, const float* x, const float* y, const float* z) {
  end_primitive();
  if (n <= 0 || !gl()) return;
  glBegin(GL_POLYGON);
  for (int i = 0; i < n; ++i) glVertex3f(x[i], y[i], z[i]);
  glEnd();
}

void fill_polygon_xyz2(const int& n, const float* x, const float* y, const float* z) {
  fill_polygon_xyz(n, x, y, z);
}

void fill_polygon_2d(const int& n, const float* x, const float* y) {
  end_primitive();
  if (n <= 0 || !gl()) return;
  glBegin(GL_POLYGON);
  for (int i = 0; i < n; ++i) glVertex2f(x[i], y[i]);
  glEnd();
}

void draw_marker(const float* p) {
  if (!p) return;
  if (g_capture) g_markers.push_back({GLCOLCUR[CUR], {p[0], p[1], p[2]}});
  if (!gl()) return;
  end_primitive();
  static const GLubyte ring[8] = {0x18, 0x66, 0x42, 0x81, 0x81, 0x42, 0x66, 0x18};
  // The rows are single bytes: read them with byte alignment (the pixel
  // data is taken when the call is compiled).
  GLint align = 4;
  glGetIntegerv(GL_UNPACK_ALIGNMENT, &align);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glRasterPos3fv(p);
  glBitmap(8, 8, 4.0f, 4.0f, 0.0f, 0.0f, ring);
  glPixelStorei(GL_UNPACK_ALIGNMENT, align);
}

// ---- By-reference forms of the structure operations ------------------------

void open_struct(const int& n) { glOpenStructure(n); }
void create_struct_ref(const int& n) { glOpenNewStructure(n); }
void open_scene_struct() { glOpenStructure(STRUCT_SCENE); }
void close_struct() { glCloseStructure(); }
void finish_struct() { glCloseStructure(); }
void empty_struct(const int& n) { glEmptyStructure(n); }
void delete_struct(const int& n) { glDeleteStructure(n); }

void post_struct(const int& n) {
  if (RECORDFLAG) record_posting(n, 1);
  glPostStructure(1, n);
}

void unpost_struct(const int& n) {
  if (RECORDFLAG) record_posting(n, 0);
  glUnPostStructure(1, n);
}

void unpost_struct_view(const int& n, const int& v) { glUnPostStructure(v, n); }
void execute_struct(const int& n) { glExecuteStructure(n); }
void set_struct_space(const int& k) { glSetStructureSpace(k); }
void set_struct_model_space() { glSetStructureSpace(1); }
void set_label(const int& l) { glSetLabel(l); }
void insert_at_label(const int& l) { glInsertAfterLabel(l); }
void delete_between_labels(const int& a, const int& b) { glDeleteBetweenLabels(a, b); }
void delete_between_labels_ref(const int& a, const int& b) { glDeleteBetweenLabels(a, b); }
void clear_label(const int& l) { glClearLabel(l); }
void get_batch_state(int& out) { inq_primitive_pending(out); }

void set_batch_state(const int& v) {
  if (GPRIMST[0] && v == 0 && gl()) glEnd();
  set_primitive_pending(v);
}

void end_batch() {
  const bool pending = GPRIMST[0] != 0;
  set_primitive_pending(0);
  if (pending && gl()) glEnd();
}

void get_open_list(int& flag, int& out) {
  int open = 0, number = 0, list = 0;
  inquire_open_structure(open, number, list);
  flag = open ? 1 : 0;
  out = open ? list : 0;
}

void scale_2d(const float& a, const float& b) {
  if (gl()) glScalef(a, b, 0.0f);
}

void translate_2d(const float& a, const float& b) {
  if (gl()) glTranslatef(a, b, 0.0f);
}

// ---- Calls without effect ---------------------------------------------------

void gfx_stub() {}
void gfx_stub_ref(const int&) {}
void gfx_stub_ptr(const void*) {}
void gfx_stub_ref2(const int&, const int&) {}
void gfx_stub_ref4(const int&, const int&, const int&, const int&) {}

namespace {
std::vector<std::vector<float>> g_trim_loops;
}  // namespace

int alloc_trim_buffers(const int& n) {
  g_trim_loops.clear();
  if (n < 0) return -1;
  try {
    g_trim_loops.reserve(size_t(n));
  } catch (const std::bad_alloc&) {
    return -1;
  }
  return 1;
}

void add_trim_loop(const int& n, const float* uv) {
  if (n <= 0 || !uv) return;
  g_trim_loops.emplace_back(uv, uv + 2 * size_t(n));
}

void free_trim_buffers() { g_trim_loops.clear(); }

void gfx_flag_on() { g_gfx_flag = 1; }
void gfx_flag_off() { g_gfx_flag = 0; }
void gfx_flag_set(const int& v) {
  if (v == 1) g_gfx_flag = 1;
  if (v == 0) g_gfx_flag = 0;
}

// ---- Drawing capture ---------------------------------------------------------

void set_draw_capture(bool on) { g_capture = on; }
const std::vector<CapturedLine>& captured_lines() { return g_lines; }
void clear_captured_lines() { g_lines.clear(); }
const std::vector<CapturedMarker>& captured_markers() { return g_markers; }
void clear_captured_markers() { g_markers.clear(); }
