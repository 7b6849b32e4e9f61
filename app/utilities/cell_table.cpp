#include "app/utilities/cell_table.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Float_Input.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Int_Input.H>
#include <FL/Fl_Scroll.H>
#include <FL/Fl_Window.H>

#include <new>
#include <string>

#include "base/messages.h"

namespace {

constexpr Fl_Color WHITE = 255;
constexpr Fl_Color BLACK = 56;

// The column whose border is being dragged (-1 none), and the mark that
// delete_row is removing a row that it first moved to the end.
int g_resize_column = -1;
int g_deleting_moved_row = 0;

int no_memory() {
  print_msg(MSG_TABLE_NO_MEMORY, "");
  return 0;
}

void delete_cells(TableCell* c) {
  while (c) {
    TableCell* next = c->next;
    delete c->widget;
    delete c;
    c = next;
  }
}

// Widgets are made outside any group under construction; the table adds them.
class NoCurrentGroup {
 public:
  NoCurrentGroup() : saved_(Fl_Group::current()) { Fl_Group::current(nullptr); }
  ~NoCurrentGroup() { Fl_Group::current(saved_); }

 private:
  Fl_Group* saved_;
};

}  // namespace

CellTable::CellTable(int x, int y, int w, int h, const char* label) : Fl_Group(x, y, w, h, label) {
  scroll_ = new (std::nothrow) Fl_Scroll(x, y, w, h);
  first_ = last_ = new (std::nothrow) TableRow;
  if (!scroll_ || !first_) no_memory();
  if (scroll_) {
    scroll_->box(FL_ENGRAVED_FRAME);
    scroll_->type(0);
    scroll_->end();
  }
  end();
}

CellTable::~CellTable() {
  // The widgets go with the scroll area (Fl_Group's destructor); the records here.
  for (TableRow* r = first_; r;) {
    TableRow* next = r->next;
    for (TableCell* c = r->first; c;) {
      TableCell* n = c->next;
      delete c;
      c = n;
    }
    delete r;
    r = next;
  }
}

// The cells start inside the scroll area's frame, where it puts them at
// scroll position (0, 0).
int CellTable::origin_x() const { return x() + Fl::box_dx(FL_ENGRAVED_FRAME); }
int CellTable::origin_y() const { return y() + Fl::box_dy(FL_ENGRAVED_FRAME); }

TableRow* CellTable::row_at(int row) const {
  TableRow* r = first_;
  for (int i = 0; r && i < row; ++i) r = r->next;
  return r;
}

TableCell* CellTable::cell_at(int row, int col) const {
  if (row < 0 || row >= rows_ || col < 0 || col >= cols_) return nullptr;
  TableRow* r = row_at(row);
  TableCell* c = r ? r->first : nullptr;
  for (int i = 0; c && i < col; ++i) c = c->next;
  return c;
}

Fl_Widget* CellTable::cell_widget(int row, int col) const {
  TableCell* c = cell_at(row, col);
  return c ? c->widget : nullptr;
}

int CellTable::column_width(int col) const {
  TableCell* c = cell_at(0, col);
  return c ? c->width : 0;
}

int CellTable::add_columns(int n) {
  if (!scroll_ || !first_ || cols_ != 0 || n < 1 || n > col_cap_) return 0;
  TableCell* head = nullptr;
  TableCell* tail = nullptr;
  {
    NoCurrentGroup outside;
    for (int i = 0; i < n; ++i) {
      auto* c = new (std::nothrow) TableCell;
      Fl_Button* b = c ? new (std::nothrow) Fl_Button(origin_x() + 70 * i, origin_y() + row_h_ * rows_, 70, row_h_) : nullptr;
      if (!b) {
        delete c;
        delete_cells(head);
        return no_memory();
      }
      b->labelsize(text_size_);
      b->box(FL_FLAT_BOX);
      c->widget = b;
      (tail ? tail->next : head) = c;
      tail = c;
    }
  }
  for (TableCell* c = head; c; c = c->next) scroll_->add(c->widget);
  first_->first = head;
  first_->last = tail;
  cols_ = n;
  ++rows_;
  redraw();
  return 1;
}

