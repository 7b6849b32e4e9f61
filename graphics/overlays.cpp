// Overlay and model structures under their fixed numbers.
#include "graphics/overlays.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "base/busy.h"
#include "base/view.h"
#include "edit/local_frames.h"
#include "graphics/neighbours.h"
#include "graphics/pen.h"
#include "graphics/primitives.h"
#include "graphics/scene.h"
#include "graphics/structures.h"
#include "graphics/text_fonts.h"
#include "graphics/view_state.h"
#include "model/kernel_utils.h"
#include "model/nodes_elements.h"
#include "model/store.h"

int HLOPEN = 0;
int HLSTATE = 0;
int HLCOUNT = 0;
int MARKSON = 0;
int SYMDRAW = 0;
int SCENEON = 0;
int TITLEANNON = 0;
int BEADOVLON = 0;
int NODEPAIRON = 0;
int SHAREDNODEON = 0;
int LEGENDON = 0;
char IFACELABEL[9] = "        ";
unsigned char TRIADRGB[3] = {255, 255, 255};

namespace {

constexpr int WHITE = 15;

bool gl() { return gfx_gl_ready(); }

bool filled_polygons() {
  const int fill = get_display_option(4);
  return (fill != -1 && fill != 0) || ISHADE[0] == 1;
}

void polygon_mode_from_option() {
  const int mode = filled_polygons() ? 2 : 1;
  set_polygon_mode(mode);
}

void polygon_mode_from_option4() {
  const int fill = get_display_option(4);
  const int mode = fill != -1 && fill != 0 ? 2 : 1;
  set_polygon_mode(mode);
}

void depth_func(GLenum f) {
  if (gl()) glDepthFunc(f);
}

void white_text_colour() {
  set_white();
  set_text_colour(WHITE);
}

void colour15() { set_colour(WHITE); }

bool light_background() {
  unsigned char b[3];
  get_background_bottom(b);
  return b[0] >= 200 && b[1] >= 200 && b[2] >= 200;
}

// Empties structure n and keeps drawing where it was: the structure that
// was open stays open (a new segment of it); n itself stays open when it
// was the open one. `prepare` sets the attributes in the fresh structure.
template <class F>
void reset_keeping_open(int n, int space, F prepare) {
  int open = 0, number = 0, list = 0;
  inquire_open_structure(open, number, list);
  glCloseStructure();
  glDeleteStructure(n);
  glOpenStructure(n);
  glSetStructureSpace(space);
  prepare();
  if (!open) {
    glCloseStructure();
  } else if (number != n) {
    glCloseStructure();
    glOpenStructure(number);
  }
  glPostStructure(1, n);
}

void open_and_empty(int n) {
  glOpenStructure(n);
  glEmptyStructure(n);
}

void text_at(float x, float y, float z, const char* s) {
  if (!gl()) return;
  glRasterPos3f(x, y, z);
  draw_bitmap_text(s);
}

void text_at_2d(float x, float y, const char* s) {
  if (!gl()) return;
  glRasterPos2f(x, y);
  draw_bitmap_text(s);
}

void line2(float x1, float y1, float x2, float y2) {
  if (!gl()) return;
  glBegin(GL_LINES);
  glVertex2f(x1, y1);
  glVertex2f(x2, y2);
  glEnd();
}

void unpost_parts_and_nodes() {
  const int np = NPART < PART_SLOTS ? NPART : PART_SLOTS;
  for (int p = 1; p <= np; ++p) glUnPostStructure(1, part_structure_number(p));
  glUnPostStructure(1, STRUCT_NODES);
}

}  // namespace

// ---- Highlight -------------------------------------------------------------

void begin_highlight() {
  RESETGATTR();
  ++HLCOUNT;
  HLOPEN = 1;
  HLSTATE = 1;
  glOpenStructure(STRUCT_HIGHLIGHT);
  white_text_colour();
  glSetStructureSpace(1);
  glPostStructure(1, STRUCT_HIGHLIGHT);
  end_primitive();
  polygon_mode_from_option();
  depth_func(GL_LEQUAL);
}

