// The Add to Part and Define Flange Part dialogs.
#include "app/part_add.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Widget.H>

#include <cctype>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "app/utilities/dialog_placement.h"
#include "app/entity_selection.h"
#include "app/messages.h"
#include "app/window_state.h"
#include "edit/kernel_neighbours.h"
#include "edit/selection_services.h"
#include "geometry/geometry_base.h"
#include "graphics/graphics.h"
#include "graphics/overlays.h"
#include "model/part_line_selection.h"
#include "app/part_list.h"
#include "model/parts.h"
#include "model/selection.h"
#include "model/store.h"
#include "model/parts_messages.h"

int ADDTARGET = -1;
int ADDCOUNTS[4] = {0, 0, 0, 0};

namespace {

constexpr int MSG_NO_SELECTION_MEMORY = 100292;
constexpr int MSG_NO_ELEM_MEMORY = 100293;
constexpr int MSG_NO_LINE_MEMORY = 100294;
constexpr int MSG_NO_SURF_MEMORY = 100296;

void no_memory(int number) {
  print_msg(number, "");
  ring_bell();
}

bool name_empty(const AddToPartDlg* d) {
  return !d->name_input || !d->name_input->value() || d->name_input->value()[0] == '\0';
}

void set_apply(AddToPartDlg* d, bool on) {
  if (!d->apply_button) return;
  if (on)
    d->apply_button->activate();
  else
    d->apply_button->deactivate();
}

void show_count(Fl_Widget* label, char* text, int n) {
  std::snprintf(text, 32, "%d", n);
  if (label) {
    label->label(text);
    label->redraw();
  }
}

Fl_Widget* control(AddToPartDlg* d, const char* id) {
  Fl_Widget* w = find_form_control(d, id);
  if (w) w->labelsize(12);
  return w;
}

// Allocates the selection record and its lists; false after the message
// when the record itself cannot be had.
bool alloc_selection(AddToPartDlg* d) {
  d->sel = new (std::nothrow) MoveSelection;
  if (!d->sel) {
    no_memory(MSG_NO_SELECTION_MEMORY);
    return false;
  }
  if (NELEM > 0) {
    d->sel->elems = new (std::nothrow) int[NELEM];
    if (!d->sel->elems) no_memory(MSG_NO_ELEM_MEMORY);
  }
  if (NLINE > 0) {
    d->sel->lines = new (std::nothrow) int[NLINE];
    if (!d->sel->lines) no_memory(MSG_NO_LINE_MEMORY);
  }
  if (NSURF > 0) {
    d->sel->surfs = new (std::nothrow) int[NSURF];
    if (!d->sel->surfs) no_memory(MSG_NO_SURF_MEMORY);
  }
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------
// Construction.

AddToPartDlg::AddToPartDlg(const char* name, int x, int y, int fl)
    : DialogForm(name, x, y), flange(fl) {
  end();
  // The close box ends the run like Close.
  callback(Fl_Widget::default_callback);
  targets = create_dyn_array(1);
  if (build_result < 0) return;
  if (!alloc_selection(this)) return;
  ADDTARGET = -1;
  for (int& c : ADDCOUNTS) c = 0;
  group1 = find_form_control(this, "ID_GROUP1");
  label1 = control(this, "ID_LABEL1");
  nlines_label = control(this, "ID_LABEL2");
  nelems_label = control(this, "ID_LABEL3");
  nsurfs_label = control(this, "ID_LABEL4");
  label5 = control(this, "ID_LABEL5");
  lines_button = control(this, "ID_BUTTON1");
  elems_button = control(this, "ID_BUTTON2");
  surfs_button = control(this, "ID_BUTTON3");
  part_button = control(this, "ID_BUTTON4");
  name_input = dynamic_cast<Fl_Input*>(find_form_control(this, "ID_INPUT1"));
  close_button = control(this, "ID_CLOSE");
  apply_button = control(this, "ID_APPLY");
  Fl_Widget* counts[3] = {nlines_label, nelems_label, nsurfs_label};
  char* texts[3] = {nlines_text, nelems_text, nsurfs_text};
  for (int k = 0; k < 3; ++k) {
    std::strcpy(texts[k], "0");
    if (counts[k]) {
      counts[k]->label(texts[k]);
      counts[k]->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
    }
  }
  std::strcpy(part_text, "...");
  if (part_button) part_button->label(part_text);
  if (lines_button && NLINE <= 0) lines_button->deactivate();
  if (elems_button && NELEM <= 0) elems_button->deactivate();
  if (surfs_button && NSURF <= 0) surfs_button->deactivate();
  if (part_button && NPART <= 0) part_button->deactivate();
  if (name_input) {
    name_input->when(FL_WHEN_CHANGED | FL_WHEN_ENTER_KEY_ALWAYS);
    if (CURPART >= 1 && CURPART <= NPART) name_input->value(part_name_trimmed(CURPART).c_str());
  }
  set_apply(this, flange == 1 && CURPART >= 1 && CURPART <= NPART);
  int ox = 0, oy = 0;
  get_dialog_origin(&ox, &oy);
  position(ox, oy);
  push_dialog_origin(0, h() + 20, this);
  pushed = 1;
}

AddToPartDlg::~AddToPartDlg() {
  if (sel) {
    delete[] sel->elems;
    delete[] sel->lines;
    delete[] sel->surfs;
    delete sel;
    sel = nullptr;
  }
  if (targets) {
    clear_dyn_array(targets);
    std::free(targets);
    targets = nullptr;
  }
  if (pushed) pop_dialog_origin(this);
  pushed = 0;
}

FlangePartDlg::FlangePartDlg(const char* name, int x, int y) : AddToPartDlg(name, x, y, 1) {}

// ---------------------------------------------------------------------------
// Actions.

void add_part_choose(AddToPartDlg* d, int kind) {
  if (!d || !d->sel || kind < 1 || kind > 3) return;
  MoveSelection* s = d->sel;
  d->deactivate();
  int* count = kind == 1 ? &s->nline : (kind == 2 ? &s->nelem : &s->nsurf);
  int* list = kind == 1 ? s->lines : (kind == 2 ? s->elems : s->surfs);
  ADDCOUNTS[0] -= *count;
  if (kind == 1) unhighlight_lines(*count, list);
  if (kind == 2) unhighlight_elems(*count, list);
  if (kind == 3) unhighlight_surfs(*count, list);
  *count = 0;
  if (list) {
    if (kind == 1) {
      SELLINESDB(*count, list);
    } else if (kind == 2) {
      select_elems_dlg(*count, list);
      IHILITE = 1;
    } else {
      *count = EDITVIEW.select_surfs(list, 1);
    }
  }
  if (*count < 0) *count = 0;
  ADDCOUNTS[kind == 1 ? 1 : (kind == 2 ? 2 : 3)] = *count;
  if (kind == 1) show_count(d->nlines_label, d->nlines_text, *count);
  if (kind == 2) show_count(d->nelems_label, d->nelems_text, *count);
  if (kind == 3) show_count(d->nsurfs_label, d->nsurfs_text, *count);
  ADDCOUNTS[0] += *count;
  set_apply(d, !name_empty(d) && ADDCOUNTS[0] > 0);
  d->activate();
}

void add_part_choose_target(AddToPartDlg* d) {
  if (!d) return;
  close_highlight();
  IHILITE = 0;
  d->deactivate();
  int part = 0;
  SELUI.part_dlg(part);  // the single-part dialog (select_part_dlg)
  d->activate();
  open_highlight();
  IHILITE = 1;
  if (part < 1 || part > NPART) return;
  if (d->name_input) d->name_input->value(part_name_trimmed(part).c_str());
  ADDTARGET = part - 1;
  d->target_row = part - 1;
  if (d->flange == 1 || ADDCOUNTS[0] > 0) set_apply(d, true);
}

void add_part_name_changed(AddToPartDlg* d) {
  if (!d) return;
  if (name_empty(d))
    set_apply(d, false);
  else if (ADDCOUNTS[0] > 0)
    set_apply(d, true);
}

void add_part_apply(AddToPartDlg* d) {
  if (!d || !d->sel) return;
  end_highlight();
  IHILITE = 0;
  set_busy_lamp();
  Fl_Widget* counts[3] = {d->nlines_label, d->nelems_label, d->nsurfs_label};
  char* texts[3] = {d->nlines_text, d->nelems_text, d->nsurfs_text};
  for (int k = 0; k < 3; ++k) {
    show_count(counts[k], texts[k], 0);
    if (counts[k]) counts[k]->box(FL_FLAT_BOX);
  }
  // The name without blanks, in upper case, at most 8 characters.
  char name[PARTNAME_LEN + 1] = {};
  int n = 0;
  for (const char* c = d->name_input ? d->name_input->value() : ""; c && *c && n < PARTNAME_LEN;
       ++c) {
    if (*c == ' ') continue;
    name[n++] = static_cast<char>(std::toupper(static_cast<unsigned char>(*c)));
  }
  int t = 0;
  if (n > 0) {
    t = get_or_add_part(name);
    if (t <= 0) t = add_part(name);
  } else {
    ring_bell();
  }
  MoveSelection* s = d->sel;
  if (t > 0) {
    bool listed = false;
    for (int i = 0; i < get_dyn_array_count(d->targets); ++i)
      listed = listed || get_dyn_array_int(d->targets, i) == t;
    if (!listed && d->targets) append_dyn_array_int(d->targets, t);
    ADDTARGET = t - 1;
    d->target_row = t - 1;
    if (s->nline > 0) MOVELINESTOPART(t, s->nline, s->lines);
    if (s->nelem > 0) MOVEELEMSTOPART(t, s->nelem, s->elems);
    if (s->nsurf > 0) MOVESURFSTOPART(t, s->nsurf, s->surfs);
  }
  s->nline = s->nelem = s->nsurf = 0;
  for (int& c : ADDCOUNTS) c = 0;
  set_apply(d, false);
  set_ready_lamp();
  begin_highlight();
  IHILITE = 1;
}

// ---------------------------------------------------------------------------
// Running.

void run_add_to_part_dlg(AddToPartDlg* d) {
  if (!d) return;
  begin_highlight();
  IHILITE = 1;
  if (!d->shown()) d->show();
  for (bool done = false; !done;) {
    Fl::wait(0.1);
    while (Fl_Widget* w = Fl::readqueue()) {
      if (w == d || (d->close_button && w == d->close_button)) {
        done = true;
      } else if (!d->sel) {
        continue;
      } else if (d->lines_button && w == d->lines_button) {
        add_part_choose(d, 1);
      } else if (d->elems_button && w == d->elems_button) {
        add_part_choose(d, 2);
      } else if (d->surfs_button && w == d->surfs_button) {
        add_part_choose(d, 3);
      } else if (d->part_button && w == d->part_button) {
        add_part_choose_target(d);
      } else if (d->name_input && w == d->name_input) {
        add_part_name_changed(d);
      } else if (d->apply_button && w == d->apply_button) {
        add_part_apply(d);
      }
      if (done) break;
    }
  }
  end_highlight();
  IHILITE = 0;
  redraw_graphics();
}

void delete_add_to_part_dlg(AddToPartDlg* d) {
  if (!d) return;
  d->hide();
  delete d;
}

void add_to_part_dialog(int flange, DynArray* targets) {
  AddToPartDlg* d = nullptr;
  if (flange == 1)
    d = new (std::nothrow) FlangePartDlg("add_to_flang.dlg", 0, 115);
  else
    d = new (std::nothrow) AddToPartDlg("part_add_to_part.dlg", 0, 115, 0);
  const char* name = flange == 1 ? "add_to_flang.dlg" : "part_add_to_part.dlg";
  if (!d) {
    print_msg(MSG_PARTS_NO_MEMORY, name);
    return;
  }
  if (d->build_result < 0) {
    print_msg(MSG_PARTS_NO_DIALOG, name);
    delete d;
    return;
  }
  d->set_non_modal();
  run_add_to_part_dlg(d);
  if (targets && d->targets)
    for (int i = 0; i < get_dyn_array_count(d->targets); ++i)
      append_dyn_array_int(targets, get_dyn_array_int(d->targets, i));
  delete_add_to_part_dlg(d);
}
