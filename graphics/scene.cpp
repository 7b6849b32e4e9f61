// Scene drawing: the repaint of the view from the posted structures.
#include "graphics/scene.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "base/view.h"
#include "base/session.h"
#include "base/busy.h"
#include "graphics/neighbours.h"
#include "graphics/overlays.h"
#include "graphics/primitives.h"
#include "graphics/structures.h"
#include "graphics/view_state.h"
#include "model/store.h"

int SCENEFLAG = 0;
int HLLAYERON = 0;
int HLLAYERCOUNT = 0;
int GRIDON = 0;
int BEADDISPON = 0;
int BEADSTRUCTON = 0;
int CHECKMARKON = 1;
int PLOTTITLEON = 0;
int XYPLOTCOUNT = 0;
int* XYPLOTLISTS = nullptr;
int OUTLINEMODE = 0;
int SCENECHANGED = 0;
int HIDDENON = 0;
int BLENDON = 0;
int CONTOURLIGHT = 0;
float TRANSPALPHA = 0.75f;
int QTRIADON = 0, QGAUGEON = 0, QCROSSON = 0, QLEGENDON = 0;
unsigned char BGTOP[3] = {0, 0, 0};
unsigned char BGBOTTOM[3] = {0, 0, 0};
SubView SUBVIEWS[SUBVIEW_COUNT];
MaterialRecord OPAQUEMAT[16];
MaterialRecord TRANSPMAT[16];
float LIGHT0[4][4] = {{1, 1, 1.1f, 0}, {0.25f, 0.25f, 0.25f, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}};

namespace {

enum { L_POSITION, L_AMBIENT, L_DIFFUSE, L_SPECULAR };

bool gl() { return gfx_gl_ready(); }
int g_last_preset = 0;          // 0 normal, 1 contour
int g_quick_reopen = 0;         // structure closed by begin_quick_frame
bool g_quick_has = false;
int g_last_deferred = 0;

float W() { return float(WINPIXW[0] > 0 ? WINPIXW[0] : 1); }
float H() { return float(WINPIXW[1] > 0 ? WINPIXW[1] : 1); }

bool list_exists(int name) { return gl() && glIsList(static_cast<GLuint>(name)); }

void call_if_exists(int name) {
  if (list_exists(name)) glCallList(static_cast<GLuint>(name));
}

void load(const float* modelview) {
  glMatrixMode(GL_MODELVIEW);
  glLoadMatrixf(modelview);
}

void begin_projection() {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
}

void model_projection(bool guard) {
  if (!gl()) return;
  if (guard) {
    if (VIEWWIN[0] == 0.0f && VIEWWIN[1] == 0.0f) {
      VIEWWIN[1] = 1000.0f;
      VIEWWIN[3] = 1000.0f;
    }
    if (TRIADWIN[0] == 0.0f && TRIADWIN[1] == 0.0f) {
      TRIADWIN[1] = 1000.0f;
      TRIADWIN[3] = 1000.0f;
    }
  }
  // The viewport is W x H pixels, so that drawing and the pixel
  // conversions of the view state agree exactly.
  glViewport(0, 0, WINPIXW[0], WINPIXW[1]);
  glScissor(0, 0, WINPIXW[0], WINPIXW[1]);
  begin_projection();
  glOrtho(VIEWWIN[0], VIEWWIN[1], VIEWWIN[2], VIEWWIN[3], VIEWZNF[0], VIEWZNF[1]);
  load(VIEWMAT);
}

// The part of a structure number of a part, 0 for other structures.
int part_of_structure(int number) {
  if (number == 3000) return 1000;
  if (number > 1000 && number < 2000) return number - 1000;
  return 0;
}

void compile_material(int list, const MaterialRecord& m) {
  glNewList(static_cast<GLuint>(list), GL_COMPILE);
  glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, m.ambient);
  glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, m.diffuse);
  glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, m.specular);
  glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 90.0f);
  glEndList();
}

// Material lists are compiled outside any structure: an open structure is
// closed for it and reopened afterwards.
template <class F>
void outside_structure(F f) {
  if (!gl()) return;
  int open = 0, number = 0, list = 0;
  inquire_open_structure(open, number, list);
  if (open) glCloseStructure();
  f();
  if (open) glOpenStructure(number);
}

