// The entity selection dialogs.
#include "app/entity_selection.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Slider.H>
#include <FL/Fl_Window.H>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "app/utilities/dialog_placement.h"
#include "app/button_list.h"
#include "app/dialog_builder.h"
#include "app/element_filter.h"
#include "app/frame_services.h"
#include "app/graphics_view.h"
#include "app/graphics_view_widget.h"
#include "app/icon_bar.h"
#include "app/menu.h"
#include "app/messages.h"
#include "app/screen_interaction.h"
#include "app/screen_menus.h"
#include "app/selection_icons.h"
#include "app/startup.h"
#include "app/window_state.h"
#include "edit/kernel_neighbours.h"
#include "edit/selection_services.h"
#include "graphics/graphics.h"
#include "graphics/model_display.h"
#include "model/elem_pick.h"
#include "model/kernel_utils.h"
#include "app/part_list.h"
#include "model/part_ops.h"
#include "model/picking.h"
#include "model/selection.h"
#include "model/selection_neighbours.h"
#include "model/store.h"

int SELREJECT = 0;

int HILITEFILL = 0;

namespace {

constexpr int CROSS_CURSOR = 66;
constexpr int DEFAULT_CURSOR = 0;
constexpr int STEP_MAX = 500;  // step marks and reject records of the element dialog
constexpr int RESTRICT_MAX = 1000;
constexpr int CLICK_SLOP = 3;  // pixels a press may move and still be a click

void msg_int(int number, int n) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", n);
  sel_msg(number, text);
}

// ---------------------------------------------------------------------------
// Mouse input of the view while a dialog runs. Presses are latched as they
// are dispatched: a press and its release often arrive in the same turn,
// and the release clears the view's button words.

struct ViewLatch {
  int left_press = 0;  // a left press in the view (not a viewing gesture)
  int left_click = 0;  // that press released without moving
  int middle = 0;
  int right = 0;
  int down = 0;
  int moved = 0;
  int x = 0, y = 0;  // view pixels of the left press
  int root_x = 0, root_y = 0;
};
ViewLatch g_latch;
Fl_Event_Dispatch g_prev_dispatch = nullptr;
int g_latch_depth = 0;

int latch_dispatch(int event, Fl_Window* window) {
  if (event == FL_PUSH) VIEWLPRESS = VIEWBTN1 = VIEWBTN2 = VIEWBTN3 = 0;
  const int r = g_prev_dispatch ? g_prev_dispatch(event, window) : Fl::handle_(event, window);
  switch (event) {
    case FL_PUSH:
      if (Fl::event_state(FL_CTRL)) break;  // a viewing gesture
      if (VIEWLPRESS && graphics_view) {
        g_latch.left_press = 1;
        g_latch.down = 1;
        g_latch.moved = 0;
        g_latch.root_x = Fl::event_x_root();
        g_latch.root_y = Fl::event_y_root();
        g_latch.x = g_latch.root_x - graphics_view->x_root();
        g_latch.y = g_latch.root_y - graphics_view->y_root();
      }
      if (VIEWBTN2) g_latch.middle = 1;
      if (VIEWBTN3) g_latch.right = 1;
      break;
    case FL_DRAG:
      if (g_latch.down && (std::abs(Fl::event_x_root() - g_latch.root_x) > CLICK_SLOP ||
                           std::abs(Fl::event_y_root() - g_latch.root_y) > CLICK_SLOP))
        g_latch.moved = 1;
      break;
    case FL_RELEASE:
      if (g_latch.down) {
        g_latch.down = 0;
        if (!g_latch.moved) g_latch.left_click = 1;
      }
      break;
    default:
      break;
  }
  return r;
}

struct LatchScope {
  LatchScope() {
    if (g_latch_depth++ == 0) {
      g_prev_dispatch = Fl::event_dispatch();
      Fl::event_dispatch(latch_dispatch);
    }
    g_latch = ViewLatch();
  }
  ~LatchScope() {
    if (--g_latch_depth == 0) {
      Fl::event_dispatch(g_prev_dispatch);
      g_prev_dispatch = nullptr;
    }
    g_latch = ViewLatch();
  }
};

// ---------------------------------------------------------------------------
// What every selection dialog shares.

enum DlgKind { DK_LINE, DK_NODE, DK_PARTSET, DK_SURF, DK_PART, DK_ELEM, DK_SHOWSURF, DK_TRIMLINES };

struct SelDialog {
  DlgKind kind;
  DialogForm* form = nullptr;
  IconBar bar;
  IconBarItem rows[8] = {};
  int* mode = nullptr;  // static mode of the kind (pressed icon + 1)
  int state = 0;
  int active = 0;
  int picked = 0;
  int second = 0;
  float vx = 0.0f, vy = 0.0f;  // view-plane position of the last view click
  int pushed = 0;
  bool chain = false;  // line dialog with Chain Line
  // Controls (null when the description lacks them).
  Fl_Widget* ok = nullptr;
  Fl_Widget* cancel = nullptr;
  Fl_Button* reject = nullptr;
  Fl_Widget* undo = nullptr;
  Fl_Widget* by_part = nullptr;
  Fl_Widget* range = nullptr;
  Fl_Widget* displayed = nullptr;
  Fl_Widget* all = nullptr;
  Fl_Widget* count_label = nullptr;
  ButtonList* list = nullptr;
  char count_text[16] = "0";
  int choice = -1;  // single part: the chosen row (-1 none, -2 a pick found nothing)
  int row = 0;      // part set: clicked row + 1

  explicit SelDialog(DlgKind k) : kind(k) {}
  virtual ~SelDialog() = default;
  virtual void on_widget(Fl_Widget*) {}
  virtual void view_click(int px, int py);
  virtual bool click_needs_is_click() const {
    return kind == DK_NODE || kind == DK_PARTSET || kind == DK_SURF;
  }
  virtual int ok_state() const { return kind == DK_PARTSET ? 2 : 1; }
  Fl_Widget* control(const char* id) const { return form ? find_form_control(form, id) : nullptr; }
};

int g_mode_line = 1, g_mode_node = 1, g_mode_partset = 1, g_mode_surf = 1, g_mode_part = 1,
    g_mode_elem = 1;

SelDialog* g_line_dlg = nullptr;
SelDialog* g_node_dlg = nullptr;
SelDialog* g_partset_dlg = nullptr;
SelDialog* g_surf_dlg = nullptr;
int g_running = 0;  // dialogs running now (nested runs count)

int g_last_second = 0;  // second value of the last line pick
int g_restrict_option = 0;
int g_restrict_n = 0;
int g_restrict[RESTRICT_MAX];
int g_restricted = 0;

// The icons of each kind and their prompts.
struct IconSpec {
  SelectionIcon icon;
  int prompt1, prompt2;
};
const IconSpec ELEM_ICONS[] = {{SICON_PICK_ELEMENT, 0, 0},  {SICON_PICK_SURFACE, 0, 0},
                               {SICON_WINDOW, 101100, 102503}, {SICON_FREE_REGION, 102514, 0},
                               {SICON_SPREAD, 0, 0},        {SICON_POLYGON, 102516, 100158},
                               {SICON_CIRCLE, 103988, 103989}};
const IconSpec LINE_ICONS[] = {{SICON_PICK_LINE, 0, 0},
                               {SICON_WINDOW, 101100, 102503},
                               {SICON_POLYGON, 102516, 100158},
                               {SICON_CHAIN, 0, 0}};
