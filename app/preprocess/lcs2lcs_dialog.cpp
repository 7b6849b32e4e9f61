#include "app/preprocess/lcs2lcs_dialog.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Input.H>

#include <cstdio>
#include <cstdlib>
#include <new>

#include "app/dialog_builder.h"
#include "app/utilities/dialog_placement.h"
#include "base/busy.h"
#include "base/menus.h"
#include "base/messages.h"
#include "base/view.h"
#include "edit/preprocess/lcs_transfer.h"
#include "geometry/lcs_commands.h"
#include "geometry/stress_records.h"
#include "graphics/model_display.h"
#include "graphics/neighbours.h"
#include "graphics/overlays.h"
#include "graphics/primitives.h"
#include "graphics/scene.h"
#include "model/parts_messages.h"
#include "model/scratch_files.h"
#include "model/store.h"
#include "model/undo.h"

namespace {

constexpr int MSG_NO_TARGET = 104532;
constexpr int MSG_NO_SOURCE = 104533;
constexpr int MSG_NO_KIND = 104534;
constexpr int MSG_SAME_SYSTEM = 104535;
constexpr int MSG_PICK_SOURCE = 104536;
constexpr int SNAPSHOT_MASK = 1039;
constexpr int CHECK_COLOUR = 15;

class Lcs2LcsDlg : public DialogForm {
 public:
  Lcs2LcsDlg(const char* name, int x, int y) : DialogForm(name, x, y) {}
  ~Lcs2LcsDlg() override = default;

