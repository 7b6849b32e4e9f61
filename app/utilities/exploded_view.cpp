#include "app/utilities/exploded_view.h"

#include <FL/Fl.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Valuator.H>
#include <FL/Fl_Window.H>
#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>
#include <vector>

#include "analysis/tool_setup.h"
#include "app/command_table.h"
#include "app/dialog_builder.h"
#include "app/graphics_view_widget.h"
#include "app/screen_interaction.h"
#include "app/startup.h"
#include "app/window_state.h"
#include "base/menus.h"
#include "base/messages.h"
#include "base/view.h"
#include "edit/active_window.h"
#include "geometry/line_surface.h"
#include "graphics/element_draw.h"
#include "graphics/model_display.h"
#include "graphics/overlays.h"
#include "graphics/pen.h"
#include "graphics/primitives.h"
#include "graphics/scene.h"
#include "graphics/standins_display.h"
#include "graphics/structures.h"
#include "graphics/text_fonts.h"
#include "graphics/view_state.h"
#include "model/lines.h"
#include "model/store.h"
#include "model/surfaces.h"

ExplodeController* EXPLODECTL = nullptr;

namespace {

constexpr float BOX_START = 100000.0f;
constexpr int EXPLODE_HELP = 722944;
constexpr int CROSS_CURSOR = 66;
constexpr int DEFAULT_CURSOR = 0;
constexpr int WHITE = 15;

void grow(ExplodeBox& b, const float* p) {
  for (int k = 0; k < 3; ++k) {
    b.max[k] = std::max(b.max[k], p[k]);
    b.min[k] = std::min(b.min[k], p[k]);
  }
}

void grow_box(ExplodeBox& b, const ExplodeBox& by) {
  grow(b, by.max);
  grow(b, by.min);
}

void set_centre(ExplodeBox& b) {
  for (int k = 0; k < 3; ++k) b.centre[k] = (b.max[k] + b.min[k]) / 2.0f;
}

// The tool whose code equals role; the last one that matches.
int tool_with_code(int role, int tools) {
  int found = 0;
  for (int t = 1; t <= tools && t <= TOOL_CAP; ++t)
    if (TOOLCODE[t - 1] == role) found = t;
  return found;
}

// Where the drawing puts the part: its offset, or none for a part that the
// drawing leaves in place (the no-offset mark).
void drawn_offset(const ExplodedView& v, int part, float* d) {
  explode_offset(v, part, d[0], d[1], d[2]);
  if (d[0] >= EXPLODE_NO_OFFSET - 1 || d[1] >= EXPLODE_NO_OFFSET - 1 ||
      d[2] >= EXPLODE_NO_OFFSET - 1)
    d[0] = d[1] = d[2] = 0.0f;
}

// What a pick starts with: the view-plane position of the pixel and the
// offsets of all parts (three floats a part).
std::vector<float> begin_pick(const ExplodedView& v, float px, float py, float& x, float& y) {
  pixel_to_view(px, py, x, y);
  std::vector<float> out(3 * std::size_t(v.part_count + 1), 0.0f);
  for (int p = 1; p <= v.part_count; ++p) drawn_offset(v, p, &out[3 * std::size_t(p)]);
  return out;
}

int elem_nodes(int e) {
  const int n = ELNNODE(ELCODE[e]);
  return std::clamp(n, 0, ELEMREC_WORDS - 2);
}

bool node_ok(int node) { return node >= 1 && node <= NNODE && node <= NODE_SLOTS; }

bool clipping() { return CLIPON == 1 || CLIPON == 3; }

bool node_in_clip(int node) {
  int r = -1;
  const int first = 1;
  PTINCLIP(NODXYZ[node], first, r);
  return r == 1;
}

// Element types that take further records after their first one.
bool continued_type(int t) { return t == 2 || t == 5 || t == 9 || t == 16 || t == 40 || t == 81; }

// The closest-so-far rule of the picks: a candidate is passed over as soon
// as one axis difference alone is not below the best distance.
bool nearer(float u, float v, float x, float y, float& best) {
  const float ax = std::fabs(u - x);
  if (ax >= best) return false;
  const float ay = std::fabs(v - y);
  if (ay >= best) return false;
  const float d = std::sqrt(ax * ax + ay * ay);
  if (d >= best) return false;
  best = d;
  return true;
}

void draw_label(const float* p, int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%-d", value);
  MOVEPEN(p[0], p[1], p[2]);
  draw_text_at_pen(text);
}

void set_controls_active(ExplodeDialog& d, bool on) {
  Fl_Widget* all[] = {d.layout ? d.layout->window() : nullptr, d.ok_button, d.node_button,
                      d.elem_button, d.method_choice, d.scale_slider};
  for (Fl_Widget* w : all) {
    if (!w) continue;
    if (on)
      w->activate();
    else
      w->deactivate();
  }
  // The choice is offered only when exploding by tool is possible.
  if (on && d.method_choice && !d.tool_mode) d.method_choice->deactivate();
}

}  // namespace

