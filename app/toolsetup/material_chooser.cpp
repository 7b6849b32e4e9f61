#include "app/toolsetup/material_chooser.h"

#include <FL/Fl.H>
#include <FL/Fl_Browser.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Input.H>

#include <cstdio>
#include <cstring>
#include <string>

#include "analysis/materials/material_table.h"
#include "app/colour_widgets.h"
#include "app/command_table.h"
#include "app/config.h"
#include "app/graphics_view.h"
#include "app/messages.h"
#include "app/utilities/dialog_placement.h"
#include "app/utilities/palette.h"
#include "base/menus.h"
#include "base/messages.h"
#include "model/undo.h"

int MATCHOOSERMODE = -1;
const int MATCHOOSERTYPES[MATCHOOSER_FILTERS] = {1, 18, 24, 36, 37, 39, 64};

namespace {

constexpr int MSG_READY = 100226;
constexpr int MSG_NO_NAME = 100150;
constexpr int MSG_ODD_TYPE = 101001;
constexpr int MSG_NO_PAGE = 101003;
constexpr int MSG_NAME_USED = 101004;
constexpr int MSG_CANCELLED = 101005;
constexpr int MSG_TYPE_DIFFERS = 101006;
constexpr int MSG_RENAME_USED = 101009;
constexpr const char* REGIONS = "United States|Japan|China|Europe|User Defined";

MaterialChooserDlg* g_chooser = nullptr;
int* g_result = nullptr;

int filter_type() {
  return MATCHOOSERMODE >= 0 && MATCHOOSERMODE < MATCHOOSER_FILTERS ? MATCHOOSERTYPES[MATCHOOSERMODE] : 0;
}
bool listed(int m) { return filter_type() == 0 || MATTYPE[m] == filter_type(); }

// The list row (1-based) of material m, 0 when it is not listed.
int row_of(int m) {
  if (m < 1 || m > NMAT || !listed(m)) return 0;
  int r = 0;
  for (int i = 1; i <= m; ++i)
    if (listed(i)) ++r;
  return r;
}
// The material of list row r, 0 when there is none.
int material_of_row(int r) {
  for (int i = 1, k = 0; i <= NMAT; ++i)
    if (listed(i) && ++k == r) return i;
  return 0;
}

std::string name8(int m) { return std::string(MATTAB.name[m], 8); }

void set_edit_buttons(MaterialChooserDlg* d, bool on) {
  for (int k : {3, 4})
    if (d->buttons[k]) on ? d->buttons[k]->activate() : d->buttons[k]->deactivate();
}

void set_colour(MaterialChooserDlg* d, unsigned colour) {
  d->colour = colour;
  if (d->colour_button) {
    d->colour_button->color(Fl_Color(colour));
    d->colour_button->redraw();
  }
}

// The first 8 characters of the name field, blank padded.
std::string typed_name(MaterialChooserDlg* d) {
  std::string t = d->name_input && d->name_input->value() ? d->name_input->value() : "";
  if (t.size() > 8) t.resize(8);
  return t;
}

int colour_entry(const MaterialChooserDlg* d) { return palette_index_of(d->colour) + 1; }

// Runs a card page with the chooser inactive.
template <typename F>
void with_chooser_inactive(MaterialChooserDlg* d, F&& f) {
  d->deactivate();
  f();
  d->activate();
  d->redraw();
}

}  // namespace

MaterialChooserDlg::MaterialChooserDlg(const char* name, int x, int y) : DialogForm(name, x, y) {
  end();
  callback(Fl_Widget::default_callback);  // the close box ends the run like OK
  if (MATCHOOSERMODE >= 0 && MATCHOOSERMODE < MATCHOOSER_FILTERS)
    type_item = material_type_item(MATCHOOSERTYPES[MATCHOOSERMODE]);
  else
    MATCHOOSERMODE = -1;
  if (build_result != 1) return;
  library = dynamic_cast<Fl_Choice*>(find_form_control(this, "ID_CHOICE_LIB"));
  name_input = dynamic_cast<Fl_Input*>(find_form_control(this, "ID_INPUT"));
  type_choice = dynamic_cast<Fl_Choice*>(find_form_control(this, "ID_CHOICE"));
  list = dynamic_cast<Fl_Browser*>(find_form_control(this, "ID_LIST"));
  for (int k = 1; k <= 7; ++k) {
    char id[24];
    std::snprintf(id, sizeof id, "ID_BUTTON%d", k);
    buttons[k] = dynamic_cast<Fl_Button*>(find_form_control(this, id));
  }
  colour_button = buttons[1];
  ok = find_form_control(this, "ID_OK");
  if (library) library->add(REGIONS);
  if (type_choice)
    for (int k = 0; k < MATTYPE_COUNT; ++k) {
      char item[16];
      std::snprintf(item, sizeof item, "%d", MATLIBTYPES[k]);
      type_choice->add(item);
    }
  int ox = 0, oy = 0;
  get_dialog_origin(&ox, &oy);
  position(ox, oy);
  push_dialog_origin(0, h() + 20, this);
  pushed = true;
}