void open_highlight() {
  RESETGATTR();
  HLOPEN = 1;
  HLSTATE = 1;
  glOpenStructure(STRUCT_HIGHLIGHT);
  white_text_colour();
  depth_func(filled_polygons() ? GL_LEQUAL : GL_LESS);
}

void close_highlight() {
  depth_func(GL_LESS);
  glCloseStructure();
  HLSTATE = 0;
}

void end_highlight() {
  depth_func(GL_LESS);
  glCloseStructure();
  glDeleteStructure(STRUCT_HIGHLIGHT);
  HLOPEN = 0;
  HLCOUNT = 0;
  HLSTATE = 0;
}

void reset_highlight() {
  reset_keeping_open(STRUCT_HIGHLIGHT, 1, [] {
    colour15();
    polygon_mode_from_option();
    depth_func(GL_LESS);
  });
}

void delete_highlight() { glDeleteStructure(STRUCT_HIGHLIGHT); }

// ---- Check marks and boundary-condition symbols ---------------------------

void init_check_marks() {
  MARKSON = 1;
  RESETGATTR();
  glOpenStructure(STRUCT_CHECK_MARKS);
  glSetStructureSpace(1);
  polygon_mode_from_option4();
  colour15();
  glCloseStructure();
  glPostStructure(1, STRUCT_CHECK_MARKS);
}

void begin_check_marks() {
  SYMDRAW = 1;
  RESETGATTR();
  glOpenStructure(STRUCT_CHECK_MARKS);
  colour15();
  polygon_mode_from_option4();
}

void reset_check_marks() {
  reset_keeping_open(STRUCT_CHECK_MARKS, 1, [] {
    colour15();
    polygon_mode_from_option4();
  });
}

void delete_check_marks() {
  glDeleteStructure(STRUCT_CHECK_MARKS);
  MARKSON = 0;
}

void begin_bc_symbols() {
  SYMDRAW = 1;
  RESETGATTR();
  glOpenStructure(STRUCT_BC_SYMBOLS);
  colour15();
  polygon_mode_from_option4();
}

void reset_bc_symbols() {
  reset_keeping_open(STRUCT_BC_SYMBOLS, 1, [] {
    colour15();
    polygon_mode_from_option4();
  });
}

// ---- Annotations -------------------------------------------------------------

namespace {
void init_annotation(int n) {
  RESETGATTR();
  glOpenStructure(n);
  white_text_colour();
  glCloseStructure();
  glPostStructure(1, n);
}

void reset_annotation(int n) {
  int space = 0;
  glInqStructureSpace(n, space);
  reset_keeping_open(n, space, [] { colour15(); });
}
}  // namespace

void init_title_annotations() {
  TITLEANNON = 1;
  init_annotation(STRUCT_TITLES);
}

void init_arrow_annotations() { init_annotation(STRUCT_ARROWS); }

void open_title_annotations() {
  glOpenStructure(STRUCT_TITLES);
  set_white();
}

void open_arrow_annotations() {
  glOpenStructure(STRUCT_ARROWS);
  set_white();
}

void close_annotations() { glCloseStructure(); }
void close_annotations2() { glCloseStructure(); }
void reset_title_annotations() { reset_annotation(STRUCT_TITLES); }
void reset_annotations() { reset_annotation(STRUCT_ARROWS); }

void clear_title_annotation_list() {
  const GLuint name = static_cast<GLuint>(STRUCT_TITLES);
  if (gl() && glIsList(name)) glDeleteLists(name, 1);
}

// ---- Other overlays ----------------------------------------------------------

void reset_grid_overlay() {
  RESETGATTR();
  open_and_empty(STRUCT_GRID);
  white_text_colour();
}

void reset_bead_overlay() {
  RESETGATTR();
  if (BEADOVLON == 1) glDeleteStructure(STRUCT_BEADS);
  BEADOVLON = 1;
  BEADSTRUCTON = 1;
  open_and_empty(STRUCT_BEADS);
  white_text_colour();
}

void close_bead_overlay() {
  if (BEADOVLON == 1) glCloseStructure();
}

