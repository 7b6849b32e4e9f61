// The Define page of the die preparation: the DIE, BINDER and flange sets
// of die-face design, the import into the DIE set and part renaming.
#include <FL/Fl.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Input.H>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <set>
#include <vector>

#include "app/button_list.h"
#include "app/dieface/die_prep_dialog.h"
#include "app/file_commands.h"
#include "app/parts_menu.h"
#include "app/utilities/dialog_placement.h"
#include "base/messages.h"
#include "base/view.h"
#include "dieface/dfe_part_sets.h"
#include "geometry/geometry_base.h"
#include "graphics/selection_lists.h"
#include "model/part_neighbours.h"
#include "model/parts.h"
#include "model/store.h"

namespace {

constexpr int MSG_ALREADY_LISTED = 100987;
constexpr int MSG_LIST_EMPTY = 100988;
constexpr int MSG_CHOOSE_PART = 100254;
constexpr int MSG_ONE_PART_ONLY = 104736;
constexpr int MSG_NAME_LENGTH = 100266;
constexpr int MSG_NAME_IN_USE = 100277;

bool binder_chosen(const DiePrepDialog* d) { return d->name_choice && d->name_choice->value() == 1; }

bool listed(ButtonList* list, int id) {
  for (ButtonListItem* it = first_button_list_item(list); it; it = it->next)
    if (row_part_id(it->label) == id) return true;
  return false;
}

// The page's list fix after an add or remove.
void fix_selection(DiePrepDialog* d) {
  if (count_selected_items(d, 0) == 0 && button_list_count(d->part_list) > 0) select_button_item(d->part_list, 0);
}

int selected_count(ButtonList* list) {
  int n = 0;
  for (ButtonListItem* it = first_button_list_item(list); it; it = it->next) n += it->selected > 0;
  return n;
}

ButtonListItem* first_selected(ButtonList* list) {
  for (ButtonListItem* it = first_button_list_item(list); it; it = it->next)
    if (it->selected > 0) return it;
  return nullptr;
}

// The parts of the selected rows, the rows removed.
std::vector<int> take_selected_rows(ButtonList* list) {
  std::vector<int> parts;
  for (ButtonListItem* it = first_button_list_item(list); it; it = it->next)
    if (it->selected > 0) parts.push_back(find_part_by_id(row_part_id(it->label)));
  remove_selected_button_items(list);
  return parts;
}

void run_rename_dialog(DiePrepDialog* d) {
  int x = 0, y = 0;
  get_dialog_origin(&x, &y);
  auto* form = new (std::nothrow) DialogForm("dfe_pre_define_rename.dlg", x, y);
  if (!form) return;
  form->end();
  auto* original = dynamic_cast<Fl_Input*>(find_form_control(form, "ID_ORIGINALNAME"));
  auto* fresh = dynamic_cast<Fl_Input*>(find_form_control(form, "ID_NEWNAME"));
  Fl_Widget* ok = find_form_control(form, "ID_NAMEOK");
  Fl_Widget* cancel = find_form_control(form, "ID_NAMECANCEL");
  if (form->build_result != 1 || !fresh || !ok) {
    delete form;
    return;
  }
  char name[9];
  std::snprintf(name, sizeof name, "%s", d->rename_name);
  for (int i = int(std::strlen(name)) - 1; i >= 0 && name[i] == ' '; --i) name[i] = 0;
  if (original) {
    original->value(name);
    original->readonly(1);
  }
  fresh->value(name);
  form->set_non_modal();
  form->show();
  push_dialog_origin(0, form->h() + 20, form);
  for (bool done = false; !done && form->shown();) {
    Fl::wait(0.1);
    while (Fl_Widget* w = Fl::readqueue()) {
      if (done) continue;
      if (w == ok) {
        if (apply_part_rename(die_prep_dialog ? die_prep_dialog : d, fresh->value()) == 1) done = true;
      } else if (w == cancel || w == form) {
        done = true;
      }
    }
  }
  pop_dialog_origin(form);
  form->hide();
  delete form;
}

void rename_from(DiePrepDialog* d, int flange) {
  ButtonList* list = flange ? d->flange_list : d->part_list;
  const int n = selected_count(list);
  if (button_list_count(list) < 1 || n == 0) {
    print_msg(MSG_CHOOSE_PART, "");
    return;
  }
  if (n > 1) {
    print_msg(MSG_ONE_PART_ONLY, "");
    return;
  }
  const ButtonListItem* row = first_selected(list);
  std::snprintf(d->rename_name, sizeof d->rename_name, "%.8s", row->label);
  const std::size_t len = std::strlen(row->label);
  std::snprintf(d->rename_id, sizeof d->rename_id, "%.6s", len > 10 ? row->label + 10 : "");
  d->rename_from_flange = flange;
  d->deactivate();
  run_rename_dialog(d);
  refresh_part_lists(d);
  d->activate();
}

}  // namespace

void add_parts_to_list(DiePrepDialog* d) {
  int count = 0;
  int* picked = nullptr;
  d->deactivate();
  pick_parts_list(count, picked);
  d->activate();
  if (count < 1 || !picked) {
    std::free(picked);
    return;
  }
  for (int i = 0; i < count; ++i) {
    const int part = picked[i];
    if (part < 1 || part > NPART) continue;
    if (listed(d->part_list, get_part_id(part))) {
      ring_bell();
      print_msg(MSG_ALREADY_LISTED, "");
      continue;
    }
    if (binder_chosen(d))
      set_dfe_binder_part(part);
    else
      set_dfe_die_part(part);
  }
  std::free(picked);
  update_define_title(d);
  d->redraw();
  refresh_part_lists(d);
}

