// The curve canvas: point edits with the mouse, undo and the messages it
// exchanges with the curve editor dialog.
#include "autosetup/curves/curve_canvas.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "autosetup/curves/curve_clipboard.h"
#include "autosetup/curves/curve_data.h"
#include "base/setup_windows.h"

CeClassRecord CgCrvDrw::class_record{"CgCrvDrw", CE_NO_SCHEMA, nullptr, &CgWnd::class_record, nullptr};

namespace {

CePoint2d* point_at(const CePtrList& list, int i) { return static_cast<CePoint2d*>(list.at(i)); }

void redraw_canvas(CgCrvDrw& c) {
  if (c.widget && SETUPWNDSVC.redraw_widget) SETUPWNDSVC.redraw_widget(c.widget);
}

void notify_parent(CgCrvDrw& c, const char* id, std::int64_t arg) { dispatch_wnd_cmd(c.parent, id, arg); }

void set_neighbour_pixels(CurveViewState& v) {
  v.neighbour_a_pixel = view_pixel(v, v.neighbour_a);
  v.neighbour_b_pixel = view_pixel(v, v.neighbour_b);
}

void clamp_pointer(const CurveViewState& v, int& px, int& py) {
  if (py < v.top + 1) py = v.top + 1;
  if (py > v.bottom - 1) py = v.bottom - 1;
  if (px < v.left + 1) px = v.left + 1;
  if (px > v.right - 1) px = v.right + 1;
}

void set_pointer(CurveViewState& v, int px, int py) {
  v.pointer_pixel = {double(px), double(py)};
  v.pointer_data = v.pointer_pixel;
  pixel_to_data(v, v.pointer_data);
}

bool too_many_points(CgCrvDrw& c, CurveEvent& e) {
  if (c.points.count() <= CANVAS_EDIT_MAX_POINTS) return false;
  e.cursor = CV_CURSOR_DEFAULT;
  if (SETUPWNDSVC.message_box) SETUPWNDSVC.message_box("Too many points.");
  return true;
}

void track(CgCrvDrw& c, CurveEvent& e) {
  CurveViewState& v = c.view;
  int px = e.px, py = e.py;
  clamp_pointer(v, px, py);
  set_pointer(v, px, py);
  v.near_point = 0;
  v.preview = 0;
  int index = -1;
  CePoint2d p;
  double d2 = 0;
  if (find_nearest_point(c, index, p, d2)) {
    v.nearest_found = 1;
    v.current = index;
    v.highlighted = p;
    if (d2 < 20) v.near_point = 1;
  } else {
    v.nearest_found = 0;
  }
  if (e.ctrl) {
    v.preview = v.cursor_visible = v.rubber_band = v.nearest_found = 0;
    return;
  }
  switch (v.mode) {
    case EDIT_ADD:
    case EDIT_MOVE:
    case EDIT_DELETE:
    case EDIT_INSERT:
      v.nearest_found = v.mode == EDIT_INSERT ? 0 : 1;
      v.cursor_visible = 1;
      e.cursor = CV_CURSOR_NONE;
      break;
    case EDIT_PAN:
      v.cursor_visible = v.nearest_found = 0;
      e.cursor = CV_CURSOR_MOVE;
      break;
    case EDIT_WINDOW_ZOOM:
    case EDIT_DRAG_ZOOM:
      v.cursor_visible = v.nearest_found = 0;
      e.cursor = CV_CURSOR_CROSS;
      break;
    default:
      break;
  }
}

void begin_add(CgCrvDrw& c) {
  CurveViewState& v = c.view;
  int n = c.points.count();
  v.current = n - 1;
  if (n == 0) return;
  CePoint2d last = *point_at(c.points, n - 1);
  v.neighbour_a = v.neighbour_b = last;
  v.preview = (v.kind != CURVE_GENERAL && last.x > v.pointer_data.x) ? 0 : 1;
  set_neighbour_pixels(v);
}

void begin_insert(CgCrvDrw& c) {
  CurveViewState& v = c.view;
  CePoint2d a, b;
  int index = -1;
  if (find_insert_segment(c, v.press_data, a, b, index)) {
    v.preview = 1;
    v.neighbour_a = a;
    v.neighbour_b = b;
    set_neighbour_pixels(v);
    v.current = index;
  } else {
    v.preview = 0;
  }
}

void begin_move(CgCrvDrw& c) {
  CurveViewState& v = c.view;
  int n = c.points.count(), i = v.current;
  if (!v.near_point || i < 0 || i >= n) return;
  v.preview = 1;
  if (i == 0) {
    v.neighbour_a = v.neighbour_b = *point_at(c.points, n > 1 ? 1 : 0);
  } else if (i == n - 1) {
    v.neighbour_a = v.neighbour_b = *point_at(c.points, i - 1);
  } else {
    v.neighbour_a = *point_at(c.points, i - 1);
    v.neighbour_b = *point_at(c.points, i + 1);
  }
  notify_parent(c, "IDC_INPUT_UPDATE_", i);
  set_neighbour_pixels(v);
}

void press(CgCrvDrw& c, CurveEvent& e) {
  CurveViewState& v = c.view;
  if (e.button == 2 && !e.ctrl) v.mode = EDIT_NONE;
  v.press_pixel = {double(e.px), double(e.py)};
  v.press_data = v.press_pixel;
  pixel_to_data(v, v.press_data);
  v.saved_xmin = v.xmin;
  v.saved_xmax = v.xmax;
  v.saved_ymin = v.ymin;
  v.saved_ymax = v.ymax;
  if (v.mode == EDIT_ADD) begin_add(c);
  if (v.mode == EDIT_INSERT) begin_insert(c);
  if (v.mode == EDIT_MOVE) begin_move(c);
  if (e.ctrl) {
    v.cursor_visible = 0;
    v.preview = 0;
    if (e.button == 1) e.cursor = CV_CURSOR_MOVE;
    if (e.button == 3) e.cursor = CV_CURSOR_CROSS;
  }
}

// Keeps the dragged point's x between its neighbours on an ordered curve.
void drag_constraint(CgCrvDrw& c, CurveEvent& e) {
  CurveViewState& v = c.view;
  e.cursor = CV_CURSOR_NONE;
  v.rubber_band = 0;
  v.cursor_visible = 1;
  int n = c.points.count(), i = v.current;
  if (!v.preview || n == 0 || v.kind == CURVE_GENERAL) return;
  double& x = v.pointer_data.x;
  if (i == 0) {
    if (x > v.neighbour_b.x)
      x = v.neighbour_b.x;
    else if (x < v.xmin)
      x = v.xmin;
  } else if (i == n || (v.mode == EDIT_MOVE && i == n - 1)) {
    if (x < v.neighbour_a.x)
      x = v.neighbour_a.x;
    else if (x > v.xmax)
      x = v.xmax;
  } else {
    if (x < v.neighbour_a.x)
      x = v.neighbour_a.x;
    else if (x > v.neighbour_b.x)
      x = v.neighbour_b.x;
  }
  v.pointer_pixel.x = view_pixel(v, v.pointer_data).x;
}

void drag(CgCrvDrw& c, CurveEvent& e) {
  CurveViewState& v = c.view;
  int px = e.px, py = e.py;
  clamp_pointer(v, px, py);
  set_pointer(v, px, py);
  if (e.ctrl) {
    if (e.buttons & 3) {
      e.cursor = CV_CURSOR_MOVE;
      pan_view(v);
    } else if (e.buttons & 4) {
      e.cursor = CV_CURSOR_CROSS;
      zoom_view_by_drag(v);
    }
    return;
  }
  switch (v.mode) {
    case EDIT_ADD:
    case EDIT_INSERT:
    case EDIT_MOVE:
      drag_constraint(c, e);
      break;
    case EDIT_DELETE:
    case EDIT_WINDOW_ZOOM:
      v.rubber_band = 1;
      break;
    case EDIT_PAN:
      pan_view(v);
      break;
    case EDIT_DRAG_ZOOM:
      zoom_view_by_drag(v);
      break;
    default:
      break;
  }
}

void add_point(CgCrvDrw& c, CurveEvent& e) {
  CurveViewState& v = c.view;
  int n = c.points.count();
  if (n == 0) return;
  if (too_many_points(c, e)) return;
  CePoint2d last = *point_at(c.points, n - 1);
  const CePoint2d& p = v.pointer_data;
  if (v.kind != CURVE_GENERAL && last.x > p.x) return;
  if (v.kind == CURVE_SSC && (p.x < 1e-12 || p.y < 1e-12)) return;
  c.points.add_tail(new CePoint2d(p));
  v.highlighted = last;
  v.near_point = 1;
  push_curve_undo(c, 0, nullptr, 0);
  notify_parent(c, "IDC_INPUT_UPDATE_", 0);
}

void insert_point(CgCrvDrw& c, CurveEvent& e) {
  CurveViewState& v = c.view;
  int n = c.points.count(), i = v.current;
  if (!v.preview || n == 0) return;
  if (too_many_points(c, e)) return;
  if (i < 0 || i > n) return;
  auto* p = new CePoint2d(v.pointer_data);
  c.points.insert_before(i == n ? nullptr : c.points.find_index(i), p);
  push_curve_undo(c, 1, p, i);
  notify_parent(c, "IDC_INPUT_UPDATE_", i);
}

void finish_move(CgCrvDrw& c) {
  CurveViewState& v = c.view;
  int i = v.current;
  if (!v.near_point || i < 0 || i >= c.points.count()) return;
  CePoint2d* p = point_at(c.points, i);
  push_curve_undo(c, 2, p, i);
  *p = v.pointer_data;
  notify_parent(c, "IDC_INPUT_UPDATE_", i);
}

void remove_point(CgCrvDrw& c, int i) {
  CePtrNode* node = c.points.find_index(i);
  auto* p = static_cast<CePoint2d*>(node->data);
  push_curve_undo(c, 3, p, i);
  c.points.remove(node);
  delete p;
}

void delete_points(CgCrvDrw& c) {
  CurveViewState& v = c.view;
  if (v.rubber_band) {
    double x0 = std::fmin(v.press_data.x, v.pointer_data.x), x1 = std::fmax(v.press_data.x, v.pointer_data.x);
    double y0 = std::fmin(v.press_data.y, v.pointer_data.y), y1 = std::fmax(v.press_data.y, v.pointer_data.y);
    for (int i = c.points.count() - 1; i >= 0; --i) {
      const CePoint2d* p = point_at(c.points, i);
      if (x0 <= p->x && p->x <= x1 && y0 <= p->y && p->y <= y1) remove_point(c, i);
    }
    v.rubber_band = 0;
    notify_parent(c, "IDC_INPUT_UPDATE_", -1);
    return;
  }
  int i = v.current;
  if (!v.near_point || i < 0 || i >= c.points.count()) return;
  remove_point(c, i);
  notify_parent(c, "IDC_INPUT_UPDATE_", i);
}

void release(CgCrvDrw& c, CurveEvent& e) {
  CurveViewState& v = c.view;
  if (e.button == 1 && !e.ctrl) {
    switch (v.mode) {
      case EDIT_ADD:
        add_point(c, e);
        break;
      case EDIT_INSERT:
        insert_point(c, e);
        break;
      case EDIT_MOVE:
        finish_move(c);
        break;
      case EDIT_DELETE:
        delete_points(c);
        break;
      case EDIT_WINDOW_ZOOM:
        zoom_view_to_rect(v);
        break;
      default:
        break;
    }
    v.rubber_band = 0;
  } else if ((e.button == 2 || e.button == 3) && !e.ctrl) {
    v.rubber_band = 0;
    v.mode = EDIT_NONE;
    notify_parent(c, "IDC_UPDATE_STATE_", -1);
  }
  v.preview = 0;
}

void key(CgCrvDrw& c, CurveEvent& e) {
  CurveViewState& v = c.view;
  if (e.ctrl) {
    e.cursor = CV_CURSOR_DEFAULT;
    v.preview = 0;
    v.cursor_visible = 0;
    if (e.buttons & 3) e.cursor = CV_CURSOR_MOVE;
    if (e.buttons & 4) e.cursor = CV_CURSOR_CROSS;
  } else {
    v.preview = 1;
    v.cursor_visible = 1;
  }
}

bool fit_unless_inside(CgCrvDrw& c) {
  if (points_inside_view(c.view, c.points)) return false;
  fit_view(c);
  return true;
}

// Message handlers.
CgCrvDrw& canvas_of(CgWnd& w) { return static_cast<CgCrvDrw&>(w); }

const char* const kModeNames[] = {"Add", "Insert", "Move", "Delete", "", "", "", "Pan", "Window zoom", "Drag zoom"};

std::int64_t on_edit_oper(CgWnd& w, std::int64_t arg) {
  CgCrvDrw& c = canvas_of(w);
  if (arg == 10) {
    fit_view(c);
    return 0;
  }
  if (!c.widget) return 0;
  c.view.mode = int(arg);
  const char* name = (arg >= 0 && arg <= 9) ? kModeNames[arg] : "";
  std::snprintf(c.view.mode_name, sizeof c.view.mode_name, "%s", name);
  redraw_canvas(c);
  return 0;
}

std::int64_t on_show_all(CgWnd& w, std::int64_t arg) {
  CgCrvDrw& c = canvas_of(w);
  if (!c.widget) return 0;
  c.view.show_all = int(arg);
  redraw_canvas(c);
  return 0;
}

std::int64_t on_long_cursor(CgWnd& w, std::int64_t arg) {
  CgCrvDrw& c = canvas_of(w);
  if (!c.widget) return 0;
  c.view.long_cursor = int(arg);
  redraw_canvas(c);
  return 0;
}

std::int64_t on_operation(CgWnd& w, std::int64_t arg) {
  CgCrvDrw& c = canvas_of(w);
  if (c.widget) apply_operation_to_view(c.view, int(arg));
  fit_unless_inside(c);
  redraw_canvas(c);
  return 0;
}

std::int64_t on_input_apply(CgWnd& w, std::int64_t arg) {
  CgCrvDrw& c = canvas_of(w);
  if (!c.widget) return -1;
  CurveViewState& v = c.view;
  v.near_point = 0;
  int n = c.points.count();
  if (arg >= 0 && arg < n)
    v.highlighted = *point_at(c.points, int(arg));
  else if (arg > n && n > 0)
    v.highlighted = *point_at(c.points, n - 1);
  fit_unless_inside(c);
  redraw_canvas(c);
  return 0;
}

std::int64_t on_input_delete(CgWnd& w, std::int64_t arg) {
  CgCrvDrw& c = canvas_of(w);
  if (!c.widget) return -1;
  CurveViewState& v = c.view;
  if (arg == v.current) v.list_selection = 0;
  if (arg < v.current) --v.current;
  if (v.current >= 0 && v.current < c.points.count()) v.highlighted = *point_at(c.points, v.current);
  redraw_canvas(c);
  return 0;
}

std::int64_t on_input_clear(CgWnd& w, std::int64_t) {
  CgCrvDrw& c = canvas_of(w);
  if (!c.widget) return -1;
  c.view.list_selection = 0;
  c.view.current = -1;
  c.view.highlighted = {};
  redraw_canvas(c);
  return 0;
}

std::int64_t on_input_push(CgWnd& w, std::int64_t arg) {
  CgCrvDrw& c = canvas_of(w);
  if (!c.widget) return 0;
  if (arg < 0 || arg >= c.points.count()) return -1;
  CurveViewState& v = c.view;
  v.list_selection = 1;
  v.near_point = 1;
  v.highlighted = *point_at(c.points, int(arg));
  v.current = int(arg);
  redraw_canvas(c);
  return 0;
}

std::int64_t on_def_apply(CgWnd& w, std::int64_t arg) {
  CgCrvDrw& c = canvas_of(w);
  if (!c.widget) return -1;
  const auto* fld0 = reinterpret_cast<const double*>(arg);
  if (c.view.kind == CURVE_FLC && fld0) c.view.flc_reference = {0, *fld0};
  fit_view(c);
  return 0;
}

std::int64_t on_drw_update(CgWnd& w, std::int64_t) {
  redraw_canvas(canvas_of(w));
  return 0;
}

std::int64_t on_cnv_strain(CgWnd& w, std::int64_t) {
  CgCrvDrw& c = canvas_of(w);
  if (!c.widget) return -1;
  rescale_view_for_strain(c.view);
  redraw_canvas(c);
  return 0;
}

const CgMsgMapEntry ENTRIES[] = {
    cg_on_cmd("IDC_EDIT_OPER_", on_edit_oper),     cg_on_cmd("IDC_SHOW_ALLPOINT_", on_show_all),
    cg_on_cmd("IDC_SHOW_LCURSOR_", on_long_cursor), cg_on_cmd("IDC_OPERATION_", on_operation),
    cg_on_cmd("IDC_INPUT_APPLY_", on_input_apply), cg_on_cmd("IDC_INPUT_DELETE_", on_input_delete),
    cg_on_cmd("IDC_INPUT_CLEAR_", on_input_clear), cg_on_cmd("IDC_INPUT_PUSH_", on_input_push),
    cg_on_cmd("IDC_DEF_APPLY_", on_def_apply),     cg_on_cmd("IDC_DRW_UPDATE_", on_drw_update),
    cg_on_cmd("IDC_CNV_STRAIN_", on_cnv_strain),   cg_end()};


}  // namespace

