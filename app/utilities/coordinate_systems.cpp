#include "app/utilities/coordinate_systems.h"
#include "app/utilities/point_input.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Counter.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Pixmap.H>
#include <FL/Fl_Window.H>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "analysis/standins_frame.h"
#include "app/command_table.h"
#include "app/dialog_builder.h"
#include "app/frame_services.h"
#include "app/graphics_view_widget.h"
#include "app/preprocess/lcs2lcs_dialog.h"
#include "app/screen_interaction.h"
#include "app/selection_icons.h"
#include "app/startup.h"
#include "app/utilities/dialog_placement.h"
#include "app/window_state.h"
#include "base/busy.h"
#include "base/menus.h"
#include "base/messages.h"
#include "edit/local_frames.h"
#include "geometry/lcs_commands.h"
#include "geometry/lcs_table.h"
#include "graphics/overlays.h"
#include "graphics/primitives.h"
#include "graphics/scene.h"
#include "graphics/standard_views.h"
#include "graphics/view_state.h"
#include "model/db_tables.h"
#include "model/kernel_utils.h"
#include "model/picking.h"
#include "model/set_records.h"
#include "model/store.h"

float LCSBASEPT[3] = {0.0f, 0.0f, 0.0f};
int AXISPICKSTATUS = 0;

