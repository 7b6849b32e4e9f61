// The draw-bead editor.
#include "app/toolsetup/drawbead_editor.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Browser.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Input.H>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "analysis/analysis_setup.h"
#include "analysis/draw_beads.h"
#include "analysis/materials/property_table.h"
#include "app/button_list.h"
#include "app/part_list.h"
#include "app/toolsetup/standins_drawbead_dialogs.h"
#include "app/utilities/dialog_placement.h"
#include "app/utilities/palette.h"
#include "base/defaults.h"
#include "base/menus.h"
#include "base/messages.h"
#include "base/questions.h"
#include "model/db_tables.h"
#include "model/store.h"

namespace {

constexpr int MSG_NO_WORK_LIST = 100273;
constexpr int MSG_BOX_NOT_POSITIVE = 100960;
constexpr int MSG_TABLE_FULL = 101042;
constexpr int MSG_KIND_REFUSED = 101043;
constexpr int MSG_NAME_USED = 101044;
constexpr int MSG_NO_PROPERTY = 101045;
constexpr int MSG_FORCE_NOT_POSITIVE = 101143;
constexpr int MSG_PROPERTY_IN_USE = 104289;
constexpr int MSG_NO_BEAD_SELECTED = 104290;
constexpr int MSG_NO_BEADS = 104371;
constexpr int MSG_PICK_BEAD = 104372;
constexpr int MSG_LOCK_BEADS = 104374;
constexpr int MSG_LOST_PARTS = 104378;
constexpr int MSG_BOX_DEFAULT = 104522;
constexpr int MSG_BEAD_DELETED = 104772;
constexpr int MSG_DELETE_ALL = 104773;
constexpr int YES = 1;

DrawBeadDlg* g_dlg = nullptr;

// The switches keep their value between openings.
int g_show_nodes = 1, g_colour_by_prop = 0, g_list_by_prop = 0, g_show_box = 0;

int bead_count() { return DRAWBEADS.beads ? std::max(DRAWBEADS.count, 0) : 0; }
DrawBead& bead(int i) { return DRAWBEADS.beads[i]; }

int property_of_id(int id) {
  for (int k = 1; k <= NPROP; ++k)
    if (PROPPID[k] == id) return k;
  return 0;
}
int part_of_id(int id) {
  if (id <= 0) return 0;
  for (int p = 1; p <= NPART; ++p)
    if (PARTID[p] == id) return p;
  return 0;
}

void enable(Fl_Widget* w, bool on) {
  if (w) on ? w->activate() : w->deactivate();
}

// The ID is read back from characters 9 to 12 of an item's label.
int label_id(const char* label) {
  if (!label || std::strlen(label) < 9) return 0;
  char id[5] = {};
  std::memcpy(id, label + 8, 4);
  return std::atoi(id);
}

void item_label(int k, char* out, int n) { std::snprintf(out, n, "%.8s%4d", PROPNAME[k], PROPPID[k]); }

void pad8(char* name, const char* text) {
  std::memset(name, ' ', 8);
  std::memcpy(name, text, std::min<size_t>(std::strlen(text), 8));
}

float box_size_default() {
  int state = -1;
  float v = 0;
  get_default_float("draw bead box size", 0, state, v);
  return (state == 0 || state == 1) && v > 0.001f ? v : 20.0f;
}

// Beads whose part is not a part any more get part 0; true when any did.
bool drop_lost_parts() {
  bool changed = false;
  for (int i = 0; i < bead_count(); ++i)
    if (bead(i).part_id <= 0 || part_of_id(bead(i).part_id) == 0) {
      if (bead(i).part_id != 0) changed = true;
      bead(i).part_id = 0;
    }
  return changed;
}

void property_clicked(Fl_Widget*, ButtonListItem* item) {
  if (!g_dlg || !item) return;
  const int i = button_list_index_of(g_dlg->props, item);
  if (i >= 0) g_dlg->props->do_callback();  // the loop handles the choice
}

// Some beads, else the bell and message 104371.
bool beads_exist() {
  if (bead_count() > 0) return true;
  ring_bell();
  print_msg(MSG_NO_BEADS, "");
  return false;
}

// The unit vector of the stroke axis.
void stroke_direction(float* dir) {
  dir[0] = dir[1] = dir[2] = 0;
  dir[std::clamp(ISTROKE, 1, 3) - 1] = 1.0f;
}

// A current property in 1 .. NPROP, else the bell and message 101045.
bool current_property_ok() {
  if (CURPROP >= 1 && CURPROP <= NPROP) return true;
  ring_bell();
  print_msg(MSG_NO_PROPERTY, "");
  return false;
}

void force_changed(Fl_Widget* w, void*) {
  auto* in = static_cast<Fl_Input*>(w);
  const char* t = in->value();
  if (!t || !*t || std::strcmp(t, "-") == 0 || std::strcmp(t, ".") == 0) return;
  const double v = std::atof(t);
  if (v < 0 || v > 100) in->value("100.00");
}

}  // namespace

