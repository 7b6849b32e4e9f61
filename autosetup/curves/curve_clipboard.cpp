// The curve clipboard store and its page.
#include "autosetup/curves/curve_clipboard.h"

#include <cstdio>
#include <initializer_list>
#include <cstring>

#include "autosetup/curves/curve_dialog.h"
#include "base/setup_windows.h"

CeClassRecord CgCrvLib::class_record{"CgCrvLib", CE_NO_SCHEMA, nullptr, &CgSimpleList::class_record, nullptr};

namespace {

CurveClipboard STORE;

void free_curves(CurveClipboard& s) {
  for (CePtrNode* n = s.curves.head(); n; n = n->next) delete static_cast<CePoint2dArray*>(n->data);
  s.curves.remove_all();
  delete[] s.entries;
  s.entries = nullptr;
  s.entry_count = s.entry_capacity = 0;
}

}  // namespace

CurveClipboard::~CurveClipboard() { free_curves(*this); }

CurveClipboard& curve_clipboard() { return STORE; }
int clip_curve_count() { return STORE.curves.count(); }
CePtrNode* clip_first_curve() { return STORE.curves.head(); }
const CePoint2dArray* clip_curve(int i) { return static_cast<const CePoint2dArray*>(STORE.curves.at(i)); }
int clip_shown(int i) { return i >= 0 && i < STORE.entry_count ? STORE.entries[i].shown : 0; }
int clip_kind(int i) { return i >= 0 && i < STORE.entry_count ? STORE.entries[i].kind : 0; }

void clip_set_shown(int i, int shown) {
  if (i >= 0 && i < STORE.entry_count) STORE.entries[i].shown = shown ? 1 : 0;
}

int clip_nothing_shown() {
  if (STORE.curves.count() == 0) return 0;
  for (int i = 0; i < STORE.entry_count; ++i)
    if (STORE.entries[i].shown) return 0;
  return 1;
}

int clip_curve_bounds(const CePoint2dArray& pts, double& xmin, double& ymin, double& xmax, double& ymax) {
  xmin = ymin = 1e8;
  xmax = ymax = -1e8;
  for (int i = 0; i < pts.count; ++i) {
    const CePoint2d& p = pts.data[i];
    if (p.x < xmin) xmin = p.x;
    if (p.x > xmax) xmax = p.x;
    if (p.y < ymin) ymin = p.y;
    if (p.y > ymax) ymax = p.y;
  }
  return pts.count > 0;
}

int clip_shown_bounds(double& xmin, double& ymin, double& xmax, double& ymax) {
  if (STORE.curves.count() == 0 || clip_nothing_shown()) return 0;
  int found = 0, i = 0;
  for (CePtrNode* n = STORE.curves.head(); n; n = n->next, ++i) {
    double a, b, c, d;
    if (!clip_shown(i) || !clip_curve_bounds(*static_cast<CePoint2dArray*>(n->data), a, b, c, d)) continue;
    if (!found || a < xmin) xmin = a;
    if (!found || b < ymin) ymin = b;
    if (!found || c > xmax) xmax = c;
    if (!found || d > ymax) ymax = d;
    found = 1;
  }
  return found;
}

void clip_add(CePoint2dArray* pts, int kind) {
  STORE.curves.add_tail(pts);
  if (STORE.entry_count + 1 > STORE.entry_capacity) {
    const int cap = grown_capacity(STORE.entry_count + 1, STORE.entry_capacity, 0);
    auto* grown = new CurveClipEntry[static_cast<size_t>(cap)]();
    for (int i = 0; i < STORE.entry_count; ++i) grown[i] = STORE.entries[i];
    delete[] STORE.entries;
    STORE.entries = grown;
    STORE.entry_capacity = cap;
  }
  STORE.entries[STORE.entry_count++] = {0, kind};
}

void clip_delete(int i) {
  if (i < 0 || i >= STORE.curves.count()) return;
  CePtrNode* node = STORE.curves.find_index(i);
  delete static_cast<CePoint2dArray*>(STORE.curves.remove(node));
  for (int k = i; k + 1 < STORE.entry_count; ++k) STORE.entries[k] = STORE.entries[k + 1];
  if (STORE.entry_count > 0) --STORE.entry_count;
}

void clip_clear() { free_curves(STORE); }

const char* clip_kind_name(int kind) {
  static const char* const NAMES[] = {"General", "TIME", "FLC", "SSC", "TMPR"};
  return kind >= 0 && kind <= 4 ? NAMES[kind] : NAMES[0];
}