void set4(float* v, float r, float g, float b, float a) {
  v[0] = r;
  v[1] = g;
  v[2] = b;
  v[3] = a;
}

void apply_light0() {
  if (!gl()) return;
  glLightfv(GL_LIGHT0, GL_POSITION, LIGHT0[L_POSITION]);
  glLightfv(GL_LIGHT0, GL_AMBIENT, LIGHT0[L_AMBIENT]);
  glLightfv(GL_LIGHT0, GL_DIFFUSE, LIGHT0[L_DIFFUSE]);
  glLightfv(GL_LIGHT0, GL_SPECULAR, LIGHT0[L_SPECULAR]);
}

}  // namespace

float LIGHTSET[6] = {0.22f, 0.58f, 0.6f, 1.0f, 1.0f, 1.1f};

void apply_light_settings() {
  for (int k = 0; k < 3; ++k) {
    LIGHT0[L_AMBIENT][k] = LIGHTSET[0];
    LIGHT0[L_DIFFUSE][k] = LIGHTSET[1];
    LIGHT0[L_SPECULAR][k] = LIGHTSET[2];
    LIGHT0[L_POSITION][k] = LIGHTSET[3 + k];
  }
  apply_light0();
}

namespace {

struct MaterialDefaults {
  MaterialDefaults() {
    for (int c = 1; c <= 15; ++c) {
      set4(OPAQUEMAT[c].specular, 0.8f, 0.8f, 0.8f, 1);
      set4(OPAQUEMAT[c].ambient, 0, 0, 0, 1);
      set4(OPAQUEMAT[c].diffuse, 0, 0, 0, 1);
      set4(TRANSPMAT[c].ambient, 0.4f, 0.4f, 0.4f, 0.75f);
      set4(TRANSPMAT[c].diffuse, 0, 0, 0, 0.75f);
      set4(TRANSPMAT[c].specular, 0.8f, 0.8f, 0.8f, 0.75f);
    }
    set4(TRANSPMAT[14].ambient, 0.589f, 0.575f, 0.562f, 0.75f);
  }
} g_material_defaults;

}  // namespace

// ---- Projections -----------------------------------------------------------

void load_3d_projection() { model_projection(false); }
void load_model_projection() { model_projection(true); }

void load_triad_projection() {
  if (!gl()) return;
  begin_projection();
  glOrtho(TRIADWIN[0], TRIADWIN[1], TRIADWIN[2], TRIADWIN[3], VIEWZNF[0], VIEWZNF[1]);
  load(TRIADMAT);
}

void load_normalised_projection() {
  if (!gl()) return;
  begin_projection();
  gluOrtho2D(0, 1, 0, WINASPECT);
  load(IDENTMAT);
}

void load_pixel_projection() {
  if (!gl()) return;
  begin_projection();
  gluOrtho2D(0, W(), 0, H());
  load(IDENTMAT);
}

void load_pixel_depth_projection() {
  if (!gl()) return;
  begin_projection();
  glOrtho(0, W(), 0, H(), VIEWZNF[0], VIEWZNF[1]);
  load(IDENTMAT);
}

void set_space_model() { glSetStructureSpace(1); }
void set_space_pixels() { glSetStructureSpace(4); }
void set_space_normalised() { glSetStructureSpace(8); }

void set_space_screen() {
  glSetStructureSpace(19);
  load_pixel_projection();
}

void set_overlay_attribs(const int& push) {
  if (!gl()) return;
  if (push == 0) {
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    if (glIsEnabled(GL_DEPTH_TEST)) glDisable(GL_DEPTH_TEST);
    if (glIsEnabled(GL_FOG)) glDisable(GL_FOG);
    if (glIsEnabled(GL_LIGHTING)) glDisable(GL_LIGHTING);
    if (glIsEnabled(GL_LIGHT0)) glDisable(GL_LIGHT0);
  } else {
    glPopAttrib();
  }
}

// ---- Repaint -----------------------------------------------------------------

