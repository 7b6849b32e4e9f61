// The surface mesh dialogs of the ELEMENT:SURFACE MESH command: tool mesh
// ("preprocess_eletoolmesh.dlg"), part mesh ("preprocess_eleblankmesh.dlg")
// and triangle mesh ("preprocess_eletrimesh.dlg"). One call is one turn: the
// dialog shows what the previous turn left (a prompt, the Mesh button, Yes
// and No while a mesh waits for acceptance) and returns the action of the
// button pressed with the typed values.
#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Input.H>

#include <cstdio>
#include <cstdlib>
#include <new>

#include "app/dialog_builder.h"
#include "app/frame_services.h"
#include "base/messages.h"
#include "base/defaults.h"
#include "mesh/part_mesh_drv.h"
#include "mesh/pave_driver_records.h"
#include "mesh/surf_mesh_cmd.h"
#include "mesh/surf_mesh_switches.h"
#include "model/parts_messages.h"

namespace {

constexpr int MSG_SELECT = 100159;
constexpr int MSG_NO_MESH = 100401;
constexpr int MSG_ACCEPT = 100402;
constexpr int MSG_BDY_SHOWN = 100404;
constexpr int MSG_BAD_VALUE = 100410;

struct SurfMeshDlg {
  DialogForm* form = nullptr;
  int kind = 0;
  int state = 0;  // the action of the pressed button, 0 while waiting
  int last = 0;   // the action the previous turn returned
  Fl_Input* input[5] = {};
  Fl_Button* by_max = nullptr;   // tool mesh: Max. Size
  Fl_Button* by_size = nullptr;  // tool mesh: Size
  Fl_Button* own = nullptr;
  Fl_Button* current = nullptr;
  Fl_Button* remesh = nullptr;
  Fl_Button* check = nullptr;
  Fl_Button* per_part = nullptr;
  Fl_Button* part_switch[3] = {};  // part mesh: PMDUPCHECK, PMPERPART, PMCOMPACT
  Fl_Button* mesh = nullptr;
  Fl_Button* yes = nullptr;
  Fl_Button* no = nullptr;
};

SurfMeshDlg* g_dlg = nullptr;

// The default-file option "mesh in original part": false when it begins
// with "no".
bool mesh_in_original_part() {
  char text[DEFAULT_VALUE_SIZE] = "";
  int state = -1;
  get_default_str("mesh in original part", 21, state, text);
  text[DEFAULT_VALUE_SIZE - 1] = 0;
  return !(state >= 0 && (text[0] == 'n' || text[0] == 'N') && (text[1] == 'o' || text[1] == 'O'));
}

// The advanced part mesh settings ("preprocess_meshinputwindow.dlg"), modal:
// on OK a field replaces its setting only when it holds a number above 0.
void run_part_mesh_settings() {
  float* const settings[9] = {&PMQLIM1,   &PMQLIM2,   &PMASPECT,  &PMTANGMAX, &PMTANGMIN,
                              &PMQANGMAX, &PMQANGMIN, &PMMAXSIZE, &PMMINSIZE};
  auto* layout = new DialogLayout("preprocess_meshinputwindow.dlg");
  if (build_dlg_layout(layout, 0, 110, 1) != 1 || !layout->window()) {
    delete layout;
    print_msg(MSG_PARTS_NO_DIALOG, "preprocess_meshinputwindow.dlg");
    return;
  }
  Fl_Input* in[9] = {};
  for (int k = 0; k < 9; ++k) {
    char id[24];
    std::snprintf(id, sizeof id, "ID_INPUT%d", k + 1);
    in[k] = dynamic_cast<Fl_Input*>(find_layout_control(layout, id));
    if (in[k]) {
      char text[32];
      std::snprintf(text, sizeof text, "%g", double(*settings[k]));
      in[k]->value(text);
    }
  }
  Fl_Widget* ok = find_layout_control(layout, "ID_OK");
  Fl_Widget* cancel = find_layout_control(layout, "ID_CANCEL");
  Fl_Group* win = layout->window();
  if (Fl_Window* w = win->as_window()) {
    w->set_modal();
    w->show();
  }
  Fl_Widget* pressed = nullptr;
  while (!pressed) {
    Fl::wait(0.1);
    while (Fl_Widget* w = Fl::readqueue())
      if (w == ok || w == cancel || w == win) pressed = w;
    if (!ok) pressed = win;  // nothing could confirm it
  }
  if (pressed == ok)
    for (int k = 0; k < 9; ++k) {
      if (!in[k]) continue;
      char* end = nullptr;
      const double v = std::strtod(in[k]->value(), &end);
      if (end != in[k]->value() && v > 0.0) *settings[k] = float(v);
    }
  delete layout;
}

void on_settings(Fl_Widget*, void*) { run_part_mesh_settings(); }

void on_button(Fl_Widget*, void* data) {
  auto* code = static_cast<int*>(data);
  if (g_dlg) g_dlg->state = *code;
}

int CODE_SELECT = SM_SELECT, CODE_MESH = SM_MESH, CODE_YES = SM_ACCEPT, CODE_NO = SM_REJECT;
int CODE_EXIT = SM_EXIT;

void on_close(Fl_Widget*, void*) {
  if (g_dlg) g_dlg->state = g_dlg->kind == 1 ? SM_EXIT_TOOL : SM_EXIT;
}

void destroy_dlg() {
  if (!g_dlg) return;
  if (g_dlg->form) {
    g_dlg->form->hide();
    delete g_dlg->form;
  }
  delete g_dlg;
  g_dlg = nullptr;
}

const char* dlg_name(int kind) {
  return kind == 2 ? "preprocess_eleblankmesh.dlg" : kind == 3 ? "preprocess_eletrimesh.dlg" : "preprocess_eletoolmesh.dlg";
}

template <class T>
T* control(DialogForm* f, const char* id) {
  return dynamic_cast<T*>(find_form_control(f, id));
}

void set_number(Fl_Input* in, float v) {
  if (!in) return;
  char text[32];
  std::snprintf(text, sizeof text, "%g", double(v));
  in->value(text);
}

SurfMeshDlg* create_dlg(int kind, const float* values, float gap) {
  auto* d = new (std::nothrow) SurfMeshDlg();
  if (!d) return nullptr;
  d->kind = kind;
  const char* name = dlg_name(kind);
  d->form = new (std::nothrow) DialogForm(name, 0, 115);
  if (!d->form || d->form->build_result != 1) {
    delete d->form;
    delete d;
    return nullptr;
  }
  d->form->end();
  DialogForm* f = d->form;
  static const char* const ids[5] = {"ID_INPUT1", "ID_INPUT2", "ID_INPUT3", "ID_INPUT4", "ID_INPUT5"};
  for (int k = 0; k < 5; ++k) d->input[k] = control<Fl_Input>(f, ids[k]);
  d->by_max = control<Fl_Button>(f, "ID_RADIO1");
  d->by_size = control<Fl_Button>(f, "ID_RADIO2");
  d->own = control<Fl_Button>(f, "ID_RADIO3");
  d->current = control<Fl_Button>(f, "ID_RADIO4");
  d->remesh = control<Fl_Button>(f, "ID_CHECK1");
  d->check = control<Fl_Button>(f, "ID_CHECK2");
  if (kind == 2) {
    static const char* const sw[3] = {"ID_CHECK3", "ID_CHECK4", "ID_CHECK5"};
    for (int k = 0; k < 3; ++k) d->part_switch[k] = control<Fl_Button>(f, sw[k]);
  } else {
    d->per_part = control<Fl_Button>(f, "ID_CHECK3");
  }
  d->mesh = control<Fl_Button>(f, "ID_BUTTON2");
  d->yes = control<Fl_Button>(f, "ID_BUTTON3");
  d->no = control<Fl_Button>(f, "ID_BUTTON4");
  if (Fl_Widget* w = find_form_control(f, "ID_BUTTON1")) w->callback(on_button, &CODE_SELECT);
  if (d->mesh) d->mesh->callback(on_button, &CODE_MESH);
  if (d->yes) d->yes->callback(on_button, &CODE_YES);
  if (d->no) d->no->callback(on_button, &CODE_NO);
  if (Fl_Widget* w = find_form_control(f, "ID_BUTTON5")) w->callback(on_button, &CODE_EXIT);
  if (Fl_Widget* w = find_form_control(f, "ID_BUTTON6")) w->callback(on_settings);
  f->callback(on_close);
  // The first values: the tool mesh values, the part mesh record, the
  // triangle size and gap tolerance the command passes.
  if (kind == 1) {
    for (int k = 0; k < 4; ++k) set_number(d->input[k], values[k]);
    set_number(d->input[4], gap);
    if (d->by_max) d->by_max->setonly();
    if (d->per_part) d->per_part->value(PERPARTPRM == 1);
  } else if (kind == 2) {
    set_number(d->input[0], FIXSIZE);
    set_number(d->input[1], GAPTOL);
    set_number(d->input[2], IGNHOLE);
    REMESHOLD = BDYCHECKMODE = 0;
    const int* sw[3] = {&PMDUPCHECK, &PMPERPART, &PMCOMPACT};
    for (int k = 0; k < 3; ++k)
      if (d->part_switch[k]) d->part_switch[k]->value(*sw[k] == 1);
  } else {
    set_number(d->input[0], values[0]);
    set_number(d->input[1], gap);
  }
  if (d->own) d->own->setonly();
  // The part mesh puts the new elements into the current part when "mesh
  // in original part" says no.
  if (kind == 2 && d->current && !mesh_in_original_part()) d->current->setonly();
  if (d->remesh) d->remesh->value(REMESHOLD == 1);
  if (d->check) d->check->value(BDYCHECKMODE == 1);
  return d;
}

// The number in the field; false after message 100410 for text that is not
// a number above 0.
bool read_number(Fl_Input* in, float& out) {
  if (!in) return true;
  char* end = nullptr;
  const double v = std::strtod(in->value(), &end);
  while (end && (*end == ' ' || *end == '\t')) ++end;
  if (!end || end == in->value() || *end != 0 || !(v > 0.0)) {
    print_msg(MSG_BAD_VALUE, "");
    return false;
  }
  out = float(v);
  return true;
}

// Reads the fields into the values; false when one does not read.
bool read_values(SurfMeshDlg* d, float* values, float& gap) {
  float v[5] = {values[0], values[1], values[2], values[3], gap};
  if (d->kind == 1) {
    for (int k = 0; k < 5; ++k)
      if (!read_number(d->input[k], v[k])) return false;
    for (int k = 0; k < 4; ++k) values[k] = v[k];
    gap = v[4];
  } else if (d->kind == 2) {
    float hole = IGNHOLE;
    if (!read_number(d->input[0], v[0]) || !read_number(d->input[1], v[1])) return false;
    // The hole size may be 0 (no hole is meshed over).
    if (d->input[2]) {
      char* end = nullptr;
      const double h = std::strtod(d->input[2]->value(), &end);
      if (!end || end == d->input[2]->value() || *end != 0 || h < 0.0) {
        print_msg(MSG_BAD_VALUE, "");
        return false;
      }
      hole = float(h);
    }
    FIXSIZE = v[0], GAPTOL = v[1], IGNHOLE = hole;
  } else {
    if (!read_number(d->input[0], v[0]) || !read_number(d->input[1], v[1])) return false;
    values[0] = v[0];
    gap = v[1];
  }
  return true;
}

void show_turn(SurfMeshDlg* d, int action) {
  const bool pending = action == SM_MESH;
  int prompt = MSG_SELECT;
  if (action == SM_MESH) prompt = MSG_ACCEPT;
  else if (action == SM_CHECKED) prompt = MSG_BDY_SHOWN;
  else if (action == SM_SELECT && d->last == SM_MESH) prompt = MSG_NO_MESH;
  else if (action == SM_SELECT) prompt = 0;  // the selection said its own
  if (prompt) print_msg(prompt, "");
  const bool can_mesh = !pending && NSELDLG > 0 && action != SM_IDLE && action != SM_ACCEPT;
  if (d->mesh) can_mesh ? d->mesh->activate() : d->mesh->deactivate();
  if (d->yes) pending ? d->yes->activate() : d->yes->deactivate();
  if (d->no) pending ? d->no->activate() : d->no->deactivate();
}

}  // namespace

