#include "app/utilities/point_input.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Pixmap.H>
#include <FL/Fl_Window.H>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "analysis/tool_setup.h"
#include "app/dialog_builder.h"
#include "app/graphics_view_widget.h"
#include "app/screen_interaction.h"
#include "app/selection_icons.h"
#include "app/startup.h"
#include "app/utilities/coordinate_systems.h"
#include "app/utilities/dialog_placement.h"
#include "app/utilities/grid_settings.h"
#include "app/utilities/work_grid.h"
#include "app/window_state.h"
#include "model/kernel_utils.h"
#include "base/messages.h"
#include "base/view.h"
#include "edit/local_frames.h"
#include "edit/standins_frame.h"
#include "graphics/graphics.h"
#include "graphics/model_display.h"
#include "graphics/overlays.h"
#include "graphics/primitives.h"
#include "graphics/scene.h"
#include "graphics/view_state.h"
#include "model/picking.h"
#include "model/store.h"

PointInputState PTINPUT = {2, 1, 0, 1, 0, 0};

namespace {

constexpr int CROSS_CURSOR = 66;
constexpr int DEFAULT_CURSOR = 0;
constexpr int MARK_COLOUR = 15;
constexpr int MSG_NODE_PICKED = 101685;
constexpr int MSG_FIRST_LINE = 101237;
constexpr int MSG_SAME_LINE = 101240;
constexpr int MSG_OTHER_LINE = 101242;
constexpr int MSG_NO_CROSSING = 101243;

const char* const SNAP_IDS[5] = {"ID_BUTTON_NEARLINE", "ID_BUTTON_ENDLINE", "ID_BUTTON_MIDLINE",
                                 "ID_BUTTON_CROSSLINE", "ID_BUTTON_WORKPLAN"};
const SelectionIcon SNAP_ICONS[5] = {SICON_NEAR_LINE, SICON_LINE_END, SICON_LINE_MID,
                                     SICON_LINE_CROSS, SICON_NEAR_PLANE};
const char* const LABELS[4][3] = {
    {"U:", "V:", "W:"}, {"DU:", "DV:", "DW:"}, {"X:", "Y:", "Z:"}, {"DX:", "DY:", "DZ:"}};

struct Panel {
  DialogLayout layout{"view_trueview_inputcoordinate.dlg"};
  Fl_Window* win = nullptr;
  Fl_Button* snap[5] = {};
  Fl_Button* box[6] = {};  // ID_CHECKBOX1 ... ID_CHECKBOX6
  Fl_Widget* grid_setting = nullptr;
  Fl_Button* show_grid = nullptr;
  Fl_Button* snap_grid = nullptr;
  Fl_Widget* label[3] = {};
  Fl_Input* in[3] = {};
  Fl_Widget* apply = nullptr;
  Fl_Widget* clear = nullptr;
  Fl_Widget* back = nullptr;
  Fl_Widget* ok = nullptr;
  Fl_Widget* cancel = nullptr;
  Fl_Pixmap* pics[10] = {};
};

Panel* g_panel = nullptr;
int g_code = 0;
int g_outer = 0;       // the call runs inside another pick loop
int g_first_line = 0;  // first line of an intersection, 0 while pending
float g_ref[3] = {0, 0, 0};

int display_type() {
  return PTINPUT.local_frame ? (PTINPUT.absolute ? 1 : 2) : (PTINPUT.absolute ? 3 : 4);
}

void on_off(Fl_Widget* w, bool on) {
  if (!w) return;
  if (on) w->activate();
  else w->deactivate();
}

void set_value(Fl_Button* b, int v) {
  if (b) b->value(v);
}

void show_point(const float* p) {
  if (!g_panel) return;
  for (int c = 0; c < 3; ++c) {
    if (!g_panel->in[c]) continue;
    char text[64];
    std::snprintf(text, sizeof text, "%f", double(p[c]));
    g_panel->in[c]->value(text);
  }
}

void read_point(float* p) {
  for (int c = 0; c < 3; ++c)
    p[c] = g_panel && g_panel->in[c] ? float(std::atof(g_panel->in[c]->value())) : 0.0f;
}

void show_display_type() {
  if (!g_panel) return;
  set_value(g_panel->box[2], PTINPUT.local_frame ? 1 : 0);
  set_value(g_panel->box[3], PTINPUT.local_frame ? 0 : 1);
  set_value(g_panel->box[4], PTINPUT.absolute ? 0 : 1);
  set_value(g_panel->box[5], PTINPUT.absolute ? 1 : 0);
  const int t = display_type();
  for (int c = 0; c < 3; ++c)
    if (g_panel->label[c]) {
      g_panel->label[c]->label(LABELS[t - 1][c]);
      g_panel->label[c]->redraw();
    }
}

// The grid controls of the work-plane snap mode.
void grid_controls_on() {
  Panel* p = g_panel;
  on_off(p->grid_setting, true);
  on_off(p->show_grid, true);
  on_off(p->snap_grid, true);
  set_value(p->show_grid, PTINPUT.show_grid);
  set_value(p->snap_grid, PTINPUT.snap_grid);
  set_grid_points(PTINPUT.show_grid);
  refresh_work_grid();
  show_work_plane();
}

void grid_controls_off() {
  Panel* p = g_panel;
  on_off(p->grid_setting, false);
  set_value(p->show_grid, 0);
  set_value(p->snap_grid, 0);
  on_off(p->show_grid, false);
  on_off(p->snap_grid, false);
  hide_work_plane();
}

void set_snap_mode(int m) {
  if (!g_panel) return;
  PTINPUT.snap_mode = m;
  for (int k = 0; k < 5; ++k) set_value(g_panel->snap[k], k + 1 == m ? 1 : 0);
  if (m == 5) grid_controls_on();
  else grid_controls_off();
  if (g_panel->win) g_panel->win->redraw();
}

void snap_pressed(Fl_Widget* w, void*) {
  if (!g_panel) return;
  for (int k = 0; k < 5; ++k)
    if (w == g_panel->snap[k]) set_snap_mode(k + 1);
}

void show_pick_kind() {
  Panel* p = g_panel;
  set_value(p->box[0], PTINPUT.pick_nodes ? 1 : 0);
  set_value(p->box[1], PTINPUT.pick_nodes ? 0 : 1);
  if (PTINPUT.pick_nodes) {
    for (Fl_Button* b : p->snap) {
      set_value(b, 0);
      on_off(b, false);
    }
    grid_controls_off();
  } else {
    for (int k = 0; k < 5; ++k) {
      on_off(p->snap[k], true);
      set_value(p->snap[k], k + 1 == PTINPUT.snap_mode ? 1 : 0);
    }
    grid_controls_on();
  }
  if (p->win) p->win->redraw();
}

void build_panel() {
  auto* p = new (std::nothrow) Panel();
  if (!p) return;
  Fl_Group* current = Fl_Group::current();
  Fl_Group::current(nullptr);
  const int built = build_dlg_layout(&p->layout, 0, 110, 1);
  Fl_Group::current(current);
  Fl_Group* g = p->layout.window();
  p->win = g ? g->as_window() : nullptr;
  if (built != 1 || !p->win) {
    delete p;
    return;
  }
  p->win->end();
  auto button = [p](const char* id) { return dynamic_cast<Fl_Button*>(find_layout_control(&p->layout, id)); };
  for (int k = 0; k < 5; ++k) {
    Fl_Button* b = p->snap[k] = button(SNAP_IDS[k]);
    p->pics[2 * k] = new (std::nothrow) Fl_Pixmap(selection_icon(SNAP_ICONS[k], false));
    p->pics[2 * k + 1] = new (std::nothrow) Fl_Pixmap(selection_icon(SNAP_ICONS[k], true));
    if (!b) continue;
    b->type(FL_TOGGLE_BUTTON);
    b->image(p->pics[2 * k]);
    b->deimage(p->pics[2 * k + 1]);
    b->selection_color(fl_rgb_color(204, 153, 0));
    b->callback(snap_pressed);
  }
  for (int k = 0; k < 6; ++k) {
    char id[24];
    std::snprintf(id, sizeof id, "ID_CHECKBOX%d", k + 1);
    Fl_Button* b = p->box[k] = button(id);
    if (!b) continue;
    b->type(FL_RADIO_BUTTON);
    b->down_box(FL_ROUND_DOWN_BOX);
    b->labelsize(12);
  }
  p->grid_setting = find_layout_control(&p->layout, "ID_BUTTON_GRIDSETTING");
  p->show_grid = button("ID_CHECKBOX_SHOWGRID");
  p->snap_grid = button("ID_CHECKBOX_SNAPGRID");
  const char* labels[3] = {"ID_LABEL_U", "ID_LABEL_V", "ID_LABEL_W"};
  const char* inputs[3] = {"ID_INPUT2", "ID_INPUT3", "ID_INPUT4"};
  for (int c = 0; c < 3; ++c) {
    p->label[c] = find_layout_control(&p->layout, labels[c]);
    if (p->label[c]) p->label[c]->labelsize(12);
    p->in[c] = dynamic_cast<Fl_Input*>(find_layout_control(&p->layout, inputs[c]));
    if (!p->in[c]) continue;
    p->in[c]->type(FL_FLOAT_INPUT);
    p->in[c]->label(nullptr);
    p->in[c]->textsize(12);
    p->in[c]->value("0.000000");
  }
  p->apply = find_layout_control(&p->layout, "ID_BUTTON1");
  p->clear = find_layout_control(&p->layout, "ID_BUTTON2");
  p->back = find_layout_control(&p->layout, "ID_BUTTON3");
  p->ok = find_layout_control(&p->layout, "ID_OK");
  p->cancel = find_layout_control(&p->layout, "ID_CANCEL");
  int x = 0, y = 0;
  get_dialog_origin(&x, &y);
  p->win->position(x, y);
  push_dialog_origin(0, p->win->h() + 20, p->win);
  set_value(p->show_grid, PTINPUT.show_grid);
  set_value(p->snap_grid, PTINPUT.snap_grid);
  g_panel = p;
}

void destroy_panel() {
  Panel* p = g_panel;
  if (!p) return;
  hide_work_plane();
  Fl_Window* win = p->win;
  if (win) win->hide();
  g_panel = nullptr;
  free_dlg_layout(&p->layout);
  pop_dialog_origin(win);
  for (Fl_Pixmap*& pic : p->pics) {
    delete pic;
    pic = nullptr;
  }
  delete p;
}

// The point marker in the highlight, at once on the screen.
void mark_point(const float* p) {
  const int was_open = HLSTATE;
  if (!was_open) {
    if (HLOPEN) open_highlight();
    else begin_highlight();
  }
  set_colour(MARK_COLOUR);
  draw_marker(p);
  if (!was_open) close_highlight();
  redraw_graphics();
}

// Codes 4 and 5: the display type changes from `old`.
void change_display_type(int old) {
  float p[3];
  read_point(p);
  show_display_type();
  const int t = display_type();
  if (t == 1 && old == 3) {
    TRANSCURLCS(1, p);
    show_point(p);
    read_point(p);
  } else if (t == 3 && old == 1) {
    TRANSCURLCS(2, p);
    show_point(p);
    read_point(p);
  } else if (t == 2 || t == 4) {
    std::memcpy(g_ref, p, sizeof p);
  }
}

// A panel control fired: the loop code it gives (0 goes on waiting).
int on_widget(Fl_Widget* w) {
  Panel* p = g_panel;
  if (w == p->box[0]) {
    PTINPUT.pick_nodes = 1;
    ensure_node_display(1);
    show_pick_kind();
  } else if (w == p->box[1]) {
    PTINPUT.pick_nodes = 0;
    ensure_line_display(1);
    show_pick_kind();
  } else if (w == p->box[2] || w == p->box[3] || w == p->box[4] || w == p->box[5]) {
    const int old = display_type();
    if (w == p->box[2]) PTINPUT.local_frame = 1;
    if (w == p->box[3]) PTINPUT.local_frame = 0;
    if (w == p->box[4]) PTINPUT.absolute = 0;
    if (w == p->box[5]) PTINPUT.absolute = 1;
    change_display_type(old);
  } else if (w == p->ok) {
    return 2;
  } else if (w == p->cancel) {
    return -1;
  } else if (w == p->apply) {
    return 1;
  } else if (w == p->back) {
    if (PTINPUT.snap_mode == 4 && !PTINPUT.pick_nodes && !g_outer && g_first_line > 0) {
      // The first line drawn again in its part colour.
      const int line = g_first_line;
      const int was_open = HLSTATE;
      if (!was_open) {
        if (HLOPEN) open_highlight();
        else begin_highlight();
      }
      const int part = IMOD1000(LINEPK[line]);
      SETPARTCOLOR(part);
      draw_line_polyline(line);
      if (!was_open) close_highlight();
      redraw_graphics();
      g_first_line = 0;
      return 0;
    }
    return -2;
  } else if (w == p->clear) {
    for (Fl_Input* in : p->in)
      if (in) in->value("0.000000");
  } else if (w == p->grid_setting) {
    p->win->deactivate();
    run_grid_settings();
    if (g_panel) g_panel->win->activate();
  } else if (w == p->show_grid) {
    PTINPUT.show_grid = p->show_grid->value();
    set_grid_points(PTINPUT.show_grid);
  } else if (w == p->snap_grid) {
    PTINPUT.snap_grid = p->snap_grid->value();
  }
  return 0;
}

// A left click in the view at pixel (px, py): 10 when a point was taken.
int view_pick(int px, int py, int& node, int& how, int mode) {
  float fx = float(px), fy = float(py), vx = 0.0f, vy = 0.0f;
  pixel_to_view(fx, fy, vx, vy);
  PICKXY[0] = vx;
  PICKXY[1] = vy;
  float q[3] = {0, 0, 0};
  bool accept = false;
  if (PTINPUT.pick_nodes) {
    how = 0;
    const int n = PICKNODE(NODXYZ, NNODE, vx, vy, NODEID);
    if (n >= 1 && n <= NNODE) {
      node = n;
      for (int c = 0; c < 3; ++c) q[c] = NODXYZ[n][c];
      char text[16];
      std::snprintf(text, sizeof text, "%8d", IDIV100(NODEID[n]));
      print_msg(MSG_NODE_PICKED, text);
      accept = true;
    }
  } else if (mode == 1 || PTINPUT.snap_mode == 2) {
    // The end point of the nearest line (or surface-boundary point).
    int kind = 0;
    const int k = PICKPOINT(LINEXYZ, LINEPK, vx, vy, kind);
    if (k > 0 && (kind == 1 || kind == 2)) {
      const float* s = kind == 1 ? LINEXYZ[k] : SLPXYZ.v[k];
      for (int c = 0; c < 3; ++c) q[c] = s[c];
      node = k;
      how = kind;
      accept = true;
    }
  } else {
    how = 3;
    int status = 0;
    switch (PTINPUT.snap_mode) {
      case 1:
        PICKNEARLINE(node, q, vx, vy, status);
        accept = status != -1;
        break;
      case 3: {
        const int saved = IDRAW;
        IDRAW = 1;
        int line = 0;
        PICKLINENO(line, vx, vy, status);
        IDRAW = saved;
        if (status == 1) {
          node = line;
          LINEMIDPT(line, q, status);
          accept = status == 1;
        }
        break;
      }
      case 4: {
        node = -1;
        IDRAW = -1;
        int line = 0;
        PICKLINENO(line, vx, vy, status);
        if (status != 1) break;
        if (g_first_line <= 0) {
          g_first_line = line;
          print_msg(MSG_FIRST_LINE, "");
          break;
        }
        if (line == g_first_line) {
          // The same line twice: the point stays as it was.
          print_msg(MSG_SAME_LINE, "");
          print_msg(MSG_OTHER_LINE, "");
          read_point(q);
          const int t = display_type();
          if (t == 1) TRANSCURLCS(2, q);
          accept = true;
          break;
        }
        if (g_outer) IDRAW = 10;
        LINECROSSPT(g_first_line, line, q, status);
        if (g_outer) IDRAW = -1;
        g_first_line = 0;
        if (status == 1) accept = true;
        else print_msg(MSG_NO_CROSSING, "");
        break;
      }
      case 5:
        if (grid_point_from_screen(vx, vy, q, PTINPUT.snap_grid) == 0) {
          mark_point(q);
          accept = true;
        }
        break;
      default:
        break;
    }
  }
  if (!accept) return 0;
  // Shown in the panel's frame; the relative displays show the offset
  // from the reference point, so that leaving adds it back.
  const int t = display_type();
  if (t == 1 || t == 2) TRANSCURLCS(1, q);
  if (t == 2 || t == 4)
    for (int c = 0; c < 3; ++c) q[c] -= g_ref[c];
  show_point(q);
  return 10;
}

bool closes(int mode, int c) {
  if (mode == 2) return c == 1 || c == 2 || c == -1;
  if (mode >= 4) return c == 1 || c == 2 || c == 10 || c == -1;
  return c == 2 || c == -1;
}

void run_point_input(const float* base, int& node, float* point, int& code, int& how, int& mode) {
  g_outer = IDRAW == 10 ? 1 : 0;
  if (IDRAW == -2) {
    destroy_panel();
    IDRAW = -1;
    return;
  }
  if (g_outer) g_first_line = node;
  else g_first_line = 0;
  const int entry_code = code;
  float p[3] = {point[0], point[1], point[2]};
  if (PTINPUT.pick_nodes) ensure_node_display(1);
  else ensure_line_display(1);
  set_view_cursor(CROSS_CURSOR);
  if (!g_panel) build_panel();
  if (!g_panel) {
    code = -1;
    set_view_cursor(DEFAULT_CURSOR);
    return;
  }
  // The reference point of the relative displays, in the display's frame.
  std::memcpy(g_ref, p, sizeof p);
  if (display_type() == 2) TRANSCURLCS(1, g_ref);
  Panel* panel = g_panel;
  panel->win->set_non_modal();
  panel->win->show();
  show_display_type();
  show_pick_kind();
  if (PTINPUT.local_frame) {
    TRANSCURLCS(1, p);
    show_point(p);
  } else if (mode == 5) {
    show_point(p);
    mode = 4;
  }
  if (entry_code == 10 || entry_code == -2) show_point(p);
  node = 0;
  g_code = 0;
  reset_pick_state();
  begin_view_push_latch(1);

  // The rubber band from the base point.
  float bx = 0.0f, by = 0.0f;
  int band = 0, last_x = -1, last_y = -1;
  if (base) {
    float u = 0.0f, v = 0.0f;
    project_to_view(base, u, v);
    view_to_pixel(u, v, bx, by);
    by = float(WINPIXW[1]) - by;
  }
  while (g_code == 0) {
    Fl::wait(VIEW_WAIT_SECONDS);
    if (!g_panel) {
      g_code = -1;
      break;
    }
    int c = 0;
    if (take_view_push(2)) c = 2;
    else if (take_view_push(3)) c = -1;
    while (Fl_Widget* w = Fl::readqueue())
      if (c == 0 && g_panel) c = on_widget(w);
    if (c == 0 && take_view_push(1)) c = view_pick(int(VIEWCURXY[0]), int(VIEWCURXY[1]), node, how, mode);
    if (base && c == 0) {
      int mx = 0, my = 0;
      get_view_mouse_pos(mx, my);
      const bool inside = is_in_view(mx, my) == 1;
      if ((mx != last_x || my != last_y) || !inside) {
        begin_xor_drawing();
        set_xor_mode();
        if (band) draw_xor_line(int(bx), int(by), last_x, last_y);
        band = 0;
        if (inside) {
          draw_xor_line(int(bx), int(by), mx, my);
          band = 1;
          last_x = mx;
          last_y = my;
        }
        restore_draw_mode();
      }
    }
    g_code = c;
  }
  end_view_push_latch();
  if (band) {
    begin_xor_drawing();
    set_xor_mode();
    draw_xor_line(int(bx), int(by), last_x, last_y);
    restore_draw_mode();
  }
  reset_pick_state();
  const int c = g_code;
  code = c;
  set_view_cursor(DEFAULT_CURSOR);
  if (g_panel && (c == 1 || c == 2 || c == 10 || c == -2)) {
    read_point(p);
    switch (display_type()) {
      case 1:
        TRANSCURLCS(2, p);
        break;
      case 2:
        for (int k = 0; k < 3; ++k) p[k] += g_ref[k];
        TRANSCURLCS(2, p);
        break;
      case 4:
        for (int k = 0; k < 3; ++k) p[k] += g_ref[k];
        break;
      default:
        break;
    }
    std::memcpy(point, p, sizeof p);
    if (c == 1 || c == -2) mark_point(point);
  }
  if (closes(mode, c)) destroy_panel();
}

}  // namespace

