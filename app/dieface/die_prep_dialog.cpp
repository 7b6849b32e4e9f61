#include "app/dieface/die_prep_dialog.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Tabs.H>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "app/button_list.h"
#include "app/command_table.h"
#include "app/dieface/inner_fill_dialog.h"
#include "app/menu_state.h"
#include "app/part_list.h"
#include "app/preprocess/model_check_page.h"
#include "app/preprocess/surface_page.h"
#include "app/utilities/dialog_placement.h"
#include "base/busy.h"
#include "base/messages.h"
#include "dieface/dfe_part_sets.h"
#include "dieface/die_prep_services.h"
#include "dieface/dieface_tools.h"
#include "edit/node_compaction.h"
#include "graphics/overlays.h"
#include "graphics/scene.h"
#include "mesh/surf_mesh_cmd.h"
#include "mesh/surf_mesh_switches.h"
#include "model/parts.h"
#include "model/store.h"
#include "model/undo.h"

DiePrepDialog* die_prep_dialog = nullptr;
int die_prep_last_mode = 1;
// The widget the event loop acts on; the double attach controls read it.
Fl_Widget* die_prep_event_widget = nullptr;
// The double attach page (die_prep_double_attach.cpp).
void enter_double_attach_page(DiePrepDialog* d);
void close_double_attach(DiePrepDialog* d);