int clip_kind_from_name(const char* t) {
  if (!t) return 0;
  if (std::strncmp(t, "General", 7) == 0) return 0;
  if (std::strncmp(t, "TIME", 4) == 0) return 1;
  if (std::strncmp(t, "TMPR", 4) == 0) return 4;
  if (std::strncmp(t, "FLC", 3) == 0) return 2;
  if (std::strncmp(t, "SSC", 3) == 0) return 3;
  return 0;
}

namespace {

CgCrvLib& self(CgWnd& w) { return static_cast<CgCrvLib&>(w); }

void on_refresh(CgWnd& w) { update_wnd_controls(w); }
std::int64_t on_refresh_cmd(CgWnd& w, std::int64_t) {
  on_refresh(w);
  return 0;
}
void on_delete(CgWnd& w) { self(w).delete_selected(); }
void on_clear(CgWnd& w) { self(w).clear_all(); }
void on_restore(CgWnd& w) { self(w).restore(); }
void on_backup(CgWnd& w) { self(w).backup(); }

const CgMsgMapEntry ENTRIES[] = {
    cg_on_cmd("IDC_LIB_RERRESH_", on_refresh_cmd), cg_on("ID_BTN_DELETE", on_delete),
    cg_on("ID_BTN_CLEAR", on_clear),               cg_on("ID_BTN_RESTORE", on_restore),
    cg_on("ID_BTN_BACKUP", on_backup),             cg_end(),
};

void geometry(void* w, int* r) { SETUPWNDSVC.widget_geometry(w, r); }

void fill_row(CgCrvLib& list, int row, int kind, int points, int shown) {
  char text[32];
  std::snprintf(text, sizeof text, "%d", row + 1);
  list.set_cell_text(row, 0, text);
  list.set_cell_text(row, 1, clip_kind_name(kind));
  std::snprintf(text, sizeof text, "%d", points);
  list.set_cell_text(row, 2, text);
  if (void* check = list.cell_widget(row, 3)) SETUPWNDSVC.set_widget_value(check, shown);
}

}  // namespace

const CgMsgMap CgCrvLib::message_map{&CgSimpleList::message_map, ENTRIES};

CgCrvLib::CgCrvLib(CgWnd* p) : CgSimpleList(p) { set_dlg_template(*this, "PROC_CURVE_LIBRARY", 1); }

const CeClassRecord* CgCrvLib::get_runtime_class() const { return &class_record; }
const CgMsgMap* CgCrvLib::get_message_map() const { return &message_map; }

int CgCrvLib::on_init() {
  if (!CgSimpleList::on_init()) return 0;
  int area[4], pane[4], restore_r[4], del[4];
  geometry(find_ctrl(*this, "ID_GRP_CRV_LIB"), area);
  geometry(find_ctrl(*this, "ID_GRP_PANE"), pane);
  geometry(find_ctrl(*this, "ID_BTN_RESTORE"), restore_r);
  geometry(find_ctrl(*this, "ID_BTN_DELETE"), del);
  resize_list(area[0], area[1], area[2], area[3]);
  SETUPWNDSVC.set_widget_box(scroll, 1);
  SETUPWNDSVC.set_widget_colors(scroll, 255, -1);
  pane_height = pane[3];
  button_height = restore_r[3];
  bottom_distance = (pane[1] + pane[3]) - (restore_r[1] + restore_r[3]);
  row_gap = restore_r[1] - (del[1] + del[3]);
  list_gap = del[1] - (area[1] + area[3]);
  set_column_count(4);
  for (int c = 0; c < 4; ++c) {
    set_column_width(c, area[2] / 4);
    set_column_kind(c, c == 3 ? LIST_CHECK : LIST_LABEL);
  }
  int i = 0;
  for (CePtrNode* n = clip_first_curve(); n; n = n->next, ++i) {
    const int row = insert_row(-1);
    if (row < 0) break;
    fill_row(*this, row, clip_kind(i), static_cast<CePoint2dArray*>(n->data)->count, clip_shown(i));
  }
  const int remembered = curve_clipboard().remembered_row;
  if (remembered >= 0 && remembered < row_count) {
    set_current_row(remembered);
    show_row(remembered);
  }
  colour_rows();
  update_wnd_controls(*this);
  return 1;
}

void CgCrvLib::colour_rows() {
  for (int r = 0; r < row_count; ++r)
    for (int c = 0; c < column_count; ++c)
      if (void* cell = cell_widget(r, c)) {
        SETUPWNDSVC.set_widget_box(cell, 2);
        SETUPWNDSVC.set_widget_colors(cell, r == current_row ? 140 : 255, -1);
      }
}