void remove_listed_parts(DiePrepDialog* d) {
  if (button_list_count(d->part_list) < 1) {
    print_msg(MSG_LIST_EMPTY, "");
    return;
  }
  const bool binder = binder_chosen(d);
  for (int part : take_selected_rows(d->part_list)) {
    if (part < 1) continue;
    if (binder)
      unset_dfe_binder_part(part);
    else
      unset_dfe_die_part(part);
  }
  // The last remaining binder part becomes the current part.
  if (binder && count_dfe_binder_parts() > 0) {
    const int last = get_dfe_binder_part_at(count_dfe_binder_parts() - 1);
    if (last >= 1) set_current_binder_part(last);
  }
  update_define_title(d);
  d->redraw();
}

void rename_listed_part(DiePrepDialog* d) { rename_from(d, 0); }
void rename_flange_part(DiePrepDialog* d) { rename_from(d, 1); }

int apply_part_rename(DiePrepDialog* d, const char* name) {
  if (!d) return 1;
  ButtonList* list = d->rename_from_flange ? d->flange_list : d->part_list;
  if (button_list_count(list) < 1) return 1;
  const char* text = name ? name : "";
  while (*text == ' ') ++text;
  std::size_t len = std::strlen(text);
  while (len > 0 && text[len - 1] == ' ') --len;
  if (len > 8 || len == 0) {
    print_msg(MSG_NAME_LENGTH, "");
    return 0;
  }
  ButtonListItem* row = first_selected(list);
  if (!row) return 1;
  char upper[9] = {};
  for (std::size_t i = 0; i < len; ++i) upper[i] = char(std::toupper(static_cast<unsigned char>(text[i])));
  const int part = find_part_by_id(row_part_id(row->label));
  // Another part of that name would make the name ambiguous.
  const int other = find_part_index_by_name(upper);
  if (other >= 1 && other != part) {
    print_msg(MSG_NAME_IN_USE, upper);
    return 0;
  }
  char label[BUTTON_LABEL_MAX + 1];
  std::snprintf(label, sizeof label, "%-10s%s", upper, d->rename_id);
  set_button_item_label(list, button_list_index_of(list, row), label);
  if (part >= 1) set_part_name(part, upper);
  return 1;
}

void add_flange_parts(DiePrepDialog* d) {
  DynArray* picked = create_dyn_array(DYN_INT);
  if (!picked) return;
  define_flange_part(picked);
  for (int i = 0; i < get_dyn_array_count(picked); ++i) {
    const int part = get_dyn_array_int(picked, i);
    if (part >= 1 && part <= NPART) set_dfe_flange_part(part);
  }
  clear_dyn_array(picked);
  std::free(picked);
  refresh_part_lists(d);
}

void remove_flange_parts(DiePrepDialog* d) {
  if (button_list_count(d->flange_list) < 1) {
    print_msg(MSG_LIST_EMPTY, "");
    return;
  }
  for (int part : take_selected_rows(d->flange_list))
    if (part >= 1) unset_dfe_flange_part(part);
  d->redraw();
}

void import_die_parts(DiePrepDialog* d) {
  std::set<int> ids;
  for (int a = 1; a <= NPART; ++a) ids.insert(get_part_id(a));
  const int last = NPART;
  char last_name[9] = {};
  if (last >= 1) std::memcpy(last_name, PARTNAME[last], 8);
  import_file();
  for (int a = 1; a <= NPART; ++a) {
    const bool renamed = a == last && std::memcmp(last_name, PARTNAME[a], 8) != 0;
    if (ids.count(get_part_id(a)) && !renamed) continue;
    char name[9] = {};
    if (make_unique_part_name("DIEPART ", name) == 1) set_part_name(a, name);
    set_dfe_die_part(a);
  }
  const int n = count_dfe_die_parts();
  if (n > 0) {
    const int current = get_dfe_die_part_at(n - 1);
    if (current >= 1) {
      CURPART = current;
      show_current_part();
    }
  }
  if (d) refresh_part_lists(d);
}

bool define_page_event(DiePrepDialog* d, Fl_Widget* w) {
  if (!w) return false;
  if (w == d->name_choice) {
    fill_part_list(d);
    if (d->part_list && d->part_list_place) {
      Fl_Widget* p = d->part_list_place;
      d->part_list->resize(p->x(), p->y(), p->w(), p->h());
      d->part_list->show();
    }
  } else if (w == d->add_btn) {
    d->hide();
    add_parts_to_list(d);
    fix_selection(d);
    d->show();
  } else if (w == d->remove_btn) {
    remove_listed_parts(d);
    fix_selection(d);
  } else if (w == d->rename_btn) {
    d->hide();
    rename_listed_part(d);
    d->show();
  } else if (w == d->flange_add) {
    d->hide();
    suspend_prep_command();
    add_flange_parts(d);
    resume_prep_command();
    ensure_list_selection(d, 1);
    d->show();
  } else if (w == d->flange_rename) {
    d->hide();
    rename_flange_part(d);
    d->show();
  } else if (w == d->flange_remove) {
    remove_flange_parts(d);
    ensure_list_selection(d, 1);
  } else {
    return false;
  }
  return true;
}
