// The Edit Part dialog: renaming, renumbering, recolouring and deleting
// parts.
#include "app/part_edit.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Input.H>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "app/utilities/palette.h"
#include "app/utilities/dialog_placement.h"
#include "app/button_list.h"
#include "app/colour_widgets.h"
#include "app/menu_state.h"
#include "app/messages.h"
#include "app/questions.h"
#include "app/screen_interaction.h"
#include "app/window_state.h"
#include "dieface/dieface_data.h"
#include "dieface/profiles.h"
#include "graphics/graphics.h"
#include "app/part_create.h"
#include "app/part_list.h"
#include "model/part_neighbours.h"
#include "model/part_ops.h"
#include "model/parts.h"
#include "model/parts_messages.h"
#include "model/store.h"

void show_current_label();

namespace {

int nparts() { return std::clamp(NPART, 0, PART_SLOTS); }

// The first part of a die-face set, 0 when the set is empty.
int first_of(int (*get)(int*)) {
  static int parts[PART_SLOTS + 1];
  parts[0] = 0;
  return get(parts) > 0 ? parts[0] : 0;
}

bool in_set(int (*get)(int*), int s) {
  static int parts[PART_SLOTS + 1];
  const int n = std::min(get(parts), PART_SLOTS + 1);
  for (int i = 0; i < n; ++i)
    if (parts[i] == s) return true;
  return false;
}

ButtonListItem* first_selected(ButtonList* list) {
  for (ButtonListItem* it = list ? list->first : nullptr; it; it = it->next)
    if (it->selected > 0) return it;
  return nullptr;
}

void edit_row_clicked(Fl_Widget*, ButtonListItem* item) {
  auto* dlg = item ? static_cast<EditPartDlg*>(item->data) : nullptr;
  ButtonList* list = PARTLIST;
  if (!dlg || !list || nparts() == 0) return;
  if (PARTROWSEL < 0 || PARTROWSEL >= nparts()) PARTROWSEL = 0;
  ButtonListItem* row = first_selected(list);
  if (!row) return;
  const int r = button_list_index_of(list, row);
  if (r != CURPART - 1 && CURPART >= 1 && CURPART <= nparts()) {
    set_button_item_color(list, CURPART - 1, TOOLKIT_BLACK);
    set_button_item_label_color(list, CURPART - 1, static_cast<int>(part_palette_color(CURPART)));
  }
  char name[PARTNAME_LEN + 1];
  std::snprintf(name, sizeof name, "%.8s", row->label);
  if (dlg->name_input) dlg->name_input->value(name);
  char id[5] = {};
  int k = 0;
  for (int c = 11; c < PART_LABEL_LEN && row->label[c]; ++c)
    if (row->label[c] != ' ') id[k++] = row->label[c];
  if (dlg->id_input) dlg->id_input->value(id);
  if (dlg->colour_button) {
    dlg->colour_button->color(row->button->color());
    dlg->colour_button->redraw();
  }
  int last = -1;
  for (ButtonListItem* it = list->first; it; it = it->next)
    if (it->selected > 0) last = button_list_index_of(list, it);
  PARTROWSEL = last;
}

bool other_part_has_id(int id, int row) {
  for (int p = 1; p <= nparts(); ++p)
    if (p - 1 != row && PARTID[p] == id) return true;
  return false;
}

bool other_part_has_name(const char* padded, int row) {
  for (int p = 1; p <= nparts(); ++p) {
    if (p - 1 == row) continue;
    bool same = true;
    for (int k = 0; k < PARTNAME_LEN && same; ++k)
      same = (PARTNAME[p][k] ? PARTNAME[p][k] : ' ') == padded[k];
    if (same) return true;
  }
  return false;
}

std::string trimmed_name(int s) {
  std::string n;
  for (int k = 0; k < PARTNAME_LEN; ++k) n += PARTNAME[s][k] ? PARTNAME[s][k] : ' ';
  while (!n.empty() && n.back() == ' ') n.pop_back();
  return n;
}

std::string counted(int n, const char* one, const char* many) {
  return std::to_string(n) + (n == 1 ? one : many);
}

}  // namespace

// ---------------------------------------------------------------------------