namespace {

constexpr int MODSTATE_DIEFACE = 19;
constexpr int HELP_PREPARATION = 262400;  // 0x40100
constexpr int HELP_PAGE[3] = {262401, 262402, 262403};
constexpr int HELP_TOOL_MESH = 197380;
constexpr int MASK_PREPARATION = 0x440F;
constexpr int MASK_TOOL_MESH = 0x00E;
constexpr int ROW_BG = 56;
constexpr int TITLE_BLACK = 56;
constexpr int TITLE_RED = 88;

ButtonList* make_list(DiePrepDialog* d, Fl_Widget* place, const char* group_id) {
  if (!place) return nullptr;
  auto* group = dynamic_cast<Fl_Group*>(d->ctl(group_id));
  Fl_Group* saved = Fl_Group::current();
  Fl_Group::current(nullptr);
  ButtonList* list = init_button_list(place->x(), place->y(), place->w(), place->h());
  if (list) {
    list->end();
    set_button_list_row_height(list, 25);
    set_button_list_rows(list, 3);
    set_button_list_mode(list, 0);
    place->hide();
    if (group) group->add(list); else d->add(list);
  }
  Fl_Group::current(saved);
  return list;
}

void add_part_row(ButtonList* list, int part) {
  char name[9] = {};
  get_part_name(part, name);
  char row[BUTTON_LABEL_MAX + 1];
  std::snprintf(row, sizeof row, "%8s  %d", name, get_part_id(part));
  add_button_list_item(list, row, int(part_palette_color(part)), ROW_BG);
}

void fill_from(ButtonList* list, int (*count)(), int (*at)(int)) {
  if (!list) return;
  clear_button_list(list);
  for (int i = 0; i < count(); ++i) {
    const int part = at(i);
    if (part >= 1) add_part_row(list, part);
  }
  list->redraw();
}

template <class T>
T* control(DiePrepDialog* d, const char* id) {
  return dynamic_cast<T*>(d->ctl(id));
}

template <class F>
void run_tool(F tool) {
  suspend_prep_command();
  tool();
  resume_prep_command();
}

bool tool_button_event(DiePrepDialog* d, Fl_Widget* w) {
  const char* id = nullptr;
  for (const char* t : {"ID_IMPORT", "ID_UNFOLD", "ID_MIDDLE", "ID_GROUP", "ID_SUREDIT", "ID_SURESPLIT", "ID_MESH",
                        "ID_MODEL", "ID_TOPOLOGY", "ID_FILLET_MESH", "ID_INNER_FILL", "ID_SIDE_STEP", "ID_OUT_SMOOTH"})
    if (w && w == d->ctl(t)) id = t;
  if (!id) return false;
  auto* button = dynamic_cast<Fl_Button*>(w);
  d->hide();
  if (button) button->value(1);
  if (std::strcmp(id, "ID_IMPORT") == 0) {
    run_tool([d] { import_die_parts(d); });
  } else if (std::strcmp(id, "ID_UNFOLD") == 0) {
    run_tool(dfe_unfold_flange_cmd);
  } else if (std::strcmp(id, "ID_MIDDLE") == 0) {
    run_tool(surface_generate_medial);
  } else if (std::strcmp(id, "ID_GROUP") == 0) {
    run_tool(surface_separate);
  } else if (std::strcmp(id, "ID_SUREDIT") == 0) {
    run_tool(dfe_surface_edit_cmd);
  } else if (std::strcmp(id, "ID_SURESPLIT") == 0) {
    run_tool(dfe_surface_split_cmd);
  } else if (std::strcmp(id, "ID_MESH") == 0) {
    run_tool(dfe_tool_mesh_cmd);
  } else if (std::strcmp(id, "ID_MODEL") == 0) {
    run_tool(open_model_check_page);
  } else if (std::strcmp(id, "ID_TOPOLOGY") == 0) {
    run_tool(dfe_topology_repair_cmd);
  } else if (std::strcmp(id, "ID_FILLET_MESH") == 0) {
    run_tool(dfe_fillet_mesh_cmd);
  } else if (std::strcmp(id, "ID_INNER_FILL") == 0) {
    run_tool(dfe_inner_fill_cmd);
  } else if (std::strcmp(id, "ID_SIDE_STEP") == 0) {
    run_tool(dfe_sidestep_cmd);
  } else if (std::strcmp(id, "ID_OUT_SMOOTH") == 0) {
    run_tool(dfe_outer_smooth_cmd);
  }
  if (button) button->value(0);
  if (std::strcmp(id, "ID_IMPORT") == 0) update_define_title(d);
  if (std::strcmp(id, "ID_FILLET_MESH") != 0) fill_part_list(d);
  d->show();
  return true;
}

// Page entry: the undo baseline and the help code.
void enter_page(DiePrepDialog* d) {
  const int page = current_page(d);
  if (page == PAGE_SYMMETRY || page == PAGE_TIPPING) {
    d->base_elems = NELEM;
    d->base_surfs = NSURF;
  }
  HELPCTX = page >= 0 ? HELP_PAGE[page] : HELP_PAGE[2];
}

void show_widget(Fl_Widget* w, bool on) {
  if (!w) return;
  if (on) w->show(); else w->hide();
}

void change_page(DiePrepDialog* d, int from, int to) {
  if (from == PAGE_SYMMETRY) leave_symmetry_page(d);
  for (Fl_Widget* w : {d->rename_btn, d->add_btn, d->remove_btn}) set_widget_active(w, true);
  show_widget(d->undo_btn, to != PAGE_DEFINE);
  show_widget(d->reset_btn, to == PAGE_TIPPING);
  if (to == PAGE_DEFINE) {
    fill_part_list(d);
    if (d->part_list) d->part_list->show();
    update_define_title(d);
  } else if (to == PAGE_TIPPING) {
    enter_tipping_page();
  }
  clear_highlight_view();
  if (to == PAGE_SYMMETRY) enter_double_attach_page(d);
}

bool tipping_page_event(DiePrepDialog* d, Fl_Widget* w) {
  if (current_page(d) != PAGE_TIPPING || !w || !d->page[PAGE_TIPPING]) return false;
  if (w != d->undo_btn && w != d->reset_btn && !d->page[PAGE_TIPPING]->contains(w)) return false;
  if (dynamic_cast<Fl_Group*>(w) == d->page[PAGE_TIPPING]) return false;
  run_tipping_control();
  return true;
}

// Acts on one widget of the queue; false when the dialog is to close at
// once (Cancel).
bool dispatch(DiePrepDialog* d, Fl_Widget* w) {
  if (w == d->tab) {
    enter_page(d);
    return true;
  }
  if (tool_button_event(d, w)) return true;
  if (current_page(d) == PAGE_DEFINE && define_page_event(d, w)) return true;
  if (w == d->cancel_btn && w) {
    if (d->sym != dfe_symmetry) std::free(d->sym);
    d->sym = nullptr;
    d->hide();
    return false;
  }
  die_prep_event_widget = w;
  if (symmetry_page_event(d, w)) return true;
  tipping_page_event(d, w);
  return true;
}

void run_loop(DiePrepDialog* d) {
  d->set_non_modal();
  if (!d->shown()) d->show();
  set_busy_flag(0);
  int previous = PAGE_DEFINE;
  for (;;) {
    Fl::wait(0.1);
    Fl_Widget* w = Fl::readqueue();
    if (!w) {
      if (!d->shown()) break;  // closed by the window manager
      continue;
    }
    if (w == d->exit_btn || w == d) break;
    if (!dispatch(d, w)) return;
    const int now = current_page(d);
    if (now != previous) change_page(d, previous, now);
    previous = now;
  }
  if (current_page(d) == PAGE_SYMMETRY) leave_symmetry_page(d);
  redraw_graphics();
  HELPCTX = 0;
}

}  // namespace

