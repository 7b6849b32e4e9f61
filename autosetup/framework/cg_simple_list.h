// CgSimpleList: a vertically scrolling grid of rows, one widget per column
// (input, output, label, push button or check button), rows inserted and
// deleted one at a time, cell texts set and read by row and column.
// Subclasses fill it from their data and hear of clicks and cell activity
// through four operations that do nothing here.
#pragma once

#include "autosetup/framework/cg_window.h"

enum ListCellKind { LIST_INPUT = 0, LIST_OUTPUT = 1, LIST_LABEL = 2, LIST_BUTTON = 3, LIST_CHECK = 4 };

struct ListColumn {
  int width = 50;
  int kind = LIST_INPUT;
};

class CgSimpleList : public CgWnd {
 public:
  explicit CgSimpleList(CgWnd* parent = nullptr);  // init_simple_list
  ~CgSimpleList() override;
  const CeClassRecord* get_runtime_class() const override;
  static CeClassRecord class_record;
  const CgMsgMap* get_message_map() const override;
  int on_init() override;
  void on_destroy() override;

  virtual void on_row_clicked() {}
  virtual void on_input_cell_changed(int /*row*/) {}
  virtual void on_cell_activated() {}
  virtual void on_cell_created(int /*column*/, void* /*widget*/) {}

  int set_column_count(int n);
  int set_column_width(int column, int width);
  int set_column_kind(int column, int kind);
  int get_row_count() const { return row_count; }
  int get_current_row() const { return current_row; }
  void set_current_row(int row);
  int get_edited_row() const { return edited_row; }
  int insert_row(int index);
  int delete_row(int row);
  int delete_all_rows();
  int set_cell_text(int row, int column, const char* text);
  // The buffer must hold the whole text.
  int get_cell_text(int row, int column, char* buffer);
  // The widget of a cell, or null.
  void* cell_widget(int row, int column) const;
  void layout_rows_from(int row);
  void show_row(int row);
  void resize_list(int x, int y, int w, int h);

  // The grid click: the column and row under the pointer.
  void on_grid_push();
  // An input cell fired.
  void on_input_fired(void* widget);

  int column_count = 0;
  int row_count = 0;
  int current_column = -1;
  int current_row = -1;
  int row_height = 20;
  int edited_row = -1;
  void* scroll = nullptr;
  ListColumn* columns = nullptr;
  CePtrList rows{10};  // ListRow pointers, owned

  static const CgMsgMap message_map;

 private:
  void free_row(void* row);
  void place_rows(int first, int top);
};