int CellTable::set_column_width(int col, int width) {
  if (col < 0 || col >= cols_ || width < 1) return 0;
  for (TableRow* r = first_; r; r = r->next) {
    TableCell* c = r->first;
    for (int i = 0; c && i < col; ++i) c = c->next;
    if (!c) continue;
    const int delta = width - c->width;
    c->widget->resize(c->widget->x(), c->widget->y(), width, row_h_);
    c->width = width;
    for (TableCell* later = c->next; later; later = later->next)
      later->widget->position(later->widget->x() + delta, later->widget->y());
  }
  apply_scrollbar_rule();
  redraw();
  return 1;
}

int CellTable::set_column_title(int col, const char* text) {
  TableCell* c = cell_at(0, col);
  if (!c || c->cell_class != 0) return 0;
  c->widget->label(text);
  redraw();
  return 1;
}

int CellTable::set_cell_text(int row, int col, const char* text) {
  if (row < 1) return 0;
  TableCell* c = cell_at(row, col);
  if (!c || c->cell_class != 1) return 0;
  static_cast<Fl_Input*>(c->widget)->value(text ? text : "");
  redraw();
  return 1;
}

const char* CellTable::cell_text(int row, int col) const {
  if (row < 1) return nullptr;
  TableCell* c = cell_at(row, col);
  if (!c || c->cell_class != 1) return nullptr;
  return static_cast<Fl_Input*>(c->widget)->value();
}

int CellTable::select_row(int row) {
  if (row < 1 || row > rows_) return 0;
  int i = 0;
  for (TableRow* r = first_; r; r = r->next, ++i) {
    if (!r->first) continue;
    if (i == selected_) r->first->widget->color(Fl::event_state() == FL_CTRL ? Fl_Color(sel_colour_) : WHITE);
    if (i == row) r->first->widget->color(Fl_Color(sel_colour_));
  }
  selected_ = row;
  redraw();
  return 1;
}

// Exchanges the texts of rows a and a + 1, cell by cell.
int CellTable::swap_rows(int a) {
  TableRow* r = row_at(a);
  TableRow* s = r ? r->next : nullptr;
  if (!r || !s) return 0;
  try {
    for (TableCell *c = r->first, *d = s->first; c && d; c = c->next, d = d->next) {
      auto* ci = static_cast<Fl_Input*>(c->widget);
      auto* di = static_cast<Fl_Input*>(d->widget);
      const std::string keep = ci->value();
      ci->value(di->value());
      di->value(keep.c_str());
    }
  } catch (const std::bad_alloc&) {
    return no_memory();
  }
  redraw();
  return 1;
}

int CellTable::swap_with_next_row(int row) {
  if (row < 1 || row >= rows_ - 1) return 0;
  return swap_rows(row);
}

int CellTable::swap_with_previous_row(int row) {
  if (row < 2 || row >= rows_) return 0;
  return swap_rows(row - 1);
}

int CellTable::append_row() {
  if (!first_ || !first_->first || !scroll_) return -1;
  auto* row = new (std::nothrow) TableRow;
  if (!row) return no_memory();
  scroll_->scroll_to(0, 0);  // new cells are placed in unscrolled positions
  {
    NoCurrentGroup outside;
    for (TableCell* t = first_->first; t; t = t->next) {
      auto* c = new (std::nothrow) TableCell;
      Fl_Input* in = nullptr;
      const int cx = t->widget->x(), cy = origin_y() + row_h_ * rows_;
      if (c) {
        if (t->kind == 0) in = new (std::nothrow) Fl_Int_Input(cx, cy, t->width, row_h_);
        else if (t->kind == 2) in = new (std::nothrow) Fl_Float_Input(cx, cy, t->width, row_h_);
        else in = new (std::nothrow) Fl_Input(cx, cy, t->width, row_h_);
      }
      if (!in) {
        delete c;
        delete_cells(row->first);
        delete row;
        return no_memory();
      }
      c->cell_class = 1;
      c->kind = t->kind;
      c->width = t->width;
      c->widget = in;
      in->textsize(text_size_);
      if (!editable_) in->readonly(1);
      (row->last ? row->last->next : row->first) = c;
      row->last = c;
    }
  }
  for (TableCell* c = row->first; c; c = c->next) scroll_->add(c->widget);
  last_->next = row;
  last_ = row;
  const int number = rows_++;
  apply_scrollbar_rule();
  if (number >= 1) select_row(number);
  redraw();
  return number;
}