namespace {

constexpr int MSG_ON_ORIGIN = 101246;
constexpr int MSG_WINDOW_PROMPT1 = 101100;
constexpr int MSG_WINDOW_PROMPT2 = 102503;
constexpr int MSG_POLYGON_PROMPT1 = 102516;
constexpr int MSG_POLYGON_PROMPT2 = 100158;
constexpr int CROSS = 66;
constexpr int AXIS_MENU = 90001;
constexpr float DEGREES = 180.0f / 3.1415926f;
constexpr unsigned SELECTION_RGB = 0xCC990000u;  // RGB (204, 153, 0)

// Kept between calls for the life of the program.
float g_prev_origin[3];
float g_prev_axes[9];
int g_have_prev = 0;
int g_pick_on_screen = 0;
int g_pick_nodes = 1;
int g_pick_method = 1;

void set3(float* v, float a, float b, float c) { v[0] = a, v[1] = b, v[2] = c; }
void identity(float* axes) {
  for (int k = 0; k < 9; ++k) axes[k] = k % 4 == 0 ? 1.0f : 0.0f;
}

// Normalises v in place; false (v unchanged) for a zero vector.
bool unit(float* v) {
  int status = 0;
  float length = 0.0f;
  UNITVEC(v, status, length);
  return status == 1;
}

// The angle between two vectors in degrees, as the mesh kernel measures it.
float angle_deg(const float* a, const float* b) {
  const double la = std::sqrt(double(a[0]) * a[0] + double(a[1]) * a[1] + double(a[2]) * a[2]);
  const double lb = std::sqrt(double(b[0]) * b[0] + double(b[1]) * b[1] + double(b[2]) * b[2]);
  if (la == 0.0 || lb == 0.0) return 0.0f;
  double c = (double(a[0]) * b[0] + double(a[1]) * b[1] + double(a[2]) * b[2]) / (la * lb);
  c = c > 1.0 ? 1.0 : c < -1.0 ? -1.0 : c;
  return float(std::acos(c)) * DEGREES;
}

bool parallel(const float* a, const float* b) {
  const float t = angle_deg(a, b);
  return t <= 0.1f || std::fabs(t - 180.0f) <= 0.1f;
}

// (x, y, z) becomes (z, x, y).
void turn(float* v) {
  const float z = v[2];
  v[2] = v[1];
  v[1] = v[0];
  v[0] = z;
}

// The stored system k (1-based): origin, U and W from the points 100 model
// units along W and U.
void stored_axes(int k, float* origin, float* u, float* w) {
  for (int c = 0; c < 3; ++c) {
    origin[c] = LCSROWV[0][k][c];
    w[c] = (LCSROWV[1][k][c] - origin[c]) / 100.0f;
    u[c] = (LCSROWV[2][k][c] - origin[c]) / 100.0f;
  }
}

void show_point(Fl_Input* const* in, const float* p, const char* form) {
  char text[64];
  for (int k = 0; k < 3; ++k)
    if (in[k]) {
      std::snprintf(text, sizeof text, form, double(p[k]));
      in[k]->value(text);
    }
}

void read_point(Fl_Input* const* in, float* p) {
  for (int k = 0; k < 3; ++k)
    if (in[k]) p[k] = float(std::strtod(in[k]->value(), nullptr));
}

// A built description as its own window, placed at the placement origin.
// Null when it cannot be built.
Fl_Window* open_layout(DialogLayout* layout) {
  if (build_dlg_layout(layout, 0, 0, 1) < 0 || !layout->window()) return nullptr;
  Fl_Window* win = layout->window()->as_window();
  if (!win) return nullptr;
  win->end();
  for (ControlRef* c : layout->controls)
    if (c && c->widget) c->widget->labelsize(12);
  int x = 0, y = 0;
  get_dialog_origin(&x, &y);
  win->position(x, y);
  win->set_non_modal();
  return win;
}

Fl_Input* input(const DialogLayout* layout, const char* id) {
  auto* in = dynamic_cast<Fl_Input*>(find_layout_control(layout, id));
  if (in) {
    in->type(FL_FLOAT_INPUT);
    in->textsize(12);
  }
  return in;
}

Fl_Button* button(const DialogLayout* layout, const char* id) {
  return dynamic_cast<Fl_Button*>(find_layout_control(layout, id));
}

void set_active(Fl_Widget* w, bool on) {
  if (!w) return;
  if (on) w->activate();
  else w->deactivate();
}

// A 32 x 32 picture and its inactive form on a button; the pictures are
// handed back for freeing.
void give_icon(Fl_Button* b, SelectionIcon icon, Fl_Pixmap** images) {
  if (!b) return;
  images[0] = new Fl_Pixmap(selection_icon(icon, false));
  images[1] = new Fl_Pixmap(selection_icon(icon, true));
  b->image(images[0]);
  b->deimage(images[1]);
  b->selection_color(fl_rgb_color(204, 153, 0));
  (void)SELECTION_RGB;
}

void free_icons(Fl_Pixmap** images, int n) {
  for (int k = 0; k < n; ++k) {
    delete images[k];
    images[k] = nullptr;
  }
}

// The view position of a view pixel.
void view_position(int px, int py, float& vx, float& vy) {
  float x = float(px), y = float(py);
  pixel_to_view(x, y, vx, vy);
}

// ---- The definition dialog -------------------------------------------------

struct DefineDialog {
  DialogLayout layout{"view_lCS_trueview.dlg"};
  Fl_Window* win = nullptr;
  Fl_Button* on_screen = nullptr;
  Fl_Button* nodes = nullptr;
  Fl_Button* points = nullptr;
  Fl_Input* in[3] = {};
  Fl_Button* b[10] = {};  // ID_BUTTON1..9 at 1..9
  Fl_Button* ok = nullptr;
  Fl_Button* cancel = nullptr;
  float picked[3][3] = {};  // the picked points
  int picks = 0;
};

DefineDialog* g_define = nullptr;

void switch_controls(DefineDialog* d) {
  const bool screen = g_pick_on_screen != 0;
  if (d->on_screen) d->on_screen->value(screen ? 1 : 0);
  if (d->nodes) d->nodes->value(g_pick_nodes == 1 ? 1 : 0);
  if (d->points) d->points->value(g_pick_nodes == 1 ? 0 : 1);
  set_active(d->nodes, screen);
  set_active(d->points, screen);
  for (int k = 1; k <= 4; ++k) set_active(d->b[k], !screen);
  set_active(d->b[5], screen);
}

void mark(const float* p, int colour) {
  set_colour(colour);
  draw_marker(p);
}

// The nearest shown node or line/surface-boundary point to a view pixel.
bool pick_on_screen(int px, int py, float* p) {
  float vx = 0, vy = 0;
  view_position(px, py, vx, vy);
  if (g_pick_nodes == 1) {
    const int n = PICKNODE(NODXYZ, NNODE, vx, vy, NODEID);
    if (n < 1) return false;
    for (int k = 0; k < 3; ++k) p[k] = NODXYZ[n][k];
    return true;
  }
  int kind = 0;
  const int i = PICKPOINT(LINEXYZ, LINEPK, vx, vy, kind);
  if (i < 1) return false;
  const float* q = kind == 1 ? LINEXYZ[i] : SLPXYZ.v[i];
  for (int k = 0; k < 3; ++k) p[k] = q[k];
  return true;
}

// The origin by point input: the panel is asked until it gives a point or
// is cancelled; proposals are marked on the way.
bool origin_by_point_input(float* p) {
  float proposal[3] = {p[0], p[1], p[2]};
  float previous[3] = {p[0], p[1], p[2]};
  int code = 10;
  for (;;) {
    int node = 0, how = 0, mode = 0;
    frame::pick_workplane_point(node, proposal, code, how, mode);
    if (code == 10) {
      std::memcpy(previous, proposal, sizeof previous);
      mark(proposal, PICK_MARK_COLOUR);
      redraw_graphics();
      continue;
    }
    if (code == -2) {
      std::memcpy(proposal, previous, sizeof proposal);
      continue;
    }
    if (code < 0) return false;
    std::memcpy(p, proposal, 3 * sizeof(float));
    return true;
  }
}

void destroy_define(DefineDialog* d) {
  if (!d) return;
  if (d->win) d->win->hide();
  pop_dialog_origin(d->win);
  delete d;
  if (g_define == d) g_define = nullptr;
}

}  // namespace