const IconSpec NODE_ICONS[] = {{SICON_PICK_NODE, 0, 0},      {SICON_WINDOW, 101100, 102503},
                               {SICON_POLYGON, 102516, 100158}, {SICON_NEAR_LINE, 100164, 0},
                               {SICON_NEAR_PLANE, 100163, 0}, {SICON_CIRCLE, 103988, 103989}};
const IconSpec PART_ICONS[] = {
    {SICON_PICK_LINE, 0, 0}, {SICON_PICK_ELEMENT, 0, 0}, {SICON_SURFACE_LINE, 0, 0}};
const IconSpec PARTSET_ICONS[] = {{SICON_PICK_LINE, 0, 0},
                                  {SICON_PICK_ELEMENT, 0, 0},
                                  {SICON_PICK_SURFACE, 0, 0},
                                  {SICON_WINDOW, 101100, 102503},
                                  {SICON_POLYGON, 102516, 100158}};
const IconSpec SURF_ICONS[] = {{SICON_PICK_SURFACE, 0, 0},
                               {SICON_WINDOW, 101100, 102503},
                               {SICON_POLYGON, 102516, 100158},
                               {SICON_CIRCLE, 103988, 103989}};

const IconSpec* icon_specs(DlgKind kind, int& n) {
  switch (kind) {
    case DK_ELEM:
      n = 7;
      return ELEM_ICONS;
    case DK_LINE:
      n = 4;
      return LINE_ICONS;
    case DK_NODE:
      n = 6;
      return NODE_ICONS;
    case DK_PART:
      n = 3;
      return PART_ICONS;
    case DK_PARTSET:
      n = 5;
      return PARTSET_ICONS;
    default:
      n = 4;
      return SURF_ICONS;
  }
}

void spread_controls(SelDialog* d, bool on);

// The callback of every mode icon (data: the dialog).
void mode_chosen(Fl_Widget*, void* data) {
  auto* d = static_cast<SelDialog*>(data);
  const int i = pressed_icon(&d->bar);
  if (i < 0) return;
  *d->mode = i + 1;
  int n = 0;
  const IconSpec* icons = icon_specs(d->kind, n);
  if (i < n) {
    if (icons[i].prompt1) print_msg(icons[i].prompt1, "");
    if (icons[i].prompt2) print_msg(icons[i].prompt2, "");
  }
  if (d->kind == DK_NODE && i == 4 && d->active && d->state == 0) d->state = 9;
  if (d->kind == DK_ELEM) spread_controls(d, i == 4);
}

void set_label(Fl_Widget* w, char* text, int n) {
  if (!w) return;
  std::snprintf(text, 16, "%d", n);
  w->label(text);
  w->redraw_label();
}

// Builds the form at the placement origin.
bool open_form(SelDialog* d, const char* name) {
  int x = 0, y = 110;
  get_dialog_origin(&x, &y);
  Fl_Group* current = Fl_Group::current();
  d->form = new (std::nothrow) DialogForm(name, x, y);
  if (!d->form) {
    std::fprintf(stderr, "Memory malloc failed: %s\n", name);
    Fl_Group::current(current);
    return false;
  }
  d->form->end();
  Fl_Group::current(current);
  d->form->callback(Fl_Widget::default_callback);  // the close box reaches the run loop
  d->form->position(x, y);
  d->pushed = push_dialog_origin(0, d->form->h() + 20, d->form);
  return true;
}

// Builds the form at the placement origin and its icon bar.
bool build_dialog(SelDialog* d, const char* name, int* mode) {
  if (!open_form(d, name)) return false;
  for (Fl_Widget* w : {d->form->find_control("ID_LABEL1"), d->form->find_control("ID_LABEL2")})
    if (w) w->labelsize(DLG_LABEL_SIZE);
  // The icon bar on ID_BUTTON1 ... (ID_BUTTON6 stands fourth in the line
  // dialog with Chain Line).
  d->mode = mode;
  int n = 0;
  const IconSpec* icons = icon_specs(d->kind, n);
  Fl_Widget* buttons[8] = {};
  int rows = 0;
  for (int i = 0; i < n; ++i) {
    char id[32];
    std::snprintf(id, sizeof id, "ID_BUTTON%d", d->kind == DK_LINE && i == 3 ? 6 : i + 1);
    Fl_Widget* b = d->form->find_control(id);
    if (d->kind == DK_LINE && i == 3) {
      d->chain = b != nullptr;
      if (!b) break;
    }
    buttons[rows] = b;
    IconBarItem& row = d->rows[rows];
    row = IconBarItem{};
    row.kind = ICON_XPM;
    row.normal = selection_icon(icons[i].icon, false);
    row.inactive = selection_icon(icons[i].icon, true);
    row.callback = mode_chosen;
    row.user_data = d;
    ++rows;
  }
  d->rows[rows] = IconBarItem{};
  d->rows[rows].kind = ICON_END;
  Fl_Widget* group = d->form->find_control(d->kind == DK_PARTSET ? "ID_GROUP" : "ID_GROUP1");
  Fl_Widget* frame = d->form->find_control(
      d->kind == DK_PARTSET ? "ID_LABEL" : d->kind == DK_LINE || d->kind == DK_ELEM ? "ID_LABEL1"
                                                                                     : "ID_LABEL2");
  init_icon_bar(&d->bar, buttons, d->rows, group ? group->as_group() : nullptr, frame);
  if (*mode < 1 || *mode > rows) *mode = 1;
  press_icon(&d->bar, *mode - 1);
  return true;
}

void destroy_dialog(SelDialog* d) {
  if (!d) return;
  free_icon_bar(&d->bar);
  if (d->form) {
    d->form->hide();
    delete d->form;
    d->form = nullptr;
  }
  if (d->pushed) pop_dialog_origin(d);
  set_view_cursor(DEFAULT_CURSOR);
  delete d;
}

// Runs a dialog until a state code is set (see the header).
void run_dialog(SelDialog* d) {
  if (!d || !d->form) {
    if (d) d->state = -1;
    return;
  }
  d->form->set_non_modal();
  if (!d->form->shown()) d->form->show();
  LatchScope latch;
  ++g_running;
  d->active = 1;
  while (d->state == 0) {
    if (d->kind == DK_LINE) Fl::e_is_click = 0;
    Fl::wait(VIEW_WAIT_SECONDS);
    if (d->state != 0) break;  // set by a mode icon
    if (g_latch.middle)
      d->state = d->ok_state();
    else if (g_latch.right)
      d->state = -1;
    g_latch.middle = g_latch.right = 0;
    while (Fl_Widget* w = Fl::readqueue()) {
      set_view_cursor(CROSS_CURSOR);
      if (d->state != 0) continue;
      if (w == d->ok)
        d->state = d->ok_state();
      else if (w == d->cancel || w == d->form)
        d->state = -1;
      else
        d->on_widget(w);
    }
    if (d->state != 0) break;
    const bool pending = d->click_needs_is_click() ? g_latch.left_click != 0
                                                   : g_latch.left_press != 0;
    if (pending) {
      const int x = g_latch.x, y = g_latch.y;
      g_latch.left_press = g_latch.left_click = 0;
      d->view_click(x, y);
      TRACKPOS = 0;
      reset_pick_state();
    }
    if (!d->form->shown() && d->state == 0) d->state = -1;
  }
  d->active = 0;
  --g_running;
}

// The view-plane point of a view pixel; IDRAW -1 for the single picks.
void view_point(SelDialog* d, int px, int py) {
  float fx = float(px), fy = float(py);
  pixel_to_view(fx, fy, d->vx, d->vy);
}

