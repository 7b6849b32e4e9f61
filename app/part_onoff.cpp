// The Turn On/Off dialog.
#include "app/part_onoff.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "app/utilities/dialog_placement.h"
#include "app/button_list.h"
#include "app/graphics_view.h"
#include "app/graphics_view_widget.h"
#include "app/startup.h"
#include "app/messages.h"
#include "app/screen_interaction.h"
#include "app/window_state.h"
#include "graphics/graphics.h"
#include "app/part_list.h"
#include "graphics/structures.h"
#include "model/part_neighbours.h"
#include "model/part_ops.h"
#include "model/parts_messages.h"
#include "model/store.h"

int ONOFFPICK = 0;

namespace {

int nparts() { return std::clamp(NPART, 0, PART_SLOTS); }

// 1 while the view runs a dynamic viewing operation (rotate, pan, zoom).
bool graphics_view_busy_moving() { return graphics_view && graphics_view->dynview != -1; }

void show_part(int p, int mode) { SHOWPART(p, mode); }

void redraw_row(int r) {
  if (ButtonListItem* item = button_list_item_at(PARTLIST, r)) item->button->redraw();
}

// Shows only part `keep` (1-based), hiding every other one, with the row
// labels to match.
void show_only(int keep) {
  for (int p = 1; p <= nparts(); ++p) {
    if (p == keep) {
      PARTON[p] = 1;
      show_part(p, 1);
      set_button_item_label_color(PARTLIST, p - 1, static_cast<int>(part_palette_color(p)));
    } else {
      PARTON[p] = 0;
      show_part(p, -1);
      set_button_item_label_color(PARTLIST, p - 1, TOOLKIT_WHITE);
    }
    redraw_row(p - 1);
  }
  redraw_graphics();
}

void onoff_row_clicked(Fl_Widget*, ButtonListItem* item) {
  ButtonList* list = PARTLIST;
  if (!list || !item) return;
  const int r = button_list_index_of(list, item);
  if (r < 0 || r >= nparts()) return;
  ONOFFLAST = r;
  set_busy_lamp();
  if (ONOFFSOLE == 0) {
    const int p = r + 1;
    const int shown = PARTON[p] == 1;
    PARTON[p] = shown ? 0 : 1;
    set_button_item_color(list, r, TOOLKIT_BLACK);
    set_button_item_label_color(list, r, shown ? TOOLKIT_WHITE : item->label_color);
    redraw_row(r);
    show_part(p, shown ? -1 : 1);
    redraw_graphics();
  } else {
    set_button_item_color(list, r, TOOLKIT_BLACK);
    show_only(r + 1);
  }
  set_ready_lamp();
}

void pick_kind_chosen(Fl_Widget*, void* data) {
  const char* tag = static_cast<const char*>(data);
  if (!tag) return;
  if (std::strcmp(tag, "A") == 0) PICKKIND1 = 1;
  if (std::strcmp(tag, "B") == 0) PICKKIND1 = 2;
  if (std::strcmp(tag, "C") == 0) PICKKIND1 = 3;
}

void on_cb(Fl_Widget*, void* d) { static_cast<PartOnOffDlg*>(d)->all_on(); }
void off_cb(Fl_Widget*, void* d) { static_cast<PartOnOffDlg*>(d)->all_off(); }
void undo_cb(Fl_Widget*, void* d) { static_cast<PartOnOffDlg*>(d)->undo_last_toggle(); }
void sole_cb(Fl_Widget*, void* d) { static_cast<PartOnOffDlg*>(d)->toggle_show_only(); }

}  // namespace

// ---------------------------------------------------------------------------

