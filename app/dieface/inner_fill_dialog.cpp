// The inner boundary fill dialog and the die-face command "INNER FILL".
#include "app/dieface/inner_fill_dialog.h"

#include <FL/Enumerations.H>
#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Pixmap.H>

#include <new>

#include "app/command_table.h"
#include "app/dieface/inner_fill_form.h"
#include "app/dieface/line_section.h"
#include "app/questions.h"
#include "app/utilities/dialog_placement.h"
#include "base/busy.h"
#include "base/menus.h"
#include "base/messages.h"
#include "dieface/binder.h"
#include "dieface/inner_fill.h"
#include "edit/edit_kernel.h"
#include "edit/kernel_neighbours.h"
#include "edit/node_compaction.h"
#include "geometry/line_bridge.h"
#include "graphics/model_display.h"
#include "graphics/overlays.h"
#include "graphics/primitives.h"
#include "graphics/scene.h"
#include "model/compaction.h"
#include "model/nodes_elements.h"
#include "model/part_ops.h"
#include "model/parts.h"
#include "model/parts_messages.h"
#include "model/scratch_files.h"
#include "model/store.h"
#include "model/undo.h"

#include "app/dieface/icons/bridge_lines.xpm"
#include "app/dieface/icons/bridge_lines_inactive.xpm"
#include "app/dieface/icons/create_line.xpm"
#include "app/dieface/icons/create_line_inactive.xpm"
#include "app/dieface/icons/create_spline.xpm"
#include "app/dieface/icons/create_spline_inactive.xpm"
#include "app/dieface/icons/edit_line.xpm"
#include "app/dieface/icons/edit_line_inactive.xpm"
#include "app/dieface/icons/fill_auto.xpm"
#include "app/dieface/icons/fill_auto_inactive.xpm"
#include "app/dieface/icons/fill_curve.xpm"
#include "app/dieface/icons/fill_curve_inactive.xpm"
#include "app/dieface/icons/fill_hole.xpm"
#include "app/dieface/icons/fill_hole_inactive.xpm"
#include "app/dieface/icons/fill_poly.xpm"
#include "app/dieface/icons/fill_poly_inactive.xpm"

int inner_fill_options = 83;

InnerFillEngines INNERFILLENGINES = {auto_fill_holes, fill_picked_hole, curve_fill, poly_fill_part};

void reset_inner_fill_engines() { INNERFILLENGINES = {auto_fill_holes, fill_picked_hole, curve_fill, poly_fill_part}; }