void delete_bead_overlay() {
  if (BEADOVLON == 1) glDeleteStructure(STRUCT_BEADS);
  BEADOVLON = 0;
  BEADSTRUCTON = 0;
}

void hide_legend() {
  LEGENDON = 0;
  glUnPostStructure(1, STRUCT_LEGEND);
}

void build_axis_triad() {
  const unsigned char g = light_background() ? 20 : 255;
  TRIADRGB[0] = TRIADRGB[1] = TRIADRGB[2] = g;
  open_and_empty(STRUCT_TRIAD);
  glSetStructureSpace(2);
  if (gl()) {
    if (ACTLCS <= 0) {
      if (g == 255)
        glColor3ub(160, 20, 20);
      else
        glColor3ub(200, 20, 20);
      glPolygonMode(GL_FRONT, GL_FILL);
      glBegin(GL_TRIANGLES);
      glVertex3f(75, 75, 75);
      glVertex3f(95, 75, 75);
      glVertex3f(75, 95, 75);
      glEnd();
      glColor3ub(g, g, g);
    } else {
      const unsigned char c = g == 255 ? 200 : 20;
      glColor3ub(c, c, c);
    }
    glBegin(GL_LINES);
    glVertex3f(75, 75, 75);
    glVertex3f(125, 75, 75);
    glVertex3f(75, 75, 75);
    glVertex3f(75, 125, 75);
    glVertex3f(75, 75, 75);
    glVertex3f(75, 75, 125);
    glEnd();
    text_at(135, 75, 60, "X");
    text_at(75, 135, 60, "Y");
    text_at(75, 75, 135, "Z");
  }
  GLCOLCUR[0] = -1;
  glCloseStructure();
  glPostStructure(1, STRUCT_TRIAD);
}

void build_banner() {
  const unsigned char g = light_background() ? 20 : 255;
  open_and_empty(STRUCT_BANNER);
  glSetStructureSpace(8);
  if (gl()) glColor3ub(g, g, g);
  GLCOLCUR[0] = -1;
  text_at_2d(0.05f, 0.02f, "QVX/KESTROVA");
  glCloseStructure();
  glPostStructure(1, STRUCT_BANNER);
}

void rebuild_banner_and_triad() {
  glUnPostStructure(1, STRUCT_BANNER);
  build_banner();
  glUnPostStructure(1, STRUCT_TRIAD);
  build_axis_triad();
}

int get_contrast_colour() { return light_background() ? 20 : 16777215; }

void show_current_label() {
  if (INTFMODE != 1) {
    show_current_part();
    return;
  }
  glOpenStructure(STRUCT_INTERFACE_LABEL);
  set_white();
  GLCOLCUR[0] = -1;
  text_at_2d(0.7f, 0.02f, "CURRENT INTERFACE: ");
  const int k = current_interface();
  char name[9] = "        ";
  int colour = WHITE;
  if (k > 0 && k <= NINTF) {
    std::memcpy(name, interface_name(k), 8);
    colour = interface_colour(k);
  }
  std::memcpy(IFACELABEL, name, sizeof name);
  if (gl()) {
    if (colour >= 0 && colour < 260) glColor3f(COLRGB[0][colour], COLRGB[1][colour], COLRGB[2][colour]);
    // The name follows the heading at the raster position the heading left.
    draw_bitmap_text(name);
  }
  glCloseStructure();
}

void build_view_gauges() {
  const float w = float(WINPIXW[0]), h = float(WINPIXW[1]);
  glOpenStructure(STRUCT_GAUGE);
  glSetStructureSpace(4);
  set_white();
  line2(w - 20, 5, w - 20, h - 15);
  const float c = h - 15, e = (c - 5) / 18, y0 = c - (c - 5) / 2;
  char label[16];
  for (int i = 0; i <= 9; ++i) {
    const float y = y0 + float(i) * e;
    line2(w - 20, y, w - 40, y);
    std::snprintf(label, sizeof label, "%d", 20 * i);
    text_at_2d(w - 50, y, label);
  }
  for (int j = 1; j <= 9; ++j) {
    const float y = y0 - float(j) * e;
    line2(w - 20, y, w - 40, y);
    std::snprintf(label, sizeof label, "%d", -20 * j);
    text_at_2d(w - 60, y, label);
  }
  glCloseStructure();
  glOpenStructure(STRUCT_CROSS);
  glSetStructureSpace(4);
  set_white();
  line2(w / 2 - 100, h / 2, w / 2 + 100, h / 2);
  line2(w / 2, h / 2 - 100, w / 2, h / 2 + 100);
  glCloseStructure();
  GLCOLCUR[0] = -1;
}