void frame::pick_workplane_point(int& node, float* point, int& code, int& how, int& mode) {
  run_point_input(nullptr, node, point, code, how, mode);
}

void pick_point_from_base(const float* base, int* node, float* point, int* code, int* how,
                          int* mode) {
  if (!base || !node || !point || !code || !how || !mode) return;
  run_point_input(base, *node, point, *code, *how, *mode);
}

void frame::set_pick_nodes_f(const int& flag) { PTINPUT.pick_nodes = flag == 0 ? 1 : 0; }

void reset_point_input_modes() {
  PTINPUT.pick_nodes = 1;
  PTINPUT.local_frame = 0;
  PTINPUT.absolute = 1;
}

Fl_Window* point_input_window() { return g_panel ? g_panel->win : nullptr; }

void pick_axis_direction(float* direction) {
  float point[3] = {0, 0, 0}, previous[3] = {0, 0, 0};
  int code = 10;
  for (;;) {
    int node = 0, how = 0, mode = 2;
    frame::pick_workplane_point(node, point, code, how, mode);
    if (code == 10) {
      std::memcpy(previous, point, sizeof previous);
      mark_point(point);
    } else if (code == -2) {
      std::memcpy(point, previous, sizeof point);
    } else {
      break;
    }
  }
  if (code != 1 && code != 2) {
    AXISPICKSTATUS = -11;
    return;
  }
  AXISPICKSTATUS = -10;
  float v[3] = {point[0] - LCSBASEPT[0], point[1] - LCSBASEPT[1], point[2] - LCSBASEPT[2]};
  int status = 0;
  float length = 0;
  UNITVEC(v, status, length);
  if (status < 0) {
    AXISPICKSTATUS = -11;
    return;
  }
  std::memcpy(direction, v, sizeof v);
}
