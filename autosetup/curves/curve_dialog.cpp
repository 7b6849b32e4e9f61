// The curve editor dialog: building its window, the tool buttons, the
// re-layout on resize, and the routing of the pages' commands.
#include "autosetup/curves/curve_dialog.h"

#include <cmath>
#include <initializer_list>
#include <cstring>

#include "autosetup/curves/curve_clipboard.h"
#include "autosetup/curves/curve_editor.h"
#include "autosetup/curves/curve_files.h"
#include "autosetup/curves/curve_formula.h"
#include "autosetup/curves/curve_input.h"
#include "autosetup/curves/curve_operation.h"
#include "base/messages.h"
#include "base/setup_windows.h"

CeClassRecord CgCrvDlg::class_record{"CgCrvDlg", CE_NO_SCHEMA, nullptr, &CgDialog::class_record, nullptr};

namespace {

const char* const TOOL_IDS[CRV_TOOL_COUNT] = {"ID_ADD",         "ID_INSERT",   "ID_MOVE",      "ID_DELETE",
                                              "ID_UNDO",        "ID_BTN_SHOWALL", "ID_BTN_CURSORLINE", "ID_PAN",
                                              "ID_ZOOM_RECT",   "ID_ZOOM_DRAG", "ID_FIT"};
const char* const TOOL_TIPS[CRV_TOOL_COUNT] = {"Add Point",       "Insert Point", "Move Point",     "Delete Point",
                                               "Undo",            "Show All Points", "Show Cursor Line", "Pan View",
                                               "Zoom by Window",  "Zoom by Drag", "Fit View"};

CgCrvDlg& self(CgWnd& w) { return static_cast<CgCrvDlg&>(w); }

void geometry(void* widget, int* r) { SETUPWNDSVC.widget_geometry(widget, r); }

// The dialog's controls after a change, and a refresh in its loop.
void update_dialog(CgCrvDlg& d) { update_wnd_controls(d); }

void toggle_mode(CgWnd& w, int mode) {
  CgCrvDlg& d = self(w);
  d.edit_mode = d.edit_mode == mode ? EDIT_NONE : mode;
  dispatch_wnd_cmd(d.canvas, "IDC_EDIT_OPER_", d.edit_mode);
  update_dialog(d);
}

void on_add(CgWnd& w) { toggle_mode(w, EDIT_ADD); }
void on_insert(CgWnd& w) { toggle_mode(w, EDIT_INSERT); }
void on_move(CgWnd& w) { toggle_mode(w, EDIT_MOVE); }
void on_delete(CgWnd& w) { toggle_mode(w, EDIT_DELETE); }
void on_pan(CgWnd& w) { toggle_mode(w, EDIT_PAN); }
void on_zoom_rect(CgWnd& w) { toggle_mode(w, EDIT_WINDOW_ZOOM); }
void on_zoom_drag(CgWnd& w) { toggle_mode(w, EDIT_DRAG_ZOOM); }

void on_fit(CgWnd& w) {
  dispatch_wnd_cmd(self(w).canvas, "IDC_EDIT_OPER_", 10);
  update_dialog(self(w));
}

void on_undo(CgWnd& w) {
  if (self(w).canvas) undo_curve_edit(*self(w).canvas);
  update_dialog(self(w));
}

void on_show_all(CgWnd& w) {
  CgCrvDlg& d = self(w);
  d.show_all = !d.show_all;
  dispatch_wnd_cmd(d.canvas, "IDC_SHOW_ALLPOINT_", d.show_all);
  update_dialog(d);
}

void on_cursor_line(CgWnd& w) {
  CgCrvDlg& d = self(w);
  d.cursor_line = !d.cursor_line;
  dispatch_wnd_cmd(d.canvas, "IDC_SHOW_LCURSOR_", d.cursor_line);
  update_dialog(d);
}

void on_import(CgWnd& w) { import_curve_from_dialog(self(w)); }
void on_export(CgWnd& w) { export_curve_from_dialog(self(w)); }
void on_ok(CgWnd& w) { end_dialog(self(w), 1); }
void on_cancel(CgWnd& w) { end_dialog(self(w), 0); }

std::int64_t on_update_state(CgWnd& w, std::int64_t arg) {
  self(w).edit_mode = int(arg);
  update_dialog(self(w));
  return 0;
}

std::int64_t on_undo_oper(CgWnd& w, std::int64_t arg) {
  return dispatch_wnd_cmd(self(w).input, "IDC_UNDO_UPDATE_", arg);
}

std::int64_t to_canvas(CgWnd& w, const char* id, std::int64_t arg) {
  return dispatch_wnd_cmd(self(w).canvas, id, arg);
}

std::int64_t on_operation(CgWnd& w, std::int64_t arg) { return to_canvas(w, "IDC_OPERATION_", arg); }

std::int64_t on_input_update(CgWnd& w, std::int64_t arg) {
  CgCrvDlg& d = self(w);
  static const char* const IDS[] = {"IDC_ADD_POINT_", "IDC_INS_POINT_", "IDC_MOV_POINT_", "IDC_DEL_POINT_"};
  if (d.edit_mode >= EDIT_ADD && d.edit_mode <= EDIT_DELETE)
    dispatch_wnd_cmd(d.input, IDS[d.edit_mode], arg);
  else
    dispatch_wnd_cmd(d.input, "IDC_INPUT_REFRESH_", 0);
  update_dialog(d);
  return 0;
}

std::int64_t on_input_apply(CgWnd& w, std::int64_t arg) { return to_canvas(w, "IDC_INPUT_APPLY_", arg); }

std::int64_t drop_undo_and_forward(CgWnd& w, const char* id, std::int64_t arg) {
  CgCrvDlg& d = self(w);
  if (d.canvas) {
    clear_curve_undo(*d.canvas);
    update_dialog(d);
  }
  return to_canvas(w, id, arg);
}

std::int64_t on_input_delete(CgWnd& w, std::int64_t arg) { return drop_undo_and_forward(w, "IDC_INPUT_DELETE_", arg); }
std::int64_t on_input_clear(CgWnd& w, std::int64_t arg) { return drop_undo_and_forward(w, "IDC_INPUT_CLEAR_", arg); }
std::int64_t on_input_push(CgWnd& w, std::int64_t arg) { return to_canvas(w, "IDC_INPUT_PUSH_", arg); }

std::int64_t on_def_apply(CgWnd& w, std::int64_t arg) {
  CgCrvDlg& d = self(w);
  if (d.canvas) {
    clear_curve_undo(*d.canvas);
    update_dialog(d);
  }
  dispatch_wnd_cmd(d.input, "IDC_INPUT_REFRESH_", 0);
  dispatch_wnd_cmd(d.canvas, "IDC_DEF_APPLY_", arg);
  return 0;
}

std::int64_t on_drw_update(CgWnd& w, std::int64_t arg) {
  CgCrvDlg& d = self(w);
  if (arg != 0) {
    if (d.canvas) clear_curve_undo(*d.canvas);
    dispatch_wnd_cmd(d.input, "IDC_INPUT_REFRESH_", 0);
  }
  dispatch_wnd_cmd(d.canvas, "IDC_DRW_UPDATE_", arg);
  update_dialog(d);
  return 0;
}

std::int64_t on_create_keeler(CgWnd& w, std::int64_t) {
  CgCrvDlg& d = self(w);
  if (d.operation && true_strain_mode == 1) convert_strain_points(*d.operation);
  return 0;
}

std::int64_t on_cnv_strain(CgWnd& w, std::int64_t) {
  CgCrvDlg& d = self(w);
  dispatch_wnd_cmd(d.canvas, "IDC_CNV_STRAIN_", 0);
  dispatch_wnd_cmd(d.formula, "IDC_CNV_STRAIN_", 0);
  dispatch_wnd_cmd(d.input, "IDC_INPUT_REFRESH_", 0);
  return 0;
}

const CgMsgMapEntry ENTRIES[] = {
    cg_on("ID_ADD", on_add),
    cg_on("ID_INSERT", on_insert),
    cg_on("ID_MOVE", on_move),
    cg_on("ID_DELETE", on_delete),
    cg_on("ID_PAN", on_pan),
    cg_on("ID_ZOOM_RECT", on_zoom_rect),
    cg_on("ID_ZOOM_DRAG", on_zoom_drag),
    cg_on("ID_FIT", on_fit),
    cg_on("ID_UNDO", on_undo),
    cg_on("ID_BTN_SHOWALL", on_show_all),
    cg_on("ID_BTN_CURSORLINE", on_cursor_line),
    cg_on("ID_IMPORT", on_import),
    cg_on("ID_EXPORT", on_export),
    cg_on("ID_OK", on_ok),
    cg_on("ID_CANCEL", on_cancel),
    cg_on_cmd("IDC_UPDATE_STATE_", on_update_state),
    cg_on_cmd("IDC_UNDO_OPER_", on_undo_oper),
    cg_on_cmd("IDC_OPERATION_", on_operation),
    cg_on_cmd("IDC_INPUT_UPDATE_", on_input_update),
    cg_on_cmd("IDC_INPUT_APPLY_", on_input_apply),
    cg_on_cmd("IDC_INPUT_DELETE_", on_input_delete),
    cg_on_cmd("IDC_INPUT_CLEAR_", on_input_clear),
    cg_on_cmd("IDC_INPUT_PUSH_", on_input_push),
    cg_on_cmd("IDC_DEF_APPLY_", on_def_apply),
    cg_on_cmd("IDC_DRW_UPDATE_", on_drw_update),
    cg_on_cmd("IDC_CREATE_KEELER_", on_create_keeler),
    cg_on_cmd("IDC_CNV_STRAIN_", on_cnv_strain),
    cg_end(),
};

// A page built from its description at (0, 0) and put on the tabs.
int add_page(CgCrvDlg& d, CgWnd& page, const char* caption) {
  if (!create_page_from_template(page, 0, 0)) return 0;
  set_ctrl_label(caption, page.widget);
  return add_tab_page(*d.tabs, page, -1) >= 0;
}

}  // namespace