const CgMsgMap CgCrvDrw::message_map{&CgWnd::message_map, ENTRIES};

CgCrvDrw::CgCrvDrw(CgWnd* parent) : CgWnd(parent) {}

CgCrvDrw::~CgCrvDrw() {
  free_curve_points(points);
  for (CePtrNode* n = undo.head(); n; n = n->next) delete static_cast<TableUndoStep*>(n->data);
  undo.remove_all();
}

const CeClassRecord* CgCrvDrw::get_runtime_class() const { return &class_record; }
const CgMsgMap* CgCrvDrw::get_message_map() const { return &message_map; }

void CgCrvDrw::create_widget(int x, int y, int w, int h) {
  if (widget) return;
  if (SETUPWNDSVC.create_curve_view) widget = SETUPWNDSVC.create_curve_view(x, y, w, h, this);
  view.x = x;
  view.y = y;
  view.w = w;
  view.h = h;
}

int CgCrvDrw::on_init() {
  if (!CgWnd::on_init() || !widget) return 0;
  compute_plot_rect(view);
  redraw_canvas(*this);
  return 1;
}

void CgCrvDrw::on_update_controls() { redraw_canvas(*this); }

void free_curve_points(CePtrList& list) {
  for (CePtrNode* n = list.head(); n; n = n->next) delete static_cast<CePoint2d*>(n->data);
  list.remove_all();
}