EditPartDlg::EditPartDlg(const char* name, int x, int y) : DialogForm(name, x, y) {
  end();
  name_input = dynamic_cast<Fl_Input*>(find_form_control(this, "ID_INPUT1"));
  id_input = dynamic_cast<Fl_Input*>(find_form_control(this, "ID_INPUT2"));
  colour_button = find_form_control(this, "ID_BUTTON1");
  apply_button = find_form_control(this, "ID_BUTTON2");
  delete_button = find_form_control(this, "ID_BUTTON3");
  close_button = find_form_control(this, "ID_CLOSE");

  const int n = nparts();
  if (n == 0)
    size(196, 270);
  else if (n < 6)
    size(196, PART_ROW_HEIGHT * n + 240);
  else
    size(200, 355);
  free_part_list();
  begin();
  build_part_list(5, 116, 186, 1, this, edit_row_clicked);
  end();
  const int l = part_list_height(n);
  if (apply_button) apply_button->position(5, l + 121);
  if (delete_button) delete_button->position(101, l + 121);
  if (close_button) close_button->position(5, l + 157);
  for (Fl_Widget* w : {apply_button, delete_button, close_button})
    if (w) w->labelsize(12);
  size(196, l + 186);

  PARTROWSEL = CURPART - 1;
  if (PARTLIST && n > 0) {
    if (PARTROWSEL >= 0 && PARTROWSEL < n) select_button_item(PARTLIST, PARTROWSEL);
    const int row = CURPART >= 1 && CURPART <= n ? CURPART - 1 : 0;
    click_button_list_item(PARTLIST, row);
    if (apply_button) apply_button->activate();
    if (delete_button) delete_button->activate();
  } else {
    if (apply_button) apply_button->deactivate();
    if (delete_button) delete_button->deactivate();
  }
  int ox = 0, oy = 0;
  get_dialog_origin(&ox, &oy);
  position(ox, oy);
  push_dialog_origin(0, h() + 20, this);
  pushed = 1;
}

EditPartDlg::~EditPartDlg() {
  if (pushed) pop_dialog_origin(this);
  free_part_list();
}

void EditPartDlg::run() {
  if (!shown()) show();
  print_msg(MSG_PARTS_SELECT, "");
  for (bool running = close_button != nullptr; running;) {
    Fl::wait(0.1);
    while (Fl_Widget* w = Fl::readqueue()) {
      if (!running) continue;
      if (w == close_button) {
        running = false;
      } else if (w == delete_button) {
        delete_listed_part(this);
      } else if (w == apply_button) {
        apply_part_edit(this);
      } else if (w == colour_button) {
        const unsigned colour = choose_palette_color(this->x(), h() + 100);
        if (colour != 0) {
          colour_button->color(colour);
          colour_button->redraw();
        }
        redraw_addenda();
      }
    }
  }
  print_msg(MSG_READY, "");
  hide();
}

// ---------------------------------------------------------------------------

void apply_part_edit(EditPartDlg* dlg) {
  if (!dlg || !PARTLIST || nparts() == 0) return;
  const int p = first_of(get_dfe_profile_parts);
  const int q = first_of(get_dfe_popline_parts);
  char id_text[64], name[64];
  std::snprintf(id_text, sizeof id_text, "%s", dlg->id_input ? dlg->id_input->value() : "");
  std::snprintf(name, sizeof name, "%s", dlg->name_input ? dlg->name_input->value() : "");
  if (!check_part_field(id_text, "ID")) return;
  if (!check_part_field(name, "NAME")) return;
  if (dlg->name_input) dlg->name_input->value(name);
  if (PARTROWSEL < 0 || PARTROWSEL >= nparts()) return;
  const int s = PARTROWSEL + 1;
  const int id = read_part_id_text(id_text);
  if (other_part_has_id(id, PARTROWSEL)) {
    print_msg(MSG_EDIT_ID_IN_USE, "");
    return;
  }
  const int old_id = PARTID[s];
  PARTID[s] = id;
  MAXPID = std::max(MAXPID, id);
  replace_dfe_part_id(id, old_id);

  set_busy_lamp();
  const unsigned colour = dlg->colour_button ? dlg->colour_button->color() : part_palette_color(s);
  const int c = palette_index_of(colour) + 1;
  if (GATTR[s] != c) {
    GATTR[s] = c;
    int mode = 2;
    SHOWPART(s, mode);
    if (s == p || s == q) redraw_addenda();
    redraw_graphics();
  }
  char padded[PARTNAME_LEN + 1];
  std::memset(padded, ' ', PARTNAME_LEN);
  padded[PARTNAME_LEN] = '\0';
  std::memcpy(padded, name, std::min<std::size_t>(std::strlen(name), PARTNAME_LEN));
  if (std::strspn(padded, " ") == PARTNAME_LEN) {
    print_msg(MSG_NAME_BLANK, "");
    set_ready_lamp();
    return;
  }
  if (other_part_has_name(padded, PARTROWSEL)) {
    print_msg(MSG_EDIT_NAME_IN_USE, "");
    set_ready_lamp();
    return;
  }
  std::memcpy(PARTNAME[s], padded, PARTNAME_LEN);
  if (s == CURPART) {
    show_current_label();
    redraw_graphics();
  }
  char label[PART_LABEL_LEN + 1];
  make_part_row_label(s, label);
  if (ButtonListItem* row = first_selected(PARTLIST)) {
    row->label_color = static_cast<int>(colour);
    row->button->color(Fl_Color(colour));
    const int r = button_list_index_of(PARTLIST, row);
    set_button_item_label(PARTLIST, r, label);
    row->button->redraw();
    if (r == PARTROWSEL) show_current_label();
  }
  set_ready_lamp();
}