namespace {

constexpr int MSG_PART_OFF = 100288;
constexpr int MSG_NO_CURRENT_PART = 100413;
constexpr int MSG_NO_SNAPSHOT = 101847;
constexpr int MSG_UNDONE = 104066;
constexpr int Q_SHOW_PART = 104257;
constexpr int HELP_INNER_FILL = 262401;
constexpr int HELP_DIEFACE_PAGE = 262400;
constexpr int SCRATCH_COLOUR = 15;
constexpr int BUTTON_ROW_GAP = 30;  // the Apply row sits this far above the form's bottom

// Option bits.
constexpr int OPT_SURF_ACTIVE = 1 << 0;
constexpr int OPT_SURF_ON = 1 << 1;
constexpr int OPT_REF_ACTIVE = 1 << 2;
constexpr int OPT_REF_ON = 1 << 3;
constexpr int OPT_TAN_ACTIVE = 1 << 4;
constexpr int OPT_TAN_ON = 1 << 5;
constexpr int OPT_TYPE_SHIFT = 6;  // bits 6..9: auto, hole, curve, polygon

// The fill-type buttons in the order of their option bits and fill types.
constexpr const char* FILL_IDS[4] = {"ID_AutoFillBtn", "ID_HoleFillBtn", "ID_CurveFillBtn", "ID_PolyFillBtn"};
constexpr const char* TOOL_IDS[4] = {"ID_CrtLnBtn", "ID_CrtSplineBtn", "ID_BrgBtn", "ID_EditLnBtn"};
constexpr const char* DELETE_IDS[3] = {"ID_DelLnChk", "ID_DelSrfChk", "ID_DelElmChk"};

const char* const* const ACTIVE_XPM[8] = {icon_fill_auto_xpm,   icon_fill_hole_xpm,     icon_fill_curve_xpm,
                                          icon_fill_poly_xpm,   icon_create_line_xpm,   icon_create_spline_xpm,
                                          icon_bridge_lines_xpm, icon_edit_line_xpm};
const char* const* const INACTIVE_XPM[8] = {
    icon_fill_auto_inactive_xpm,   icon_fill_hole_inactive_xpm,   icon_fill_curve_inactive_xpm,
    icon_fill_poly_inactive_xpm,   icon_create_line_inactive_xpm, icon_create_spline_inactive_xpm,
    icon_bridge_lines_inactive_xpm, icon_edit_line_inactive_xpm};

InnerFillDlg* as_dlg(void* data) { return static_cast<InnerFillDlg*>(data); }

Fl_Button* find_button(const InnerFillDlg* d, const char* id) {
  return dynamic_cast<Fl_Button*>(find_form_control(d, id));
}

void set_shown(Fl_Widget* w, bool on) {
  if (!w) return;
  if (on)
    w->show();
  else
    w->hide();
}

int button_on(const Fl_Button* b) { return b && b->value() ? 1 : 0; }

void set_value(Fl_Button* b, int v) {
  if (b) b->value(v);
}

// The current part, shown (the user is asked to show a hidden one); 0 when
// there is none or the user keeps it hidden (the message says which).
int shown_current_part() {
  const int part = get_current_part();
  if (part <= 0) {
    print_msg(MSG_NO_CURRENT_PART, "");
    return 0;
  }
  if (PARTON[part] == 0) {
    if (ask_yes_no_msg(Q_SHOW_PART, "") != 1) {
      print_msg(MSG_PART_OFF, "");
      return 0;
    }
    PARTON[part] = 1;
    int mode = 1;
    SHOWPART(part, mode);
  }
  return part;
}

// The fill type of a fill-type button, 0 for another widget.
int fill_type_of(const InnerFillDlg* d, const Fl_Widget* w) {
  for (int i = 0; i < 4; ++i)
    if (w && d->fill_buttons[i] == w) return FILL_AUTO + i;
  return FILL_NONE;
}

void set_undo_state(InnerFillDlg* d) { set_widget_active(d->undo, d->held > 0); }

// Makes the images of the eight image buttons (active and greyed) and the
// selection colour of the fill types.
void dress_image_buttons(InnerFillDlg* d) {
  Fl_Button* buttons[8] = {d->fill_buttons[0], d->fill_buttons[1], d->fill_buttons[2], d->fill_buttons[3],
                           d->line_tools[0],   d->line_tools[1],   d->line_tools[2],   d->line_tools[3]};
  for (int i = 0; i < 8; ++i) {
    d->images[2 * i] = new (std::nothrow) Fl_Pixmap(ACTIVE_XPM[i]);
    d->images[2 * i + 1] = new (std::nothrow) Fl_Pixmap(INACTIVE_XPM[i]);
    if (!buttons[i]) continue;
    buttons[i]->image(d->images[2 * i]);
    buttons[i]->deimage(d->images[2 * i + 1]);
    if (i < 4) buttons[i]->selection_color(fl_rgb_color(204, 153, 0));
  }
}

// Runs a line tool with the dialog inactive (and the tool's button shown
// pressed when `press` is set).
template <class F>
void run_line_tool(InnerFillDlg* d, Fl_Widget* button, bool press, F&& tool) {
  auto* b = dynamic_cast<Fl_Button*>(button);
  if (press && b) b->value(1);
  d->deactivate();
  tool();
  d->activate();
  set_undo_state(d);
  if (press && b) b->value(0);
}

void create_trim_line(InnerFillDlg* d, Fl_Widget* button, const char* title, int mode) {
  run_line_tool(d, button, true, [&] {
    const int part = shown_current_part();
    if (part <= 0) return;
    push_inner_fill_snapshot(d);
    const std::vector<int> elems = collect_active_shell_elems();
    run_trim_line_dlg(part, title, 7, elems, nullptr, mode, -1);
  });
}

}  // namespace

