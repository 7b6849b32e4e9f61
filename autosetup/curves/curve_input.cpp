// The Input page of the curve editor and its point table.
#include "autosetup/curves/curve_input.h"

#include <algorithm>
#include <initializer_list>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "autosetup/curves/curve_canvas.h"
#include "autosetup/curves/curve_data.h"
#include "autosetup/curves/curve_dialog.h"
#include "base/setup_windows.h"

CeClassRecord CgPntLst::class_record{"CgPntLst", CE_NO_SCHEMA, nullptr, &CgSimpleList::class_record, nullptr};
CeClassRecord CgCrvIpt::class_record{"CgCrvIpt", CE_NO_SCHEMA, nullptr, &CgWnd::class_record, nullptr};

namespace {

// Toolkit colours of the table.
constexpr long COLOUR_GRAY = 49, COLOUR_WHITE = 255, COLOUR_RED = 88, COLOUR_BLACK = 56;
// The light yellow between FL_YELLOW and FL_WHITE, weight 0.67.
constexpr long COLOUR_LIGHT_YELLOW = (255L << 24) | (255L << 16) | (84L << 8);

void geometry(void* w, int* r) { SETUPWNDSVC.widget_geometry(w, r); }

CePtrList* canvas_points(CgWnd* page) {
  CgCrvDlg* d = crv_dlg_of(page);
  return d && d->canvas ? &d->canvas->points : nullptr;
}

CePoint2d* point_at(CePtrList& list, int i) { return static_cast<CePoint2d*>(list.at(i)); }

void text8(double v, char* out) {
  CeString s = format_str(40, "%.8g", v);
  std::snprintf(out, 64, "%s", s.c_str());
  if (!std::strchr(out, '.') && !std::strchr(out, 'e')) std::strcat(out, ".0");
}

void shift_from(std::vector<int>& rows, int k, int by) {
  for (int& r : rows)
    if (r >= k) r += by;
}

void remove_and_shift(std::vector<int>& rows, int k) {
  rows.erase(std::remove(rows.begin(), rows.end(), k), rows.end());
  for (int& r : rows)
    if (r > k) --r;
}

bool contains(const std::vector<int>& rows, int k) { return std::find(rows.begin(), rows.end(), k) != rows.end(); }

void write_row(CgPntLst& list, int row, const CePoint2d& p, const char* format) {
  char t[64];
  std::snprintf(t, sizeof t, format, p.x);
  list.set_cell_text(row, 1, t);
  std::snprintf(t, sizeof t, format, p.y);
  list.set_cell_text(row, 2, t);
}

CgCrvIpt& self(CgWnd& w) { return static_cast<CgCrvIpt&>(w); }

std::int64_t on_undo_update(CgWnd& w, std::int64_t arg) {
  CgCrvIpt& page = self(w);
  const auto* step = reinterpret_cast<const TableUndoStep*>(arg);
  if (!step) return -1;
  if (page.list) switch (step->kind) {
      case 0:
        // The appended point was the last one, wherever the selection is.
        page.list->set_current_row(page.list->get_row_count() - 1);
        page.list->delete_selected_row();
        page.list->renumber_rows();
        break;
      case 1: page.delete_table_row(step->index); break;
      case 2: page.set_table_point(step->index, step->point, 1); break;
      case 3:
        if (page.list->get_row_count() > 0)
          page.insert_table_point(step->index, step->point);
        else
          page.append_table_point(step->point);
        break;
      default: break;
    }
  if (canvas_points(&page)) {
    page.rebuild_baseline();
    update_wnd_controls(page);
  }
  return 0;
}

std::int64_t on_refresh(CgWnd& w, std::int64_t) {
  reload_point_table(self(w));
  return 0;
}

std::int64_t on_add_point(CgWnd& w, std::int64_t) {
  CgCrvIpt& page = self(w);
  CePtrList* pts = canvas_points(&page);
  if (!pts || !page.list) return -1;
  if (pts->count() == 0) return 0;
  const CePoint2d p = *point_at(*pts, pts->count() - 1);
  page.append_table_point(p);
  page.baseline.push_back(p);
  return 0;
}

std::int64_t on_ins_point(CgWnd& w, std::int64_t arg) {
  CgCrvIpt& page = self(w);
  CePtrList* pts = canvas_points(&page);
  if (!pts || !page.list) return -1;
  if (arg < 0 || arg >= pts->count()) return 0;
  const int k = int(arg);
  const CePoint2d p = *point_at(*pts, k);
  page.insert_table_point(k, p);
  page.baseline.insert(page.baseline.begin() + std::min<size_t>(k, page.baseline.size()), p);
  shift_from(page.edited_rows, k, 1);
  shift_from(page.new_rows, k, 1);
  return 0;
}

std::int64_t on_mov_point(CgWnd& w, std::int64_t arg) {
  CgCrvIpt& page = self(w);
  CePtrList* pts = canvas_points(&page);
  if (!pts || !page.list) return -1;
  if (arg < 0 || arg >= pts->count()) return 0;
  page.set_table_point(int(arg), *point_at(*pts, int(arg)), 1);
  return 0;
}

std::int64_t on_del_point(CgWnd& w, std::int64_t arg) {
  CgCrvIpt& page = self(w);
  if (arg < 0)
    reload_point_table(page);
  else
    page.delete_table_row(int(arg));
  return 0;
}

void on_apply(CgWnd& w) { self(w).on_apply(); }
void on_add(CgWnd& w) { self(w).on_add(); }
void on_insert(CgWnd& w) { self(w).on_insert(); }
void on_delete(CgWnd& w) { self(w).on_delete(); }
void on_clear(CgWnd& w) { self(w).on_clear(); }

const CgMsgMapEntry ENTRIES[] = {
    cg_on_cmd("IDC_UNDO_UPDATE_", on_undo_update),
    cg_on_cmd("IDC_INPUT_REFRESH_", on_refresh),
    cg_on_cmd("IDC_ADD_POINT_", on_add_point),
    cg_on_cmd("IDC_INS_POINT_", on_ins_point),
    cg_on_cmd("IDC_MOV_POINT_", on_mov_point),
    cg_on_cmd("IDC_DEL_POINT_", on_del_point),
    cg_on("ID_BTN_EDIT_APPLY", on_apply),
    cg_on("ID_BTN_EDIT_ADD", on_add),
    cg_on("ID_BTN_EDIT_INSERT", on_insert),
    cg_on("ID_BTN_EDIT_DELETE", on_delete),
    cg_on("ID_BTN_EDIT_CLEAR", on_clear),
    cg_end(),
};

void activate(CgWnd& w, const char* id, int on) {
  if (void* b = find_ctrl(w, id)) SETUPWNDSVC.activate_widget(b, on);
}

}  // namespace