MaterialChooserDlg::~MaterialChooserDlg() {
  result = nullptr;
  if (pushed) pop_dialog_origin(this);
  if (g_chooser == this) g_chooser = nullptr;
}

MaterialChooserDlg* material_chooser() { return g_chooser; }
void set_chooser_result(int* material) {
  g_result = material;
  if (g_chooser) g_chooser->result = material;
}

void fill_material_chooser(MaterialChooserDlg* d) {
  g_chooser = d;
  if (d->library) d->library->value(MATLIBTYPE >= 0 && MATLIBTYPE <= 4 ? MATLIBTYPE : 0);
  if (d->name_input) {
    d->name_input->labelsize(12);
    d->name_input->textsize(12);
    d->name_input->value(d->name_text);
  }
  if (d->type_choice) {
    d->type_choice->value(d->type_item);
    if (MATCHOOSERMODE >= 0) d->type_choice->deactivate();
  }
  set_colour(d, d->colour);
  for (int k = 1; k <= 7; ++k)
    if (d->buttons[k]) d->buttons[k]->labelsize(12);
  const int preselect = d->result ? *d->result : 0;
  CURMAT = 0;
  if (d->list) d->list->clear();
  for (int i = 1; i <= NMAT; ++i) {
    if (!listed(i)) continue;
    if (d->list) d->list->add(name8(i).c_str());
    if (i == preselect) CURMAT = i;
  }
  if (!d->list || d->list->size() == 0) {
    set_edit_buttons(d, false);
    if (d->name_input) d->name_input->value("BLANKMAT");
    set_colour(d, get_palette_color(MATCOLOR[1] - 1));
    CURMAT = 0;
    return;
  }
  if (CURMAT == 0) CURMAT = filter_type() == 0 ? 1 : material_of_row(1);
  show_current_material();
}

void show_current_material() {
  MaterialChooserDlg* d = g_chooser;
  if (!d || CURMAT < 1 || CURMAT > NMAT) return;
  if (d->list) d->list->select(row_of(CURMAT));
  if (d->name_input) d->name_input->value(name8(CURMAT).c_str());
  set_colour(d, get_palette_color(MATCOLOR[CURMAT] - 1));
  const int item = material_type_item(MATTYPE[CURMAT]);
  if (item >= 0) {
    d->type_item = item;
  } else {
    print_msg(MSG_ODD_TYPE, "");
    d->type_item = 4;
  }
  if (d->type_choice) d->type_choice->value(d->type_item);
  d->redraw();
}

void new_material() {
  MaterialChooserDlg* d = g_chooser;
  if (!d) return;
  std::string name = typed_name(d);
  if (name.find_first_not_of(' ') == std::string::npos) {
    ring_bell();
    print_msg(MSG_NO_NAME, "");
    return;
  }
  // A name taken by a material gets a four-digit counter.
  for (int counter = 1, i = 1; i <= NMAT; ++i) {
    if (name != name8(i)) continue;
    char numbered[16];
    std::snprintf(numbered, sizeof numbered, "%.4s%04d", typed_name(d).c_str(), counter++ % 10000);
    name = numbered;
    i = 0;
  }
  char stored[9];
  std::snprintf(stored, sizeof stored, "%-8s", name.c_str());
  int status = 0;
  with_chooser_inactive(d, [&] { create_material(stored, MATLIBTYPES[d->type_item], status); });
  if (status == 1) {
    set_edit_buttons(d, true);
    if (d->list) d->list->add(name8(NMAT).c_str());
    CURMAT = NMAT;
    MATCOLOR[CURMAT] = colour_entry(d);
    show_current_material();
  } else if (status == -5) {
    ring_bell();
    print_msg(MSG_CANCELLED, "");
  } else if (status == -4) {
    ring_bell();
    print_msg(MSG_NAME_USED, name.c_str());
  } else if (status == -3) {
    ring_bell();
    print_msg(MSG_NO_PAGE, "");
  }
}