const CgMsgMap CgCrvDlg::message_map{&CgDialog::message_map, ENTRIES};

CgCrvDlg::CgCrvDlg(CgWnd* p) : CgDialog(p) {
  set_dlg_template(*this, "PROC_CURVE_DIALOG", 1);
  int px = 0, py = 0;
  get_setup_dialog_pos(px, py);
  set_dialog_pos(*this, px, 108);
  tabs = new CgTabs(this);
  input = new CgCrvIpt(this);
  formula = new CgCrvDef(this);
  operation = new CgCrvOpr(this);
  clipboard = new CgCrvLib(this);
  canvas = new CgCrvDrw(this);
}

CgCrvDlg::~CgCrvDlg() {
  destroy_wnd_widget(*this);
  delete input;
  delete formula;
  delete operation;
  delete clipboard;
  delete tabs;
  delete canvas;
}

const CeClassRecord* CgCrvDlg::get_runtime_class() const { return &class_record; }
const CgMsgMap* CgCrvDlg::get_message_map() const { return &message_map; }

int CgCrvDlg::on_init() {
  if (!widget) return 0;
  // 1. The tool pictures and tips.
  for (int i = 0; i < CRV_TOOL_COUNT; ++i)
    if (void* b = find_ctrl(*this, TOOL_IDS[i])) {
      tool_images[i] = SETUPWNDSVC.set_tool_image(b, i);
      SETUPWNDSVC.set_widget_tooltip(b, TOOL_TIPS[i]);
    }
  // 2. Curves of a kind keep x in order: no Add; the buttons after it move up.
  if (kind != CURVE_GENERAL) {
    void* add = find_ctrl(*this, "ID_ADD");
    const char* const order[] = {"ID_ADD", "ID_INSERT", "ID_MOVE", "ID_DELETE", "ID_UNDO"};
    int place[5][4];
    for (int i = 0; i < 5; ++i) geometry(find_ctrl(*this, order[i]), place[i]);
    if (add) SETUPWNDSVC.show_widget(add, 0);
    for (int i = 1; i < 5; ++i)
      if (void* b = find_ctrl(*this, order[i]))
        SETUPWNDSVC.resize_widget(b, place[i - 1][0], place[i - 1][1], place[i][2], place[i][3]);
  }
  // 3. The canvas inside its frame.
  void* view = find_ctrl(*this, "ID_GRP_VIEW");
  int g[4];
  geometry(view, g);
  if (!create_wnd(*canvas, g[0] + 1, g[1] + 1, g[2] - 2, g[3] - 2, nullptr)) return 0;
  SETUPWNDSVC.add_child_widget(view, canvas->widget);
  set_canvas_kind(*canvas, kind);
  // 4. The tabs over their frame, and the four pages.
  void* tab_area = find_ctrl(*this, "ID_GRP_TABS");
  geometry(tab_area, g);
  SETUPWNDSVC.show_widget(tab_area, 0);
  tabs->create_widget(g[0], g[1], g[2], g[3]);
  if (!tabs->widget) return 0;
  set_tab_label_size(*tabs, 12);
  if (!add_page(*this, *input, "Input") || !add_page(*this, *formula, "Formula") ||
      !add_page(*this, *operation, "Operation") || !add_page(*this, *clipboard, "Clipboard"))
    return 0;
  // 5. The measures of the re-layout.
  tabs_x = g[0], tabs_y = g[1], tabs_w = g[2], tabs_h = g[3];
  int imp[4], ok[4], left[4];
  geometry(find_ctrl(*this, "ID_IMPORT"), imp);
  geometry(find_ctrl(*this, "ID_OK"), ok);
  geometry(find_ctrl(*this, "ID_GRP_LEFT"), left);
  button_height = imp[3];
  import_gap = ok[1] - (imp[1] + imp[3]);
  bottom_gap = (left[1] + left[3]) - (ok[1] + ok[3]);
  // 6. The smallest size; the canvas takes all growth.
  geometry(widget, g);
  min_width = last_width = g[2];
  min_height = last_height = g[3];
  SETUPWNDSVC.set_size_range(widget, min_width, min_height, view);
  // 7.
  refit_crv_dlg(*this);
  set_wnd_caption(*this, crv_dlg_caption(kind));
  return 1;
}