namespace {

void black_and_clear() {
  if (ISHADE[0] == 1) {
    const float black[3] = {0, 0, 0};
    glColor3fv(black);
  } else {
    glColor3ub(0, 0, 0);
  }
  GLCOLCUR[0] = -1;
  // The depth buffer is cleared as well whenever the depth test is on (the
  // fringe plots and the shaded display turn it on without hidden-surface
  // drawing): a depth buffer left from the last picture, or never cleared,
  // would hide everything drawn.
  if (HIDDENON == 1 || glIsEnabled(GL_DEPTH_TEST)) {
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else {
    glClear(GL_COLOR_BUFFER_BIT);
  }
}

// Closes the open structure when its list is in compilation; returns the
// number to reopen, or 0 (with `had` false) when nothing was closed.
int close_for_repaint(bool& had) {
  had = false;
  int open = 0, number = 0, list = 0;
  inquire_open_structure(open, number, list);
  GLint index = 0;
  glGetIntegerv(GL_LIST_INDEX, &index);
  if (open && index != 0) {
    glCloseStructure();
    had = true;
    return number;
  }
  return 0;
}

}  // namespace

void draw_gl_scene() {
  if (FRAMESON == 1 && FRAMEMODE == 2) return;
  end_primitive();
  gfx_check_gl_context();
  if (!gl()) return;
  bool reopen = false;
  const int reopen_number = close_for_repaint(reopen);
  black_and_clear();
  draw_background();

  bool frame_drawn = false;
  if (FRAMESON == 1) {
    if (list_exists(FRAMEBASE)) {
      glNewList(FRAME_SCRATCH_LIST, GL_COMPILE);
      glPushAttrib(GL_ALL_ATTRIB_BITS);
      glDisable(GL_DEPTH_TEST);
      glDisable(GL_FOG);
      glDisable(GL_LIGHTING);
      glDisable(GL_LIGHT0);
      call_if_exists(FRAMEBASE + 1100);
      glPopAttrib();
      glEndList();
      // The projection is loaded here, not compiled: the list draws the flat
      // overlay in the current projection, then the frame in the model one.
      glCallList(FRAME_SCRATCH_LIST);
      load_3d_projection();
      call_if_exists(FRAMEBASE);
    }
    frame_drawn = true;
  } else if (SCENEFLAG == 1) {
    load_model_projection();
    if (HLLAYERON == 1)
      for (int k = 0; k <= HLLAYERCOUNT; ++k) call_if_exists(HIGHLIGHT_LAYER_BASE + k);
    if (GRIDON == 1) call_if_exists(STRUCT_GRID);
    if (BEADDISPON == 1 && BEADSTRUCTON == 1) call_if_exists(STRUCT_BEADS);
    draw_node_pairs_list();
    if (CHECKMARKON == 1 && MARKSON == 1) call_if_exists(STRUCT_CHECK_MARKS);
  }
  (void)frame_drawn;

  if (SCENEFLAG == 1) {
    load_triad_projection();
    call_if_exists(STRUCT_TRIAD);
  }
  if (PLOTTITLEON == 1) {
    load_normalised_projection();
    call_if_exists(STRUCT_PLOT_TITLE);
  }
  if (XYPLOTCOUNT > 0 && XYPLOTLISTS) {
    for (int i = 0; i < XYPLOTCOUNT; ++i) {
      load_normalised_projection();
      call_if_exists(XYPLOTLISTS[i]);
    }
    glViewport(0, 0, WINPIXW[0], WINPIXW[1]);
    load_pixel_depth_projection();
  }
  if (ISHADE[0] == 1) lighting_on();

  if (OUTLINEMODE <= 0) {
    draw_posted_structures(1);
  } else {
    int mode = OUTLINEMODE;
    if (mode == 1 || mode == 2) mode = 2;
    else if (mode == 3 || mode == 4) mode = 4;
    OUTLINEMODE = mode;
    if (SCENECHANGED) {
      build_outline_tables();
      SCENECHANGED = 0;
    }
    load_3d_projection();
    const int half = mode / 2;
    draw_outline(half);
  }
  tool_animation_overlay();
  if (reopen) glOpenStructure(reopen_number);
  if (SYMDRAW == 1 || HLSTATE == 1) {
    glColor3ub(255, 255, 255);
    GLCOLCUR[0] = -1;
  }
}

void draw_posted_structures(int view) {
  if (!gl()) return;
  std::vector<GfxStructure*> deferred;
  deferred.reserve(DEFERRED_INITIAL);
  auto defer = [&](GfxStructure* s) {
    if (std::find(deferred.begin(), deferred.end(), s) == deferred.end()) deferred.push_back(s);
  };
  // 1. Opaque pass.
  if (BLENDON == 1) glDisable(GL_BLEND);
  const bool exploded = exploded_view_active() != 0;
  for (GfxStructure* s = GSTRLIST.head; s; s = s->next) {
    if (!s->posted || s->view != view) continue;
    const int n = s->number;
    if (n == STRUCT_CHECK_MARKS || n == STRUCT_HIGHLIGHT || n == -999958 || n == -999957 ||
        (s->space == 1 && s->transparent)) {
      defer(s);
      continue;
    }
    if (s->space == 1) {
      for (GfxSegment* seg = s->segments; seg; seg = seg->next) {
        load_model_projection();
        const int part = part_of_structure(n);
        if (exploded && part > 0) {
          float dx = 100000, dy = 100000, dz = 100000;
          exploded_part_offset(part, dx, dy, dz);
          if (dx < 99999 && dy < 99999 && dz < 99999) glTranslatef(dx, dy, dz);
        }
        if (seg->list) glCallList(seg->list);
      }
    } else if (s->space == 2) {
      for (GfxSegment* seg = s->segments; seg; seg = seg->next) {
        if (ISHADE[0] == 1) set_overlay_attribs(0);
        load_triad_projection();
        call_if_exists(STRUCT_TRIAD);
        if (ISHADE[0] == 1) set_overlay_attribs(1);
      }
    }
  }
  if (BLENDON == 1) glEnable(GL_BLEND);
  g_last_deferred = int(deferred.size());

  // 2. Deferred pass.
  if (!deferred.empty()) {
    if (BLENDON == 1) glDepthMask(GL_FALSE);
    for (GfxStructure* s : deferred) {
      if (!s->posted || s->view != view || s->space != 1) continue;
      for (GfxSegment* seg = s->segments; seg; seg = seg->next) {
        load_model_projection();
        if (seg->list) glCallList(seg->list);
      }
    }
    if (BLENDON == 1) glDepthMask(GL_TRUE);
  }

  // 3. Overlay pass.
  const int zero = 0, one = 1;
  set_overlay_attribs(zero);
  const SubView& sv = SUBVIEWS[view >= 0 && view < SUBVIEW_COUNT ? view : 0];
  for (GfxStructure* s = GSTRLIST.head; s; s = s->next) {
    if (!s->posted || s->view != view) continue;
    for (GfxSegment* seg = s->segments; seg; seg = seg->next) {
      switch (s->space) {
        case 8:
          load_normalised_projection();
          break;
        case 19:
          load_pixel_projection();
          break;
        case 4:
          load_pixel_depth_projection();
          break;
        case 20:
          load(IDENTMAT);
          glViewport(0, 0, sv.w, sv.h);
          begin_projection();
          glOrtho(0, sv.w, 0, sv.h, VIEWZNF[0], VIEWZNF[1]);
          glMatrixMode(GL_MODELVIEW);
          break;
        case 0:
          if (view == 1) continue;
          begin_projection();
          gluOrtho2D(0, 1, 0, sv.aspect);
          glViewport(0, 0, sv.w, sv.h);
          glScissor(0, 0, sv.w, sv.h);
          load(IDENTMAT);
          break;
        default:
          continue;
      }
      if (seg->list && glIsList(seg->list)) glCallList(seg->list);
    }
  }
  set_overlay_attribs(one);
}

int last_deferred_count() { return g_last_deferred; }

void redraw_graphics() { redraw_view_and_flush(); }

// ---- Quick frames ------------------------------------------------------------

void begin_quick_frame() {
  g_quick_has = false;
  make_view_current();
  gfx_check_gl_context();
  if (!gl()) return;
  end_primitive();
  g_quick_reopen = close_for_repaint(g_quick_has);
  black_and_clear();
}

void draw_overlays() {
  if (gl()) {
    if (QTRIADON == 1) {
      load_triad_projection();
      call_if_exists(STRUCT_TRIAD);
    }
    load_normalised_projection();
    call_if_exists(STRUCT_BANNER);
    if (QGAUGEON == 1) {
      load_pixel_projection();
      call_if_exists(STRUCT_GAUGE);
    }
    if (QCROSSON == 1) {
      load_pixel_projection();
      call_if_exists(STRUCT_CROSS);
    }
    if (IHILITE == 1) {
      begin_projection();
      glOrtho(VIEWWIN[0], VIEWWIN[1], VIEWWIN[2], VIEWWIN[3], VIEWZNF[0], VIEWZNF[1]);
      glViewport(0, 0, WINPIXW[0], WINPIXW[1]);
      load(VIEWMAT);
      glExecuteStructure(STRUCT_HIGHLIGHT);
    }
    if (QLEGENDON == 1) {
      load_pixel_depth_projection();
      glExecuteStructure(STRUCT_LEGEND);
    }
    if (ISHADE[0] == 1) {
      const int pop = 1;
      set_overlay_attribs(pop);
    }
  }
  view_swap_buffers();
  if (g_quick_has) glOpenStructure(g_quick_reopen);
  g_quick_has = false;
}

// ---- Background --------------------------------------------------------------

void draw_background() {
  if (!gl()) return;
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glOrtho(-40, 40, -40, 40, -40, 40);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  const GLboolean depth = glIsEnabled(GL_DEPTH_TEST);
  const GLboolean lit = glIsEnabled(GL_LIGHTING);
  GLint shade = GL_SMOOTH;
  glGetIntegerv(GL_SHADE_MODEL, &shade);
  GLint modes[2] = {GL_FILL, GL_FILL};
  glGetIntegerv(GL_POLYGON_MODE, modes);
  glPolygonMode(GL_FRONT, GL_FILL);
  glShadeModel(GL_SMOOTH);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_LIGHTING);
  const unsigned char* low = FADEBG ? BGBOTTOM : BGTOP;
  glBegin(GL_QUADS);
  glNormal3f(0, 0, 1);
  glColor3ub(low[0], low[1], low[2]);
  glVertex3f(-40, -40, 0);
  glVertex3f(40, -40, 0);
  glColor3ub(BGTOP[0], BGTOP[1], BGTOP[2]);
  glVertex3f(40, 40, 0);
  glVertex3f(-40, 40, 0);
  glEnd();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
  glShadeModel(static_cast<GLenum>(shade));
  glPolygonMode(GL_FRONT, static_cast<GLenum>(modes[0]));
  glPolygonMode(GL_BACK, static_cast<GLenum>(modes[1]));
  if (depth) glEnable(GL_DEPTH_TEST);
  if (lit) glEnable(GL_LIGHTING);
  GLCOLCUR[0] = -1;
}