CePtrList& get_canvas_points(CgCrvDrw& canvas) { return canvas.points; }
CePtrList& get_canvas_undo(CgCrvDrw& canvas) { return canvas.undo; }

int get_canvas_kind(const CgCrvDrw& canvas) { return canvas.widget ? canvas.view.kind : 0; }

void set_canvas_kind(CgCrvDrw& canvas, int kind) {
  if (kind < 0 || kind > 4) return;
  canvas.view.kind = kind;
  reset_view_for_kind(canvas.view, kind);
}

void fit_view(CgCrvDrw& canvas) {
  if (!canvas.widget) return;
  // The shown clipboard curves count in the fit.
  const int stored = clip_curve_count();
  CePtrList* lists = stored ? new CePtrList[static_cast<size_t>(stored)] : nullptr;
  const CePtrList** extra = stored ? new const CePtrList*[static_cast<size_t>(stored)] : nullptr;
  int shown = 0, i = 0;
  for (CePtrNode* n = clip_first_curve(); n; n = n->next, ++i) {
    if (!clip_shown(i)) continue;
    auto* pts = static_cast<CePoint2dArray*>(n->data);
    for (int k = 0; k < pts->count; ++k) lists[shown].add_tail(&pts->data[k]);
    extra[shown] = &lists[shown];
    ++shown;
  }
  fit_view_to_points(canvas.view, canvas.points, extra, shown);
  delete[] extra;
  delete[] lists;
  update_wnd_controls(canvas);
}