void finish_lcs_axes(int picks, float* x, float* y, float* z, int* entered) {
  // Origin and one more point: that point gives Z.
  if (picks == 2) {
    std::memcpy(z, x, 3 * sizeof(float));
    set3(x, 1.0f, 0.0f, 0.0f);
    entered[0] = 0;
    entered[2] = 1;
  }
  if (entered[0]) {
    if (parallel(x, y)) {
      turn(y);
      entered[1] = 0;
    }
    if (parallel(x, z)) {
      turn(z);
      entered[2] = 0;
    }
  }
  if (entered[1]) {
    if (parallel(x, y)) {
      turn(x);
      entered[0] = 0;
    }
    if (parallel(y, z)) {
      turn(z);
      entered[2] = 0;
    }
  }
  if (entered[2]) {
    if (parallel(x, z)) {
      turn(x);
      entered[0] = 0;
    }
    if (parallel(z, y)) {
      turn(y);
      CROSSPROD(z, x, y);
    } else if (!entered[1]) {
      CROSSPROD(z, x, y);
    }
  } else {
    CROSSPROD(x, y, z);
    if (entered[0] || !entered[1]) CROSSPROD(z, x, y);
  }
  if (!entered[0]) CROSSPROD(y, z, x);
  UNITVECB(x);
  UNITVECB(y);
  UNITVECB(z);
}