PartOnOffDlg::PartOnOffDlg(const char* name, int x, int y) : DialogForm(name, x, y) {
  end();
  if (RESFRAMEON == 1) pause_result_display();
  const int n = nparts();
  list_height = n == 0 ? 30 : n < 6 ? PART_ROW_HEIGHT * n : 125;
  const int l = list_height;

  static const char* const tags[3] = {"A", "B", "C"};
  static const char* const tips[3] = {"Line", "Element", "Surface"};
  Fl_Widget* buttons[3];
  for (int i = 0; i < 3; ++i) {
    char id[24];
    std::snprintf(id, sizeof id, "ID_BUTTON%d", i + 1);
    buttons[i] = find_form_control(this, id);
    if (buttons[i]) buttons[i]->tooltip(tips[i]);
    bar_rows[i] = IconBarItem{};
    bar_rows[i].kind = ICON_XPM;
    bar_rows[i].text = tips[i];
    bar_rows[i].callback = pick_kind_chosen;
    bar_rows[i].user_data = const_cast<char*>(tags[i]);
  }
  bar_rows[3] = IconBarItem{};
  Fl_Widget* g3 = find_form_control(this, "ID_GROUP3");
  init_icon_bar(&bar, buttons, bar_rows, g3 ? g3->as_group() : nullptr,
                find_form_control(this, "ID_LABEL8"));
  if (PICKKIND1 >= 1 && PICKKIND1 <= 3) press_icon(&bar, PICKKIND1 - 1);

  free_part_list();
  begin();
  build_part_list(5, 108, 186, 0, nullptr, onoff_row_clicked);
  end();
  mark_part_list_rows("Part Turn On/Off");

  group = find_form_control(this, "ID_GROUP");
  sole_check = dynamic_cast<Fl_Check_Button*>(find_form_control(this, "ID_CHECK"));
  on_button = find_form_control(this, "ID_BUTTON4");
  off_button = find_form_control(this, "ID_BUTTON5");
  input = find_form_control(this, "ID_INPUT");
  ok_button = find_form_control(this, "ID_OK");
  undo_button = find_form_control(this, "ID_UNDO");
  if (group) group->position(5, l + 113);
  if (sole_check) {
    sole_check->position(12, l + 120);
    sole_check->labelsize(12);
    sole_check->value(ONOFFSOLE != 0);
    sole_check->callback(sole_cb, this);
  }
  if (on_button) {
    on_button->position(5, l + 156);
    on_button->callback(on_cb, this);
  }
  if (off_button) {
    off_button->position(101, l + 156);
    off_button->callback(off_cb, this);
  }
  if (input) input->position(0, l + 185);
  if (ok_button) ok_button->position(5, l + 192);
  if (undo_button) {
    undo_button->position(101, l + 192);
    undo_button->callback(undo_cb, this);
  }
  for (Fl_Widget* w : {on_button, off_button, ok_button, undo_button})
    if (w) w->labelsize(12);
  size(196, l + 221);
  // The close box ends the dialog like OK.
  callback(Fl_Widget::default_callback);
  ONOFFPICK = 1;

  int ox = 0, oy = 0;
  get_dialog_origin(&ox, &oy);
  position(ox, oy);
  push_dialog_origin(0, h() + 20, this);
  pushed = 1;
  ONOFFLAST = -1;
}

PartOnOffDlg::~PartOnOffDlg() {
  free_icon_bar(&bar);
  if (pushed) pop_dialog_origin(this);
  free_part_list();
  ONOFFPICK = 0;
}

void PartOnOffDlg::run() {
  int cursor = 2;
  swap_view_cursor(cursor);
  print_msg(MSG_PARTS_SELECT, "");
  if (!shown()) show();
  reset_pick_state();
  // Pushes are latched: a press and its release handled in one turn still
  // count.
  begin_view_push_latch(1);
  for (bool running = true; running;) {
    Fl::wait(0.1);
    while (Fl_Widget* w = Fl::readqueue())
      if (running && (w == ok_button || w == this)) running = false;
    if (!running) break;
    const int middle = take_view_push(2);
    const int left = take_view_push(1);
    if (middle) {
      // A middle click in the view ends the dialog like OK.
      reset_pick_state();
      break;
    }
    if (left) {
      int px = static_cast<int>(VIEWCURXY[0]), py = static_cast<int>(VIEWCURXY[1]);
      onoff_view_pick(1, px, py);
    }
  }
  end_view_push_latch();
  set_busy_lamp();
  ONOFFPICK = 0;
  if (RESFRAMEON == 1) {
    resume_result_display();
    RESVISCHANGED = result_visibility_changed();
    if (RESVISCHANGED) store_result_visibility();
  }
  int open = 0, number = 0, list = 0;
  inquire_open_structure(open, number, list);
  if (open) close_struct();
  REDRAWMDL();
  if (open) open_struct(number);
  set_ready_lamp();
  swap_view_cursor(cursor);
}