InnerFillDlg::~InnerFillDlg() {
  for (FILE* f : snapshot_files)
    if (f) close_temp_file(f);
  snapshot_files.clear();
  // The buttons still point at the pictures: let them go first.
  for (Fl_Button* b : fill_buttons)
    if (b) b->image(nullptr), b->deimage(nullptr);
  for (Fl_Button* b : line_tools)
    if (b) b->image(nullptr), b->deimage(nullptr);
  for (Fl_Image*& image : images) {
    delete image;
    image = nullptr;
  }
  redraw_parts.clear();
}

// ---------------------------------------------------------------------------
// Options

void restore_inner_fill_options(InnerFillDlg* d) {
  if (!d) return;
  const int o = inner_fill_options;
  Fl_Button* toggles[3] = {d->create_surf, d->use_ref, d->keep_tan};
  for (int i = 0; i < 3; ++i) {
    set_widget_active(toggles[i], (o & (OPT_SURF_ACTIVE << 2 * i)) != 0);
    set_value(toggles[i], (o & (OPT_SURF_ON << 2 * i)) ? 1 : 0);
  }
  d->fill_type = FILL_NONE;
  for (int i = 0; i < 4; ++i) {
    if (o & (1 << (OPT_TYPE_SHIFT + i))) {
      d->fill_type = FILL_AUTO + i;
      if (d->fill_buttons[i]) d->fill_buttons[i]->setonly();
      break;
    }
  }
}

int store_inner_fill_options(const InnerFillDlg* d) {
  if (!d) return inner_fill_options;
  int o = 0;
  const Fl_Button* toggles[3] = {d->create_surf, d->use_ref, d->keep_tan};
  for (int i = 0; i < 3; ++i) {
    if (toggles[i] && toggles[i]->active()) o |= OPT_SURF_ACTIVE << 2 * i;
    if (button_on(toggles[i])) o |= OPT_SURF_ON << 2 * i;
  }
  for (int i = 0; i < 4; ++i) {
    if (button_on(d->fill_buttons[i])) {
      o |= 1 << (OPT_TYPE_SHIFT + i);
      break;
    }
  }
  return o;
}

// ---------------------------------------------------------------------------
// Option coupling

void on_use_ref_line(Fl_Widget*, void* data) {
  InnerFillDlg* d = as_dlg(data);
  if (!d) return;
  if (button_on(d->use_ref) && d->keep_tan && d->keep_tan->active()) d->keep_tan->value(0);
}

void on_keep_tangent(Fl_Widget*, void* data) {
  InnerFillDlg* d = as_dlg(data);
  if (!d) return;
  if (button_on(d->keep_tan) && d->use_ref && d->use_ref->active()) d->use_ref->value(0);
}

void on_fill_type(Fl_Widget* button, void* data) {
  InnerFillDlg* d = as_dlg(data);
  if (!d) return;
  const int type = fill_type_of(d, button);
  if (type == FILL_NONE) return;
  const int previous = d->fill_type;
  switch (type) {
    case FILL_AUTO:
      set_value(d->use_ref, 0);
      set_widget_active(d->use_ref, false);
      set_value(d->keep_tan, 0);
      set_widget_active(d->keep_tan, true);
      break;
    case FILL_HOLE:
    case FILL_CURVE: {
      // Hole and curve fill share the reference line: it stays on between them.
      const int partner = type == FILL_HOLE ? FILL_CURVE : FILL_HOLE;
      if (previous != partner) set_value(d->use_ref, 0);
      set_widget_active(d->use_ref, true);
      if (button_on(d->use_ref)) set_value(d->keep_tan, 0);
      set_widget_active(d->keep_tan, true);
      break;
    }
    default:
      set_value(d->use_ref, 0);
      set_widget_active(d->use_ref, false);
      set_value(d->keep_tan, 0);
      set_widget_active(d->keep_tan, false);
      break;
  }
  d->fill_type = type;
}