// ---- Geometry ---------------------------------------------------------------

ExplodedView::ExplodedView() { init_exploded_view(*this); }

ExplodedView::~ExplodedView() {
  VIEWZNF[0] = saved_near;
  VIEWZNF[1] = saved_far;
  delete[] boxes;
  delete[] tool_of_part;
}

void init_exploded_view(ExplodedView& v) {
  // The depth range is saved in any case: the destructor writes it back.
  v.saved_near = VIEWZNF[0];
  v.saved_far = VIEWZNF[1];
  if ((NPART <= 1 && NTOOL <= 1) || (NNODE <= 1 && NLINE <= 1 && NSURF <= 1)) return;
  v.part_count = std::min(NPART, PART_SLOTS);
  v.tool_count = std::clamp(NTOOL, 0, TOOL_CAP);
  v.single_owner = 0;
  if (v.tool_count > 0) {
    bool single = true;
    for (int p = 1; p <= v.part_count; ++p) {
      int matches = 0;
      for (int t = 1; t <= v.tool_count; ++t)
        if (TOOLCODE[t - 1] == PARTROLE[p]) ++matches;
      if (matches > 1) single = false;
    }
    v.single_owner = single ? 1 : 0;
    v.tool_of_part = new (std::nothrow) int[std::size_t(v.part_count) + 1];
    if (v.tool_of_part) {
      v.tool_of_part[0] = 0;
      for (int p = 1; p <= v.part_count; ++p) v.tool_of_part[p] = tool_with_code(PARTROLE[p], v.tool_count);
    }
  }
  if (!reset_explode_boxes(v)) return;
  compute_explode_centres(v);
}

int reset_explode_boxes(ExplodedView& v) {
  delete[] v.boxes;
  v.box_count = 0;
  v.boxes = new (std::nothrow) ExplodeBox[std::size_t(v.part_count + v.tool_count) + 1];
  if (!v.boxes) return 0;
  v.box_count = v.part_count + v.tool_count + 1;
  for (int i = 0; i < v.box_count; ++i) {
    ExplodeBox& b = v.boxes[i];
    b.index = i;
    for (int k = 0; k < 3; ++k) {
      b.centre[k] = 0.0f;
      b.max[k] = -BOX_START;
      b.min[k] = BOX_START;
    }
  }
  v.mode = 0;
  v.factor = 0.0f;
  return 1;
}

void collect_part_boxes(ExplodedView& v) {
  if (!v.boxes) return;
  auto box_of = [&](int part) -> ExplodeBox* {
    return part >= 1 && part <= v.part_count ? &v.boxes[part] : nullptr;
  };
  for (int e = 1; e <= NELEM && e <= ELEM_SLOTS; ++e) {
    ExplodeBox* b = box_of(ELPART(ELCODE[e]));
    if (!b) continue;
    const int nn = elem_nodes(e);
    for (int k = 0; k < nn; ++k) {
      const int node = ELEMREC[e][2 + k];
      if (node_ok(node)) grow(*b, NODXYZ[node]);
    }
  }
  for (int l = 1; l <= NLINE && l <= LINE_SLOTS; ++l) {
    ExplodeBox* b = box_of(IMOD1000(LINEPK[l]));
    if (!b) continue;
    int first = 0, last = 0;
    get_line_pt_range(l, first, last);
    for (int i = std::max(first, 1); i <= last && i <= LPT_SLOTS; ++i) grow(*b, LINEXYZ[i]);
  }
  for (int s = 1; s <= NSURF && s <= SURF_SLOTS; ++s) {
    ExplodeBox* b = box_of(SURFREC[s][1]);
    if (!b) continue;
    const SurfExtent x = surf_extent(s);
    if (x.loops_ok && x.nloop > 0) {
      // The model-space loops come first, the parameter loops after them.
      const int loops = get_surf_3d_loop_count(s), w8 = SURFREC[s][7];
      for (int k = w8; k < w8 + loops; ++k) {
        int f = 0, l = 0;
        if (!sloop_range(k, f, l)) break;
        for (int i = f; i <= l; ++i) grow(*b, SLPXYZ.v[i]);
      }
    } else if (x.header_ok) {
      const int first = SURFREC[s][5];
      for (int c = 0; c < x.ncp && first + c <= SCPXYZ_SLOTS; ++c) grow(*b, SCPXYZ.v[first + c]);
    }
  }
  for (int t = 1; t <= v.tool_count; ++t) {
    ExplodeBox& tb = v.boxes[v.part_count + t];
    for (int p = 1; p <= v.part_count; ++p)
      if (PARTROLE[p] == TOOLCODE[t - 1]) grow_box(tb, v.boxes[p]);
  }
}

