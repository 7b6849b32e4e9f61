// The list window of the auto-setup module.
#include "autosetup/framework/cg_simple_list.h"

#include <cstring>

#include "base/setup_windows.h"

CeClassRecord CgSimpleList::class_record{"CgSimpleList", CE_NO_SCHEMA, nullptr, &CgWnd::class_record, nullptr};

namespace {

struct ListRow {
  int cells;
  CeString* texts;  // the label texts of kinds 2 to 4
  void** widgets;
};

CgSimpleList& self(CgWnd& w) { return static_cast<CgSimpleList&>(w); }

void grid_push(CgWnd& w) { self(w).on_grid_push(); }

const CgMsgMapEntry ENTRIES[] = {cg_on("IDC_SRC_PUSH_", grid_push), cg_end()};

void input_fired(void* widget, void* list) { static_cast<CgSimpleList*>(list)->on_input_fired(widget); }
void cell_fired(void*, void* list) { static_cast<CgSimpleList*>(list)->on_cell_activated(); }

// x, y, w, h of the scroll.
void scroll_box(void* scroll, int* r) { SETUPWNDSVC.widget_geometry(scroll, r); }

}  // namespace

const CgMsgMap CgSimpleList::message_map{&CgWnd::message_map, ENTRIES};

CgSimpleList::CgSimpleList(CgWnd* p) : CgWnd(p) {}

CgSimpleList::~CgSimpleList() {
  destroy_wnd_widget(*this);
  while (rows.count()) free_row(rows.remove(rows.head()));
  delete[] columns;
}

const CeClassRecord* CgSimpleList::get_runtime_class() const { return &class_record; }
const CgMsgMap* CgSimpleList::get_message_map() const { return &message_map; }

int CgSimpleList::on_init() {
  int r[4];
  SETUPWNDSVC.widget_geometry(widget, r);
  scroll = SETUPWNDSVC.create_list_scroll(widget, r[0], r[1], r[2], r[3]);
  register_ctrl(*this, "IDC_SRC_PUSH_", scroll);
  return 1;
}

void CgSimpleList::on_destroy() {
  delete[] columns;
  columns = nullptr;
  column_count = 0;
  // The cells go with the scroll.
  while (rows.count()) {
    auto* row = static_cast<ListRow*>(rows.remove(rows.head()));
    std::memset(row->widgets, 0, sizeof(void*) * static_cast<size_t>(row->cells));
    free_row(row);
  }
  row_count = 0;
  current_row = -1;
  scroll = nullptr;
}

void CgSimpleList::free_row(void* data) {
  auto* row = static_cast<ListRow*>(data);
  for (int c = 0; c < row->cells; ++c)
    if (row->widgets[c]) {
      if (scroll) SETUPWNDSVC.remove_child_widget(scroll, row->widgets[c]);
      SETUPWNDSVC.delete_widget(row->widgets[c]);
    }
  delete[] row->texts;
  delete[] row->widgets;
  delete row;
}

int CgSimpleList::set_column_count(int n) {
  if (n <= 0) return 0;
  while (rows.count()) free_row(rows.remove(rows.head()));
  row_count = 0;
  current_row = -1;
  delete[] columns;
  columns = new ListColumn[static_cast<size_t>(n)];
  column_count = n;
  return 1;
}

int CgSimpleList::set_column_width(int column, int width) {
  if (column < 0 || column >= column_count || width < 0) return 0;
  columns[column].width = width;
  return 1;
}

int CgSimpleList::set_column_kind(int column, int kind) {
  if (column < 0 || column >= column_count) return 0;
  columns[column].kind = kind;
  return 1;
}

void CgSimpleList::set_current_row(int row) {
  if (row >= 0 && row < row_count) current_row = row;
}

int CgSimpleList::insert_row(int index) {
  if (!parent || !parent->widget || !scroll || column_count <= 0) return -1;
  if (index < 0 || index > row_count) index = row_count;
  auto* row = new ListRow{column_count, new CeString[static_cast<size_t>(column_count)],
                          new void*[static_cast<size_t>(column_count)]()};
  int s[4];
  scroll_box(scroll, s);
  int x = s[0] + 2;
  const int y = s[1] + row_count * row_height - SETUPWNDSVC.scroll_position(scroll) + 2;
  for (int c = 0; c < column_count; ++c) {
    const int kind = columns[c].kind;
    void* cell = SETUPWNDSVC.create_list_cell(kind, x, y, columns[c].width, row_height);
    row->widgets[c] = cell;
    if (cell) {
      SETUPWNDSVC.set_widget_callback(cell, kind == LIST_INPUT ? input_fired : cell_fired, this);
      on_cell_created(c, cell);
      SETUPWNDSVC.add_child_widget(scroll, cell);
    }
    x += columns[c].width;
  }
  SETUPWNDSVC.redraw_widget(scroll);
  ++row_count;
  if (index < row_count - 1) {
    rows.insert_before(rows.find_index(index), row);
    layout_rows_from(index);
  } else {
    rows.add_tail(row);
  }
  return index;
}

int CgSimpleList::delete_row(int row) {
  CePtrNode* node = scroll ? rows.find_index(row) : nullptr;
  if (!node) return 0;
  if (row == current_row) current_row = -1;
  free_row(rows.remove(node));
  --row_count;
  layout_rows_from(row);
  return 1;
}