void CgCrvLib::on_update_controls() {
  int pane[4];
  geometry(find_ctrl(*this, "ID_GRP_PANE"), pane);
  if (pane[3] != pane_height && pane_height > 0) {
    const int ry = pane[1] + pane[3] - bottom_distance - button_height;
    const int dy = ry - row_gap - button_height;
    for (const char* id : {"ID_BTN_RESTORE", "ID_BTN_BACKUP", "ID_BTN_DELETE", "ID_BTN_CLEAR"})
      if (void* b = find_ctrl(*this, id)) {
        int r[4];
        geometry(b, r);
        const bool lower = std::strcmp(id, "ID_BTN_RESTORE") == 0 || std::strcmp(id, "ID_BTN_BACKUP") == 0;
        SETUPWNDSVC.resize_widget(b, r[0], lower ? ry : dy, r[2], button_height);
      }
    int s[4];
    geometry(scroll, s);
    resize_list(s[0], s[1], s[2], dy - list_gap - s[1]);
  }
  for (const char* id : {"ID_BTN_DELETE", "ID_BTN_CLEAR", "ID_BTN_RESTORE"})
    if (void* b = find_ctrl(*this, id)) SETUPWNDSVC.activate_widget(b, row_count > 0);
  CgCrvDlg* d = crv_dlg_of(this);
  const int points = d && d->canvas ? d->canvas->points.count() : 0;
  if (void* b = find_ctrl(*this, "ID_BTN_BACKUP")) SETUPWNDSVC.activate_widget(b, points >= 1);
  if (current_row >= 0 && current_row < clip_curve_count()) curve_clipboard().remembered_row = current_row;
  char text[32];
  for (int r = 0; r < row_count; ++r) {
    std::snprintf(text, sizeof text, "%d", r + 1);
    set_cell_text(r, 0, text);
  }
  colour_rows();
  if (widget) SETUPWNDSVC.redraw_widget(widget);
}

void CgCrvLib::on_row_clicked() {
  if (CgCrvDlg* d = crv_dlg_of(this)) update_wnd_controls(*d);
  update_wnd_controls(*this);
}

void CgCrvLib::on_cell_activated() {
  if (current_row >= 0 && current_row < row_count) {
    if (void* check = cell_widget(current_row, 3)) clip_set_shown(current_row, SETUPWNDSVC.widget_value(check));
  }
  dispatch_wnd_cmd(parent, "IDC_DRW_UPDATE_", 0);
}

void CgCrvLib::backup() {
  CgCrvDlg* d = crv_dlg_of(this);
  if (!d || !d->canvas || d->canvas->points.count() < 1) return;
  const int row = insert_row(-1);
  if (row >= 0) {
    fill_row(*this, row, d->kind, d->canvas->points.count(), 0);
    set_current_row(row);
    show_row(row);
  }
  auto* pts = new CePoint2dArray;
  for (CePtrNode* n = d->canvas->points.head(); n; n = n->next) append_point2d(*pts, *static_cast<CePoint2d*>(n->data));
  clip_add(pts, d->kind);
  update_wnd_controls(*this);
}

void CgCrvLib::restore() {
  CgCrvDlg* d = crv_dlg_of(this);
  if (!d || !d->canvas || current_row < 0 || current_row >= row_count) return;
  char text[64];
  const int kind = get_cell_text(current_row, 1, text) ? clip_kind_from_name(text) : 0;
  if (kind != d->kind) {
    show_message_box("No matching curve.", nullptr, MB_SET_OK, MB_OK);
    return;
  }
  if (d->canvas->points.count() > 1 &&
      show_message_box("The current curve data will be lost. Continue ?", nullptr, MB_SET_OK_CANCEL, MB_OK) != MB_OK)
    return;
  if (const CePoint2dArray* stored = clip_curve(current_row)) {
    CePtrList& pts = d->canvas->points;
    free_curve_points(pts);
    for (int i = 0; i < stored->count; ++i) pts.add_tail(new CePoint2d(stored->data[i]));
  }
  dispatch_wnd_cmd(parent, "IDC_DRW_UPDATE_", 1);
}

void CgCrvLib::delete_selected() {
  const int row = current_row;
  if (row < 0 || row >= row_count) return;
  delete_row(row);
  if (row_count > 0) {
    const int next = row < row_count ? row : row_count - 1;
    set_current_row(next);
    show_row(next);
  }
  clip_delete(row);
  dispatch_wnd_cmd(parent, "IDC_DRW_UPDATE_", 0);
  update_wnd_controls(*this);
}

void CgCrvLib::clear_all() {
  delete_all_rows();
  clip_clear();
  dispatch_wnd_cmd(parent, "IDC_DRW_UPDATE_", 0);
  update_wnd_controls(*this);
}