std::string delete_part_question(int s, int lines, int surfaces, int elements) {
  std::string q = "Do you really want to delete part " + trimmed_name(s);
  if (lines == 0 && surfaces == 0 && elements == 0) {
    q += " ?\nIt has nothing.";
  } else {
    q += " ( in white ) ?\nIt has ";
    bool before = false;
    if (lines > 0) {
      q += counted(lines, " line", " lines");
      before = true;
    }
    if (surfaces > 0) {
      if (before) q += elements > 0 ? ", " : " and ";
      q += counted(surfaces, " surface", " surfaces");
      before = true;
    }
    if (elements > 0) {
      if (before) q += " and ";
      q += counted(elements, " element", " elements");
    }
    q += ".";
  }
  if (s == CURPART) q += "\nIt is current part !";
  return q;
}

void delete_listed_part(EditPartDlg* dlg) {
  if (!dlg) return;
  if (!PARTLIST || nparts() == 0 || !first_selected(PARTLIST) || PARTROWSEL < 0 ||
      PARTROWSEL >= nparts()) {
    print_msg(MSG_DELETE_NO_ROW, "");
    return;
  }
  if (CMDMODE == 1) {
    print_msg(MSG_DELETE_IN_POST, "");
    return;
  }
  if (EDITLOOPBUSY == 1) {
    print_msg(MSG_DELETE_EDIT_BUSY, "");
    return;
  }
  set_busy_lamp();
  const int s = PARTROWSEL + 1;
  int mode = 0;
  SHOWPART(s, mode);
  redraw_graphics();
  int stats[PST_COUNT] = {};
  PARTSTATS(s, stats);
  const std::string question =
      delete_part_question(s, stats[PST_LINES], stats[PST_SURFACES], stats[PST_ELEMENTS]);
  int answer = 0;
  ask_yes_no_always(answer, question.c_str(), static_cast<int>(question.size()));
  reset_highlight();
  if (answer != 1) {
    mode = 10;
    SHOWPART(s, mode);
    redraw_graphics();
    set_ready_lamp();
    return;
  }
  if (s == DFEPROFPART || s == DFEPOPPART || in_set(get_dfe_die_parts, s) || s == DFEADDPART) {
    reset_dfe_data();
    free_all_profile_data();
  } else if (in_set(get_dfe_binder_parts, s)) {
    delete_binder_addenda(s);
    free_all_profile_data();
  }
  const int before = NPART;
  DELPART(s);
  DFEPOPPART = first_of(get_dfe_popline_parts);
  DFEPROFPART = first_of(get_dfe_profile_parts);
  DFEADDPART = first_of(get_dfe_addendum_parts);
  if (NPART == before) {
    // The kernel refused (it has said why): the row stays.
    mode = 10;
    SHOWPART(s, mode);
    redraw_graphics();
    set_ready_lamp();
    return;
  }
  remove_selected_button_items(PARTLIST);
  PARTROWSEL = s - 2;
  if (PARTROWSEL < 0 && nparts() > 0) PARTROWSEL = 0;
  if (PARTROWSEL >= 0) click_button_list_item(PARTLIST, PARTROWSEL);
  if (nparts() == 0) {
    if (dlg->apply_button) dlg->apply_button->deactivate();
    if (dlg->delete_button) dlg->delete_button->deactivate();
    if (dlg->name_input) dlg->name_input->value("");
    if (dlg->id_input) dlg->id_input->value("");
    if (dlg->colour_button) {
      dlg->colour_button->color(FL_BACKGROUND_COLOR);
      dlg->colour_button->redraw();
    }
    flush_display();
  }
  set_ready_lamp();
}