DiePrepDialog::DiePrepDialog(const char* name, int x, int y) : DialogForm(name, x, y) {
  end();
  if (build_result != 1) return;
  tab = control<Fl_Tabs>(this, "ID_TAB");
  page[0] = control<Fl_Group>(this, "ID_GROUP1");
  page[1] = control<Fl_Group>(this, "ID_GROUP2");
  page[2] = control<Fl_Group>(this, "ID_GROUP4");
  exit_btn = ctl("ID_EXIT");
  undo_btn = ctl("ID_UNDO");
  reset_btn = ctl("ID_RESET");
  name_choice = control<Fl_Choice>(this, "ID_NameChoice");
  add_btn = ctl("ID_Add");
  remove_btn = ctl("ID_Remove");
  rename_btn = ctl("ID_RENAME");
  flange_add = ctl("ID_FLANGEADD");
  flange_remove = ctl("ID_FLANGEREMOVE");
  flange_rename = ctl("ID_FLANGERENAME");
  for (int k = 0; k < 4; ++k) {
    char id[32];
    std::snprintf(id, sizeof id, "ID_SYMMETRYTYPE%d", k + 1);
    sym_type[k] = control<Fl_Button>(this, id);
  }
  for (int k = 0; k < 3; ++k) {
    char id[32];
    std::snprintf(id, sizeof id, "ID_BUTTON%d", k + 1);
    attach_type[k] = control<Fl_Button>(this, id);
  }
  plane_btn[0] = control<Fl_Button>(this, "ID_XZCHECK");
  plane_btn[1] = control<Fl_Button>(this, "ID_YZCHECK");
  plane_btn[2] = control<Fl_Button>(this, "ID_XYCHECK");
  pos_input[0] = control<Fl_Input>(this, "ID_XINPUT1");
  pos_input[1] = control<Fl_Input>(this, "ID_YINPUT1");
  pos_input[2] = control<Fl_Input>(this, "ID_XINPUT2");
  pos_input[3] = control<Fl_Input>(this, "ID_YINPUT2");
  shift_input = control<Fl_Input>(this, "ID_SHIFTINPUT");
  align_input = control<Fl_Input>(this, "ID_INPUT_ALIGN");
  left_btn = control<Fl_Button>(this, "ID_LEFT");
  right_btn = control<Fl_Button>(this, "ID_RIGHT");
  shift_add = ctl("ID_SHIFTADDBTN");
  shift_sub = ctl("ID_SHIFTSUBBTN");
  select_btn = ctl("ID_SELECTBUTTON");
  geometry_btn = ctl("ID_GEOMETRY");
  align_btn = ctl("ID_BT_ALLIGN");
  cancel_btn = ctl("ID_CANCEL");

  flange_list = make_list(this, ctl("ID_FLANGELIST"), "ID_GROUPFLANGE");
  purge_dfe_part_sets();
  fill_from(flange_list, count_dfe_flange_parts, get_dfe_flange_part_at);
  for (const char* id : {"ID_IMPORT", "ID_UNFOLD", "ID_MIDDLE", "ID_GROUP", "ID_MESH", "ID_MODEL", "ID_TOPOLOGY",
                         "ID_FILLET_MESH", "ID_SUREDIT", "ID_SURESPLIT", "ID_INNER_FILL", "ID_SIDE_STEP",
                         "ID_OUT_SMOOTH", "ID_SYMMETRYTYPE1", "ID_SYMMETRYTYPE2", "ID_SYMMETRYTYPE3",
                         "ID_SYMMETRYTYPE4", "ID_BUTTON1", "ID_BUTTON2", "ID_BUTTON3"})
    if (Fl_Widget* w = ctl(id)) w->selection_color(fl_rgb_color(204, 153, 0));
  if (name_choice) {
    name_choice->clear();
    name_choice->add("Die");
    name_choice->add("Binder");
    name_choice->value(0);
  }
  part_list_place = ctl("ID_PartList1");
  part_list = make_list(this, part_list_place, "ID_GROUPTOOL");
  fill_part_list(this);
  update_define_title(this);
  left_right_enabled = 1;
  for (Fl_Button* b : sym_type)
    if (b) b->type(FL_RADIO_BUTTON);
  for (Fl_Button* b : attach_type)
    if (b) b->type(FL_RADIO_BUTTON);
  if (sym_type[0]) sym_type[0]->setonly();
  for (Fl_Button* b : plane_btn)
    if (b) {
      b->type(FL_RADIO_BUTTON);
      b->down_box(FL_ROUND_DOWN_BOX);
    }
  for (Fl_Input* in : pos_input)
    if (in) {
      in->type(FL_FLOAT_INPUT);
      in->when(FL_WHEN_ENTER_KEY | FL_WHEN_NOT_CHANGED);
    }
  if (shift_input) {
    shift_input->type(FL_FLOAT_INPUT);
    shift_input->value("1.0");
  }
  if (align_input) align_input->type(FL_FLOAT_INPUT);
  if (undo_btn) {
    undo_btn->deactivate();
    undo_btn->hide();
  }
  sym = static_cast<SymmetryDef*>(std::calloc(1, sizeof(SymmetryDef)));
  compute_default_line(this);
  clear_highlight_view();
  base_elems = NELEM;
  base_surfs = NSURF;
  // The double attach controls stay inactive until a double attach type
  // is chosen.
  for (const char* id : {"ID_ADD", "ID_DELETE", "ID_BDY_POINT_EDIT", "ID_EDIT", "ID_APPLY", "ID_REMOVEDOUBLE",
                         "ID_SELECT_LEFT", "ID_SELECT_RIGHT", "ID_AUTOSELECT"})
    set_widget_active(ctl(id), false);
  init_symmetry_page(this);
  if (!mode_from_model) page_mode = die_prep_last_mode >= 1 && die_prep_last_mode <= 7 ? die_prep_last_mode : 1;
  layout_symmetry_page(this, page_mode);
  if (reset_btn) {
    reset_btn->deactivate();
    reset_btn->hide();
  }
  if (Fl_Input* step = control<Fl_Input>(this, "ID_INPUT_STEP")) step->value("4.0");
  if (auto* b = control<Fl_Button>(this, "ID_RADIOX")) b->value(1);
  if (auto* b = control<Fl_Button>(this, "ID_CHECKBOX1")) b->value(1);
  tip_list = make_list(this, ctl("ID_PartList2"), "ID_GROUPTIPLIST");
  if (button_list_count(part_list) > 0 && count_selected_items(this, 0) == 0) select_button_item(part_list, 0);
  if (button_list_count(flange_list) > 0 && count_selected_items(this, 1) == 0) select_button_item(flange_list, 0);
}