DrawBeadDlg* draw_bead_dlg() { return g_dlg; }

DrawBeadDlg::DrawBeadDlg(const char* name, int x, int y) : DialogForm(name, x, y) {
  props = init_button_list(16, 120, 162, 76);
  props->end();
  set_button_list_row_height(props, 24);
  set_button_list_mode(props, 1);
  swatch = new Fl_Box(65, 288, 94, 20);
  swatch->box(FL_FLAT_BOX);
  swatch->labelsize(12);
  end();
  auto find = [this](const char* id) { return find_form_control(this, id); };
  beads = dynamic_cast<Fl_Browser*>(find("ID_LIST_DRAWBEAD"));
  force = dynamic_cast<Fl_Input*>(find("ID_FORCE_PERCENTAGE"));
  box_size = dynamic_cast<Fl_Input*>(find("ID_BOX_SIZE"));
  show_beads = dynamic_cast<Fl_Check_Button*>(find("ID_CHK_SHOWDRAWBEAD"));
  show_nodes = dynamic_cast<Fl_Check_Button*>(find("ID_CHK_SHOWNODES"));
  colour_by_prop = dynamic_cast<Fl_Check_Button*>(find("ID_CHK_COLORBYPROP"));
  select_all = dynamic_cast<Fl_Check_Button*>(find("ID_CHK_SELECTALL"));
  list_by_prop = dynamic_cast<Fl_Check_Button*>(find("ID_CHK_LISTBYPROP"));
  box_on = dynamic_cast<Fl_Check_Button*>(find("ID_CHK_BOX"));
  show_box = dynamic_cast<Fl_Check_Button*>(find("ID_CHK_SHOW_BOX"));
  bead_new = find("ID_DRAWBEAD_NEW");
  bead_modify = find("ID_DRAWBEAD_MODIFY");
  bead_delete = find("ID_DRAWBEAD_DELETE");
  assign = find("ID_DRAWBEAD_ASSIGN_PROP");
  lock = find("ID_DRAWBEAD_LOCK");
  dbp_new = find("ID_DBP_NEW");
  dbp_modify = find("ID_DBP_MODIFY");
  dbp_delete = find("ID_DBP_DELETE");
  ok = find("ID_OK");
  callback(Fl_Widget::default_callback);  // the close box is a close request
  int ox = 0, oy = 0;
  get_dialog_origin(&ox, &oy);
  position(ox, oy);
  push_dialog_origin(0, h() + 20, this);
  pushed = 1;

  // Opening.
  if (force) {
    force->value("100");
    force->callback(force_changed);
    force->when(FL_WHEN_CHANGED);
  }
  drop_lost_parts();
  if (show_beads) show_beads->value(BEADREPR != 2);
  if (show_nodes) show_nodes->value(g_show_nodes);
  if (colour_by_prop) colour_by_prop->value(g_colour_by_prop);
  if (list_by_prop) list_by_prop->value(g_list_by_prop);
  if (show_box) show_box->value(g_show_box);
  if (box_on) box_on->value(BEADBOXON == 1);
  BEADBOXSIZE = box_size_default();
  if (box_size) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", BEADBOXSIZE);
    box_size->value(text);
    enable(box_size, BEADBOXON == 1);
  }
  // The property list: every draw-bead property; the last one is current.
  int listed = 0;
  CURPROP = 0;
  for (int k = 1; k <= NPROP; ++k) {
    if (PROPTYPE[k] != prop_type) continue;
    add_property_item(k, PROPCOLOR[k]);
    last_colour = PROPCOLOR[k];
    CURPROP = k;
    ++listed;
  }
  if (listed > 0) make_current(listed - 1);
  set_next_name(listed + 1);
  enable(dbp_modify, listed > 0);
  enable(dbp_delete, listed > 0);
  enable(bead_new, listed > 0);
  prepare_beads_for_editing();
  for (int i = 0; i < bead_count(); ++i) bead(i).selected = 0;
  refresh_bead_list();
  redraw_beads();
  g_dlg = this;
}