void define_lcs_dialog(float* origin, float* axes, int& state) {
  if (g_define) return;  // the dialog exists once
  auto* d = new DefineDialog;
  d->win = open_layout(&d->layout);
  if (!d->win) {
    delete d;
    return;
  }
  g_define = d;
  d->on_screen = button(&d->layout, "ID_CHECKBOX1");
  d->nodes = button(&d->layout, "ID_CHECKBOX2");
  d->points = button(&d->layout, "ID_CHECKBOX3");
  if (d->on_screen) d->on_screen->down_box(FL_ROUND_DOWN_BOX);
  d->in[0] = input(&d->layout, "ID_INPUT1");
  d->in[1] = input(&d->layout, "ID_INPUT2");
  d->in[2] = input(&d->layout, "ID_INPUT3");
  char id[24];
  for (int k = 1; k <= 9; ++k) {
    std::snprintf(id, sizeof id, "ID_BUTTON%d", k);
    d->b[k] = button(&d->layout, id);
  }
  d->ok = button(&d->layout, "ID_OK");
  d->cancel = button(&d->layout, "ID_CANCEL");
  push_dialog_origin(0, d->win->h() + 20, d->win);

  // A new definition: LCSGLOBAL goes when nothing was active or accepted.
  if (ACTLCS == 0 && !g_have_prev) LCSGLOBAL = 0;
  set3(LCSBASEPT, 0, 0, 0);
  set3(origin, 0, 0, 0);
  identity(axes);
  float x[3] = {1, 0, 0}, y[3] = {0, 1, 0}, z[3] = {0, 0, 1};
  int entered[3] = {0, 0, 0};
  show_point(d->in, LCSBASEPT, "%f");
  switch_controls(d);
  set_view_cursor(CROSS);
  d->win->show();

  state = 0;
  int s = 0;
  while (s == 0) {
    int p[3] = {0, 0, 0};
    wait_view_event_pos(p);
    if (!d->win->shown()) s = 3;
    while (Fl_Widget* w = Fl::readqueue()) {
      if (s != 0) continue;
      if (w == d->on_screen) {
        g_pick_on_screen = d->on_screen->value() ? 1 : 0;
        switch_controls(d);
      } else if (w == d->nodes || w == d->points) {
        g_pick_nodes = w == d->nodes ? 1 : 0;
        switch_controls(d);
      } else if (w == d->b[1]) {
        d->win->hide();
        float q[3] = {LCSBASEPT[0], LCSBASEPT[1], LCSBASEPT[2]};
        if (origin_by_point_input(q)) {
          std::memcpy(LCSBASEPT, q, sizeof q);
          show_point(d->in, LCSBASEPT, "%.3f");
          std::memcpy(d->picked[0], q, sizeof q);
          d->picks = 1;
        }
        d->win->show();
      } else if (w == d->b[2] || w == d->b[3] || w == d->b[4]) {
        const int axis = w == d->b[2] ? 1 : w == d->b[3] ? 2 : 3;
        float* v = axis == 1 ? x : axis == 2 ? y : z;
        float typed[3] = {v[0], v[1], v[2]};
        int result = 3;
        d->win->hide();
        getaxis(axis, typed, result);
        if (result != 3 && unit(typed)) {
          std::memcpy(v, typed, sizeof typed);
          entered[axis - 1] = 1;
        }
        d->win->show();
      } else if (w == d->b[5]) {
        if (d->picks > 0) {
          --d->picks;
          mark(d->picked[d->picks], 0);
          set_colour(15);
          redraw_graphics();
        }
      } else if (w == d->b[6]) {
        s = 4;
      } else if (w == d->b[7]) {
        s = 5;
      } else if (w == d->b[8]) {
        s = 6;
      } else if (w == d->b[9]) {
        s = 7;
      } else if (w == d->ok) {
        s = 1;
      } else if (w == d->cancel || w == d->win) {
        s = 3;
      }
    }
    if (s != 0 || p[2] != 1 || !g_pick_on_screen) continue;
    // A left click in the view while picking on screen.
    float q[3];
    if (!pick_on_screen(p[0], p[1], q)) continue;
    if (d->picks == 0) {
      std::memcpy(LCSBASEPT, q, sizeof q);
      show_point(d->in, LCSBASEPT, "%.3f");
    } else {
      float* v = d->picks == 1 ? x : y;
      float dir[3] = {q[0] - LCSBASEPT[0], q[1] - LCSBASEPT[1], q[2] - LCSBASEPT[2]};
      if (!unit(dir)) {
        ring_bell();
        print_msg(MSG_ON_ORIGIN, "");
        continue;
      }
      std::memcpy(v, dir, sizeof dir);
      entered[d->picks == 1 ? 0 : 1] = 1;
    }
    std::memcpy(d->picked[d->picks], q, sizeof q);
    ++d->picks;
    if (d->picks == 3) s = 1;
  }
  set_view_cursor(0);
  if (s == 3) {
    destroy_define(d);
    state = 3;
    return;
  }
  if (s == 1) {
    read_point(d->in, origin);
    finish_lcs_axes(d->picks, x, y, z, entered);
    std::memcpy(axes, x, sizeof x);
    std::memcpy(axes + 3, y, sizeof y);
    std::memcpy(axes + 6, z, sizeof z);
    std::memcpy(g_prev_origin, origin, sizeof g_prev_origin);
    std::memcpy(g_prev_axes, axes, sizeof g_prev_axes);
    g_have_prev = 1;
  } else {
    if (s == 6 && g_have_prev) {
      std::memcpy(origin, g_prev_origin, sizeof g_prev_origin);
      std::memcpy(axes, g_prev_axes, sizeof g_prev_axes);
    } else if ((s == 5 || s == 6) && ACTLCS > 0 && ACTLCS <= NLCS) {
      stored_axes(ACTLCS, origin, axes, axes + 6);
      CROSSPROD(axes + 6, axes, axes + 3);
    } else if (s == 7) {
      std::memcpy(origin, LCSBASEPT, sizeof LCSBASEPT);
      for (int a = 0; a < 3; ++a)
        for (int k = 0; k < 3; ++k) axes[3 * a + k] = VIEWAXES[a][k];
    } else {
      set3(origin, 0, 0, 0);
      identity(axes);
      if (s == 4) LCSGLOBAL = 1;
    }
  }
  // The pick markers go: drawn over in black, the white colour back.
  for (int k = 0; k < d->picks; ++k) mark(d->picked[k], 0);
  set_colour(15);
  redraw_graphics();
  destroy_define(d);
  state = 1;
}