int nearest_line_point(int line, float x, float y) {
  const int first = line == 1 ? 1 : IDIV1000(LINEPK[line - 1]) + 1;
  const int last = IDIV1000(LINEPK[line]);
  int best = first;
  float bd = -1.0f;
  for (int i = first; i <= last; ++i) {
    float px = 0, py = 0;
    project_to_view(LINEXYZ[i], px, py);
    const float dd = (px - x) * (px - x) + (py - y) * (py - y);
    if (bd < 0 || dd <= bd) {
      bd = dd;
      best = i;
    }
  }
  return best;
}

// The line pick with its report.
int pick_line_reported(SelDialog* d) {
  int line = 0;
  PICKLINE(line, LINEPK, LINEXYZ, d->vx, d->vy);
  if (line < 1 || line > NLINE) return 0;
  msg_int(101677, line);
  d->second = nearest_line_point(line, d->vx, d->vy);
  return line;
}

void SelDialog::view_click(int px, int py) {
  const int m = *mode;
  switch (kind) {
    case DK_LINE:
      if (m == 1 || m == 4) {
        IDRAW = -1;
        view_point(this, px, py);
        const int line = pick_line_reported(this);
        if (line > 0) {
          picked = line;
          state = m == 4 ? 6 : 10;
        }
      } else {
        state = m == 2 ? 3 : 4;
      }
      break;
    case DK_NODE:
      if (m == 1) {
        IDRAW = -1;
        view_point(this, px, py);
        const int node = PICKNODE(NODXYZ, NNODE, vx, vy, NODEID);
        if (node > 0) {
          msg_int(101685, IDIV100(NODEID[node]));
          picked = node;
          state = 10;
        }
      } else if (m == 4) {
        IDRAW = -1;
        view_point(this, px, py);
        const int line = pick_line_reported(this);
        if (line > 0) {
          picked = line;
          state = 8;
        }
      } else {
        static const int codes[] = {0, 10, 3, 4, 8, 9, 12};
        state = codes[m];
      }
      break;
    case DK_PARTSET:
      if (m <= 3) {
        view_point(this, px, py);
        state = m + 2;
      } else {
        state = m + 2;
      }
      break;
    case DK_SURF:
      if (m == 1) {
        IDRAW = -1;
        view_point(this, px, py);
        int s = 0;
        if (g_restricted) {
          int status = 0;
          pick_listed_surf(s, vx, vy, status, g_restrict_option, g_restrict, g_restrict_n);
        } else {
          const int flag = 1;
          PICKSURF(s, vx, vy, flag);
        }
        if (s > 0) {
          picked = s;
          state = 10;
        }
      } else {
        state = m == 2 ? 3 : m == 3 ? 4 : 8;
      }
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------------------
// Line, node and surface dialogs.

struct ThinDialog : SelDialog {
  explicit ThinDialog(DlgKind k) : SelDialog(k) {}
  void on_widget(Fl_Widget* w) override {
    if (w == reject) {
      SELREJECT = !SELREJECT;
      state = kind == DK_NODE ? 11 : 2;
    } else if (w == undo) {
      state = -2;
    } else if (w == by_part) {
      state = 5;
    } else if (w == range) {
      state = 7;
    } else if (w == displayed) {
      state = 6;
    }
  }
};

SelDialog* create_thin(DlgKind kind, const char* name) {
  reset_pick_state();
  auto* d = new (std::nothrow) ThinDialog(kind);
  if (!d) return nullptr;
  int* mode = kind == DK_LINE ? &g_mode_line : kind == DK_NODE ? &g_mode_node : &g_mode_surf;
  if (!build_dialog(d, name, mode)) {
    destroy_dialog(d);
    return nullptr;
  }
  d->ok = d->control("ID_OK");
  d->cancel = d->control("ID_CANCEL");
  d->reject = dynamic_cast<Fl_Button*>(d->control("ID_CHECKBOX1"));
  if (kind == DK_LINE) {
    d->by_part = d->control("ID_BUTTON4");
    d->undo = d->control("ID_BUTTON5");
    if (Fl_Widget* l = d->control("ID_LABEL1")) l->align(FL_ALIGN_INSIDE | FL_ALIGN_LEFT);
  } else {
    d->by_part = d->control("ID_PART");
    d->undo = d->control("ID_REJECT");
    d->range = d->control(kind == DK_NODE ? "ID_NODE_RANGE" : "ID_SURF_RANGE");
    if (kind == DK_SURF) d->displayed = d->control("ID_DISPLAYED");
    d->form->size(196, kind == DK_NODE ? 261 : 256);
  }
  TRACKPOS = 1;
  return d;
}

// Open modes: 1 everything; 2 and 3 the first mode only, without the group
// buttons, OK and the reject box (3 keeps Undo).
void set_open_mode(SelDialog* d, int mode) {
  if (mode == 1) {
    set_icon_bar_active(&d->bar, 1);
    for (Fl_Widget* w : {d->ok, d->cancel, static_cast<Fl_Widget*>(d->reject), d->undo, d->by_part,
                         d->range, d->displayed})
      if (w) w->activate();
    if (d->kind == DK_SURF)
      for (int i = 1; i <= 2; ++i) set_icon_active(&d->bar, i, 1);
  } else {
    const int p = pressed_icon(&d->bar);
    if (p >= 0) release_icon(&d->bar, p);
    press_icon(&d->bar, 0);
    *d->mode = 1;
    set_icon_bar_active(&d->bar, 0);
    for (Fl_Widget* w : {d->ok, static_cast<Fl_Widget*>(d->reject), d->undo, d->by_part, d->range,
                         d->displayed})
      if (w) w->deactivate();
    if (d->kind == DK_SURF)
      for (int i = 1; i <= 2; ++i) set_icon_active(&d->bar, i, 0);
    if (mode == 3 && d->undo) d->undo->activate();
  }
  if (d->reject) d->reject->value(SELREJECT ? 1 : 0);
  d->state = 0;
}

void finish_run(int state) {
  if (state == 1 || state == -1) SELREJECT = 0;
  Fl::e_is_click = 0;
}

void line_dlg(int& line, int& mode, bool chain) {
  if (mode == -10) {
    destroy_dialog(g_line_dlg);
    g_line_dlg = nullptr;
    return;
  }
  line = 0;
  if (NLINE <= 0 || SHOWLN == 0) {
    ring_bell();
    sel_msg(NLINE <= 0 ? 100412 : 101990, "");
    mode = -1;
    return;
  }
  set_busy_flag(1);
  print_msg(102454, "");
  const int open = mode;
  if (g_line_dlg && g_line_dlg->chain != chain) {
    destroy_dialog(g_line_dlg);
    g_line_dlg = nullptr;
  }
  if (!g_line_dlg) g_line_dlg = create_thin(DK_LINE, chain ? "uidf_selectline2.dlg" : "uidf_selectline.dlg");
  SelDialog* d = g_line_dlg;
  if (!d) {
    mode = -1;
    set_busy_flag(0);
    return;
  }
  if (!d->form->active()) d->form->activate();
  set_open_mode(d, open);
  run_dialog(d);
  const int state = d->state;
  line = state == 10 || state == 6 ? d->picked : 0;
  g_last_second = d->second;
  mode = state;
  if (open == 2 || open == 3 || state == 1 || state == -1) {
    destroy_dialog(d);
    g_line_dlg = nullptr;
  } else if (state == 5) {
    d->form->deactivate();
  }
  finish_run(state);
  set_busy_flag(0);
}

// ---------------------------------------------------------------------------
// Single part.

class PartSelectDlg : public SelDialog {
 public:
  PartSelectDlg() : SelDialog(DK_PART) {}
  void view_click(int px, int py) override {
    view_point(this, px, py);
    const int modes[] = {2, 3, 4};
    const int keep = 1;
    int part = 0;
    PICKPARTOFF(modes[std::clamp(*mode, 1, 3) - 1], keep, vx, vy, part);
    if (part >= 1) {
      choice = part - 1;
      state = 1;
    } else {
      choice = -2;
    }
  }
  bool click_needs_is_click() const override { return false; }
};

void part_row_clicked(Fl_Widget*, ButtonListItem* item) {
  auto* d = static_cast<PartSelectDlg*>(item->data);
  if (!d || !item->list) return;
  d->choice = button_list_index_of(item->list, item);
  if (d->state == 0) d->state = 1;
}

// ---------------------------------------------------------------------------
// The part set.

class PartSetDlg : public SelDialog {
 public:
  PartSetDlg() : SelDialog(DK_PARTSET) {}
  void on_widget(Fl_Widget* w) override {
    if (w == reject) {
      SELREJECT = reject->value() ? 1 : 0;
    } else if (w == displayed) {
      state = 9;
    } else if (w == all) {
      state = 11;
    } else if (w == undo) {
      state = 10;
    }
  }
};

void partset_row_clicked(Fl_Widget*, ButtonListItem* item) {
  auto* d = static_cast<PartSetDlg*>(item->data);
  if (!d || !item->list) return;
  d->row = button_list_index_of(item->list, item) + 1;
  if (d->state == 0) d->state = 8;
}

void move_control(SelDialog* d, const char* id, int x, int y, int w = -1, int h = -1) {
  if (Fl_Widget* c = d->control(id)) c->resize(x < 0 ? c->x() : x, y, w < 0 ? c->w() : w, h < 0 ? c->h() : h);
}

// The part list at (5, y): one row per part, single selection.
ButtonList* build_parts(SelDialog* d, int y, PartRowCallback callback) {
  ButtonList* saved = PARTLIST;
  PARTLIST = nullptr;
  Fl_Group* current = Fl_Group::current();
  d->form->begin();
  ButtonList* list = build_part_list(5, y, 186, 1, d, callback);
  d->form->end();
  Fl_Group::current(current);
  PARTLIST = saved;
  return list;
}

void refresh_partset(SelDialog* d) {
  if (d->reject) d->reject->value(SELREJECT ? 1 : 0);
  set_label(d->count_label, d->count_text, NPARTSEL);
  if (!d->list) return;
  const int n = button_list_count(d->list);
  for (int i = 0; i < n; ++i) {
    const int p = i + 1;
    const int colour = int(part_palette_color(p));
    if (p <= PART_SLOTS && PARTSELFLAG[p]) {
      set_button_item_color(d->list, i, PARTON[p] == 1 ? colour : 15);
      set_button_item_label_color(d->list, i, TOOLKIT_BLACK);
    } else {
      set_button_item_color(d->list, i, TOOLKIT_BLACK);
      set_button_item_label_color(d->list, i, colour);
    }
  }
  d->list->redraw();
}

// ---------------------------------------------------------------------------
// Element dialog.

class ElemSelectDlg : public SelDialog {
 public:
  ElemSelectDlg() : SelDialog(DK_ELEM) {}
  ~ElemSelectDlg() override = default;
  bool click_needs_is_click() const override { return false; }
  void view_click(int px, int py) override;
  void on_widget(Fl_Widget* w) override;

  bool allocate(int preset_count, const int* preset);
  void merge(bool rejecting, bool undoing);
  void show_count() { set_label(count_label, count_text, int(sel.size())); }
  void draw_candidates(bool highlight);
  void apply_done();
  void undo_step();
  void select_all(bool displayed_only);
  void cancel_selection();
  void rebuild_highlight();

  std::vector<int> flags;             // NELEM + 100
  std::vector<int> sel;               // the selection in the order added
  std::vector<int> cand;              // candidates of the last operation
  std::vector<int> marks;             // step marks (at most STEP_MAX)
  std::vector<std::vector<int>> rejects;  // reject records (at most STEP_MAX)
  bool memory_ok = false;
  int reject_mode = 0;
  int part_chosen = -1;
  char part_label[16] = "Unspecified";
  char angle_text[16] = "0";
  Fl_Button* pick_box = nullptr;    // ID_CHECKBOX1
  Fl_Button* group_box = nullptr;   // ID_CHECKBOX2
  Fl_Button* reject_box = nullptr;  // ID_CHECKBOX3
  Fl_Button* filter_box = nullptr;
  Fl_Widget* filter_button = nullptr;
  Fl_Widget* group2 = nullptr;
  Fl_Choice* choice1 = nullptr;
  Fl_Widget* part_button = nullptr;
  Fl_Widget* part_caption = nullptr;
  Fl_Input* input1 = nullptr;
  Fl_Input* input2 = nullptr;
  Fl_Widget* done = nullptr;
  Fl_Widget* all_displayed = nullptr;
  Fl_Widget* all_model = nullptr;
  Fl_Slider* slider = nullptr;
  Fl_Widget* angle_label = nullptr;
  int result = 0;
};

void spread_controls(SelDialog* base, bool on) {
  auto* d = static_cast<ElemSelectDlg*>(base);
  for (Fl_Widget* w : {static_cast<Fl_Widget*>(d->slider), d->angle_label})
    if (w) on ? w->activate() : w->deactivate();
}

bool ElemSelectDlg::allocate(int preset_count, const int* preset) {
  try {
    flags.assign(std::size_t(NELEM) + 100, 0);
  } catch (const std::bad_alloc&) {
    sel_msg(100257, "");
    return false;
  }
  try {
    sel.reserve(std::size_t(NELEM));
    cand.reserve(std::size_t(NELEM) + 1000);
  } catch (const std::bad_alloc&) {
    ring_bell();
    sel_msg(100258, "");
    return false;
  }
  memory_ok = true;
  if (preset_count > 0 && preset) {
    cand.assign(preset, preset + preset_count);
    merge(false, false);
  }
  return true;
}

bool live(int e) { return e >= 1 && e <= NELEM && ELEMREC[e][0] >= 1; }

void ElemSelectDlg::merge(bool rejecting, bool undoing) {
  if (!memory_ok) return;
  set_busy_lamp();
  if (!rejecting) {
    const std::size_t before = sel.size();
    for (int e : cand) {
      if (!live(e) || flags[std::size_t(e)]) continue;
      flags[std::size_t(e)] = 1;
      sel.push_back(e);
    }
    if (sel.size() > before && !undoing) {
      if (int(marks.size()) == STEP_MAX) {
        marks.erase(marks.begin());
        sel_msg(100250, "");
      }
      marks.push_back(int(sel.size()));
    }
  } else {
    std::vector<int> removed;
    for (int e : cand) {
      if (e < 1 || e > NELEM || !flags[std::size_t(e)]) continue;
      flags[std::size_t(e)] = 0;
      removed.push_back(e);
    }
    if (!removed.empty()) {
      if (!undoing && int(rejects.size()) == STEP_MAX) {
        // No room to record the step for Undo: it is refused whole.
        for (int e : removed) flags[std::size_t(e)] = 1;
        draw_candidates(true);
        ring_bell();
        sel_msg(109901, "REJECT");
        set_ready_lamp();
        return;
      }
      // Compact the list in order; marks beyond a removed position drop.
      std::size_t kept = 0;
      std::vector<int> positions;
      for (std::size_t i = 0; i < sel.size(); ++i) {
        if (flags[std::size_t(sel[i])])
          sel[kept++] = sel[i];
        else
          positions.push_back(int(i) + 1);
      }
      sel.resize(kept);
      for (int& m : marks)
        m -= int(std::lower_bound(positions.begin(), positions.end(), m) - positions.begin());
      std::vector<int> cleaned;
      for (int m : marks)
        if (m > 0 && (cleaned.empty() || m > cleaned.back())) cleaned.push_back(m);
      marks.swap(cleaned);
      if (!undoing) rejects.push_back(std::move(removed));
    }
  }
  show_count();
  set_ready_lamp();
}

void ElemSelectDlg::draw_candidates(bool highlight) {
  if (highlight) {
    SETPARTCOLOR(PARTCAP);
    for (int e : cand)
      if (live(e)) EDITVIEW.draw_elem(e);
  } else {
    DRAWELPCOL(int(cand.size()), cand.data());
  }
}

void ElemSelectDlg::rebuild_highlight() {
  if (!HILITEFILL) return;
  end_highlight();
  begin_highlight();
  const int saved = IDRAW;
  IDRAW = 1;
  SETPARTCOLOR(PARTCAP);
  for (int e : sel) EDITVIEW.draw_elem(e);
  IDRAW = saved;
  redraw_graphics();
}

// Elements reached from `seed` across shared edges while the angle between
// neighbouring normals stays within `angle` degrees.
void spread_from(int seed, float angle, std::vector<int>& out) {
  out.clear();
  if (!live(seed)) return;
  std::vector<std::vector<int>> of_node(std::size_t(NNODE) + 1);
  for (int e = 1; e <= NELEM; ++e) {
    if (!live(e) || ELTYPE(ELCODE[e]) > ELT_LASTGEOM) continue;
    const int nn = std::min(ELNNODE(ELCODE[e]), 8);
    for (int k = 0; k < nn; ++k) {
      const int n = ELEMREC[e][2 + k];
      if (n >= 1 && n <= NNODE) of_node[std::size_t(n)].push_back(e);
    }
  }
  const float cosmax = std::cos(angle * float(M_PI) / 180.0f) - 1e-6f;
  std::vector<char> seen(std::size_t(NELEM) + 1, 0);
  std::vector<int> todo = {seed};
  seen[std::size_t(seed)] = 1;
  const int zero = 0;
  while (!todo.empty()) {
    const int e = todo.back();
    todo.pop_back();
    out.push_back(e);
    ELEMNORMAL(NODXYZ, ELEMREC, e, zero);
    const float ne[3] = {ELNORM[e][0], ELNORM[e][1], ELNORM[e][2]};
    const int nn = std::min(ELNNODE(ELCODE[e]), 8);
    for (int k = 0; k < nn; ++k) {
      const int a = ELEMREC[e][2 + k], b = ELEMREC[e][2 + (k + 1) % nn];
      if (a < 1 || a > NNODE) continue;
      for (int f : of_node[std::size_t(a)]) {
        if (seen[std::size_t(f)]) continue;
        const int fn = std::min(ELNNODE(ELCODE[f]), 8);
        bool shares = false;
        for (int j = 0; j < fn && !shares; ++j) shares = ELEMREC[f][2 + j] == b;
        if (!shares) continue;
        ELEMNORMAL(NODXYZ, ELEMREC, f, zero);
        const float c = ne[0] * ELNORM[f][0] + ne[1] * ELNORM[f][1] + ne[2] * ELNORM[f][2];
        if (c < cosmax) continue;
        seen[std::size_t(f)] = 1;
        todo.push_back(f);
      }
    }
  }
}

void ElemSelectDlg::view_click(int px, int py) {
  if (!memory_ok) return;
  if (reject_mode && sel.empty()) {
    ring_bell();
    sel_msg(100248, "");
    return;
  }
  set_busy_lamp();
  cand.clear();
  float fx = float(px), fy = float(py);
  pixel_to_view(fx, fy, vx, vy);
  const int colour_mode = reject_mode ? 0 : 1;
  std::vector<int> buffer(std::size_t(NELEM) + 1000, 0);
  int count = 0;
  switch (*mode) {
    case 1: {  // Element
      int picked_one = 0, index = 0, id = 0;
      pick_elem_at_pt(colour_mode, picked_one, index, vx, vy, id);
      if (picked_one && index > 0) {
        cand.push_back(index);
        if (!reject_mode && flags[std::size_t(index)]) {
          ring_bell();
          msg_int(100249, index);
        }
      }
      break;
    }
    case 2: {  // Surface
      int s = 0;
      const int flag = 1;
      PICKSURF(s, vx, vy, flag);
      if (s > 0)
        for (int e = 1; e <= NELEM; ++e)
          if (live(e) && ELEMREC[e][1] == s && !elem_type_filtered(ELTYPE(ELCODE[e])))
            cand.push_back(e);
      draw_candidates(!reject_mode);
      break;
    }
    case 3:
    case 4:
    case 6: {  // Drag Window, Free Region, Multi-Point Region
      PICKSTART = {px, py, 1};
      const int kind = *mode == 3 ? 1 : *mode == 4 ? 2 : 3;
      if (select_elems_in_region(colour_mode, count, buffer.data(), kind) == 1)
        cand.assign(buffer.begin(), buffer.begin() + count);
      PICKSTART.valid = 0;
      break;
    }
    case 5: {  // Spread
      const int seed = find_nearest_elem(vx, vy);
      if (seed > 0 && !elem_type_filtered(ELTYPE(ELCODE[seed]))) {
        spread_from(seed, slider ? float(slider->value()) : 0.0f, cand);
        draw_candidates(!reject_mode);
      }
      break;
    }
    case 7: {  // Circular Region
      PICKSTART = {px, py, 1};
      int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
      pick_screen_line_or_rect(0, x0, y0, x1, y1);
      PICKSTART.valid = 0;
      float a = float(x0), b = float(y0), c = float(x1), e = float(y1), cx, cy, rx, ry;
      pixel_to_view(a, b, cx, cy);
      pixel_to_view(c, e, rx, ry);
      select_elems_in_circle(cx, cy, rx, ry, colour_mode, count, buffer.data());
      cand.assign(buffer.begin(), buffer.begin() + count);
      break;
    }
    default:
      break;
  }
  merge(reject_mode != 0, false);
  if (reject_mode) rebuild_highlight();
  redraw_graphics();
  set_ready_lamp();
}

void ElemSelectDlg::select_all(bool displayed_only) {
  if (reject_mode && sel.empty()) {
    ring_bell();
    sel_msg(100253, "");
    return;
  }
  cand.clear();
  for (int e = 1; e <= NELEM; ++e) {
    if (!live(e) || ELTYPE(ELCODE[e]) > ELT_LASTGEOM) continue;
    const int p = ELPART(ELCODE[e]);
    const bool shown = p >= 1 && p <= PART_SLOTS && PARTON[p] >= 1;
    if (displayed_only && !shown) continue;
    if (elem_type_filtered(ELTYPE(ELCODE[e]))) continue;
    cand.push_back(e);
  }
  if (reject_mode) {
    DRAWELPCOL(int(cand.size()), cand.data());
  } else {
    SETPARTCOLOR(PARTCAP);
    for (int e : cand) {
      const int p = ELPART(ELCODE[e]);
      if (p >= 1 && p <= PART_SLOTS && PARTON[p] >= 1) EDITVIEW.draw_elem(e);
    }
  }
  merge(reject_mode != 0, false);
  redraw_graphics();
}

bool positive_whole(const char* text, long& value) {
  if (!text || !*text) return false;
  char* end = nullptr;
  value = std::strtol(text, &end, 10);
  return end && *end == 0 && value > 0;
}

void ElemSelectDlg::apply_done() {
  if (reject_mode && sel.empty()) {
    ring_bell();
    sel_msg(100253, "");
    return;
  }
  cand.clear();
  if (input1 && input1->visible()) {
    long a = 0, b = 0;
    if (!input1->value()[0] || !input2 || !input2->value()[0]) {
      sel_msg(100255, "");
      return;
    }
    if (!positive_whole(input1->value(), a) || !positive_whole(input2->value(), b)) {
      ring_bell();
      sel_msg(100256, "");
      return;
    }
    input1->value("");
    input2->value("");
    const long lo = std::min(a, b), hi = std::max(a, b);
    for (int e = 1; e <= NELEM; ++e)
      if (live(e) && ELEMREC[e][0] >= lo && ELEMREC[e][0] <= hi &&
          !elem_type_filtered(ELTYPE(ELCODE[e])))
        cand.push_back(e);
  } else {
    if (part_chosen < 0 || part_chosen >= NPART) {
      ring_bell();
      sel_msg(100254, "");
      return;
    }
    const int p = part_chosen + 1;
    for (int e = 1; e <= NELEM; ++e)
      if (live(e) && ELPART(ELCODE[e]) == p && !elem_type_filtered(ELTYPE(ELCODE[e])))
        cand.push_back(e);
  }
  draw_candidates(!reject_mode);
  merge(reject_mode != 0, false);
  redraw_graphics();
}

void ElemSelectDlg::undo_step() {
  cand.clear();
  if (reject_mode) {
    if (rejects.empty()) {
      sel_msg(100252, "");
      ring_bell();
      return;
    }
    cand = std::move(rejects.back());
    rejects.pop_back();
  } else {
    if (marks.empty()) {
      sel_msg(100252, "");
      ring_bell();
      return;
    }
    const int last = marks.back();
    marks.pop_back();
    const int prev = marks.empty() ? 0 : marks.back();
    sel_msg(103618, "");
    const int hi = std::min(last, int(sel.size()));
    if (prev < hi) cand.assign(sel.begin() + prev, sel.begin() + hi);
  }
  // An undone add is removed, an undone reject restored.
  draw_candidates(reject_mode != 0);
  merge(reject_mode == 0, true);
  rebuild_highlight();
  redraw_graphics();
}

void ElemSelectDlg::cancel_selection() {
  DRAWELPCOL(int(sel.size()), sel.data());
  for (int e : sel) flags[std::size_t(e)] = 0;
  sel.clear();
  show_count();
}

void ElemSelectDlg::on_widget(Fl_Widget* w) {
  if (w == pick_box || w == group_box) {
    const bool picking = w == pick_box ? pick_box->value() != 0 : group_box->value() == 0;
    if (pick_box) pick_box->value(picking ? 1 : 0);
    if (group_box) group_box->value(picking ? 0 : 1);
    set_icon_bar_active(&bar, picking ? 1 : 0);
    for (Fl_Widget* c : {group2, static_cast<Fl_Widget*>(choice1)})
      if (c) picking ? c->deactivate() : c->activate();
    spread_controls(this, picking && *mode == 5);
  } else if (w == choice1) {
    const bool range = choice1->value() == 1;
    for (Fl_Widget* c : {part_button, part_caption})
      if (c) range ? c->hide() : c->show();
    for (Fl_Widget* c : {static_cast<Fl_Widget*>(input1), static_cast<Fl_Widget*>(input2)})
      if (c) range ? c->show() : c->hide();
    if (range) {
      if (part_caption) part_caption->label("Name");
      if (done) done->activate();
    }
  } else if (w == part_button) {
    form->deactivate();
    int part = 0;
    select_part_dlg(part);
    form->activate();
    part_chosen = part >= 1 ? part - 1 : -1;
    if (part >= 1 && part <= PART_SLOTS) {
      int n = 0;
      for (int i = 0; i < PARTNAME_LEN && PARTNAME[part][i]; ++i) part_label[n++] = PARTNAME[part][i];
      while (n > 0 && part_label[n - 1] == ' ') --n;
      part_label[n] = 0;
    } else {
      std::snprintf(part_label, sizeof part_label, "Unspecified");
    }
    part_button->label(part_label);
    part_button->redraw();
    apply_done();
  } else if (w == input1 || w == input2) {
    auto* in = static_cast<Fl_Input*>(w);
    long v = 0;
    if (in->value()[0] && !positive_whole(in->value(), v)) {
      in->value("");
      ring_bell();
      sel_msg(100256, "");
    }
  } else if (w == done) {
    apply_done();
  } else if (w == all_displayed) {
    select_all(true);
  } else if (w == all_model) {
    select_all(false);
  } else if (w == undo) {
    undo_step();
  } else if (w == reject_box) {
    reject_mode = reject_box->value() ? 1 : 0;
  } else if (w == filter_box) {
    ELEMFILTERON = filter_box->value() ? 1 : 0;
    if (filter_button) ELEMFILTERON ? filter_button->activate() : filter_button->deactivate();
  } else if (w == filter_button) {
    form->deactivate();
    if (TypeFilterDlg* f = init_type_filter_dlg("gui_element_filter.dlg", 0, 0)) {
      run_type_filter_dlg(f);
      delete_type_filter_dlg(f);
    }
    form->activate();
  } else if (w == slider) {
    const int v = int(slider->value());
    if (angle_label) {
      std::snprintf(angle_text, sizeof angle_text, "%d", v);
      angle_label->label(angle_text);
      angle_label->position(int(v * 1.9 + 8), angle_label->y());
      form->redraw();
    }
  }
}

ElemSelectDlg* create_elem_dlg(int preset_count, const int* preset) {
  auto* d = new (std::nothrow) ElemSelectDlg();
  if (!d) return nullptr;
  if (!build_dialog(d, "uidf_selectelement.dlg", &g_mode_elem)) {
    destroy_dialog(d);
    return nullptr;
  }
  d->ok = d->control("ID_OK");
  d->cancel = d->control("ID_CANCEL");
  d->undo = d->control("ID_BUTTON11");
  d->count_label = d->control("ID_LABEL9");
  d->pick_box = dynamic_cast<Fl_Button*>(d->control("ID_CHECKBOX1"));
  d->group_box = dynamic_cast<Fl_Button*>(d->control("ID_CHECKBOX2"));
  d->reject_box = dynamic_cast<Fl_Button*>(d->control("ID_CHECKBOX3"));
  d->filter_box = dynamic_cast<Fl_Button*>(d->control("ID_CHECKBOX_FILTER"));
  d->filter_button = d->control("ID_BUTTON_FILTER");
  d->group2 = d->control("ID_GROUP2");
  d->choice1 = dynamic_cast<Fl_Choice*>(d->control("ID_CHOICE1"));
  d->part_button = d->control("ID_BUTTON_PART");
  d->part_caption = d->control("ID_LABEL6");
  d->input1 = dynamic_cast<Fl_Input*>(d->control("ID_INPUT1"));
  d->input2 = dynamic_cast<Fl_Input*>(d->control("ID_INPUT2"));
  d->done = d->control("ID_BUTTON_DONE");
  d->all_displayed = d->control("ID_BUTTON9");
  d->all_model = d->control("ID_BUTTON10");
  d->slider = dynamic_cast<Fl_Slider*>(d->control("ID_SLIDER1"));
  d->angle_label = d->control("ID_LABEL2");
  if (d->pick_box) d->pick_box->value(1);
  if (d->group_box) d->group_box->value(0);
  if (d->reject_box) d->reject_box->value(0);
  if (d->filter_box) d->filter_box->value(ELEMFILTERON ? 1 : 0);
  if (d->filter_button) ELEMFILTERON ? d->filter_button->activate() : d->filter_button->deactivate();
  if (d->choice1) {
    d->choice1->clear();
    d->choice1->add("&Part");
    d->choice1->add("&Range");
    d->choice1->value(0);
    d->choice1->deactivate();
  }
  if (d->group2) d->group2->deactivate();
  for (Fl_Widget* c : {static_cast<Fl_Widget*>(d->input1), static_cast<Fl_Widget*>(d->input2)})
    if (c) {
      c->hide();
      c->when(FL_WHEN_RELEASE | FL_WHEN_ENTER_KEY);
    }
  if (d->part_button) d->part_button->label(d->part_label);
  if (d->slider) {
    d->slider->bounds(0, 90);
    d->slider->step(1);
    d->slider->value(0);
  }
  if (d->angle_label) {
    d->angle_label->label(d->angle_text);
    d->angle_label->position(8, d->angle_label->y());
  }
  spread_controls(d, *d->mode == 5);
  d->allocate(preset_count, preset);
  d->show_count();
  print_msg(100259, "");
  return d;
}

// Runs the element dialog until OK or Cancel; 1 or -1.
int run_elem_dlg(ElemSelectDlg* d) {
  for (;;) {
    d->state = 0;
    run_dialog(d);
    if (d->state == 1) {
      d->form->hide();
      set_view_cursor(DEFAULT_CURSOR);
      return 1;
    }
    if (d->state == -1) {
      d->cancel_selection();
      d->form->hide();
      set_view_cursor(DEFAULT_CURSOR);
      return -1;
    }
  }
}

void sorted_selection(const ElemSelectDlg* d, int& count, int* list) {
  count = 0;
  for (int e = 1; e <= NELEM; ++e)
    if (d->flags[std::size_t(e)]) list[count++] = e;
}

}  // namespace

// ---------------------------------------------------------------------------
// Front ends.

int selection_dialog_active() { return g_running > 0 ? 1 : 0; }

void frame::select_elems_dlg(int& count, int* list) {
  count = 0;
  if (NELEM <= 0) {
    ring_bell();
    sel_msg(100247, "");
    return;
  }
  ElemSelectDlg* d = create_elem_dlg(0, nullptr);
  if (!d) return;
  if (run_elem_dlg(d) == 1 && d->memory_ok) sorted_selection(d, count, list);
  RESTORECOLOR();
  destroy_dialog(d);
}

void edit_elem_selection_dlg(int& count, int* list) {
  // A preset of every element (count NELEM) is a selection like any other.
  if (NELEM <= 0 || count > NELEM) {
    sel_msg(100247, "");
    return;
  }
  ElemSelectDlg* d = create_elem_dlg(count, list);
  if (!d) return;
  if (run_elem_dlg(d) == 1 && d->memory_ok)
    sorted_selection(d, count, list);
  else
    count = -1;
  RESTORECOLOR();
  destroy_dialog(d);
}

void frame::select_line_dlg(int& line, int& mode) { line_dlg(line, mode, false); }
void frame::select_line_dlg2(int& line, int& mode) { line_dlg(line, mode, true); }

void pick_one_line_dlg(int& line, int& second, int& mode) {
  mode = 2;
  select_line_dlg(line, mode);
  second = g_last_second;
}

void frame::select_node_dlg(int& node, int& mode) {
  node = 0;
  const int open = mode;
  if (!g_node_dlg) g_node_dlg = create_thin(DK_NODE, "uidf_selectnode.dlg");
  SelDialog* d = g_node_dlg;
  if (!d) {
    mode = -1;
    return;
  }
  set_open_mode(d, open);
  run_dialog(d);
  const int state = d->state;
  node = state == 10 || state == 8 ? d->picked : 0;
  mode = state;
  if (open == 2 || state == 1 || state == -1) {
    destroy_dialog(d);
    g_node_dlg = nullptr;
  }
  finish_run(state);
}

void frame::select_part_dlg(int& part) {
  part = 0;
  auto* d = new (std::nothrow) PartSelectDlg();
  if (!d) return;
  if (!build_dialog(d, "uidf_selectpart.dlg", &g_mode_part)) {
    destroy_dialog(d);
    return;
  }
  d->choice = -1;
  d->cancel = d->control("ID_CANCEL");
  d->ok = d->control("ID_OK");
  const int n = std::clamp(NPART, 0, PART_SLOTS);
  const int L = part_list_height(n);
  d->list = build_parts(d, 100, part_row_clicked);
  move_control(d, "ID_LABEL4", -1, L + 105);
  move_control(d, "ID_CANCEL", 5, L + 112);
  if (d->ok) {
    d->ok->resize(d->ok->x(), L + 112, d->ok->w(), d->ok->h());
    d->ok->hide();
  }
  d->form->size(d->form->w(), L + 141);
  d->form->redraw();
  run_dialog(d);
  if (d->state == 1) part = d->choice + 1;
  destroy_dialog(d);
  Fl::e_is_click = 0;
}

void frame::select_parts_multi_dlg(int& state, int& row, int& reject, float& x, float& y) {
  SelDialog* d = g_partset_dlg;
  if (!d) {
    reset_pick_state();
    d = new (std::nothrow) PartSetDlg();
    if (!d || !build_dialog(d, "part_seperatepart_selectpart.dlg", &g_mode_partset)) {
      destroy_dialog(d);
      state = -1;
      return;
    }
    d->ok = d->control("ID_OK");
    d->cancel = d->control("ID_CANCEL");
    d->reject = dynamic_cast<Fl_Button*>(d->control("ID_CHECK"));
    d->displayed = d->control("ID_BUTTON6");
    d->all = d->control("ID_BUTTON7");
    d->undo = d->control("ID_BUTTON8");
    d->count_label = d->control("ID_LABEL4");
    SELREJECT = 0;
    const int n = std::clamp(NPART, 0, PART_SLOTS);
    const int L = part_list_height(n);
    move_control(d, "ID_LABEL1", 5, 5);
    move_control(d, "ID_LABEL2", 5, 129);
    d->list = build_parts(d, 153, partset_row_clicked);
    move_control(d, "ID_GROUP1", -1, L + 158);
    move_control(d, "ID_CHECK", 12, L + 171);
    move_control(d, "ID_LABEL3", 5, L + 199);
    move_control(d, "ID_LABEL4", 151, L + 199);
    move_control(d, "ID_BUTTON6", 5, L + 228, 90, 24);
    move_control(d, "ID_BUTTON7", 101, L + 228, 90, 24);
    move_control(d, "ID_BUTTON8", 5, L + 257, 186, 24);
    move_control(d, "ID_LABEL6", -1, L + 286);
    move_control(d, "ID_OK", 5, L + 293, 90, 24);
    move_control(d, "ID_CANCEL", 101, L + 293);
    d->form->size(196, L + 322);
    SETPARTCOLOR(PARTCAP);
    TRACKPOS = 1;
    g_partset_dlg = d;
  }
  refresh_partset(d);
  d->state = 0;
  run_dialog(d);
  state = d->state;
  row = d->row;
  reject = SELREJECT;
  x = d->vx;
  y = d->vy;
  if (state == 2 || state == -1) {
    destroy_dialog(d);
    g_partset_dlg = nullptr;
  }
  finish_run(state == 2 ? 1 : state);
}

void restrict_surf_pick(const int& option, const int* surfaces, const int& n) {
  std::fill(g_restrict, g_restrict + RESTRICT_MAX, 0);
  g_restrict_n = std::clamp(n, 0, RESTRICT_MAX);
  for (int i = 0; i < g_restrict_n && surfaces; ++i) g_restrict[i] = surfaces[i];
  g_restrict_option = option;
  g_restricted = 1;
}

void clear_surf_pick_restriction() {
  g_restricted = 0;
  g_restrict_n = 0;
}

namespace {

// The show-surface dialog: a click in the view picks (and highlights) a
// surface, the first button takes the typed number, the second button, OK
// and the close box end it.
struct ShowSurfDialog : SelDialog {
  Fl_Widget* show = nullptr;
  Fl_Widget* show_all = nullptr;
  Fl_Input* field = nullptr;
  ShowSurfDialog() : SelDialog(DK_SHOWSURF) {}
  int ok_state() const override { return 5; }
  bool click_needs_is_click() const override { return true; }
  void on_widget(Fl_Widget* w) override {
    if (w == show) state = 2;
    if (w == show_all) state = 3;
  }
  void view_click(int px, int py) override {
    IDRAW = -1;
    view_point(this, px, py);
    int s = 0;
    const int flag = 0;
    PICKSURF(s, vx, vy, flag);
    picked = s;
    state = 1;
  }
};

ShowSurfDialog* g_show_surf_dlg = nullptr;

// The define-trim-lines tool window: the kind of line, two options and five
// buttons; a click in the view picks a point.
constexpr int TRIM_DONE = 100;  // Done (-1 is the close box and the right button)
struct TrimLinesDialog : SelDialog {
  Fl_Choice* kinds = nullptr;
  Fl_Button* keep = nullptr;
  Fl_Button* closed = nullptr;
  Fl_Widget* buttons[5] = {};
  int kind_no = 1;
  TrimLinesDialog() : SelDialog(DK_TRIMLINES) {}
  int ok_state() const override { return TRIM_DONE; }
  bool click_needs_is_click() const override { return true; }
  // Take Back and Finish serve lines and splines, Type Point circles.
  void enable_buttons() {
    auto set = [](Fl_Widget* w, bool on) {
      if (w) on ? w->activate() : w->deactivate();
    };
    set(buttons[0], kind_no <= 2);
    set(buttons[2], kind_no <= 2);
    set(buttons[1], kind_no == 3);
  }
  void on_widget(Fl_Widget* w) override {
    if (w == kinds && kinds) {
      const int k = kinds->value() + 1;
      if (k != kind_no) {
        kind_no = k;
        enable_buttons();
        state = 5;
      }
      return;
    }
    const int codes[5] = {2, 7, 3, TRIM_DONE, -2};
    for (int i = 0; i < 5; ++i)
      if (w == buttons[i]) state = codes[i];
  }
  void view_click(int px, int py) override {
    view_point(this, px, py);
    PICKXY[0] = vx, PICKXY[1] = vy;
    state = 1;
  }
};

TrimLinesDialog* g_trim_lines_dlg = nullptr;

TrimLinesDialog* create_trim_lines_dlg() {
  auto* d = new (std::nothrow) TrimLinesDialog();
  if (!d) return nullptr;
  if (!open_form(d, "preprocess_definetrimlines.dlg")) {
    destroy_dialog(d);
    return nullptr;
  }
  d->kinds = dynamic_cast<Fl_Choice*>(d->control("ID_CHOICE1"));
  if (d->kinds) {
    for (const char* item : {"Line", "Spline Curve", "Circle", "Intersection Line"}) d->kinds->add(item);
    d->kinds->textsize(12);
    d->kinds->value(0);
  }
  d->keep = dynamic_cast<Fl_Button*>(d->control("ID_CHECKBOX1"));
  d->closed = dynamic_cast<Fl_Button*>(d->control("ID_CHECKBOX2"));
  if (d->keep) d->keep->value(1);
  const char* ids[5] = {"ID_BUTTON1", "ID_BUTTON2", "ID_BUTTON3", "ID_BUTTON4", "ID_BUTTON5"};
  for (int i = 0; i < 5; ++i) d->buttons[i] = d->control(ids[i]);
  d->enable_buttons();
  return d;
}

ShowSurfDialog* create_show_surf_dlg() {
  reset_pick_state();
  auto* d = new (std::nothrow) ShowSurfDialog();
  if (!d) return nullptr;
  if (!open_form(d, "preprocess_showsurface.dlg")) {
    destroy_dialog(d);
    return nullptr;
  }
  d->ok = d->control("ID_OK");
  d->show = d->control("ID_BUTTON1");
  d->show_all = d->control("ID_BUTTON2");
  d->field = dynamic_cast<Fl_Input*>(d->control("ID_INPUT1"));
  return d;
}

}  // namespace

void frame::run_show_surface_dialog(int& code, int& number) {
  if (!g_show_surf_dlg) g_show_surf_dlg = create_show_surf_dlg();
  ShowSurfDialog* d = g_show_surf_dlg;
  if (!d) {
    code = -1;
    return;
  }
  if (d->field) d->field->value(std::to_string(number).c_str());
  d->state = 0;
  d->picked = 0;
  run_dialog(d);
  code = d->state;
  if (code == 1) number = d->picked;
  if (code == 2 && d->field) number = std::atoi(d->field->value());
  if (code == 3 || code == 5 || code == -1) {
    destroy_dialog(d);
    g_show_surf_dlg = nullptr;
  }
  set_view_cursor(CROSS_CURSOR);
}

int frame::define_trim_lines_dlg(int& action, int& kind, int& flag) {
  TrimLinesDialog* d = g_trim_lines_dlg;
  if (d && d->form && (action == -10 || action == 10)) {
    if (action == -10) {
      d->form->show();
      d->form->deactivate();
    } else {
      d->form->hide();
      d->form->activate();
    }
    return action;
  }
  if (!d) d = g_trim_lines_dlg = create_trim_lines_dlg();
  if (!d) {
    action = -2;
    return -1;
  }
  const bool lock = is_menu_item_inactive("Preprocess") == 1;
  if (lock) lock_menus(0);
  reset_pick_state();
  set_view_cursor(CROSS_CURSOR);
  d->state = 0;
  run_dialog(d);
  set_view_cursor(DEFAULT_CURSOR);
  action = d->state == TRIM_DONE ? -1 : d->state == -1 ? -2 : d->state;
  if (action == 3 && d->closed && d->closed->value()) action = 4;
  kind = d->kind_no;
  flag = d->keep && d->keep->value() ? 1 : 2;
  if (action == -1 || action == -2) {
    destroy_dialog(d);
    g_trim_lines_dlg = nullptr;
  } else if (d->form) {
    d->form->hide();
  }
  if (lock) {
    lock_menus(1);
    return 0;
  }
  return action;
}

void frame::select_surfs_dlg(int& surface, int& mode) {
  surface = 0;
  if (NSURF <= 0 || SHOWSF == 0) {
    ring_bell();
    sel_msg(NSURF <= 0 ? 100161 : 100160, "");
    mode = -1;
    return;
  }
  set_busy_flag(1);
  print_msg(100159, "");
  const int open = mode;
  if (!g_surf_dlg) g_surf_dlg = create_thin(DK_SURF, "uidf_selectsurface.dlg");
  SelDialog* d = g_surf_dlg;
  if (!d) {
    mode = -1;
    set_busy_flag(0);
    return;
  }
  set_open_mode(d, open);
  run_dialog(d);
  const int state = d->state;
  surface = state == 10 ? d->picked : 0;
  mode = state;
  if (state == 1 || state == -1 || state == 5 || state == 7 ||
      ((open == 2 || open == 3) && state == 10)) {
    destroy_dialog(d);
    g_surf_dlg = nullptr;
  }
  finish_run(state);
  set_busy_flag(0);
}