DrawBeadDlg::~DrawBeadDlg() {
  if (g_dlg == this) g_dlg = nullptr;
  hide();
  if (pushed) pop_dialog_origin(this);
}

void DrawBeadDlg::set_next_name(int n) {
  char text[16];
  std::snprintf(text, sizeof text, "bead%d", n);
  pad8(next_name, text);
  next_name[8] = 0;
}

void DrawBeadDlg::add_property_item(int k, int colour) {
  char label[16];
  item_label(k, label, sizeof label);
  ButtonListItem* item = add_button_list_item_cb(props, label, static_cast<int>(get_palette_color(colour)),
                                                 FL_BACKGROUND_COLOR, property_clicked, this);
  (void)item;
  set_button_list_rows(props, 3);
}

// Item i becomes the only selected item and its property current.
void DrawBeadDlg::make_current(int i) {
  const int n = button_list_count(props);
  for (int j = 0; j < n; ++j) set_button_item_selected(props, j, j == i ? 1 : 0);
  if (i < 0 || i >= n) return;
  if (ButtonListItem* item = button_list_item_at(props, i)) {
    if (!item->selected || item->selected < 1) select_button_item(props, i);
    CURPROP = property_of_id(label_id(item->label));
  }
  follow_force_switch();
}

void DrawBeadDlg::follow_force_switch() {
  enable(force, CURPROP >= 1 && CURPROP <= NPROP && PROPREC[CURPROP][13] > 0);
}

void DrawBeadDlg::show_part(int part_id) {
  const int p = part_of_id(part_id);
  if (p > 0) {
    char name[9];
    std::memcpy(name, PARTNAME[p], 8);
    name[8] = 0;
    swatch->copy_label(name);
    swatch->color(part_palette_color(p));
  } else {
    swatch->copy_label("    ");
    swatch->color(get_palette_color(14));
  }
  swatch->redraw();
}

void DrawBeadDlg::refresh_bead_list() {
  if (!beads) return;
  beads->clear();
  const int n = bead_count();
  enable(assign, n > 0);
  enable(bead_modify, n > 0);
  enable(bead_delete, n > 0);
  if (n == 0) return;
  const int current_id = CURPROP >= 1 && CURPROP <= NPROP ? PROPPID[CURPROP] : -1;
  int listed = 0, selected = 0, shown = -1;
  for (int i = 0; i < n; ++i) {
    DrawBead& b = bead(i);
    const int k = property_of_id(b.prop_id);
    if (list_by_prop && list_by_prop->value() && (k == 0 || PROPPID[k] != current_id)) {
      b.line = 0;
      continue;
    }
    char line[64];
    if (k > 0)
      std::snprintf(line, sizeof line, "DrawBead %d | %.8s", b.number, PROPNAME[k]);
    else
      std::snprintf(line, sizeof line, "DrawBead %d | No Property", b.number);
    beads->add(line);
    b.line = ++listed;
    if (b.selected) {
      beads->select(b.line);
      ++selected;
      if (shown < 0 && k > 0 && PROPPID[k] == current_id) shown = i;
    }
  }
  if (select_all) select_all->value(listed > 0 && selected == listed);
  if (shown >= 0) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", bead(shown).force_fraction * 100.0);
    if (force) force->value(text);
    std::snprintf(text, sizeof text, "%-5.1f", bead(shown).box_size);
    if (box_size) box_size->value(text);
    show_part(bead(shown).part_id);
  }
}