  FILE* snapshot = nullptr;
  int source = -1;
  int target = -1;
  Fl_Button* copy = nullptr;
  Fl_Button* move = nullptr;
  Fl_Button* kinds[3] = {};  // lines, surfaces, elements
  Fl_Button* result = nullptr;
  Fl_Input* source_text = nullptr;
  Fl_Input* target_text = nullptr;
  Fl_Widget* to_button = nullptr;
  Fl_Widget* ok = nullptr;
  Fl_Widget* undo = nullptr;
};

Lcs2LcsDlg* dlg_of(void* data) { return static_cast<Lcs2LcsDlg*>(data); }

bool checked(const Fl_Button* b) { return b && b->value(); }

// One system picked in the view: n >= 1 a system, 0 the global one, below
// 0 nothing.
int pick_one_system() {
  IHILITE = 1;
  reset_highlight();
  open_highlight();
  int r = -2;
  PICKLCS(r);
  close_highlight();
  IHILITE = 0;
  redraw_graphics();
  return r;
}

// Picks until the system differs from `other` (when one is chosen).
int pick_other_system(int other) {
  int r = pick_one_system();
  while (other >= 0 && r == other) {
    print_msg(MSG_SAME_SYSTEM, "");
    r = pick_one_system();
  }
  return r;
}

void show_system(Fl_Input* in, int r) {
  if (!in) return;
  char text[32];
  if (r >= 1)
    std::snprintf(text, sizeof text, "C-%d", r);
  else
    std::snprintf(text, sizeof text, "Global");
  in->value(text);
}

void on_pick_source_lcs(Fl_Widget*, void* data) {
  Lcs2LcsDlg* d = dlg_of(data);
  d->deactivate();
  print_msg(MSG_PICK_SOURCE, "");
  const int r = pick_other_system(d->target);
  if (r >= 0) {
    d->source = r;
    show_system(d->source_text, r);
    set_widget_active(d->to_button, true);
  }
  d->activate();
}

void on_pick_target_lcs(Fl_Widget*, void* data) {
  Lcs2LcsDlg* d = dlg_of(data);
  d->deactivate();
  const int r = pick_other_system(d->source);
  if (r >= 0) {
    d->target = r;
    show_system(d->target_text, r);
    set_widget_active(d->ok, true);
    set_widget_active(d->undo, false);
  }
  d->activate();
}

void on_elements_toggle(Fl_Widget*, void* data) {
  Lcs2LcsDlg* d = dlg_of(data);
  set_widget_active(d->result, checked(d->kinds[2]));
}

void on_radio(Fl_Widget* w, void* data) {
  Lcs2LcsDlg* d = dlg_of(data);
  const bool copy = w == d->copy;
  if (d->copy) d->copy->value(copy);
  if (d->move) d->move->value(!copy);
}

void finish_ok(Lcs2LcsDlg* d) {
  set_ready_lamp();
  set_main_cursor(0);
  redraw_graphics();
  d->activate();
}

// Carries one kind; for elements the copies' indices go to `copies`.
void carry(int copy, int source, int target, int kind, int* copies, int* counter) {
  int* list = nullptr;
  int count = 0;
  if (collect_transform_list(list, count, kind) == 1 && count > 0)
    transform_entities(copy, source, target, list, count, kind == XFER_FREE_NODES ? XFER_NODES : kind, copies,
                       counter);
  std::free(list);
}

void on_lcs2lcs_ok(Fl_Widget*, void* data) {
  Lcs2LcsDlg* d = dlg_of(data);
  d->deactivate();
  if (d->snapshot) close_temp_file(d->snapshot);
  d->snapshot = open_temp_file();
  if (d->snapshot) write_db_sections(d->snapshot, SNAPSHOT_MASK);
  set_busy_lamp();
  set_main_cursor(1);
  const int copy = checked(d->move) ? 0 : 1;
  const bool lines = checked(d->kinds[0]), surfs = checked(d->kinds[1]), elems = checked(d->kinds[2]);
  const bool result = checked(d->result);
  if (!lines && !surfs && !elems) {
    print_msg(MSG_NO_KIND, "");
    finish_ok(d);
    return;
  }
  if (d->source < 0 || d->target < 0) {
    print_msg(d->source < 0 ? MSG_NO_SOURCE : MSG_NO_TARGET, "");
    finish_ok(d);
    return;
  }
  int counter = 0;
  if (lines) carry(copy, d->source, d->target, XFER_LINES, nullptr, &counter);
  if (surfs) carry(copy, d->source, d->target, XFER_SURFS, nullptr, &counter);
  if (elems) {
    int* list = nullptr;
    int count = 0;
    if (collect_transform_list(list, count, XFER_ELEMS) == 1 && count > 0) {
      int* made = static_cast<int*>(std::malloc(sizeof(int) * std::size_t(count)));
      counter = 0;
      if (made) {
        transform_entities(copy, d->source, d->target, list, count, XFER_ELEMS, made, &counter);
        if (copy && result && counter > 0) copy_elem_stress_records(list, counter, made, d->source, d->target);
        std::free(made);
      }
    }
    std::free(list);
    counter = 0;
    carry(copy, d->source, d->target, XFER_FREE_NODES, nullptr, &counter);
  }
  set_ready_lamp();
  set_main_cursor(0);
  CALLREDRAW2();
  redraw_view_and_flush();
  d->activate();
  set_widget_active(d->ok, false);
  set_widget_active(d->undo, true);
}

void on_lcs2lcs_undo(Fl_Widget*, void* data) {
  Lcs2LcsDlg* d = dlg_of(data);
  if (d->snapshot) read_db_sections(d->snapshot, SNAPSHOT_MASK);
  set_widget_active(d->undo, false);
  set_widget_active(d->ok, true);
}

void on_cancel(Fl_Widget*, void* data) { dlg_of(data)->hide(); }

void init_lcs2lcs_controls(Lcs2LcsDlg* d) {
  d->copy = dynamic_cast<Fl_Button*>(find_form_control(d, "ID_RADIOBOX1"));
  d->move = dynamic_cast<Fl_Button*>(find_form_control(d, "ID_RADIOBOX2"));
  const char* const KINDS[3] = {"ID_CHECKBOX1", "ID_CHECKBOX2", "ID_CHECKBOX3"};
  for (int k = 0; k < 3; ++k) {
    d->kinds[k] = dynamic_cast<Fl_Button*>(find_form_control(d, KINDS[k]));
    if (d->kinds[k]) d->kinds[k]->value(1);
  }
  d->result = dynamic_cast<Fl_Button*>(find_form_control(d, "ID_RESULT"));
  if (d->result) d->result->value(1);
  if (d->copy) {
    d->copy->value(0);
    d->copy->callback(on_radio, d);
  }
  if (d->move) {
    d->move->value(1);
    d->move->callback(on_radio, d);
  }
  if (d->kinds[2]) d->kinds[2]->callback(on_elements_toggle, d);
  d->source_text = dynamic_cast<Fl_Input*>(find_form_control(d, "ID_INPUT1"));
  d->target_text = dynamic_cast<Fl_Input*>(find_form_control(d, "ID_INPUT2"));
  for (Fl_Input* in : {d->source_text, d->target_text})
    if (in) {
      in->readonly(1);
      in->textsize(12);
      in->value("");
    }
  if (Fl_Widget* w = find_form_control(d, "ID_FROMLCSBTN")) w->callback(on_pick_source_lcs, d);
  d->to_button = find_form_control(d, "ID_TOLCSBTN");
  if (d->to_button) d->to_button->callback(on_pick_target_lcs, d);
  d->ok = find_form_control(d, "ID_OKBTN");
  if (d->ok) d->ok->callback(on_lcs2lcs_ok, d);
  d->undo = find_form_control(d, "ID_UNDOBTN");
  if (d->undo) d->undo->callback(on_lcs2lcs_undo, d);
  if (Fl_Widget* w = find_form_control(d, "ID_CANCELBTN")) w->callback(on_cancel, d);
  set_widget_active(d->to_button, false);
  set_widget_active(d->ok, false);
  set_widget_active(d->undo, false);
  d->callback(on_cancel, d);
}

}  // namespace

void open_lcs2lcs_dialog() {
  lock_menus_f(0);
  // Check marks and picks in the check colour.
  open_highlight();
  IHILITE = 1;
  const int slot = PARTCAP;
  GATTR[slot] = CHECK_COLOUR;
  SETPARTCOLOR(slot);
  IHILITE = 0;
  close_highlight();

  int x = 0, y = 0;
  get_dialog_origin(&x, &y);
  const char* const name = "transflcs2lcs.dlg";
  auto* d = new (std::nothrow) Lcs2LcsDlg(name, x, y);
  if (!d || d->build_result != 1) {
    print_msg(d ? MSG_PARTS_NO_DIALOG : MSG_PARTS_NO_MEMORY, name);
    delete d;
    lock_menus_f(1);
    return;
  }
  init_lcs2lcs_controls(d);
  d->snapshot = open_temp_file();
  d->set_non_modal();
  d->show();
  push_dialog_origin(0, d->h() + 20, d);
  while (d->shown()) Fl::wait(0.1);
  pop_dialog_origin(d);
  begin_highlight();
  close_highlight();
  end_highlight();
  redraw_graphics();
  set_default_cursor();
  lock_menus_f(1);
  if (d->snapshot) close_temp_file(d->snapshot);
  delete d;
}