void set_background_top(const unsigned char* rgb) {
  if (!rgb) return;
  std::memcpy(BGTOP, rgb, 3);
  update_background_contrast();
}

void set_background_bottom(const unsigned char* rgb) {
  if (!rgb) return;
  std::memcpy(BGBOTTOM, rgb, 3);
  update_background_contrast();
}

void get_background_top(unsigned char* rgb) {
  if (rgb) std::memcpy(rgb, BGTOP, 3);
}

void get_background_bottom(unsigned char* rgb) {
  if (rgb) std::memcpy(rgb, FADEBG ? BGBOTTOM : BGTOP, 3);
}

void update_background_contrast() {
  int c[3];
  for (int k = 0; k < 3; ++k) c[k] = FADEBG ? (BGTOP[k] + BGBOTTOM[k]) / 2 : BGTOP[k];
  const bool light = c[0] > 200 && c[1] > 200 && c[2] > 200;
  const float zero = light ? 0.9f : 0.0f, fifteen = light ? 0.1f : 1.0f;
  for (int k = 0; k < 3; ++k) {
    COLRGB[k][0] = zero;
    COLRGB[k][15] = fifteen;
  }
}

// ---- Lighting and materials --------------------------------------------------

int material_list(int c, bool transparent) {
  if (c == 0) return transparent ? MATERIAL_LIST_BASE + 15 : 0;
  if (c < 1 || c > 15) return -1;
  return MATERIAL_LIST_BASE + c + (transparent ? 15 : 0);
}