// The bead list's selection: the flags follow the lines; the bead of the
// reported line fills the force, box size and part fields and makes its
// property current.
void DrawBeadDlg::bead_lines_chosen() {
  int selected = 0;
  for (int i = 0; i < bead_count(); ++i)
    if (bead(i).line > 0) {
      bead(i).selected = beads->selected(bead(i).line) ? 1 : 0;
      selected += bead(i).selected;
    }
  const int line = beads->value() - selected + 1;
  for (int i = 0; i < bead_count(); ++i) {
    if (bead(i).line != line || line < 1) continue;
    char text[32];
    std::snprintf(text, sizeof text, "%g", bead(i).force_fraction * 100.0);
    if (force) force->value(text);
    std::snprintf(text, sizeof text, "%-5.1f", bead(i).box_size);
    if (box_size) box_size->value(text);
    show_part(bead(i).part_id);
    const int k = property_of_id(bead(i).prop_id);
    if (k > 0) {
      for (int j = 0; j < button_list_count(props); ++j)
        if (label_id(button_list_item_at(props, j)->label) == PROPPID[k]) make_current(j);
      CURPROP = k;
      follow_force_switch();
    }
    break;
  }
  if (select_all) select_all->value(0);
  redraw_beads();
}

void DrawBeadDlg::check_name_against_others(int k, const char* fallback) {
  if (other_property_named(k) == 0) return;
  char name[9];
  std::memcpy(name, PROPNAME[k], 8);
  name[8] = 0;
  print_msg(MSG_NAME_USED, name);
  std::memcpy(PROPNAME[k], fallback, 8);
  std::memcpy(PROPTITLE[k], fallback, 8);
}

void DrawBeadDlg::new_property() {
  deactivate();
  const int listed = button_list_count(props);
  int count = listed + 1;
  char name[9];
  int status = 0;
  for (;;) {
    std::memcpy(name, next_name, 8);
    name[8] = 0;
    create_property(name, prop_type, status);
    if (status != -4) break;
    set_next_name(++count);
  }
  if (status != 1) {
    if (status == -3 || status == -2) {
      ring_bell();
      print_msg(status == -3 ? MSG_KIND_REFUSED : MSG_TABLE_FULL, "");
    }
    activate();
    return;
  }
  activate();
  enable(bead_new, true);
  enable(dbp_modify, true);
  enable(dbp_delete, true);
  const int k = CURPROP;
  if (std::all_of(PROPNAME[k], PROPNAME[k] + 8, [](char c) { return c == ' '; })) {
    std::memcpy(PROPNAME[k], next_name, 8);
    std::memcpy(PROPTITLE[k], next_name, 8);
  }
  check_name_against_others(k, next_name);
  const int colour = (last_colour + 3) % 14;
  PROPCOLOR[k] = colour;
  last_colour = colour;
  add_property_item(k, colour);
  make_current(button_list_count(props) - 1);
  set_next_name(count + 1);
  refresh_bead_list();
}

void DrawBeadDlg::modify_property() {
  const int k = CURPROP;
  if (!current_property_ok()) return;
  char old[8];
  std::memcpy(old, PROPNAME[k], 8);
  deactivate();
  lock_menus(1);
  edit_property(k, prop_type);
  lock_menus(0);
  activate();
  check_name_against_others(k, old);
  char label[16];
  item_label(k, label, sizeof label);
  for (int i = 0; i < button_list_count(props); ++i)
    if (label_id(button_list_item_at(props, i)->label) == PROPPID[k]) set_button_item_label(props, i, label);
  refresh_bead_list();
}

void DrawBeadDlg::delete_property_item() {
  const int k = CURPROP;
  if (!current_property_ok()) return;
  for (int i = 0; i < bead_count(); ++i)
    if (bead(i).prop_id == PROPPID[k]) {
      ring_bell();
      print_msg(MSG_PROPERTY_IN_USE, "");
      return;
    }
  const int id = PROPPID[k];
  int result = 0;
  delete_property(k, result);
  if (result != 1) return;
  int at = -1;
  for (int i = 0; i < button_list_count(props); ++i)
    if (label_id(button_list_item_at(props, i)->label) == id) at = i;
  if (at >= 0) remove_button_list_item(props, at);
  const int n = button_list_count(props);
  if (n == 0) {
    CURPROP = 0;
    enable(dbp_modify, false);
    enable(dbp_delete, false);
    enable(bead_new, false);
  } else {
    make_current(std::min(std::max(at, 0), n - 1));
  }
  props->redraw();
  refresh_bead_list();
}