void clear_curve_undo(CgCrvDrw& canvas) {
  for (CePtrNode* n = canvas.undo.head(); n; n = n->next) delete static_cast<TableUndoStep*>(n->data);
  canvas.undo.remove_all();
  update_wnd_controls(canvas);
}

void push_curve_undo(CgCrvDrw& canvas, int kind, const CePoint2d* point, int index) {
  if (kind < 0) return;
  auto* step = new TableUndoStep;
  step->kind = kind;
  step->index = index;
  if (point) step->point = *point;
  canvas.undo.add_head(step);
}

void undo_curve_edit(CgCrvDrw& canvas) {
  if (canvas.undo.count() == 0) return;
  auto* step = static_cast<TableUndoStep*>(canvas.undo.remove(canvas.undo.head()));
  CePtrList& pts = canvas.points;
  int n = pts.count();
  switch (step->kind) {
    case 0:
      if (n > 0) delete static_cast<CePoint2d*>(pts.remove(pts.tail()));
      break;
    case 1:
      if (step->index >= 0 && step->index < n) delete static_cast<CePoint2d*>(pts.remove(pts.find_index(step->index)));
      break;
    case 2:
      if (step->index >= 0 && step->index < n) *point_at(pts, step->index) = step->point;
      break;
    case 3:
      pts.insert_before(step->index >= 0 && step->index < n ? pts.find_index(step->index) : nullptr,
                        new CePoint2d(step->point));
      break;
    default:
      break;
  }
  canvas.view.nearest_found = 0;
  dispatch_wnd_cmd(canvas.parent, "IDC_UNDO_OPER_", reinterpret_cast<std::int64_t>(step));
  delete step;
  update_wnd_controls(canvas);
}

