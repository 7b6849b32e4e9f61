#include "app/dieface/binder_dialog_kit.h"

#include <FL/Fl_Widget.H>

#include <cstdio>
#include <new>
#include <utility>

#include "app/command_table.h"
#include "app/dialog_builder.h"
#include "app/dieface/binder_dialogs.h"
#include "app/menu_state.h"
#include "app/utilities/dialog_placement.h"
#include "base/busy.h"
#include "base/messages.h"
#include "base/questions.h"
#include "dieface/binder_mesh.h"
#include "dieface/binder_state.h"
#include "graphics/overlays.h"
#include "graphics/scene.h"
#include "model/part_neighbours.h"
#include "model/parts.h"
#include "model/undo.h"

namespace {

constexpr int MODSTATE_DIEFACE = 19;

}  // namespace

DialogForm* open_binder_form(const char* name) {
  int x = 0, y = 0;
  get_dialog_origin(&x, &y);
  auto* form = new (std::nothrow) DialogForm(name, x, y);
  if (!form) return nullptr;
  form->end();
  if (form->build_result != 1) {
    delete form;
    return nullptr;
  }
  push_dialog_origin(0, form->h() + 20, form);
  return form;
}

void close_binder_form(DialogForm* form) {
  if (!form) return;
  pop_dialog_origin(form);
  form->hide();
  delete form;
}

Fl_Widget* binder_control(DialogForm* form, const char* id) { return form ? find_form_control(form, id) : nullptr; }

void set_binder_control_active(DialogForm* form, const char* id, bool active) {
  Fl_Widget* w = binder_control(form, id);
  if (!w) return;
  if (active)
    w->activate();
  else
    w->deactivate();
}

int ask_binder_question(int number, const char* argument) {
  char text[9];
  std::snprintf(text, sizeof text, "%-8.8s", argument ? argument : "");
  int answer = 2;
  ask_yes_no_msg_f(number, answer, text, 8);
  return answer == 1 ? 1 : 2;
}

bool binder_command_may_start() {
  if (check_idle() < 0) return false;
  if (get_current_part() < 1) {
    print_msg(101080, "");
    return false;
  }
  switch (die_parts_have_elems()) {
    case -1:
      print_msg(101024, "");
      return false;
    case 0:
      print_msg(103543, "");
      return false;
    default:
      return true;
  }
}

void begin_binder_command(int mask, int help) {
  MODSTATE = MODSTATE_DIEFACE;
  update_menus_for_mode(0);
  if (help >= 0) HELPCTX = help;
  push_undo(mask, "BINDER DESIGN");
}

void end_binder_command() {
  end_command();
  HELPCTX = 0;
  MODSTATE = MODSTATE_DIEFACE;
  update_menus_for_mode(1);
  MODSTATE = 0;
}

void clear_marks_highlight_redraw() {
  reset_check_marks();
  reset_highlight();
  redraw_graphics();
}

bool confirm_binder_mesh(int part, float& max_size, float& min_size, void (*before_dialog)(void*),
                         void (*after_dialog)(void*), void* data) {
  const bool meshed = part_has_shells(part) == 1;
  if (meshed && ask_binder_question(104109, "") != 1) return false;
  if (before_dialog) before_dialog(data);
  const int accepted = run_binder_mesh_size_dlg(max_size, min_size);
  if (after_dialog) after_dialog(data);
  if (accepted != 1) return false;
  if (min_size > max_size) std::swap(max_size, min_size);
  if (meshed) {
    set_busy_lamp();
    set_main_cursor(1);
    delete_part_shells(part);
    set_ready_lamp();
    set_main_cursor(0);
  }
  return true;
}

int take_binder_part_on_opening() {
  if (!binder_part_name[0]) {
    const int a = find_other_binder_part(-1);
    if (a >= 1) {
      char name[9];
      get_part_name(a, name);
      set_binder_part_name(name);
    }
  }
  ensure_binder_part();
  const int p = find_binder_part();
  set_current_binder_part(p);
  return p;
}

int take_remaining_binder_part() {
  const int n = find_other_binder_part(-1);
  if (n < 1) {
    propose_binder_part_name();
    return -1;
  }
  set_current_binder_part(n);
  return n;
}