// ---------------------------------------------------------------------------
// Advanced

void show_inner_fill_tools(InnerFillDlg* d, int on) {
  if (!d) return;
  set_shown(d->tools_label, on);
  for (Fl_Button* b : d->line_tools) set_shown(b, on);
  set_shown(d->delete_label, on);
  set_shown(d->delete_group, on);
  set_shown(d->select_objects, on);
  set_shown(d->type_group, true);
  const int height = on ? INNER_FILL_ADV_HEIGHT : INNER_FILL_HEIGHT;
  d->size(d->w(), height);
  for (Fl_Widget* b : {static_cast<Fl_Widget*>(d->apply), static_cast<Fl_Widget*>(d->undo),
                       static_cast<Fl_Widget*>(d->close)})
    if (b) b->position(b->x(), height - BUTTON_ROW_GAP);
  d->redraw();
}

void on_inner_fill_advance(Fl_Widget* button, void* data) {
  InnerFillDlg* d = as_dlg(data);
  if (!d) return;
  show_inner_fill_tools(d, button_on(dynamic_cast<Fl_Button*>(button)));
}

// ---------------------------------------------------------------------------
// Snapshots

int push_inner_fill_snapshot(InnerFillDlg* d) {
  if (!d) return -1;
  const int slots = static_cast<int>(d->snapshot_files.size());
  FILE* file = d->next_slot >= 0 && d->next_slot < slots ? d->snapshot_files[d->next_slot] : nullptr;
  const int result = save_db_snapshot(file, INNER_FILL_MASK);
  if (result > 0) {
    d->held = d->held + 1 < slots ? d->held + 1 : slots;
    d->next_slot = (d->next_slot + 1) % slots;
  }
  set_undo_state(d);
  return result;
}

void on_inner_fill_undo(Fl_Widget*, void* data) {
  InnerFillDlg* d = as_dlg(data);
  if (!d) return;
  const int slots = static_cast<int>(d->snapshot_files.size());
  if (d->held <= 0 || slots <= 0) {
    print_msg(MSG_NO_SNAPSHOT, "");
    return;
  }
  d->deactivate();
  const int slot = (d->next_slot - 1 + slots) % slots;
  restore_db_snapshot(d->snapshot_files[slot], INNER_FILL_MASK);
  d->held -= 1;
  d->next_slot = slot;
  print_msg(MSG_UNDONE, "");
  d->activate();
  set_undo_state(d);
}

void redraw_inner_fill_parts(InnerFillDlg* d) {
  if (!d) return;
  const int idraw = IDRAW;
  IDRAW = 1;
  IHILPRT = 1;
  for (int part : d->redraw_parts) REDRAWPART(part, 2);
  IHILPRT = -1;
  IDRAW = idraw;
  d->redraw_parts.clear();
}

// ---------------------------------------------------------------------------
// Line tools

void on_create_line(Fl_Widget* button, void* data) {
  if (InnerFillDlg* d = as_dlg(data)) create_trim_line(d, button, "Create Line", 1);
}

void on_create_spline(Fl_Widget* button, void* data) {
  if (InnerFillDlg* d = as_dlg(data)) create_trim_line(d, button, "Create Spline", 2);
}