void relayout_canvas(CgCrvDrw& canvas, CurveEvent* event) {
  if (canvas.widget && SETUPWNDSVC.widget_geometry) {
    int g[4] = {0, 0, 0, 0};
    SETUPWNDSVC.widget_geometry(canvas.widget, g);
    canvas.view.x = g[0];
    canvas.view.y = g[1];
    canvas.view.w = g[2];
    canvas.view.h = g[3];
  }
  compute_plot_rect(canvas.view);
  redraw_canvas(canvas);
  if (event) handle_curve_view(canvas, *event);
}

int handle_curve_view(CgCrvDrw& canvas, CurveEvent& e) {
  CurveViewState& v = canvas.view;
  bool in_widget = v.x <= e.px && e.px <= v.x + v.w && v.y <= e.py && e.py <= v.y + v.h;
  bool in_plot = v.left <= e.px && e.px <= v.right && v.top <= e.py && e.py <= v.bottom;
  if (e.type != CV_LEAVE && in_widget && in_plot) {
    v.list_selection = 0;
    if (!e.ctrl && v.mode == EDIT_NONE) v.cursor_visible = 1;
    switch (e.type) {
      case CV_PUSH:
        press(canvas, e);
        break;
      case CV_RELEASE:
        release(canvas, e);
        break;
      case CV_ENTER:
      case CV_MOVE:
        track(canvas, e);
        break;
      case CV_DRAG:
        drag(canvas, e);
        break;
      case CV_SHORTCUT:
        key(canvas, e);
        break;
      case CV_WHEEL:
        v.preview = 0;
        zoom_view_by_wheel(v, e.wheel);
        break;
      default:
        break;
    }
    if (e.double_click && (e.buttons & 1)) {
      fit_view(canvas);
      e.reset_clicks = 1;
    }
    redraw_canvas(canvas);
    return 1;
  }
  if (in_widget) e.cursor = CV_CURSOR_DEFAULT;
  v.cursor_visible = 0;
  v.nearest_found = 0;
  redraw_canvas(canvas);
  return 0;
}