void CgCrvDlg::on_destroy() {
  destroy_wnd_widget(*canvas);
  destroy_wnd_widget(*input);
  destroy_wnd_widget(*formula);
  destroy_wnd_widget(*operation);
  destroy_wnd_widget(*clipboard);
  destroy_wnd_widget(*tabs);
  for (void*& image : tool_images) {
    SETUPWNDSVC.delete_image(image);
    image = nullptr;
  }
  CgDialog::on_destroy();
}

void CgCrvDlg::on_update_controls() {
  if (!canvas) return;
  static const struct {
    const char* id;
    int mode;
  } MODES[] = {{"ID_ADD", EDIT_ADD},   {"ID_INSERT", EDIT_INSERT},         {"ID_MOVE", EDIT_MOVE},
               {"ID_DELETE", EDIT_DELETE}, {"ID_PAN", EDIT_PAN}, {"ID_ZOOM_RECT", EDIT_WINDOW_ZOOM},
               {"ID_ZOOM_DRAG", EDIT_DRAG_ZOOM}};
  for (const auto& m : MODES)
    if (void* b = find_ctrl(*this, m.id)) SETUPWNDSVC.set_widget_box(b, edit_mode == m.mode ? 1 : 0);
  if (void* b = find_ctrl(*this, "ID_BTN_SHOWALL")) SETUPWNDSVC.set_widget_box(b, show_all ? 1 : 0);
  if (void* b = find_ctrl(*this, "ID_BTN_CURSORLINE")) SETUPWNDSVC.set_widget_box(b, cursor_line ? 1 : 0);
  if (void* b = find_ctrl(*this, "ID_UNDO")) SETUPWNDSVC.activate_widget(b, canvas->undo.count() > 0);
  if (void* b = find_ctrl(*this, "ID_EXPORT")) SETUPWNDSVC.activate_widget(b, canvas->points.count() > 1);
}

