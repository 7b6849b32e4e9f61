// The property dialog.
#include "app/toolsetup/property_dialog.h"

#include <FL/Fl.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Input.H>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "analysis/deck_writer.h"
#include "analysis/materials/property_table.h"
#include "app/button_list.h"
#include "app/colour_widgets.h"
#include "app/graphics_view.h"
#include "app/utilities/dialog_placement.h"
#include "app/utilities/palette.h"
#include "base/defaults.h"
#include "base/messages.h"
#include "model/db_tables.h"

namespace {

constexpr int MSG_CODE_NOT_LISTED = 101040;
constexpr int MSG_NO_NAME = 101041;
constexpr int MSG_TABLE_FULL = 101042;
constexpr int MSG_KIND_REFUSED = 101043;
constexpr int MSG_NAME_USED = 101044;
constexpr int MSG_NO_PROPERTY = 101045;
constexpr int BEAD = 33;

struct Formulation {
  const char* text;  // as the choice shows it ('/' escaped)
  int code;
};
const Formulation FORMULATIONS[20] = {
    {"HUGHES-LIU", 1},          {"BELYTSCHKO-TSAY", 2},          {"BCIZ TRIANGULAR", 3},
    {"C0 TRIANGULAR", 4},       {"BELYTSCHKO-TSAY MEMR", 5},     {"S\\/R HUGHES-LIU", 6},
    {"S\\/R ROT HUGHES-LIU", 7}, {"BELYTSCHKO-LEVIATHAN", 8},     {"FULLY INTEGRATED B-T", 9},
    {"BELYTS-WONG-CHIANG", 10}, {"FAST ROT HUGHES-LIU", 11},     {"PLANE STRESS", 12},
    {"PLANE STRAIN", 13},       {"AXISYMMETRIC(area)", 14},      {"AXISYMMETRIC(volume)", 15},
    {"FULL INTEGRATED", 16},    {"B-T SHELL WITH T-S", 25},      {"FULL INTEGRATED WITH T-S", 26},
    {"TSHELL", 37},             {"SOLID ELE", 38}};

PropertyDlg* g_dlg = nullptr;

void enable(Fl_Widget* w, bool on) {
  if (w) on ? w->activate() : w->deactivate();
}

std::string trimmed(const char* text, int n) {
  std::string s(text, strnlen(text, n));
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// The record whose name equals the 8-character label; 0 when none does.
int record_named(const char* label) {
  char name[8];
  std::memset(name, ' ', 8);
  std::memcpy(name, label, std::min<size_t>(std::strlen(label), 8));
  for (int k = 1; k <= NPROP; ++k)
    if (std::memcmp(PROPNAME[k], name, 8) == 0) return k;
  return 0;
}

void line_pressed(Fl_Widget*, ButtonListItem* item) {
  if (g_dlg && item) g_dlg->property_line(item->label);
}

unsigned palette_of(int k) { return get_palette_color(std::clamp(PROPCOLOR[k] - 1, 0, 14)); }

}  // namespace

PropertyDlg* property_dlg() { return g_dlg; }
int formulation_code(int item) { return item >= 0 && item < 20 ? FORMULATIONS[item].code : 0; }

PropertyDlg::PropertyDlg(const char* name, int x, int y, int* result_, int* mode_)
    : DialogForm(name, x, y), result(result_), mode(mode_) {
  list = init_button_list(10, 137, 176, 100);
  list->end();
  end();
  init_property_kind();
  build_property_dlg();
  callback(Fl_Widget::default_callback);
  int ox = 0, oy = 0;
  get_dialog_origin(&ox, &oy);
  position(ox, oy);
  push_dialog_origin(0, h() + 20, this);
  pushed = 1;
  g_dlg = this;
}

PropertyDlg::~PropertyDlg() {
  if (g_dlg == this) g_dlg = nullptr;
  hide();
  if (pushed) pop_dialog_origin(this);
}

void PropertyDlg::init_property_kind() {
  std::memset(name_text, ' ', 8);
  colour = get_palette_color(0);
  kind = 2;
  const int pre = result ? *result : 0;
  if (pre > 0 && pre <= NPROP) {
    if (PROPTYPE[pre] == 1) kind = 20;
    if (PROPTYPE[pre] == 4) kind = 19;
  }
  const int m = mode ? *mode : 1;
  if (m == 2 || m == 3) kind = BEAD;
  if (m == 4) kind = 19;
  if (m == 5) kind = 20;
}

void PropertyDlg::add_line(int k) {
  char label[9];
  std::memcpy(label, PROPNAME[k], 8);
  label[8] = 0;
  add_button_list_item_cb(list, label, static_cast<int>(palette_of(k)), FL_BACKGROUND_COLOR, line_pressed, this);
  set_button_list_rows(list, 4);
}

void PropertyDlg::build_property_dlg() {
  auto find = [this](const char* id) { return find_form_control(this, id); };
  input = dynamic_cast<Fl_Input*>(find("ID_INPUT"));
  choice = dynamic_cast<Fl_Choice*>(find("ID_CHOICE"));
  colour_button = find("ID_BUTTON1");
  new_button = find("ID_BUTTON2");
  modify_button = find("ID_BUTTON3");
  delete_button = find("ID_BUTTON4");
  ok = find("ID_OK");
  const int m = mode ? *mode : 1;
  copy_label(kind == BEAD ? "Drawbead Property" : "Property");
  std::memcpy(name_text, kind == BEAD ? "drwb_pro" : "blankpro", 8);
  if (input) input->value(trimmed(name_text, 8).c_str());
  if (choice) {
    for (const Formulation& f : FORMULATIONS) choice->add(f.text);
    choice->value(kind == BEAD ? 1 : std::clamp(kind - 1, 0, 19));
  }
  if (colour_button) colour_button->color(colour);
  for (int k = 1; k <= NPROP; ++k) {
    const bool listed = kind == BEAD ? PROPTYPE[k] == BEAD
                                     : (PROPTYPE[k] != BEAD && m < 2) || (kind == 19 && PROPTYPE[k] == 4) ||
                                           (kind == 20 && PROPTYPE[k] == 1);
    if (listed) add_line(k);
  }
  const int pre = result ? *result : 0;
  if (NPROP > 0)
    CURPROP = kind != BEAD && pre >= 1 && pre <= NPROP ? pre : 1;
  else
    CURPROP = 0;
  if (button_list_count(list) > 0) {
    ButtonListItem* first = button_list_item_at(list, 0);
    CURPROP = record_named(first->label) ? record_named(first->label) : CURPROP;
    show_property();
    for (int i = 0; i < button_list_count(list); ++i) set_button_item_selected(list, i, 0);
    select_button_item(list, 0);
  } else {
    enable(modify_button, false);
    enable(delete_button, false);
    int state = -1, value = 2;
    get_default_int("property type", 0, state, value);
    int k = state < 0 || value < 1 || value > 16 ? 2 : value;
    if (DRAWTYPE == 3) k = 16;
    if (kind != BEAD && m <= 1) kind = k;
    if (choice && kind != BEAD) choice->value(std::clamp(kind - 1, 0, 19));
  }
  if (kind == BEAD) {
    enable(choice, false);
    if (m == 3) enable(new_button, false), enable(modify_button, false), enable(delete_button, false);
  } else {
    enable(choice, m != 4 && m != 5);
  }
}

void PropertyDlg::show_property() {
  if (CURPROP < 1 || CURPROP > NPROP) return;
  std::memcpy(name_text, PROPNAME[CURPROP], 8);
  colour = palette_of(CURPROP);
  if (input) input->value(trimmed(name_text, 8).c_str());
  if (colour_button) colour_button->color(colour), colour_button->redraw();
  if (kind != BEAD) {
    if (PROPTYPE[CURPROP] == 1) {
      kind = 20;
    } else if (PROPTYPE[CURPROP] == 4) {
      kind = 19;
    } else {
      int code = static_cast<int>(PROPREC[CURPROP][0]);
      code = code == 25 ? 17 : code == 26 ? 18 : code == 37 ? 19 : code == 38 ? 20 : code;
      if (code < 1 || code > 20) {
        print_msg(MSG_CODE_NOT_LISTED, "");
        return;
      }
      kind = code;
    }
    if (choice) choice->value(kind - 1);
  }
  redraw();
}

void PropertyDlg::property_line(const char* label) {
  if (const int k = record_named(label)) CURPROP = k;
  show_property();
}

void PropertyDlg::new_property() {
  std::string typed = input && input->value() ? input->value() : "";
  if (typed.size() > 8) typed.resize(8);
  while (!typed.empty() && typed.back() == ' ') typed.pop_back();
  if (typed.empty()) {
    ring_bell();
    print_msg(MSG_NO_NAME, "");
    return;
  }
  char name[9];
  std::memset(name, ' ', 8);
  std::memcpy(name, typed.data(), typed.size());
  name[8] = 0;
  int code = BEAD;
  if (kind != BEAD) {
    kind = (choice ? choice->value() : 1) + 1;
    code = formulation_code(kind - 1);
  }
  deactivate();
  int status = 0;
  create_property(name, code, status);
  activate();
  if (status == -4 || status == -3 || status == -2) {
    ring_bell();
    print_msg(status == -4 ? MSG_NAME_USED : status == -3 ? MSG_KIND_REFUSED : MSG_TABLE_FULL,
              status == -4 ? typed.c_str() : "");
    return;
  }
  if (status != 1) return;
  enable(modify_button, true);
  enable(delete_button, true);
  PROPCOLOR[CURPROP] = palette_index_of(colour) + 1;
  for (int i = 0; i < button_list_count(list); ++i) set_button_item_selected(list, i, 0);
  add_line(CURPROP);
  select_button_item(list, button_list_count(list) - 1);
  show_property();
}

void PropertyDlg::modify_property() {
  const int k = CURPROP;
  if (k < 1 || k > NPROP) {
    ring_bell();
    print_msg(MSG_NO_PROPERTY, "");
    return;
  }
  int code = BEAD;
  if (kind != BEAD) {
    kind = (choice ? choice->value() : 1) + 1;
    code = formulation_code(kind - 1);
  }
  char old[8];
  std::memcpy(old, PROPNAME[k], 8);
  deactivate();
  edit_property(k, code);
  activate();
  if (std::all_of(PROPNAME[k], PROPNAME[k] + 8, [](char c) { return c == ' '; })) std::memcpy(PROPNAME[k], old, 8);
  if (std::memcmp(PROPNAME[k], old, 8) != 0 && other_property_named(k) != 0) {
    ring_bell();
    print_msg(MSG_NAME_USED, trimmed(PROPNAME[k], 8).c_str());
    std::memcpy(PROPNAME[k], old, 8);
  }
  PROPCOLOR[k] = palette_index_of(colour) + 1;
  for (int i = 0; i < button_list_count(list); ++i)
    if (button_list_item_at(list, i)->selected > 0) {
      char label[9];
      std::memcpy(label, PROPNAME[k], 8);
      label[8] = 0;
      set_button_item_label(list, i, label);
      set_button_item_label_color(list, i, static_cast<int>(palette_of(k)));
    }
  show_property();
  request_view_redraw();
}

void PropertyDlg::delete_current_property() {
  if (CURPROP < 1 || CURPROP > NPROP) {
    ring_bell();
    print_msg(MSG_NO_PROPERTY, "");
    return;
  }
  int status = 0;
  delete_property(CURPROP, status);
  if (status == 0) return;
  remove_selected_button_items(list);
  const int n = button_list_count(list);
  if (n > 0) {
    select_button_item(list, n - 1);
    CURPROP = record_named(button_list_item_at(list, n - 1)->label);
    show_property();
  } else {
    enable(modify_button, false);
    enable(delete_button, false);
    CURPROP = 0;
  }
  list->redraw();
  request_view_redraw();
}

void PropertyDlg::run_property_dlg() {
  show();
  for (bool done = false; !done;) {
    Fl::wait(0.1);
    while (Fl_Widget* w = Fl::readqueue()) {
      if (done) continue;
      if (w == ok || w == this) {
        done = true;
      } else if (w == colour_button) {
        const unsigned c = choose_palette_color(x(), h() + 100);
        if (c != 0) {
          colour = c;
          colour_button->color(c);
          colour_button->redraw();
        }
      } else if (w == new_button) {
        new_property();
      } else if (w == modify_button) {
        modify_property();
      } else if (w == delete_button) {
        delete_current_property();
      }
    }
  }
  int chosen = CURPROP;
  if (chosen >= 1 && chosen <= NPROP && ((kind == BEAD) != (PROPTYPE[chosen] == BEAD))) chosen = 0;
  if (result) *result = chosen;
}

namespace frame {

void tools_property() {
  if (g_dlg) return;
  int result = 0, mode = 1;
  auto* dlg = new PropertyDlg("tools_property.dlg", 0, 115, &result, &mode);
  if (dlg->build_result == 1) dlg->run_property_dlg();
  delete dlg;
}

}  // namespace frame