double point_segment_dist2(const CePoint2d& p, const CePoint2d& a, const CePoint2d& b) {
  double ux = p.x - a.x, uy = p.y - a.y, vx = b.x - a.x, vy = b.y - a.y;
  double t = ux * vx + uy * vy, vv = vx * vx + vy * vy;
  if (t <= 0) return ux * ux + uy * uy;
  if (t >= vv) return (p.x - b.x) * (p.x - b.x) + (p.y - b.y) * (p.y - b.y);
  return ux * ux + uy * uy - t * t / vv;
}

bool find_insert_segment(const CgCrvDrw& canvas, const CePoint2d& pos, CePoint2d& start, CePoint2d& end,
                         int& index) {
  start = end = CePoint2d{};
  const CePtrList& pts = canvas.points;
  int n = pts.count();
  if (n == 0) return false;
  if (canvas.view.kind != CURVE_GENERAL) {
    CePoint2d first = *point_at(pts, 0), last = *point_at(pts, n - 1);
    if (pos.x <= first.x) {
      start = end = first;
      index = 0;
      return true;
    }
    if (pos.x >= last.x) {
      start = end = last;
      index = n;
      return true;
    }
  }
  bool found = false;
  double best = 0;
  CePtrNode* node = pts.head();
  for (int i = 1; i < n; ++i, node = node->next) {
    const auto* a = static_cast<const CePoint2d*>(node->data);
    const auto* b = static_cast<const CePoint2d*>(node->next->data);
    if (pos.x < std::fmin(a->x, b->x) || pos.x > std::fmax(a->x, b->x)) continue;
    double d = point_segment_dist2(pos, *a, *b);
    if (!found || d < best) {
      found = true;
      best = d;
      start = *a;
      end = *b;
      index = i;
    }
  }
  return found;
}