DiePrepDialog::~DiePrepDialog() {
  close_double_attach(this);
  die_prep_last_mode = page_mode;
  if (sym != dfe_symmetry) std::free(sym);
  sym = nullptr;
}

void suspend_prep_command() {
  end_command();
  update_menus_for_mode(1);
  MODSTATE = 0;
}

void resume_prep_command() {
  MODSTATE = MODSTATE_DIEFACE;
  update_menus_for_mode(0);
  begin_command();
}

int current_page(const DiePrepDialog* d) {
  if (!d || !d->tab) return PAGE_NONE;
  Fl_Widget* shown = d->tab->value();
  for (int p = 0; p < 3; ++p)
    if (shown && shown == d->page[p]) return p;
  return PAGE_NONE;
}

void fill_part_list(DiePrepDialog* d) {
  if (!d || !d->part_list) return;
  if (d->name_choice && d->name_choice->value() == 1)
    fill_from(d->part_list, count_dfe_binder_parts, get_dfe_binder_part_at);
  else
    fill_from(d->part_list, count_dfe_die_parts, get_dfe_die_part_at);
}

void refresh_part_lists(DiePrepDialog* d) {
  if (!d) return;
  fill_from(d->flange_list, count_dfe_flange_parts, get_dfe_flange_part_at);
  fill_part_list(d);
}