void define_lcs_busy(float* origin, float* axes, int& state) {
  set_busy_flag(1);
  define_lcs_dialog(origin, axes, state);
  set_busy_flag(0);
}

void define_lcs_highlighted(float* origin, float* axes, int& state) {
  IHILITE = 1;
  begin_highlight();
  define_lcs_dialog(origin, axes, state);
  reset_highlight();
  redraw_graphics();
  IHILITE = 0;
}

void frame::define_lcs(float* origin, float* axes, int& state) { define_lcs_busy(origin, axes, state); }
void frame::ask_accept_lcs(int& answer) { ask_accept_lcs_dialog(answer); }

// ---- The accept question ---------------------------------------------------

void ask_accept_lcs_dialog(int& answer) {
  DialogLayout layout("kestrovaquestion_LCS.dlg");
  Fl_Window* win = open_layout(&layout);
  if (!win) return;
  push_dialog_origin(0, win->h() + 20, win);
  Fl_Widget* yes = find_layout_control(&layout, "ID_BUTTON1");
  Fl_Widget* no = find_layout_control(&layout, "ID_BUTTON2");
  win->show();
  int r = 0;
  while (r == 0) {
    Fl::wait(0.1);
    while (Fl_Widget* w = Fl::readqueue()) {
      if (r != 0) continue;
      if (w == yes) r = 1;
      else if (w == no) r = 2;
    }
  }
  answer = r;
  win->hide();
  pop_dialog_origin(win);
}

// ---- The axis dialog and its menu -----------------------------------------

void choose_axis_from_menu(float* vector) {
  int choice = 0;
  draw_menu_f(AXIS_MENU, choice);
  if (choice < 1) return;
  if (choice <= 3) {
    set3(vector, 0, 0, 0);
    vector[choice - 1] = 1.0f;
    return;
  }
  float origin[3], u[3] = {1, 0, 0}, v[3] = {0, 1, 0}, w[3] = {0, 0, 1};
  if (ACTLCS > 0 && ACTLCS <= NLCS) {
    stored_axes(ACTLCS, origin, u, w);
    CROSSPROD(w, u, v);
  }
  const float* chosen = choice == 4 ? u : choice == 5 ? v : w;
  std::memcpy(vector, chosen, 3 * sizeof(float));
}