void copy_palette_to_materials() {
  for (int c = 1; c <= 15; ++c) {
    for (int k = 0; k < 3; ++k) {
      OPAQUEMAT[c].ambient[k] = OPAQUEMAT[c].diffuse[k] = COLRGB[k][c];
      TRANSPMAT[c].diffuse[k] = COLRGB[k][c];
    }
    OPAQUEMAT[c].ambient[3] = OPAQUEMAT[c].diffuse[3] = 1.0f;
  }
}

void rebuild_material_lists() {
  outside_structure([] {
    for (int c = 1; c <= 15; ++c) compile_material(MATERIAL_LIST_BASE + c, OPAQUEMAT[c]);
  });
}

void init_lighting() {
  if (!gl()) return;
  glLightModelf(GL_LIGHT_MODEL_TWO_SIDE, 1.0f);
  glLightModelf(GL_LIGHT_MODEL_LOCAL_VIEWER, 0.0f);
  apply_light0();
  rebuild_material_lists();
}

void init_transparent_materials() {
  for (int c = 1; c <= 15; ++c) {
    TRANSPMAT[c].ambient[3] = TRANSPALPHA;
    TRANSPMAT[c].diffuse[3] = TRANSPALPHA;
    TRANSPMAT[c].specular[3] = TRANSPALPHA;
  }
  outside_structure([] {
    for (int c = 1; c <= 15; ++c) compile_material(MATERIAL_LIST_BASE + 15 + c, TRANSPMAT[c]);
  });
}