// ---------------------------------------------------------------------------
// The table

const CeClassRecord* CgPntLst::get_runtime_class() const { return &class_record; }

int CgPntLst::on_init() {
  if (!CgSimpleList::on_init()) return 0;
  int r[4];
  geometry(widget, r);
  const int w = r[2];
  set_column_count(3);
  set_column_width(0, w / 4);
  set_column_width(1, (w - w / 4 - 20) / 2);
  set_column_width(2, (w - w / 4 - 20) / 2);
  set_column_kind(0, LIST_LABEL);
  set_column_kind(1, LIST_INPUT);
  set_column_kind(2, LIST_INPUT);
  return 1;
}

void CgPntLst::on_cell_created(int column, void* cell) {
  if (column == 0) {
    SETUPWNDSVC.set_widget_box(cell, 2);
    SETUPWNDSVC.set_widget_colors(cell, COLOUR_GRAY, -1);
  } else {
    SETUPWNDSVC.style_value_cell(cell);
  }
}

void CgPntLst::append_point_row() {
  const int row = insert_row(-1);
  if (row < 0) return;
  char t[16];
  std::snprintf(t, sizeof t, "%d", row + 1);
  set_cell_text(row, 0, t);
  set_current_row(row);
  show_row(row);
  renumber_rows();
  highlight_selected_row();
}