namespace {

ButtonList* list_of(DiePrepDialog* d, int flange) {
  if (flange) return d->flange_list;
  return current_page(d) == PAGE_TIPPING ? d->tip_list : d->part_list;
}

}  // namespace

int count_selected_items(DiePrepDialog* d, int flange) {
  int n = 0;
  for (ButtonListItem* it = d ? first_button_list_item(list_of(d, flange)) : nullptr; it; it = it->next)
    n += it->selected > 0;
  return n;
}

void ensure_list_selection(DiePrepDialog* d, int flange) {
  ButtonList* list = d ? list_of(d, flange) : nullptr;
  if (button_list_count(list) > 0 && count_selected_items(d, flange) == 0) select_button_item(list, 0);
}

void update_define_title(DiePrepDialog* d) {
  if (!d || !d->page[PAGE_DEFINE]) return;
  d->page[PAGE_DEFINE]->labelcolor(count_dfe_die_parts() > 0 ? TITLE_BLACK : TITLE_RED);
  if (d->tab) d->tab->redraw();
}

int row_part_id(const char* label) {
  if (!label || std::strlen(label) < 11) return 0;
  int id = 0;
  return std::sscanf(label + 10, "%d", &id) == 1 ? id : 0;
}

void clear_highlight_view() {
  if (HLOPEN) end_highlight();
  redraw_graphics();
}

void run_die_prep_dlg() {
  int x = 0, y = 0;
  get_dialog_origin(&x, &y);
  const char* const name = "dfe_preparation.dlg";
  auto* d = new (std::nothrow) DiePrepDialog(name, x, y);
  if (!d || d->build_result != 1 || !d->tab) {
    std::fprintf(stderr, "Die preparation: the dialog %s cannot be built\n", name);
    delete d;
    return;
  }
  die_prep_dialog = d;
  const char* titles[3] = {"Define", "Symmetry/Double Attach", "Tipping"};
  for (int p = 0; p < 3; ++p)
    if (d->page[p]) {
      d->page[p]->label(titles[p]);
      resize_below_header(d->tab, d->page[p]);
      d->tab->add(d->page[p]);
    }
  if (d->page[PAGE_DEFINE]) d->tab->value(d->page[PAGE_DEFINE]);
  update_define_title(d);
  push_dialog_origin(0, d->h() + 20, d);
  run_loop(d);
  pop_dialog_origin(d);
  d->hide();
  die_prep_dialog = nullptr;
  delete d;
}

void dfe_preparation_cmd() {
  HELPCTX = HELP_PREPARATION;
  push_undo(MASK_PREPARATION, "DFE:Preparation");
  MODSTATE = MODSTATE_DIEFACE;
  update_menus_for_mode(0);
  run_die_prep_dlg();
  update_menus_for_mode(1);
  MODSTATE = 0;
  end_command();
  HELPCTX = 0;
}

void dfe_tool_mesh_cmd() {
  HELPCTX = HELP_TOOL_MESH;
  push_undo(MASK_TOOL_MESH, "DFE:TOOL MESH");
  MESHDLGKIND = 1;
  SURFMESHDRV();
  end_command();
  HELPCTX = HELP_PREPARATION;
}