void compute_explode_centres(ExplodedView& v) {
  if (!v.boxes) return;
  collect_part_boxes(v);
  for (int p = 1; p <= v.part_count; ++p) grow_box(v.boxes[0], v.boxes[p]);
  for (int i = 1; i < v.box_count; ++i) set_centre(v.boxes[i]);
  set_centre(v.boxes[0]);
}

void explode_offset(const ExplodedView& v, int n, float& dx, float& dy, float& dz) {
  int box = -1;
  if (v.boxes && n >= 1 && n <= v.part_count) {
    box = n;
    if (v.mode == 1) {
      const int t = v.tool_of_part ? v.tool_of_part[n] : 0;
      box = t > 0 ? v.part_count + t : -1;
    }
  }
  if (box < 1 || box > v.part_count + v.tool_count) {
    dx = dy = dz = EXPLODE_NO_OFFSET;
    return;
  }
  const ExplodeBox& b = v.boxes[box];
  const ExplodeBox& m = v.boxes[0];
  dx = (b.centre[0] - m.centre[0]) * v.factor;
  dy = (b.centre[1] - m.centre[1]) * v.factor;
  dz = (b.centre[2] - m.centre[2]) * v.factor;
}

void scale_view_for_explode(const ExplodedView& v) {
  const float a = std::min(v.factor + 1.0f, 2.0f);
  VIEWZNF[1] = a * v.saved_far;
  VIEWZNF[0] = a * v.saved_near;
}

int pick_exploded_node(const ExplodedView& v, float px, float py, float* position) {
  if (NNODE < 1 || v.part_count < 2) return 0;
  float x = 0, y = 0;
  const std::vector<float> offsets = begin_pick(v, px, py, x, y);
  float best = BOX_START;
  int found = 0;
  const bool clip = clipping();
  for (int e = 1; e <= NELEM && e <= ELEM_SLOTS; ++e) {
    const int part = ELPART(ELCODE[e]);
    if (part < 1 || part > v.part_count) continue;
    const float* d = &offsets[3 * std::size_t(part)];
    const int nn = elem_nodes(e);
    for (int k = 0; k < nn; ++k) {
      const int node = ELEMREC[e][2 + k];
      if (!node_ok(node) || IMOD100(NODEID[node]) > 3) continue;
      if (clip && !node_in_clip(node)) continue;
      const float p[3] = {NODXYZ[node][0] + d[0], NODXYZ[node][1] + d[1], NODXYZ[node][2] + d[2]};
      if (nearer(view_plane(p, 0), view_plane(p, 1), x, y, best)) {
        found = node;
        if (position)
          for (int c = 0; c < 3; ++c) position[c] = p[c];
      }
    }
  }
  return found;
}

int pick_exploded_element(const ExplodedView& v, float px, float py) {
  if (NELEM < 1 || v.part_count < 2) return 0;
  float x = 0, y = 0;
  const std::vector<float> offsets = begin_pick(v, px, py, x, y);
  float best = BOX_START;
  int found = 0;
  const bool clip = CLIPON == 1;
  const int ne = std::min(NELEM, ELEM_SLOTS);
  for (int e = 1; e <= ne; ++e) {
    const unsigned char* code = ELCODE[e];
    const int part = ELPART(code), type = ELTYPE(code);
    const int nn = elem_nodes(e);
    if (nn < 1 || part < 1 || part > v.part_count || PARTON[part] < 1) continue;
    if (type < 0 || type >= 100 || TYPESHOWN[type] != 1) continue;
    const bool continued = continued_type(type);
    if (continued && ELBYTE4(code) != 0) continue;
    // The element's slot and, for the continued types, its further records.
    int last = e;
    if (continued)
      while (last < ne && ELTYPE(ELCODE[last + 1]) == type && ELBYTE4(ELCODE[last + 1]) == last + 1 - e)
        ++last;
    float sum[3] = {0, 0, 0};
    int count = 0;
    bool inside = true;
    for (int r = e; r <= last; ++r) {
      const int rn = elem_nodes(r);
      for (int k = 0; k < rn; ++k) {
        const int node = ELEMREC[r][2 + k];
        if (!node_ok(node)) continue;
        if (clip && !node_in_clip(node)) inside = false;
        for (int c = 0; c < 3; ++c) sum[c] += NODXYZ[node][c];
        ++count;
      }
    }
    if (count == 0 || !inside) continue;
    const float* d = &offsets[3 * std::size_t(part)];
    const float centroid[3] = {sum[0] / float(count) + d[0], sum[1] / float(count) + d[1],
                               sum[2] / float(count) + d[2]};
    if (nearer(view_plane(centroid, 0), view_plane(centroid, 1), x, y, best)) found = e;
  }
  return found;
}