void CgPntLst::insert_point_row() {
  const int row = insert_row(current_row >= 0 ? current_row : -1);
  if (row < 0) return;
  set_current_row(row);
  show_row(row);
  renumber_rows();
  highlight_selected_row();
}

void CgPntLst::delete_selected_row() {
  const int row = current_row;
  if (row < 0 || !delete_row(row)) return;
  if (row_count > 0) {
    const int next = row < row_count ? row : row_count - 1;
    set_current_row(next);
    show_row(next);
  }
  renumber_rows();
  highlight_selected_row();
}

void CgPntLst::renumber_rows() {
  char t[16];
  for (int r = 0; r < row_count; ++r) {
    std::snprintf(t, sizeof t, "%d", r + 1);
    set_cell_text(r, 0, t);
  }
  update_wnd_controls(*this);
}

void CgPntLst::highlight_selected_row() {
  for (int r = 0; r < row_count; ++r)
    for (int c = 1; c <= 2; ++c)
      if (void* cell = cell_widget(r, c))
        SETUPWNDSVC.set_widget_colors(cell, r == current_row ? COLOUR_LIGHT_YELLOW : COLOUR_WHITE, -1);
}

int CgPntLst::read_selected_point(CePoint2d& p) {
  if (current_row < 0) return 0;
  char x[1024], y[1024];
  get_cell_text(current_row, 1, x);
  get_cell_text(current_row, 2, y);
  x[128] = y[128] = 0;
  if (!x[0] || !y[0]) return 0;
  std::sscanf(x, "%lf", &p.x);
  std::sscanf(y, "%lf", &p.y);
  return 1;
}

int CgPntLst::validate_rows() {
  CgCrvDlg* d = crv_dlg_of(parent);
  const int kind = d ? d->kind : CURVE_GENERAL;
  int marked = 0;
  char x[1024], y[1024], nx[1024];
  for (int r = 0; r < row_count; ++r) {
    void* number = cell_widget(r, 0);
    SETUPWNDSVC.set_widget_colors(number, COLOUR_GRAY, COLOUR_BLACK);
    get_cell_text(r, 1, x);
    get_cell_text(r, 2, y);
    bool bad = !x[0] || !y[0];
    if (!bad && row_count >= 2 && r + 1 < row_count && kind != CURVE_GENERAL) {
      get_cell_text(r + 1, 1, nx);
      if (nx[0] && std::atof(x) > std::atof(nx)) bad = true;
    }
    if (bad) {
      SETUPWNDSVC.set_widget_colors(number, COLOUR_RED, COLOUR_WHITE);
      marked = 1;
    }
  }
  return marked;
}

void CgPntLst::on_row_clicked() {
  if (parent) update_wnd_controls(*parent);
  highlight_selected_row();
  CePoint2d p;
  if (read_selected_point(p)) {
    CgCrvDlg* d = crv_dlg_of(parent);
    dispatch_wnd_cmd(d, "IDC_INPUT_PUSH_", current_row);
  }
}

void CgPntLst::on_input_cell_changed(int) {
  if (auto* page = cast_to<CgCrvIpt>(parent)) page->track_row_edit();
  update_wnd_controls(*this);
}

// ---------------------------------------------------------------------------
// The page

const CgMsgMap CgCrvIpt::message_map{&CgWnd::message_map, ENTRIES};

CgCrvIpt::CgCrvIpt(CgWnd* p) : CgWnd(p) {
  set_dlg_template(*this, "PROC_CURVE_INPUT", 1);
  list = new CgPntLst(this);
}

CgCrvIpt::~CgCrvIpt() {
  destroy_wnd_widget(*this);
  delete list;
}