void frame::surf_mesh_dlg(float& first, float& second, float& third, float& fourth, float& gap, int& part_choice,
                          int& action, int& type) {
  const int kind = MESHDLGKIND >= 1 && MESHDLGKIND <= 3 ? MESHDLGKIND : 1;
  float values[4] = {first, second, third, fourth};
  if (g_dlg && g_dlg->kind != kind) destroy_dlg();
  if (!g_dlg) g_dlg = create_dlg(kind, values, gap);
  SurfMeshDlg* d = g_dlg;
  if (!d) {
    print_msg(MSG_PARTS_NO_DIALOG, dlg_name(kind));
    action = kind == 1 ? SM_EXIT_TOOL : SM_EXIT;
    return;
  }
  show_turn(d, action);
  d->form->show();
  for (;;) {
    d->state = 0;
    while (d->state == 0 && g_dlg == d) Fl::wait(0.1);
    if (g_dlg != d) {
      action = kind == 1 ? SM_EXIT_TOOL : SM_EXIT;
      return;
    }
    const int pressed = d->state == SM_EXIT && kind == 1 ? SM_EXIT_TOOL : d->state;
    if (pressed == SM_MESH || pressed == SM_EXIT_TOOL) {
      if (!read_values(d, values, gap)) {
        if (pressed == SM_MESH) continue;
        // Leaving keeps the values that were valid before.
        values[0] = first, values[1] = second, values[2] = third, values[3] = fourth;
      }
    }
    action = pressed;
    break;
  }
  if (kind == 1) {
    type = d->by_size && d->by_size->value() ? MT_ONESIZE : MT_FREEFORM;
    ADAPTSIZE = type == MT_FREEFORM ? 1 : 0;
    first = values[0], second = values[1], third = values[2], fourth = values[3];
    if (d->per_part) PERPARTPRM = d->per_part->value() ? 1 : 0;
  } else if (kind == 2) {
    type = MT_PART;
    ADAPTSIZE = 0;
    int* sw[3] = {&PMDUPCHECK, &PMPERPART, &PMCOMPACT};
    for (int k = 0; k < 3; ++k)
      if (d->part_switch[k]) *sw[k] = d->part_switch[k]->value() ? 1 : 0;
  } else {
    type = MT_TRIANGLE;
    first = values[0];
  }
  part_choice = d->current && d->current->value() ? 2 : 1;
  if (d->remesh) REMESHOLD = d->remesh->value() ? 1 : 0;
  if (d->check) BDYCHECKMODE = d->check->value() ? 1 : 0;
  d->last = action;
  if (action == SM_SELECT || action == SM_MESH) d->form->hide();
  if (action == SM_EXIT || action == SM_EXIT_TOOL) destroy_dlg();
}