void DrawBeadDlg::assign_property() {
  std::vector<int> chosen;
  for (int i = 0; i < bead_count(); ++i)
    if (bead(i).selected) chosen.push_back(i);
  if (chosen.empty()) {
    ring_bell();
    print_msg(MSG_NO_BEAD_SELECTED, "");
    return;
  }
  if (CURPROP <= 0) {
    ring_bell();
    print_msg(MSG_NO_PROPERTY, "");
    return;
  }
  for (int i : chosen) bead(i).prop_id = PROPPID[CURPROP];
  if (PROPREC[CURPROP][6] <= 0) PROPREC[CURPROP][6] = default_bead_force();
  const char* t = force ? force->value() : "";
  char* end = nullptr;
  const double pct = std::strtod(t ? t : "", &end);
  if (end == t || pct <= 0) {
    print_msg(MSG_FORCE_NOT_POSITIVE, "");
    return;
  }
  for (int i : chosen) bead(i).force_fraction = static_cast<float>(pct / 100.0);
  float v = box_size ? static_cast<float>(std::atof(box_size->value())) : 0.0f;
  if (v <= 0.000001f) {
    ring_bell();
    print_msg(MSG_BOX_DEFAULT, "");
    v = box_size_default();
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", v);
    if (box_size) box_size->value(text);
  }
  BEADBOXSIZE = v;
  for (int i : chosen) bead(i).box_size = v;
  if (show_box && show_box->value()) redraw_beads();
  refresh_bead_list();
}

void DrawBeadDlg::delete_beads() {
  const int n = bead_count();
  if (!beads_exist()) return;
  int selected = 0;
  for (int i = 0; i < n; ++i) selected += bead(i).selected ? 1 : 0;
  if (selected == 0) {
    ring_bell();
    print_msg(MSG_PICK_BEAD, "");
    deactivate();
    const int picked = pick_bead();
    activate();
    if (picked < 0 || picked >= n) return;
    bead(picked).selected = 1;
    selected = 1;
  }
  if (selected == n) {
    int answer = 2;
    char text[8] = "       ";
    ask_yes_no_msg_f(MSG_DELETE_ALL, answer, text, 0);
    if (answer != YES) return;
  }
  for (int i = bead_count() - 1; i >= 0; --i) {
    if (!bead(i).selected) continue;
    char num[16];
    std::snprintf(num, sizeof num, "%d", bead(i).number);
    print_msg(MSG_BEAD_DELETED, num);
    delete_bead(i);
  }
  if (bead_count() == 0) reset_bead_numbers();
  for (int i = 0; i < bead_count(); ++i) bead(i).selected = 0;
  refresh_bead_list();
  redraw_beads();
}

void DrawBeadDlg::lock_beads() {
  const int n = bead_count();
  if (!beads_exist()) return;
  if (std::none_of(DRAWBEADS.beads, DRAWBEADS.beads + n, [](const DrawBead& b) { return b.selected != 0; })) {
    ring_bell();
    print_msg(MSG_NO_BEAD_SELECTED, "");
    return;
  }
  std::vector<int> list;
  try {
    list.resize(static_cast<size_t>(std::max(NELEM, 1)));
  } catch (...) {
    ring_bell();
    print_msg(MSG_NO_WORK_LIST, "");
    return;
  }
  lock_menus(1);
  int part = 0, count = 0;
  pick_part_elements(part, list.data(), count);
  if (part >= 1 && count > 0) {
    float dir[3];
    stroke_direction(dir);
    for (int i = 0; i < bead_count(); ++i) {
      if (!bead(i).selected) continue;
      bead(i).part_id = PARTID[part];
      project_bead_points(i, list.data(), count, dir);
    }
    show_part(PARTID[part]);
    for (int i = 0; i < bead_count(); ++i) bead(i).selected = 0;
    refresh_bead_list();
    redraw_beads();
  }
  lock_menus(0);
}