const CeClassRecord* CgCrvIpt::get_runtime_class() const { return &class_record; }
const CgMsgMap* CgCrvIpt::get_message_map() const { return &message_map; }

int CgCrvIpt::on_init() {
  if (!widget) return 0;
  int pane[4], area[4], apply[4], del[4], add[4];
  geometry(find_ctrl(*this, "ID_GRP_PANE"), pane);
  pane_width = pane[2];
  pane_height = pane[3];
  activate(*this, "ID_BTN_EDIT_APPLY", 0);
  geometry(find_ctrl(*this, "ID_GRP_CRV_INP"), area);
  if (!create_wnd(*list, area[0], area[1], area[2], area[3], nullptr)) return 0;
  reload_point_table(*this);
  geometry(find_ctrl(*this, "ID_BTN_EDIT_APPLY"), apply);
  geometry(find_ctrl(*this, "ID_BTN_EDIT_DELETE"), del);
  geometry(find_ctrl(*this, "ID_BTN_EDIT_ADD"), add);
  button_height = apply[3];
  bottom_margin = (pane[1] + pane[3]) - (apply[1] + apply[3]);
  gap_apply_delete = apply[1] - del[1] - button_height;
  gap_delete_add = del[1] - add[1] - button_height;
  gap_list_add = add[1] - (area[1] + area[3]);
  return 1;
}

void CgCrvIpt::on_destroy() {
  if (list) destroy_wnd_widget(*list);
}

void CgCrvIpt::on_update_controls() {
  if (!list) return;
  activate(*this, "ID_BTN_EDIT_APPLY", 0);
  int pane[4];
  geometry(find_ctrl(*this, "ID_GRP_PANE"), pane);
  if (pane[3] != pane_height && pane_height > 0) {
    const int h = button_height;
    const int apply_y = pane[1] + pane[3] - bottom_margin - h;
    const int delete_y = apply_y - gap_apply_delete - h;
    const int add_y = delete_y - gap_delete_add - h;
    const struct {
      const char* id;
      int y;
    } ROWS[] = {{"ID_BTN_EDIT_APPLY", apply_y}, {"ID_BTN_EDIT_DELETE", delete_y}, {"ID_BTN_EDIT_CLEAR", delete_y},
                {"ID_BTN_EDIT_ADD", add_y},      {"ID_BTN_EDIT_INSERT", add_y}};
    for (const auto& r : ROWS)
      if (void* b = find_ctrl(*this, r.id)) {
        int g[4];
        geometry(b, g);
        SETUPWNDSVC.resize_widget(b, g[0], r.y, g[2], h);
      }
    int area[4];
    geometry(find_ctrl(*this, "ID_GRP_CRV_INP"), area);
    list->resize_list(area[0], area[1], area[2], add_y - gap_list_add - area[1]);
  }
  const int selected = list->get_current_row();
  activate(*this, "ID_BTN_EDIT_DELETE", selected >= 0);
  activate(*this, "ID_BTN_EDIT_INSERT", selected >= 0);
  if (selected >= 0) {
    list->show_row(selected);
    list->highlight_selected_row();
  }
  int apply = 0;
  if (!list->validate_rows()) {
    if (!new_rows.empty())
      apply = 1;
    else if (list->get_row_count() > 0)
      apply = !edited_rows.empty();
  }
  CgCrvDlg* d = crv_dlg_of(this);
  if (d && d->kind == CURVE_SSC) {
    char t[1024];
    for (int r = 0; r < list->get_row_count(); ++r) {
      bool negative = false;
      for (int c = 1; c <= 2; ++c) {
        double v;
        list->get_cell_text(r, c, t);
        t[128] = 0;
        if (std::sscanf(t, "%lf", &v) == 1 && v < -1e-12) negative = true;
      }
      if (negative) {
        SETUPWNDSVC.set_widget_colors(list->cell_widget(r, 0), COLOUR_RED, COLOUR_WHITE);
        apply = 0;
        break;
      }
    }
  }
  activate(*this, "ID_BTN_EDIT_APPLY", apply);
  activate(*this, "ID_BTN_EDIT_CLEAR", list->get_row_count() > 0);
  if (widget) SETUPWNDSVC.redraw_widget(widget);
}