void on_bridge_lines(Fl_Widget* button, void* data) {
  InnerFillDlg* d = as_dlg(data);
  if (!d) return;
  run_line_tool(d, button, true, [&] {
    push_inner_fill_snapshot(d);
    bridge_lines_cmd();
  });
}

void on_delete_objects(Fl_Widget* button, void* data) {
  InnerFillDlg* d = as_dlg(data);
  if (!d) return;
  run_line_tool(d, button, false, [&] {
    push_inner_fill_snapshot(d);
    if (button_on(d->delete_kinds[0]))
      LPDELETE();
    else if (button_on(d->delete_kinds[1]))
      SFDELETE();
    else if (button_on(d->delete_kinds[2]))
      ELDELETE();
  });
}

// ---------------------------------------------------------------------------
// Apply and Close

void on_inner_fill_apply(Fl_Widget*, void* data) {
  InnerFillDlg* d = as_dlg(data);
  if (!d) return;
  const int part = shown_current_part();
  if (part <= 0) return;
  const int surf = button_on(d->create_surf);
  const int ref = button_on(d->use_ref);
  const int tan = button_on(d->keep_tan);

  d->deactivate();
  lock_menus_f(0);
  push_inner_fill_snapshot(d);
  const int before = get_elem_count();
  int result = -1;
  const InnerFillEngines& e = INNERFILLENGINES;
  switch (d->fill_type) {
    case FILL_AUTO:
      if (e.fill_auto) result = e.fill_auto(part, surf, tan);
      break;
    case FILL_HOLE:
      if (e.fill_hole) result = e.fill_hole(part, ref, surf, tan);
      break;
    case FILL_CURVE:
      if (e.fill_curve) result = e.fill_curve(part, ref, surf, tan);
      break;
    case FILL_POLY:
      if (e.fill_poly) result = e.fill_poly(part, surf);
      break;
    default:
      break;
  }
  lock_menus_f(1);
  d->activate();
  set_undo_state(d);

  // New die-face shells carry no corner tags (words 7 and 8 are their
  // fifth and sixth node slots); longer elements keep their nodes there.
  for (int i = before + 1; i <= get_elem_count(); ++i) {
    if (ELNNODE(ELCODE[i]) > 4) continue;
    ELEMREC[i][6] = 0;
    ELEMREC[i][7] = 0;
  }

  if (result >= 0) {
    set_busy_lamp();
    set_main_cursor(1);
    d->redraw_parts.push_back(part);
    redraw_inner_fill_parts(d);
    set_ready_lamp();
    set_main_cursor(0);
    print_msg(MSG_READY, "");
  }
  redraw_graphics();
}

void on_inner_fill_close(Fl_Widget*, void* data) {
  InnerFillDlg* d = as_dlg(data);
  if (!d || !d->close || !d->close->active()) return;
  d->hide();
}

// ---------------------------------------------------------------------------
// Building, running, closing