// ---------------------------------------------------------------------------

void set_all_parts_from_list(const char* text) {
  const bool on = text && std::strcmp(text, "On") == 0;
  for (int r = 0; r < button_list_count(PARTLIST) && r < nparts(); ++r) {
    set_button_item_color(PARTLIST, r, TOOLKIT_BLACK);
    set_button_item_label_color(PARTLIST, r,
                                on ? static_cast<int>(part_palette_color(r + 1)) : TOOLKIT_WHITE);
  }
  const int target = on ? 1 : 0;
  set_busy_lamp();
  for (int p = 1; p <= nparts(); ++p)
    if (PARTON[p] != target) {
      PARTON[p] = target;
      show_part(p, on ? 1 : -1);
    }
  refresh_profile_display();
  redraw_graphics();
  print_msg(on ? MSG_ALL_PARTS_ON : MSG_ALL_PARTS_OFF, "");
  set_ready_lamp();
  ONOFFLAST = -1;
}

void undo_part_toggle() {
  const int r = ONOFFLAST;
  if (r < 0 || r >= nparts() || ONOFFSOLE != 0) {
    print_msg(MSG_NOTHING_TO_UNDO, "");
    return;
  }
  set_busy_lamp();
  const int p = r + 1;
  const int now = PARTON[p] == 1 ? 0 : 1;
  PARTON[p] = now;
  const int mode = now ? 1 : -1;
  const int label = now ? static_cast<int>(part_palette_color(p)) : TOOLKIT_WHITE;
  if (DFEPROFPART > 0 && DFEPOPPART > 0 && (p == DFEPROFPART || p == DFEPOPPART)) {
    const int other = p == DFEPROFPART ? DFEPOPPART : DFEPROFPART;
    if (other <= nparts()) {
      PARTON[other] = now;
      set_button_item_color(PARTLIST, other - 1, TOOLKIT_BLACK);
      set_button_item_label_color(PARTLIST, other - 1,
                                  now ? static_cast<int>(part_palette_color(other)) : TOOLKIT_WHITE);
    }
    refresh_profile_display();
  }
  show_part(p, mode);
  redraw_graphics();
  set_button_item_color(PARTLIST, r, TOOLKIT_BLACK);
  set_button_item_label_color(PARTLIST, r, label);
  set_ready_lamp();
}

void PartOnOffDlg::all_on() { set_all_parts_from_list("On"); }
void PartOnOffDlg::all_off() { set_all_parts_from_list("Off"); }
void PartOnOffDlg::undo_last_toggle() { undo_part_toggle(); }
void PartOnOffDlg::toggle_show_only() {
  ONOFFSOLE = 1 - ONOFFSOLE;
  if (sole_check) sole_check->value(ONOFFSOLE != 0);
}

int onoff_view_pick(int event, int px, int py) {
  if (ONOFFPICK != 1 || (graphics_view_busy_moving())) return event;
  if (is_in_view(px, py) != 1) return event;
  if (!VIEWLPRESS) return 0;
  set_busy_lamp();
  float x = static_cast<float>(px), y = static_cast<float>(py), vx = 0, vy = 0;
  pixel_to_view(x, y, vx, vy);
  int part = 0;
  const int mode = PICKKIND1 + 1, keep = ONOFFSOLE;
  PICKPARTOFF(mode, keep, vx, vy, part);
  if (part >= 1 && part <= nparts()) {
    ONOFFLAST = part - 1;
    if (ONOFFSOLE == 0)
      set_button_item_label_color(PARTLIST, part - 1, TOOLKIT_WHITE);
    else
      show_only(part);
  }
  set_ready_lamp();
  reset_pick_state();
  return event;
}