void show_exploded_element(const ExplodedView& v, int e) {
  if (e < 1 || e > NELEM || e > ELEM_SLOTS) return;
  const int part = ELPART(ELCODE[e]);
  if (part < 1 || part > v.part_count) return;
  float d[3];
  drawn_offset(v, part, d);
  // Filled, unless the display option asks for outlines.
  const int option = get_display_option(4);
  const int polygons = option != -1 && option != 0 ? 2 : 1;
  set_polygon_mode(polygons);
  SETPARTCOLOR(part);
  const bool gl = gfx_gl_ready();
  if (gl) {
    glPushMatrix();
    glTranslatef(d[0], d[1], d[2]);
  }
  DRAWELEMDB(e);
  if (gl) glPopMatrix();
  draw_exploded_element_labels(v, e);
  if (IDRAW == -1) redraw_graphics();
}

void draw_exploded_element_labels(const ExplodedView& v, int e) {
  if (e < 1 || e > NELEM || e > ELEM_SLOTS) return;
  const int part = ELPART(ELCODE[e]);
  if (part < 1 || part > v.part_count) return;
  float d[3];
  drawn_offset(v, part, d);
  const int type = ELTYPE(ELCODE[e]);
  const int nn = elem_nodes(e);
  set_colour(WHITE);
  float sum[3] = {0, 0, 0};
  int count = 0;
  // The centroid of a nine-node shell leaves its centre node out.
  const int centroid_nodes = (nn == 9 && (type == 4 || type == 48 || type == 50 || type == 56)) ? 8 : nn;
  for (int k = 0; k < nn; ++k) {
    const int node = ELEMREC[e][2 + k];
    if (!node_ok(node)) continue;
    const float p[3] = {NODXYZ[node][0] + d[0], NODXYZ[node][1] + d[1], NODXYZ[node][2] + d[2]};
    draw_label(p, IDIV100(NODEID[node]));
    if (k < centroid_nodes) {
      for (int c = 0; c < 3; ++c) sum[c] += p[c];
      ++count;
    }
  }
  const bool continuation =
      ELBYTE4(ELCODE[e]) != 0 && (type == 2 || type == 16 || type == 36 || type == 40);
  if (count > 0 && !continuation) {
    const float c[3] = {sum[0] / float(count), sum[1] / float(count), sum[2] / float(count)};
    draw_label(c, ELEMREC[e][0]);
  }
}

void identify_in_exploded_view(const ExplodedView& v, int mode) {
  set_view_cursor(CROSS_CURSOR);
  begin_check_marks();
  reset_pick_state();
  // Pushes are latched: a press and its release handled in one turn still
  // count.
  begin_view_push_latch(1);
  while (graphics_view && graphics_view->visible()) {
    Fl::wait(0.1);
    const int left = take_view_push(1), middle = take_view_push(2), right = take_view_push(3);
    // Any click but a left one ends the loop.
    if (middle || right) break;
    if (!left) continue;
    const float px = VIEWCURXY[0], py = VIEWCURXY[1];
    if (mode != 0) {
      const int e = pick_exploded_element(v, px, py);
      show_exploded_element(v, e);
    } else {
      float p[3] = {0, 0, 0};
      const int node = pick_exploded_node(v, px, py, p);
      if (node > 0) {
        set_colour(WHITE);
        draw_marker(p);
        draw_label(p, IDIV100(NODEID[node]));
        if (IDRAW == -1) redraw_graphics();
      }
    }
  }
  end_view_push_latch();
  reset_pick_state();
  reset_check_marks();
  close_struct();
  set_view_cursor(DEFAULT_CURSOR);
}

