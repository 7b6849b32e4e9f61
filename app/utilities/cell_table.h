// CellTable: a grid of cells in a scroll area, one row of column titles
// (row 0) above any number of data rows (1 .. row count - 1), each data cell
// an input field. Owners add the columns once, set their widths and titles,
// then append rows and fill them; the user edits the cells, picks a row by
// clicking it and widens a column by click, move, click on a title border.
// Only the frame includes this header.
#pragma once

#include <FL/Fl_Group.H>

class Fl_Scroll;
class Fl_Widget;

struct TableCell {
  int cell_class = 0;  // 0 title, 1 data
  Fl_Widget* widget = nullptr;
  int kind = 2;        // 0 integer, 2 floating point, else plain text
  int width = 70;
  TableCell* next = nullptr;
};

struct TableRow {
  TableCell* first = nullptr;
  TableCell* last = nullptr;
  TableRow* next = nullptr;
};

constexpr int MSG_TABLE_NO_MEMORY = 100040;

// Operations returning int give 1 when done and 0 when an argument is out
// of range or memory ran out (message 100040); the table is then unchanged.
class CellTable : public Fl_Group {
 public:
  CellTable(int x, int y, int w, int h, const char* label = nullptr);
  ~CellTable() override;

  int add_columns(int n);
  int set_column_width(int col, int width);
  // The text is not copied: it must outlive the table.
  int set_column_title(int col, const char* text);
  int set_cell_text(int row, int col, const char* text);
  // The data cell's text, null out of range.
  const char* cell_text(int row, int col) const;
  int select_row(int row);
  int swap_with_next_row(int row);
  int swap_with_previous_row(int row);
  // The new row's number; -1 without columns, 0 when memory ran out.
  int append_row();
  int insert_row_after(int row);
  int delete_row(int row);
  // Data rows made later are editable (non-zero) or read-only (0).
  void set_editable(int flag) { editable_ = flag; }
  int set_cell_active(int row, int col, int on);
  int handle(int event) override;
  // A click (mode 0) or a move while a column is being widened (mode 1) at
  // window position (px, py); 0 near the right edge, where nothing happens.
  int track_pointer(int mode, int px, int py);

  int row_count() const { return rows_; }
  int column_count() const { return cols_; }
  int selected_row() const { return selected_; }
  int column_width(int col) const;
  int resizing() const { return resize_state_; }
  Fl_Scroll* scroll_area() const { return scroll_; }
  Fl_Widget* cell_widget(int row, int col) const;

 private:
  int origin_x() const;
  int origin_y() const;
  TableRow* row_at(int row) const;
  TableCell* cell_at(int row, int col) const;
  void apply_scrollbar_rule();
  int swap_rows(int a);

  TableRow* first_ = nullptr;
  TableRow* last_ = nullptr;
  Fl_Scroll* scroll_ = nullptr;
  int text_size_ = 12;
  int rows_ = 0;
  int cols_ = 0;
  int col_cap_ = 32;
  int row_h_ = 20;
  int selected_ = -1;
  int sel_colour_ = 255;
  int anchor_x_ = 0;
  int editable_ = 0;
  int resize_state_ = 0;
};