bool find_nearest_point(const CgCrvDrw& canvas, int& index, CePoint2d& point, double& dist2) {
  const CurveViewState& v = canvas.view;
  if (canvas.points.count() == 0) return false;
  CePoint2d q = view_pixel(v, v.pointer_data);
  int i = 0;
  bool found = false;
  for (CePtrNode* n = canvas.points.head(); n; n = n->next, ++i) {
    const auto* p = static_cast<const CePoint2d*>(n->data);
    CePoint2d pp = view_pixel(v, *p);
    double d = (pp.x - q.x) * (pp.x - q.x) + (pp.y - q.y) * (pp.y - q.y);
    if (!found || d < dist2) {
      found = true;
      dist2 = d;
      index = i;
      point = *p;
    }
  }
  return found;
}

void format_point_readout(int number, const CePoint2d& p, char* out, int size) {
  char xs[32], ys[32];
  if (std::fabs(p.x) < 1e-12)
    std::snprintf(xs, sizeof xs, "0.0");
  else
    std::snprintf(xs, sizeof xs, "%.5g", p.x);
  if (std::fabs(p.y) < 1e-12)
    std::snprintf(ys, sizeof ys, "0.0");
  else
    std::snprintf(ys, sizeof ys, "%.5g", p.y);
  char buf[96];
  std::snprintf(buf, sizeof buf, "No.%d (%s, %s)", number, xs, ys);
  trim_exponent_zeros(buf);
  std::snprintf(out, size, "%s", buf);
}