void CgCrvDlg::on_idle() {
  if (!widget) return;
  int g[4];
  geometry(widget, g);
  if (g[2] != last_width || g[3] != last_height) {
    last_width = g[2];
    last_height = g[3];
    int left[4];
    geometry(find_ctrl(*this, "ID_GRP_LEFT"), left);
    const int b = left[1] + left[3], h = button_height;
    const int ok_y = b - bottom_gap - h, import_y = ok_y - import_gap - h;
    for (const char* id : {"ID_OK", "ID_CANCEL", "ID_IMPORT", "ID_EXPORT"})
      if (void* w = find_ctrl(*this, id)) {
        int r[4];
        geometry(w, r);
        const bool top_row = std::strcmp(id, "ID_IMPORT") == 0 || std::strcmp(id, "ID_EXPORT") == 0;
        SETUPWNDSVC.resize_widget(w, r[0], top_row ? import_y : ok_y, r[2], h);
      }
    if (void* w = find_ctrl(*this, "ID_BOX_RESIZE1")) SETUPWNDSVC.resize_widget(w, g[2] - 11, g[3] - 12, 33, 33);
    if (void* w = find_ctrl(*this, "ID_BOX_RESIZE2")) SETUPWNDSVC.resize_widget(w, g[2] - 17, g[3] - 18, 45, 45);
    update_wnd_controls(*input);
    update_wnd_controls(*formula);
    update_wnd_controls(*clipboard);
    update_wnd_controls(*operation);
    update_wnd_controls(*this);
    SETUPWNDSVC.redraw_widget(widget);
  }
  // The pointer over the canvas: the canvas takes its current geometry, and
  // its read-out follows the pointer through the widget's own move events.
  if (canvas && canvas->widget && SETUPWNDSVC.pointer_inside(canvas->widget)) relayout_canvas(*canvas, nullptr);
}