InnerFillDlg* create_inner_fill_dlg() {
  const char* const name = "dfe_innerbdyfill.dlg";
  int x = 0, y = 0;
  get_dialog_origin(&x, &y);
  auto* d = new (std::nothrow) InnerFillDlg(name, x, y);
  if (!d || d->build_result != 1) {
    print_msg(d ? MSG_PARTS_NO_DIALOG : MSG_PARTS_NO_MEMORY, name);
    delete d;
    return nullptr;
  }
  d->end();

  d->type_label = find_form_control(d, "ID_TypeLABEL");
  d->type_group = find_form_control(d, "ID_TypeGrp");
  d->create_surf = find_button(d, "ID_CrtSurfBtn");
  d->use_ref = find_button(d, "ID_UseRefLnBtn");
  d->keep_tan = find_button(d, "ID_KeepTanBtn");
  for (int i = 0; i < 4; ++i) d->fill_buttons[i] = find_button(d, FILL_IDS[i]);
  d->advance = find_button(d, "ID_AdvanceBtn");
  d->tools_label = find_form_control(d, "ID_LABEL2");
  d->delete_label = find_form_control(d, "ID_DelLabel");
  for (int i = 0; i < 4; ++i) d->line_tools[i] = find_button(d, TOOL_IDS[i]);
  d->delete_group = find_form_control(d, "ID_DelGrp");
  for (int i = 0; i < 3; ++i) {
    d->delete_kinds[i] = find_button(d, DELETE_IDS[i]);
    if (d->delete_kinds[i]) d->delete_kinds[i]->down_box(FL_ROUND_DOWN_BOX);
  }
  if (d->delete_kinds[0]) d->delete_kinds[0]->setonly();
  d->select_objects = find_button(d, "ID_SelObjBtn");
  d->apply = find_button(d, "ID_ApplyBtn");
  d->undo = find_button(d, "ID_UndoBtn");
  d->close = find_button(d, "ID_CancelBtn");
  if (d->close) d->close->label("Close");
  if (d->advance) d->advance->value(0);
  dress_image_buttons(d);

  // The snapshot ring runs over the scratch files that could be opened.
  for (int i = 0; i < INNER_FILL_SLOTS; ++i)
    if (FILE* f = open_temp_file()) d->snapshot_files.push_back(f);
  d->held = 0;
  d->next_slot = 0;
  d->redraw_parts.clear();
  reset_line_section_state();

  show_inner_fill_tools(d, 0);
  set_widget_active(d->undo, false);

  struct Binding {
    Fl_Widget* w;
    Fl_Callback* cb;
  };
  const Binding bindings[] = {
      {d->use_ref, on_use_ref_line},           {d->keep_tan, on_keep_tangent},
      {d->fill_buttons[0], on_fill_type},      {d->fill_buttons[1], on_fill_type},
      {d->fill_buttons[2], on_fill_type},      {d->fill_buttons[3], on_fill_type},
      {d->advance, on_inner_fill_advance},     {d->line_tools[0], on_create_line},
      {d->line_tools[1], on_create_spline},    {d->line_tools[2], on_bridge_lines},
      {d->line_tools[3], edit_line_section_in_dialog}, {d->select_objects, on_delete_objects},
      {d->apply, on_inner_fill_apply},         {d->undo, on_inner_fill_undo},
      {d->close, on_inner_fill_close},
  };
  for (const Binding& b : bindings)
    if (b.w) b.w->callback(b.cb, d);
  restore_inner_fill_options(d);
  return d;
}

void run_inner_fill_dlg() {
  COMPACTEL();
  DELUNREFNODE();
  open_highlight();
  IHILITE = 1;
  GATTR[PARTCAP] = SCRATCH_COLOUR;
  SETPARTCOLOR(PARTCAP);
  close_highlight();
  IHILITE = 0;

  InnerFillDlg* d = create_inner_fill_dlg();
  if (!d) return;
  int x = 0, y = 0;
  get_dialog_origin(&x, &y);
  d->set_non_modal();
  d->position(x, y);
  d->show();
  push_dialog_origin(0, d->h() + 20, d);

  // Escape held at one pass closes the dialog at the next, while Close is active.
  bool escape = false;
  while (d->shown()) {
    Fl::wait(0.1);
    if (escape && d->close && d->close->active()) d->hide();
    escape = Fl::get_key(FL_Escape) != 0;
  }

  inner_fill_options = store_inner_fill_options(d);
  pop_dialog_origin(d);
  open_highlight();
  close_highlight();
  delete_highlight();
  redraw_graphics();
  set_view_cursor_f(0);
  delete d;
  reset_line_section_state();
}

void dfe_inner_fill_cmd() {
  if (check_idle() < 0) return;
  HELPCTX = HELP_INNER_FILL;
  push_undo(INNER_FILL_MASK, "INNER FILL");
  run_inner_fill_dlg();
  end_command();
  HELPCTX = HELP_DIEFACE_PAGE;
}