int CellTable::insert_row_after(int row) {
  if (append_row() <= 0) return 0;
  const int target = row + 1;
  const int last = rows_ - 1;
  if (target >= last) return 1;
  for (int i = last; i >= target + 1; --i)
    if (!swap_with_previous_row(i)) return 0;
  if (target >= 1 && target <= rows_) select_row(target);
  redraw();
  return 1;
}

int CellTable::delete_row(int row) {
  if (row < 1 || row >= rows_) return 0;
  if (row != rows_ - 1) {
    selected_ = row;
    g_deleting_moved_row = 1;
    for (int i = row; i <= rows_ - 2; ++i) swap_with_next_row(i);
    delete_row(rows_ - 1);
    apply_scrollbar_rule();
    return 1;
  }
  TableRow* before = row_at(row - 1);
  TableRow* gone = before ? before->next : nullptr;
  if (!gone) return 0;
  for (TableCell* c = gone->first; c;) {
    TableCell* next = c->next;
    if (scroll_) scroll_->remove(c->widget);
    delete c->widget;
    delete c;
    c = next;
  }
  delete gone;
  before->next = nullptr;
  last_ = before;
  const int counted = rows_;
  const int keep = g_deleting_moved_row ? selected_ : selected_ - 1;
  g_deleting_moved_row = 0;
  if (keep >= 1 && keep <= counted) select_row(keep);
  --rows_;
  apply_scrollbar_rule();
  redraw();
  return 1;
}

int CellTable::set_cell_active(int row, int col, int on) {
  if (row < 1) return 0;
  TableCell* c = cell_at(row, col);
  if (!c) return 0;
  if (on) c->widget->activate();
  else c->widget->deactivate();
  redraw();
  return 1;
}

// The content is taken as two columns as wide as column 0, as the tables
// the system builds have.
void CellTable::apply_scrollbar_rule() {
  if (!scroll_) return;
  const int wide = 2 * column_width(0);
  if (row_h_ * rows_ > h()) scroll_->type(wide > w() ? Fl_Scroll::BOTH_ALWAYS : Fl_Scroll::VERTICAL_ALWAYS);
  else if (!first_ || !first_->first) scroll_->type(0);
  else if (wide > w()) scroll_->type(Fl_Scroll::HORIZONTAL_ALWAYS);
}

int CellTable::handle(int event) {
  switch (event) {
    case FL_PUSH:
      track_pointer(0, Fl::event_x(), Fl::event_y());
      break;
    case FL_LEAVE:
      if (Fl_Window* win = window()) win->cursor(FL_CURSOR_ARROW, BLACK, WHITE);
      resize_state_ = 0;
      break;
    case FL_MOVE:
      if (resize_state_ == 1) track_pointer(1, Fl::event_x(), Fl::event_y());
      break;
    default:
      break;
  }
  return Fl_Group::handle(event);
}

int CellTable::track_pointer(int mode, int px, int py) {
  if (px > x() + w() - 30) return 0;
  int row = -1;
  if (resize_state_ == 0) {
    const int cx = px + (scroll_ ? scroll_->xposition() : 0);
    const int cy = py + (scroll_ ? scroll_->yposition() : 0);
    int col = -1;
    if (cy >= origin_y()) {
      row = (cy - origin_y() - 1) / row_h_;
      int border = origin_x();
      int i = 0;
      for (TableCell* t = first_ ? first_->first : nullptr; t; t = t->next, ++i) {
        border += t->widget->w();
        if (border >= cx || !t->next) break;
      }
      if (cols_ > 0 && border - cx < 5) col = i;
    }
    g_resize_column = col;
  }
  Fl_Window* win = window();
  if (mode == 0) {
    if (resize_state_ == 1) {
      resize_state_ = 0;
      if (win) win->cursor(FL_CURSOR_ARROW, BLACK, WHITE);
    } else if (row == 0) {
      if (g_resize_column != -1) {
        resize_state_ = 1;
        anchor_x_ = px;
        if (win) win->cursor(FL_CURSOR_WE, BLACK, WHITE);
      }
    } else if (row >= 1) {
      select_row(row);
    }
  } else if (resize_state_ == 1) {
    const int old = column_width(g_resize_column);
    set_column_width(g_resize_column, old + px - anchor_x_);
    anchor_x_ = px;
  }
  return 1;
}