namespace {
DialogLayout* g_axis = nullptr;
}

void getaxis(const int& axis, float* vector, int& result) {
  if (axis < 1 || axis > 3) {
    std::printf("In getaxis : input error !\n");
    std::fflush(stdout);
    return;
  }
  if (g_axis) return;
  auto* layout = new DialogLayout("view_trueview_axis.dlg");
  Fl_Window* win = open_layout(layout);
  if (!win) {
    delete layout;
    return;
  }
  g_axis = layout;
  push_dialog_origin(0, win->h() + 20, win);
  static const char* kTitles[3] = {"U Axis", "V Axis", "W Axis"};
  win->label(kTitles[axis - 1]);
  Fl_Input* in[3] = {input(layout, "ID_INPUT1"), input(layout, "ID_INPUT2"), input(layout, "ID_INPUT3")};
  Fl_Widget* pick = find_layout_control(layout, "ID_BUTTON1");
  Fl_Widget* menu = find_layout_control(layout, "ID_BUTTON2");
  Fl_Widget* reset = find_layout_control(layout, "ID_BUTTON3");
  Fl_Widget* ok = find_layout_control(layout, "ID_OK");
  Fl_Widget* cancel = find_layout_control(layout, "ID_CANCEL");
  auto own_axis = [&] {
    for (int k = 0; k < 3; ++k)
      if (in[k]) in[k]->value(k == axis - 1 ? "1.0" : "0.0");
  };
  own_axis();
  win->show();
  int r = 0;
  while (r == 0) {
    Fl::wait(0.1);
    if (!win->shown()) r = 3;
    while (Fl_Widget* w = Fl::readqueue()) {
      if (r != 0) continue;
      if (w == ok) {
        r = 1;
      } else if (w == cancel || w == win) {
        r = 3;
      } else if (w == pick) {
        win->hide();
        float dir[3] = {0, 0, 0};
        AXISPICKSTATUS = 0;
        pick_axis_direction(dir);
        if (AXISPICKSTATUS == -10) show_point(in, dir, "%g");
        win->show();
      } else if (w == menu) {
        win->hide();
        float dir[3] = {2, 2, 2};  // no axis has these components
        choose_axis_from_menu(dir);
        if (dir[0] != 2.0f) show_point(in, dir, "%g");
        win->show();
      } else if (w == reset) {
        own_axis();
      }
    }
  }
  result = r;
  set_view_cursor(0);
  win->hide();
  read_point(in, vector);
  pop_dialog_origin(win);
  delete layout;
  g_axis = nullptr;
}

// ---- The panel of the coordinate-system command ----------------------------