void apply_lighting_preset() {
  if (CONTOURLIGHT != 0) {
    for (int c = 1; c <= 15; ++c) {
      set4(OPAQUEMAT[c].ambient, 0.4f, 0.4f, 0.4f, OPAQUEMAT[c].ambient[3]);
      set4(TRANSPMAT[c].ambient, 0.4f, 0.4f, 0.4f, TRANSPMAT[c].ambient[3]);
    }
    set4(LIGHT0[L_AMBIENT], 0.1f, 0.1f, 0.1f, 1);
    set4(LIGHT0[L_DIFFUSE], 1, 1, 1, 1);
    set4(LIGHT0[L_SPECULAR], 1, 1, 1, 1);
    if (g_last_preset == 0) rebuild_material_lists();
    g_last_preset = 1;
    if (gl()) glLightModelf(GL_LIGHT_MODEL_LOCAL_VIEWER, 0.0f);
  } else {
    for (int c = 1; c <= 15; ++c) {
      std::memcpy(OPAQUEMAT[c].ambient, OPAQUEMAT[c].diffuse, sizeof OPAQUEMAT[c].ambient);
      std::memcpy(TRANSPMAT[c].ambient, TRANSPMAT[c].diffuse, sizeof TRANSPMAT[c].ambient);
    }
    set4(LIGHT0[L_AMBIENT], 0.22f, 0.22f, 0.22f, 1);
    set4(LIGHT0[L_DIFFUSE], 0.58f, 0.58f, 0.58f, 1);
    set4(LIGHT0[L_SPECULAR], 0.6f, 0.6f, 0.6f, 1);
    if (g_last_preset == 1) rebuild_material_lists();
    g_last_preset = 0;
  }
  apply_light0();
}

void set_material_colour(const int& c, const float* rgba) {
  if (c < 1 || c > 15 || !rgba) return;
  std::memcpy(OPAQUEMAT[c].ambient, rgba, 4 * sizeof(float));
  std::memcpy(OPAQUEMAT[c].diffuse, rgba, 4 * sizeof(float));
  const int index = c;
  outside_structure([index] { compile_material(MATERIAL_LIST_BASE + index, OPAQUEMAT[index]); });
}

namespace {
void call_material(int list) {
  if (list > 0 && gl()) glCallList(static_cast<GLuint>(list));
}
}  // namespace

void apply_colour_list() { call_material(material_list(COLELEM, false)); }
void apply_solid_material() { call_material(material_list(COLSOLID, false)); }
void apply_transparent_material() { call_material(material_list(COLELEM, true)); }
void apply_transparent_solid_material() { call_material(material_list(COLSOLID, true)); }
void apply_white_material() { call_material(MATERIAL_LIST_BASE + 15); }

void lighting_on() {
  if (!gl()) return;
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
}

void lighting_off() {
  if (!gl()) return;
  glDisable(GL_LIGHTING);
  glDisable(GL_LIGHT0);
}

void depth_test_off() {
  if (gl()) glDisable(GL_DEPTH_TEST);
}

void mark_scene_changed() { SCENECHANGED = 1; }
void clear_scene_changed() { SCENECHANGED = 0; }
int scene_changed() { return SCENECHANGED; }