void DrawBeadDlg::close_editor() {
  const int n = bead_count();
  if (n > 0) {
    if (show_box) show_box->value(0);
    g_show_box = 0;
    for (int i = 0; i < n; ++i) bead(i).selected = 0;
    reset_percentage_props();
  }
  int loose = 0;
  for (int i = 0; i < bead_count(); ++i)
    if (bead(i).part_id < 1) bead(i).selected = 1, ++loose;
  if (loose > 0) {
    redraw_beads();
    int answer = 2;
    char text[8] = "       ";
    ask_yes_no_msg_f(MSG_LOCK_BEADS, answer, text, 0);
    if (answer == YES) {
      std::vector<int> list(static_cast<size_t>(std::max(NELEM, 1)));
      int part = 0, count = 0;
      pick_part_elements(part, list.data(), count);
      if (part >= 1 && count > 0) {
        float dir[3];
        stroke_direction(dir);
        for (int i = 0; i < bead_count(); ++i) {
          if (bead(i).selected) project_bead_points(i, list.data(), count, dir);
          if (bead(i).part_id == 0) bead(i).part_id = PARTID[part];
        }
      }
    }
  }
  for (int i = 0; i < bead_count(); ++i) bead(i).selected = 0;
  if (n > 0) redraw_beads();
}

void DrawBeadDlg::run_draw_bead_dlg() {
  show();
  for (;;) {
    Fl::wait(0.1);
    while (Fl_Widget* w = Fl::readqueue()) {
      if (w == ok) {
        close_editor();
        return;
      }
      if (w == this) {  // a close request
        for (int i = 0; i < bead_count(); ++i) bead(i).selected = 0;
        refresh_bead_list();
        show();
      } else if (w == dbp_new) {
        new_property();
      } else if (w == dbp_modify) {
        modify_property();
      } else if (w == dbp_delete) {
        delete_property_item();
      } else if (w == assign) {
        assign_property();
      } else if (w == bead_delete) {
        delete_beads();
      } else if (w == lock) {
        lock_beads();
      } else if (w == bead_new) {
        drawbead_create_dlg();
        refresh_bead_list();
      } else if (w == bead_modify) {
        drawbead_modify_dlg();
        refresh_bead_list();
      } else if (w == props) {
        for (int i = 0; i < button_list_count(props); ++i) {
          ButtonListItem* item = button_list_item_at(props, i);
          if (item && item->selected > 0) {
            make_current(i);
            if (list_by_prop && list_by_prop->value()) refresh_bead_list();
            break;
          }
        }
      } else if (w == beads) {
        bead_lines_chosen();
      } else if (w == show_beads || w == colour_by_prop) {
        g_colour_by_prop = colour_by_prop ? colour_by_prop->value() : 0;
        redraw_beads();
      } else if (w == show_nodes) {
        g_show_nodes = show_nodes->value();
      } else if (w == box_on) {
        BEADBOXON = box_on->value() ? 1 : 0;
        enable(box_size, BEADBOXON == 1);
      } else if (w == show_box) {
        const float v = box_size ? static_cast<float>(std::atof(box_size->value())) : 0.0f;
        if (v <= 0) {
          ring_bell();
          print_msg(MSG_BOX_NOT_POSITIVE, "");
          show_box->value(0);
        } else {
          BEADBOXSIZE = v;
          g_show_box = show_box->value();
          enable(show_box, false);
          enable(ok, false);
          redraw_beads();
          enable(show_box, true);
          enable(ok, true);
        }
      } else if (w == list_by_prop) {
        g_list_by_prop = list_by_prop->value();
        for (int i = 0; i < bead_count(); ++i) bead(i).selected = 0;
        if (select_all) select_all->value(0);
        refresh_bead_list();
      } else if (w == select_all) {
        bool first = true;
        for (int i = 0; i < bead_count(); ++i) {
          if (bead(i).line <= 0) continue;
          bead(i).selected = select_all->value();
          bead(i).selected ? beads->select(bead(i).line) : beads->select(bead(i).line, 0);
          if (bead(i).selected && first) show_part(bead(i).part_id), first = false;
        }
      }
    }
  }
}

int check_bead_parts() { return drop_lost_parts() ? -1 : 0; }

int confirm_bead_parts() {
  if (!drop_lost_parts()) return 0;
  int answer = 2;
  char text[8] = "       ";
  ask_yes_no_msg_f(MSG_LOST_PARTS, answer, text, 0);
  return answer == YES ? 0 : -1;
}

namespace frame {

void tools_draw_bead() {
  if (g_dlg) return;
  BEADDLGMODE = 1;
  auto* dlg = new DrawBeadDlg("drawbead_new.dlg", 0, 115);
  if (dlg->build_result != 1) {
    delete dlg;
    return;
  }
  dlg->run_draw_bead_dlg();
  delete dlg;
}

}  // namespace frame