namespace {

struct SystemPanel {
  DialogLayout layout{"uti_coordinatesystem.dlg"};
  Fl_Window* win = nullptr;
  Fl_Button* tool[6] = {};
  Fl_Button* show = nullptr;
  Fl_Counter* size = nullptr;
  Fl_Widget* apply = nullptr;
  Fl_Button* transform = nullptr;
  Fl_Widget* ok = nullptr;
  Fl_Pixmap* images[14] = {};
};

SystemPanel* g_panel = nullptr;

constexpr int kToolCodes[6] = {5, 6, 9, 8, 3, 7};

SystemPanel* build_panel() {
  auto* p = new SystemPanel;
  p->win = open_layout(&p->layout);
  if (!p->win) {
    delete p;
    return nullptr;
  }
  static const SelectionIcon kIcons[6] = {SICON_LCS_CREATE, SICON_LCS_DELETE, SICON_LCS_COPY,
                                          SICON_LCS_MODIFY, SICON_LCS_ACTIVE, SICON_LCS_IDENTIFY};
  char id[24];
  for (int k = 0; k < 6; ++k) {
    std::snprintf(id, sizeof id, "ID_BUTTON%d", k + 1);
    p->tool[k] = button(&p->layout, id);
    give_icon(p->tool[k], kIcons[k], p->images + 2 * k);
  }
  p->show = button(&p->layout, "ID_CHECKBOX1");
  if (p->show) p->show->down_box(FL_ROUND_DOWN_BOX);
  p->size = dynamic_cast<Fl_Counter*>(find_layout_control(&p->layout, "ID_COUNTER1"));
  if (p->size) {
    p->size->type(FL_SIMPLE_COUNTER);
    p->size->bounds(1, 200);
    p->size->step(1);
    p->size->value(60);
  }
  p->apply = find_layout_control(&p->layout, "ID_BUTTON7");
  p->transform = button(&p->layout, "ID_BUTTON10");
  give_icon(p->transform, SICON_LCS_TRANSFORM, p->images + 12);
  p->ok = find_layout_control(&p->layout, "ID_OK");
  push_dialog_origin(0, p->win->h() + 20, p->win);
  return p;
}

void destroy_panel() {
  SystemPanel* p = g_panel;
  if (!p) return;
  g_panel = nullptr;
  p->win->hide();
  for (Fl_Button* b : p->tool)
    if (b) b->image(nullptr), b->deimage(nullptr);
  if (p->transform) p->transform->image(nullptr), p->transform->deimage(nullptr);
  free_icons(p->images, 14);
  pop_dialog_origin(p->win);
  delete p;
}

}  // namespace

void coordinate_system_panel(int& code) {
  if (!g_panel) {
    g_panel = build_panel();
    if (!g_panel) return;
  } else {
    g_panel->win->activate();
    for (Fl_Button* b : g_panel->tool)
      if (b) b->value(0);
  }
  SystemPanel* p = g_panel;
  p->win->show();
  if (p->show) p->show->value(LCSSHOW > 0 ? 1 : 0);
  int c = 0;
  while (c == 0) {
    int pos[3] = {0, 0, 0};
    wait_view_event_pos(pos);
    if (!p->win->shown()) c = 10;
    while (Fl_Widget* w = Fl::readqueue()) {
      if (c != 0) continue;
      for (int k = 0; k < 6; ++k)
        if (w == p->tool[k]) {
          p->tool[k]->value(1);
          c = kToolCodes[k];
        }
      if (c != 0) continue;
      if (w == p->show) {
        c = 4;
      } else if (w == p->apply) {
        SETLCSSHOW(-1);
        LCSSIZE = p->size ? float(int(p->size->value())) : LCSSIZE;
        SETLCSSHOW(1);
      } else if (w == p->transform) {
        HELPCTX = 659207;
        p->transform->value(1);
        open_lcs2lcs_dialog();
        HELPCTX = 659200;
        p->transform->value(0);
      } else if (w == p->ok || w == p->win) {
        c = 10;
      }
    }
  }
  if (c == 10) destroy_panel();
  else p->win->deactivate();
  static const int kHelp[11] = {659200, 659200, 659200, 659205, 659200, 659201,
                                659202, 659206, 659204, 659203, 659200};
  HELPCTX = kHelp[c];
  code = c;
}

// ---- The pick panel of the selection loop ----------------------------------

namespace {

struct PickPanel {
  DialogLayout layout{"uti_lcs_getlcs.dlg"};
  Fl_Window* win = nullptr;
  Fl_Button* method[3] = {};
  Fl_Widget* by_id = nullptr;
  Fl_Widget* undo = nullptr;
  Fl_Widget* global = nullptr;
  Fl_Widget* ok = nullptr;
  Fl_Widget* cancel = nullptr;
  Fl_Pixmap* images[6] = {};
};

PickPanel* g_pick = nullptr;

void destroy_pick_panel() {
  PickPanel* p = g_pick;
  if (!p) return;
  g_pick = nullptr;
  p->win->hide();
  for (Fl_Button* b : p->method)
    if (b) b->image(nullptr), b->deimage(nullptr);
  free_icons(p->images, 6);
  pop_dialog_origin(p->win);
  delete p;
}

void show_method(PickPanel* p) {
  for (int k = 0; k < 3; ++k)
    if (p->method[k]) p->method[k]->value(k + 1 == g_pick_method ? 1 : 0);
}

}  // namespace