int build_node_pair_symbols() {
  const int count = get_node_pairs(nullptr, 0);
  if (count < 1) {
    if (NODEPAIRON == 1) glDeleteStructure(STRUCT_NODE_PAIRS);
    NODEPAIRON = 0;
    return 0;
  }
  int* pairs = new (std::nothrow) int[size_t(count)];
  if (!pairs) return -1;
  const int got = get_node_pairs(pairs, count);
  RESETGATTR();
  if (NODEPAIRON == 1) glDeleteStructure(STRUCT_NODE_PAIRS);
  NODEPAIRON = 1;
  open_and_empty(STRUCT_NODE_PAIRS);
  white_text_colour();
  const float r = (VIEWWIN[1] - VIEWWIN[0]) / 100.0f;
  for (int i = 0; i + 1 < got; i += 2) {
    float a[3], b[3];
    if (get_node_xyz(pairs[i], a) < 0 || get_node_xyz(pairs[i + 1], b) < 0) break;
    float d[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    int status = 0;
    float len = 0;
    UNITVEC(d, status, len);
    if (status != 1) {
      std::memcpy(d, VIEWAXES[2], sizeof d);
      UNITVEC(d, status, len);
    }
    MOVEPEN(a[0], a[1], a[2]);
    line_to(b[0], b[1], b[2]);
    const float m[3] = {(a[0] + b[0]) / 2, (a[1] + b[1]) / 2, (a[2] + b[2]) / 2};
    float q[3] = {1, 0, 0};
    if (std::fabs(d[0]) > 0.95f) q[0] = 0, q[1] = 1;
    float u[3];
    VCROSS(d, q, u);
    UNITVEC(u, status, len);
    VCROSS(u, d, q);
    float ring[21 * 3];
    for (int j = 0; j <= 20; ++j) {
      const double t = j * 0.314159265;
      const float cs = float(r * std::cos(t)), sn = float(r * std::sin(t));
      for (int k = 0; k < 3; ++k) ring[3 * j + k] = m[k] + cs * q[k] + sn * u[k];
    }
    draw_ngon_v(21, ring);
  }
  delete[] pairs;
  glCloseStructure();
  return 0;
}

int rebuild_node_pair_symbols() { return build_node_pair_symbols(); }

int show_node_pair_symbols() {
  const int r = build_node_pair_symbols();
  redraw_graphics();
  return r;
}

void draw_node_pairs_list() {
  if (NODEPAIRON != 1 || !gl()) return;
  const GLuint name = static_cast<GLuint>(STRUCT_NODE_PAIRS);
  if (glIsList(name)) glCallList(name);
}

void delete_view_lists() {}

// ---- Scene, parts and frames -------------------------------------------------

void empty_scene_struct() {
  glEmptyStructure(STRUCT_SCENE);
  if (GfxStructure* s = find_structure(STRUCT_SCENE)) s->space = 1;
  int open = 0, number = 0, list = 0;
  inquire_open_structure(open, number, list);
  if (open && number == STRUCT_SCENE) glCloseStructure();
}

void post_scene_struct() {
  SCENEON = 1;
  glPostStructure(1, STRUCT_SCENE);
}

void unpost_model_structs() {
  SCENEON = 0;
  glUnPostStructure(1, STRUCT_SCENE);
  unpost_parts_and_nodes();
}

void delete_part_structs() {
  const int np = NPART < PART_SLOTS ? NPART : PART_SLOTS;
  for (int p = 1; p <= np; ++p) glDeleteStructure(part_structure_number(p));
  glDeleteStructure(STRUCT_NODES);
}

void post_visible_parts() {
  const int np = NPART < PART_SLOTS ? NPART : PART_SLOTS;
  for (int p = 1; p <= np; ++p) {
    if (PARTON[p] > 0)
      glPostStructure(1, part_structure_number(p));
    else
      glUnPostStructure(1, part_structure_number(p));
  }
  if (INTFMODE == 1) {
    for (int k = 1; k <= NINTF; ++k) {
      if (interface_on(k))
        glPostStructure(1, 10000 + k);
      else
        glUnPostStructure(1, 10000 + k);
    }
  }
}

namespace {
void raw_scene_list(bool shared) {
  if (!gl()) return;
  int open = 0, number = 0, list = 0;
  inquire_open_structure(open, number, list);
  if (open) glCloseStructure();
  const GLuint name = static_cast<GLuint>(STRUCT_SCENE);
  if (glIsList(name)) glDeleteLists(name, 1);
  glNewList(name, GL_COMPILE);
  const int np = NPART < PART_SLOTS ? NPART : PART_SLOTS;
  for (int p = 1; p <= np; ++p)
    if (PARTON[p] > 0) glCallList(static_cast<GLuint>(part_structure_number(p)));
  glCallList(STRUCT_NODES);
  if (shared) glCallList(static_cast<GLuint>(STRUCT_SHARED_NODES));
  glEndList();
  if (open) glOpenStructure(number);
}
}  // namespace

void build_raw_scene_list() { raw_scene_list(true); }
void build_raw_scene_list2() { raw_scene_list(false); }

// The shared-node marks are kept as a structure of their own, so that
// closing with close_struct ends them and posting shows them.
void open_shared_node_list() {
  SHAREDNODEON = 1;
  int open = 0, number = 0, list = 0;
  inquire_open_structure(open, number, list);
  if (!open || number == STRUCT_SHARED_NODES) {
    glDeleteStructure(STRUCT_SHARED_NODES);
    glOpenStructure(STRUCT_SHARED_NODES);
  }
  set_white();
  GLCOLCUR[0] = -1;
}

void post_shared_node_list() { glPostStructure(1, STRUCT_SHARED_NODES); }
void execute_shared_node_list() { glExecuteStructure(STRUCT_SHARED_NODES); }

void show_anim_frame(const int& n, const int& delay) {
  FRAMEBASE = n;
  redraw_graphics();
  if (delay > 0) wait_ms(delay);
}

void show_result_frame(const int& n, const int& delay, const int&) { show_anim_frame(n, delay); }

void release_anim_frames() {
  const int np = NPART < PART_SLOTS ? NPART : PART_SLOTS;
  const int first = frame_structure_base(0);
  const int last = frame_structure_base(MAX_RESULT_FRAMES - 1);
  std::vector<int> doomed;
  for (GfxStructure* s = GSTRLIST.head; s; s = s->next) {
    const int off = s->number - first;
    if (s->number >= first && s->number <= last + np && off % 2000 <= np) doomed.push_back(s->number);
  }
  for (int n : doomed) glDeleteStructure(n);
  glDeleteStructure(STRUCT_RESULT_OVERLAY);
  const float u = dot3f(VIEWAXES[0], VIEWCTR), v = dot3f(VIEWAXES[1], VIEWCTR);
  const float hw = (VIEWWIN[1] - VIEWWIN[0]) / 2, hh = (VIEWWIN[3] - VIEWWIN[2]) / 2;
  VIEWWIN[0] = u - hw;
  VIEWWIN[1] = u + hw;
  VIEWWIN[2] = v - hh;
  VIEWWIN[3] = v + hh;
  apply_view_change(VIEWWIN[0], VIEWWIN[1], VIEWWIN[2], VIEWWIN[3]);
}

void redraw_model_busy() {
  set_main_cursor(0);
  CALLREDRAW2();
  set_main_cursor(1);
}

void rebuild_display_ref(const int&) { REBUILDDISPLAY(); }