int CgSimpleList::delete_all_rows() {
  if (!scroll) return 0;
  row_count = 0;
  while (rows.count()) free_row(rows.remove(rows.head()));
  current_row = -1;
  SETUPWNDSVC.redraw_widget(scroll);
  return 1;
}

int CgSimpleList::set_cell_text(int row, int column, const char* text) {
  if (column < 0 || column >= column_count || !text || !*text) return 0;
  auto* r = static_cast<ListRow*>(rows.at(row));
  if (!r) return 0;
  const int kind = columns[column].kind;
  if (kind < 0 || kind > 4) return 1;
  void* cell = r->widgets[column];
  if (!cell) return 0;
  if (kind <= LIST_OUTPUT) {
    SETUPWNDSVC.set_widget_text(cell, text);
  } else {
    r->texts[column] = text;
    SETUPWNDSVC.set_widget_label(cell, r->texts[column].c_str());
  }
  return 1;
}

int CgSimpleList::get_cell_text(int row, int column, char* buffer) {
  if (!buffer) return 0;
  buffer[0] = 0;
  if (column < 0 || column >= column_count) return 0;
  auto* r = static_cast<ListRow*>(rows.at(row));
  if (!r) return 0;
  const int kind = columns[column].kind;
  if (kind < 0 || kind > 4) return 1;
  if (kind <= LIST_OUTPUT) {
    if (!r->widgets[column]) return 0;
    std::strcpy(buffer, SETUPWNDSVC.widget_text(r->widgets[column]));
    return 1;
  }
  if (r->texts[column].empty()) return 0;
  std::strcpy(buffer, r->texts[column].c_str());
  return 1;
}

void* CgSimpleList::cell_widget(int row, int column) const {
  auto* r = static_cast<ListRow*>(rows.at(row));
  if (!r || column < 0 || column >= r->cells) return nullptr;
  return r->widgets[column];
}

void CgSimpleList::place_rows(int first, int top) {
  int s[4];
  scroll_box(scroll, s);
  int y = top;
  int k = 0;
  for (CePtrNode* n = rows.head(); n; n = n->next, ++k) {
    if (k < first) continue;
    auto* r = static_cast<ListRow*>(n->data);
    int x = s[0] + 2;
    for (int c = 0; c < r->cells && c < column_count; ++c) {
      if (!r->widgets[c]) return;
      int g[4];
      SETUPWNDSVC.widget_geometry(r->widgets[c], g);
      SETUPWNDSVC.resize_widget(r->widgets[c], x, y, g[2], g[3]);
      x += columns[c].width;
    }
    y += row_height;
  }
  SETUPWNDSVC.redraw_widget(scroll);
}

void CgSimpleList::layout_rows_from(int row) {
  if (!scroll || row < 0 || row >= row_count) return;
  int s[4];
  scroll_box(scroll, s);
  place_rows(row, row * row_height + s[1] - SETUPWNDSVC.scroll_position(scroll) + 2);
}

void CgSimpleList::show_row(int row) {
  if (!scroll || row < 0 || row >= row_count) return;
  int s[4];
  scroll_box(scroll, s);
  const int sy = s[1], vh = s[3], vp = SETUPWNDSVC.scroll_position(scroll), h = row_height, n = row_count;
  const int t = sy + row * h - vp + 2, g = (n - row) * h;
  if (sy + 2 < t && t < sy + vh + 2 && sy + vh + 2 < g + t) return;
  int top;
  if (vh >= n * h)
    top = sy + 2;
  else if (vh < g)
    top = sy - row * h + 2;
  else
    top = vh + sy - n * h + 2;
  place_rows(0, top);
}

void CgSimpleList::resize_list(int x, int y, int w, int h) {
  if (!scroll) return;
  SETUPWNDSVC.resize_widget(scroll, x, y, w, h);
  SETUPWNDSVC.redraw_widget(scroll);
}

void CgSimpleList::on_grid_push() {
  if (!scroll) return;
  int ex = 0, ey = 0;
  SETUPWNDSVC.event_position(&ex, &ey);
  int s[4];
  scroll_box(scroll, s);
  int x0 = s[0] + 2, column = 0;
  while (column < column_count && ex > x0) x0 += columns[column++].width;
  if (ex > x0) return;
  const int y0 = s[1] - SETUPWNDSVC.scroll_position(scroll) + 2;
  if (ey > row_count * row_height + y0) return;
  int above = 0;
  for (int k = 0; k < row_count; ++k)
    if (y0 + k * row_height <= ey) ++above;
  current_column = column - 1;
  current_row = above - 1;
  on_row_clicked();
}

void CgSimpleList::on_input_fired(void* widget) {
  int k = 0;
  for (CePtrNode* n = rows.head(); n; n = n->next, ++k) {
    auto* r = static_cast<ListRow*>(n->data);
    if ((r->cells > 1 && r->widgets[1] == widget) || (r->cells > 2 && r->widgets[2] == widget)) {
      edited_row = k;
      on_input_cell_changed(k);
      return;
    }
  }
  on_input_cell_changed(row_count);
}