void lcs_pick_panel(int& picked, int& mode) {
  if (!g_pick) {
    auto* p = new PickPanel;
    p->win = open_layout(&p->layout);
    if (!p->win) {
      delete p;
      return;
    }
    p->win->size(196, 176);
    static const SelectionIcon kIcons[3] = {SICON_PICK_NODE, SICON_WINDOW, SICON_POLYGON};
    char id[24];
    for (int k = 0; k < 3; ++k) {
      std::snprintf(id, sizeof id, "ID_BUTTON%d", k + 1);
      p->method[k] = button(&p->layout, id);
      give_icon(p->method[k], kIcons[k], p->images + 2 * k);
    }
    p->by_id = find_layout_control(&p->layout, "ID_BUTTON4");
    p->undo = find_layout_control(&p->layout, "ID_BUTTON5");
    p->global = find_layout_control(&p->layout, "ID_BUTTON6");
    p->ok = find_layout_control(&p->layout, "ID_OK");
    p->cancel = find_layout_control(&p->layout, "ID_CANCEL");
    push_dialog_origin(0, p->win->h() + 20, p->win);
    g_pick = p;
  }
  PickPanel* p = g_pick;
  const int in_mode = mode;
  const bool single = in_mode == 1;
  for (Fl_Button* b : p->method) set_active(b, single);
  set_active(p->by_id, in_mode != 3);
  set_active(p->undo, in_mode != 2);
  set_active(p->ok, single);
  set_active(p->cancel, true);
  set_active(p->global, picked == -1);
  if (!single) g_pick_method = 1;
  show_method(p);
  p->win->show();
  set_view_cursor(CROSS);

  begin_view_push_latch(1);
  int c = 0;
  while (c == 0) {
    int pos[3] = {0, 0, 0};
    wait_view_event_pos(pos);
    if (!p->win->shown()) c = -1;
    while (Fl_Widget* w = Fl::readqueue()) {
      if (c != 0) continue;
      for (int k = 0; k < 3; ++k)
        if (w == p->method[k]) {
          g_pick_method = k + 1;
          show_method(p);
          if (k == 1) print_msg(MSG_WINDOW_PROMPT1, ""), print_msg(MSG_WINDOW_PROMPT2, "");
          if (k == 2) print_msg(MSG_POLYGON_PROMPT1, ""), print_msg(MSG_POLYGON_PROMPT2, "");
        }
      if (w == p->ok) c = 1;
      else if (w == p->cancel || w == p->win) c = -1;
      else if (w == p->undo) c = -2;
      else if (w == p->by_id) c = 7;
      else if (w == p->global) c = 6;
    }
    if (c != 0) break;
    if (take_view_push(2)) {
      c = 1;
    } else if (take_view_push(3)) {
      c = -1;
    } else if (pos[2] == 1 || take_view_push(1)) {
      if (g_pick_method == 1) {
        float vx = 0, vy = 0;
        view_position(pos[0], pos[1], vx, vy);
        int found = 0;
        NEARESTLCS(vx, vy, found);
        picked = found;
        c = 10;
      } else {
        c = g_pick_method == 2 ? 3 : 4;
      }
    }
  }
  end_view_push_latch();
  const bool close = c == 1 || c == -1 || c == 6 || c == 7 || in_mode != 1;
  if (close) destroy_pick_panel();
  set_view_cursor(0);
  mode = c;
}

void lcs_pick_panel_f(int& picked, int& mode) { lcs_pick_panel(picked, mode); }