void reload_point_table(CgCrvIpt& page) {
  CePtrList* pts = canvas_points(&page);
  if (!pts || !page.list) return;
  CgPntLst& list = *page.list;
  // The rows there are rewritten; only the difference is made or deleted.
  int have = list.get_row_count();
  while (have > pts->count()) list.delete_row(--have);
  list.current_row = -1;
  page.new_rows.clear();
  page.edited_rows.clear();
  page.baseline.clear();
  int i = 0;
  char t[64], x[64], y[64];
  for (CePtrNode* n = pts->head(); n; n = n->next, ++i) {
    const auto* p = static_cast<const CePoint2d*>(n->data);
    const int row = i < have ? i : list.insert_row(-1);
    if (row < 0) break;
    std::snprintf(t, sizeof t, "%d", i + 1);
    list.set_cell_text(row, 0, t);
    text8(p->x, x);
    text8(p->y, y);
    list.set_cell_text(row, 1, x);
    list.set_cell_text(row, 2, y);
    page.baseline.push_back({std::atof(x), std::atof(y)});
  }
  if (list.get_row_count() > 0) {
    list.set_current_row(list.get_row_count() - 1);
    list.show_row(list.get_current_row());
    list.highlight_selected_row();
  }
  activate(page, "ID_BTN_EDIT_APPLY", 0);
  update_wnd_controls(page);
}

void CgCrvIpt::rebuild_baseline() {
  CePtrList* pts = canvas_points(this);
  if (!pts) return;
  baseline.clear();
  char x[64], y[64];
  for (CePtrNode* n = pts->head(); n; n = n->next) {
    const auto* p = static_cast<const CePoint2d*>(n->data);
    text8(p->x, x);
    text8(p->y, y);
    baseline.push_back({std::atof(x), std::atof(y)});
  }
}

void CgCrvIpt::reload_and_select(int row) {
  if (!list || row < 0 || row >= list->get_row_count()) return;
  reload_point_table(*this);
  list->set_current_row(row);
  list->show_row(row);
  list->highlight_selected_row();
}

void CgCrvIpt::append_table_point(const CePoint2d& p) {
  if (!list) return;
  list->append_point_row();
  const int row = list->get_current_row();
  if (row < 0) return;
  write_row(*list, row, p, "%g");
  list->show_row(row);
  list->highlight_selected_row();
  list->renumber_rows();
}

void CgCrvIpt::insert_table_point(int row, const CePoint2d& p) {
  if (!list || row < 0) return;
  if (row >= list->get_row_count()) {
    append_table_point(p);
    return;
  }
  const int r = list->insert_row(row);
  if (r < 0) return;
  list->set_current_row(r);
  list->show_row(r);
  list->highlight_selected_row();
  write_row(*list, r, p, "%.3f");
  list->renumber_rows();
}

void CgCrvIpt::set_table_point(int row, const CePoint2d& p, int reload) {
  if (!list || row < 0 || row >= list->get_row_count()) return;
  write_row(*list, row, p, "%g");
  if (reload) reload_and_select(row);
}

void CgCrvIpt::delete_table_row(int row) {
  if (!list || !list->delete_row(row)) return;
  if (list->get_row_count() > 0) {
    const int next = row < list->get_row_count() ? row : list->get_row_count() - 1;
    list->set_current_row(next);
    list->show_row(next);
  }
  remove_and_shift(edited_rows, row);
  remove_and_shift(new_rows, row);
  if (row >= 0 && row < int(baseline.size())) baseline.erase(baseline.begin() + row);
  list->highlight_selected_row();
  list->renumber_rows();
}