void set_curve_in_dlg(CgCrvDlg& d, const CsDtCrv& curve) {
  if (!d.canvas) return;
  d.kind = curve.kind();
  free_curve_points(d.canvas->points);
  const CePoint2dArray& pts = curve.points();
  for (int i = 0; i < pts.count; ++i) d.canvas->points.add_tail(new CePoint2d(pts.data[i]));
  if (d.kind != CURVE_FLC) return;
  true_strain_mode = 0;
  bool fractions = true;
  for (int i = 0; i < pts.count; ++i)
    if (pts.data[i].x > 1.5 || pts.data[i].y > 2) fractions = false;
  if (!fractions) return;
  for (CePtrNode* n = d.canvas->points.head(); n; n = n->next) {
    auto* p = static_cast<CePoint2d*>(n->data);
    p->x *= 100;
    p->y *= 100;
  }
}

void get_curve_from_dlg(CgCrvDlg& d, CsDtCrv& curve) {
  if (!d.canvas) return;
  CePoint2dArray& pts = curve.points();
  set_point2d_array_size(pts, d.canvas->points.count());
  curve.set_kind(d.kind);
  int i = 0;
  for (CePtrNode* n = d.canvas->points.head(); n; n = n->next) pts.data[i++] = *static_cast<CePoint2d*>(n->data);
  if (d.kind != CURVE_FLC) return;
  for (int k = 0; k < pts.count; ++k) {
    CePoint2d& p = pts.data[k];
    if (true_strain_mode == 1) {
      p.x = std::exp(p.x) - 1;
      p.y = std::exp(p.y) - 1;
    } else {
      p.x *= 0.01;
      p.y *= 0.01;
    }
  }
}

CgCrvDrw* get_crv_dlg_canvas(CgCrvDlg& dialog) { return dialog.canvas; }
int get_crv_dlg_kind(const CgCrvDlg& dialog) { return dialog.kind; }

void set_crv_dlg_keeler(CgCrvDlg& dialog, double n, double thickness) {
  if (dialog.formula) set_keeler_params(*dialog.formula, n, thickness);
}

void refit_crv_dlg(CgCrvDlg& dialog) {
  if (dialog.canvas) fit_view(*dialog.canvas);
  if (dialog.input) reload_point_table(*dialog.input);
}

CgCrvDlg* crv_dlg_of(CgWnd* page) { return page ? cast_to<CgCrvDlg>(page->parent) : nullptr; }

void trim_number_zeros(char* text) {
  if (!text || !std::strchr(text, '.')) return;
  size_t n = std::strlen(text);
  while (n > 3 && text[n - 1] == '0' && text[n - 2] != '.') text[--n] = 0;
}

const char* crv_dlg_caption(int kind) {
  switch (kind) {
    case CURVE_GENERAL: return "Load Curve/General";
    case CURVE_TIME: return "Load Curve/Time";
    case CURVE_FLC: return "Load Curve/FLC";
    case CURVE_SSC: return "Load Curve/SSC";
    case CURVE_TEMPERATURE: return "Load Curve/Temperature";
    default: return "EDIT_2D_CURVE";
  }
}

int edit_points_with_curve_editor(double (*xy)[2], int count, int max, int kind) {
  if (kind < 1 || kind > 4) kind = 0;
  CsDtCrv curve(kind);
  if (count > 0 && xy) {
    set_point2d_array_size(curve.points(), count);
    for (int i = 0; i < count; ++i) curve.points().data[i] = {xy[i][0], xy[i][1]};
  }
  CgCrvDlg dialog(nullptr);
  set_curve_in_dlg(dialog, curve);
  if (run_dialog_modal(dialog) != 1) return -1;
  get_curve_from_dlg(dialog, curve);
  const CePoint2dArray& pts = curve.points();
  if (max < 0) max = 0;
  // The caller's list is full: it keeps the first points, and says so.
  if (pts.count > max) print_msg(100449, "");
  const int n = pts.count < max ? pts.count : max;
  for (int i = 0; i < n; ++i) {
    xy[i][0] = pts.data[i].x;
    xy[i][1] = pts.data[i].y;
  }
  return n;
}