// ---- Dialog -----------------------------------------------------------------

ExplodeDialog::~ExplodeDialog() {
  // The layout deletes the window it built, and with it the controls.
  delete layout;
  layout = nullptr;
}

ExplodeController::ExplodeController() {
  layout = new (std::nothrow) DialogLayout("exploded_view.dlg");
  if (!layout) return;
  Fl_Group* saved = Fl_Group::current();
  if (build_dlg_layout(layout, 2, 112, 1) == 1) {
    if (Fl_Group* w = layout->window()) w->end();
    ok_button = find_layout_control(layout, "ID_OK");
    node_button = find_layout_control(layout, "ID_BUTTON_IDEN_NODE");
    elem_button = find_layout_control(layout, "ID_BUTTON_IDEN_ELEM");
    method_choice = find_layout_control(layout, "ID_CHOICE_METHODE");
    scale_slider = find_layout_control(layout, "ID_SLIDER_SCALE");
  }
  Fl_Group::current(saved);
  if (auto* c = dynamic_cast<Fl_Choice*>(method_choice)) {
    c->clear();
    c->add("Part");
    c->add("Tool");
    c->value(0);
    c->deactivate();
  }
  if (auto* s = dynamic_cast<Fl_Valuator*>(scale_slider)) s->bounds(0.0, 3.0);
  active = tool_mode = chosen_mode = 0;
  chosen_factor = 0.0f;
  tool_mode = single_owner;
  if (method_choice) {
    if (tool_mode)
      method_choice->activate();
    else
      method_choice->deactivate();
  }
}

ExplodeController::~ExplodeController() = default;

void ExplodeController::refresh() {
  scale_view_for_explode(*this);
  redraw_graphics();
}

void ExplodeController::set_mode(int m) { mode = m; }

void ExplodeController::set_factor(float f) { factor = f; }

void ExplodeController::identify_nodes() { identify_in_exploded_view(*this, 0); }

void ExplodeController::identify_elements() { identify_in_exploded_view(*this, 1); }

void run_explode_dialog(ExplodeController& c) {
  ExplodeDialog& d = c;
  Fl_Group* window = d.layout ? d.layout->window() : nullptr;
  if (!window) return;
  if (auto* w = window->as_window()) w->set_non_modal();
  window->show();
  d.running = 1;
  while (d.running) {
    Fl::wait(0.1);
    while (Fl_Widget* w = Fl::readqueue()) {
      if (!d.running) continue;
      if (w == d.method_choice) {
        d.active = 1;
        d.chosen_mode = static_cast<Fl_Choice*>(w)->value();
        d.set_mode(d.chosen_mode);
        d.refresh();
      } else if (w == d.scale_slider) {
        d.active = 1;
        d.chosen_factor = float(static_cast<Fl_Valuator*>(w)->value());
        d.set_factor(d.chosen_factor);
        d.refresh();
      } else if (w == d.node_button || w == d.elem_button) {
        set_controls_active(d, false);
        if (w == d.node_button)
          d.identify_nodes();
        else
          d.identify_elements();
        set_controls_active(d, true);
      } else if (w == d.ok_button) {
        d.running = 0;
      }
    }
    // A window hidden from outside (the close box does nothing) ends the
    // dialog as OK does.
    if (!window->visible()) d.running = 0;
  }
  d.set_mode(0);
  d.set_factor(0.0f);
  d.refresh();
  delete d.layout;
  d.layout = nullptr;
  d.ok_button = d.node_button = d.elem_button = d.method_choice = d.scale_slider = nullptr;
}

void explode_command() {
  // Other commands are locked out while the dialog is open, so a second
  // run cannot start; should one, it leaves the running one alone.
  if (EXPLODECTL) return;
  const int saved_help = HELPCTX;
  HELPCTX = EXPLODE_HELP;
  lock_menus(0);
  EXPLODECTL = new (std::nothrow) ExplodeController();
  if (EXPLODECTL) {
    if (EXPLODECTL->part_count > 1) {
      run_explode_dialog(*EXPLODECTL);
    } else {
      print_msg(104527, "");
    }
    delete EXPLODECTL;
  }
  EXPLODECTL = nullptr;
  HELPCTX = saved_help;
  lock_menus(1);
}

int frame::exploded_view_active() { return EXPLODECTL && EXPLODECTL->active ? 1 : 0; }

void frame::exploded_part_offset(int part, float& dx, float& dy, float& dz) {
  if (EXPLODECTL) explode_offset(*EXPLODECTL, part, dx, dy, dz);
}