void CgCrvIpt::track_row_edit() {
  if (!list) return;
  const int row = list->get_edited_row();
  if (row < 0) return;
  char x[1024], y[1024];
  list->get_cell_text(row, 1, x);
  list->get_cell_text(row, 2, y);
  bool same = false;
  if (x[0] && y[0] && row < int(baseline.size()))
    same = std::fabs(std::atof(x) - baseline[row].x) < 1e-12 && std::fabs(std::atof(y) - baseline[row].y) < 1e-12;
  if (same)
    edited_rows.erase(std::remove(edited_rows.begin(), edited_rows.end(), row), edited_rows.end());
  else if (!contains(edited_rows, row))
    edited_rows.push_back(row);
  update_wnd_controls(*this);
}

void CgCrvIpt::on_add() {
  if (!list) return;
  if (list->get_row_count() >= 1500) {
    show_message_box("Too many points.", nullptr, MB_SET_OK, MB_OK);
    return;
  }
  list->append_point_row();
  new_rows.push_back(list->get_current_row());
  baseline.push_back({0, 0});
  update_wnd_controls(*this);
}

void CgCrvIpt::on_insert() {
  if (!list) return;
  if (list->get_row_count() > 1600) {
    show_message_box("Too many points.", nullptr, MB_SET_OK, MB_OK);
    return;
  }
  list->insert_point_row();
  const int k = list->get_current_row();
  if (k < 0) return;
  shift_from(new_rows, k, 1);
  shift_from(edited_rows, k, 1);
  new_rows.push_back(k);
  if (int(baseline.size()) < k) baseline.resize(size_t(k));
  baseline.insert(baseline.begin() + k, CePoint2d{0, 0});
  update_wnd_controls(*this);
}

void CgCrvIpt::on_delete() {
  if (!list) return;
  const int k = list->get_current_row();
  if (k < 0) return;
  if (k < int(baseline.size())) baseline.erase(baseline.begin() + k);
  const bool was_new = contains(new_rows, k);
  remove_and_shift(new_rows, k);
  remove_and_shift(edited_rows, k);
  list->delete_selected_row();
  CePtrList* pts = canvas_points(this);
  if (!was_new && pts) {
    if (k < pts->count()) delete static_cast<CePoint2d*>(pts->remove(pts->find_index(k)));
    dispatch_wnd_cmd(parent, "IDC_INPUT_DELETE_", k);
  }
  update_wnd_controls(*this);
}

void CgCrvIpt::on_apply() {
  CePtrList* pts = canvas_points(this);
  if (!pts || !list) return;
  free_curve_points(*pts);
  baseline.clear();
  char x[1024], y[1024];
  for (int r = 0; r < list->get_row_count(); ++r) {
    list->get_cell_text(r, 1, x);
    if (!x[0]) continue;
    list->get_cell_text(r, 2, y);
    if (!y[0]) continue;
    CePoint2d p;
    std::sscanf(x, "%lf", &p.x);
    std::sscanf(y, "%lf", &p.y);
    pts->add_tail(new CePoint2d(p));
    baseline.push_back(p);
  }
  const int selected = list->get_current_row();
  activate(*this, "ID_BTN_EDIT_APPLY", 0);
  new_rows.clear();
  edited_rows.clear();
  dispatch_wnd_cmd(parent, "IDC_INPUT_APPLY_", selected);
  update_wnd_controls(*this);
}

void CgCrvIpt::on_clear() {
  if (!list) return;
  if (show_message_box("Clear data ?", nullptr, MB_SET_OK_CANCEL, MB_OK) != MB_OK) return;
  list->delete_all_rows();
  if (CePtrList* pts = canvas_points(this)) free_curve_points(*pts);
  new_rows.clear();
  baseline.clear();
  edited_rows.clear();
  dispatch_wnd_cmd(parent, "IDC_INPUT_CLEAR_", 0);
  update_wnd_controls(*this);
}