void modify_material() {
  MaterialChooserDlg* d = g_chooser;
  if (!d || CURMAT < 1 || CURMAT > NMAT) return;
  if (MATLIBTYPES[d->type_item] != MATTYPE[CURMAT]) {
    ring_bell();
    print_msg(MSG_TYPE_DIFFERS, "");
    show_current_material();
    return;
  }
  const std::string kept = name8(CURMAT);
  const int m = CURMAT;
  with_chooser_inactive(d, [&] { edit_material_page(m); });
  std::string now = name8(m);
  if (now.find_first_not_of(' ') == std::string::npos) {
    std::memcpy(MATTAB.name[m], kept.data(), 8);
    now = kept;
  }
  if (now != kept) {
    for (int i = 1; i <= NMAT; ++i)
      if (i != m && name8(i) == now) {
        ring_bell();
        print_msg(MSG_RENAME_USED, now.c_str());
        std::memcpy(MATTAB.name[m], kept.data(), 8);
        now = kept;
        break;
      }
    if (now != kept && d->list && row_of(m) > 0) d->list->text(row_of(m), now.c_str());
  }
  MATCOLOR[m] = colour_entry(d);
  show_current_material();
}

void delete_material() {
  MaterialChooserDlg* d = g_chooser;
  if (!d) return;
  const int row = row_of(CURMAT);
  int result = 0;
  remove_material(CURMAT, result);
  if (result != 1) return;
  if (d->list && row > 0) d->list->remove(row);
  if (!d->list || d->list->size() == 0) {
    set_edit_buttons(d, false);
    CURMAT = 0;
    return;
  }
  CURMAT = material_of_row(d->list->size());
  show_current_material();
}

void run_material_chooser(MaterialChooserDlg* d) {
  g_chooser = d;
  d->show();
  for (bool running = true; running;) {
    Fl::wait(0.1);
    if (!d->shown()) break;
    while (Fl_Widget* w = Fl::readqueue()) {
      if (!running) continue;
      if (w == d->ok || w == d) {
        running = false;
        continue;
      }
      if (w == d->colour_button) {
        const unsigned c = choose_palette_color(d->x(), d->h() + 100);
        if (c != 0) set_colour(d, c);
        d->redraw();
      } else if (w == d->type_choice) {
        d->type_item = d->type_choice->value();
      } else if (w == d->list) {
        const int n = d->list->value();
        if (n > 0) {
          CURMAT = material_of_row(n);
          show_current_material();
        }
      } else if (w == d->buttons[2]) {
        new_material();
      } else if (w == d->buttons[3]) {
        modify_material();
      } else if (w == d->buttons[4]) {
        delete_material();
      } else if (w == d->buttons[5]) {
        import_material_action();
      } else if (w == d->buttons[6]) {
        export_material();
      } else if (w == d->buttons[7]) {
        pick_library_material();
      }
      focus_view();
    }
  }
  if (d->library && d->library->value() != MATLIBTYPE) {
    MATLIBTYPE = d->library->value();
    reload_material_library();
  }
  d->hide();
  if (d->result) *d->result = CURMAT;
}

namespace frame {

void choose_material(int& material) {
  auto* d = new MaterialChooserDlg("bse_null_material.dlg", 10, 25);
  if (d->build_result != 1) {
    delete d;
    return;
  }
  d->result = &material;
  g_result = &material;
  fill_material_chooser(d);
  run_material_chooser(d);
  g_result = nullptr;
  delete d;
}

}  // namespace frame

void tools_material() {
  if (check_idle() != 1) return;
  HELPCTX = 0x080900;
  push_undo(0x13E0, "MATERIAL");
  lock_menus(0);
  int material = 0;
  select_blank_material(material);
  lock_menus(1);
  end_command();
  print_msg(MSG_READY, "");
  HELPCTX = 0;
}
