// The Input page of the curve editor: the edited curve as a table of
// numbered (x, y) rows, kept in step with the canvas. Canvas edits arrive
// as commands and are mirrored into the table; typed rows reach the canvas
// with Apply, while Delete and Clear act on the canvas at once.
#pragma once

#include <vector>

#include "autosetup/framework/cg_simple_list.h"
#include "autosetup/framework/ce_values.h"

class CgPntLst : public CgSimpleList {
 public:
  explicit CgPntLst(CgWnd* parent = nullptr) : CgSimpleList(parent) {}
  const CeClassRecord* get_runtime_class() const override;
  static CeClassRecord class_record;
  int on_init() override;
  void on_row_clicked() override;               // on_point_cell_clicked
  void on_input_cell_changed(int row) override;  // on_point_row_edited
  void on_cell_created(int column, void* widget) override;  // style_point_cell

  void append_point_row();
  void insert_point_row();
  void delete_selected_row();
  void renumber_rows();
  void highlight_selected_row();
  int read_selected_point(CePoint2d& p);
  // 1 when a row is marked: an empty cell, or x above the next row's x in
  // a curve of a kind.
  int validate_rows();
};

class CgCrvIpt : public CgWnd {
 public:
  explicit CgCrvIpt(CgWnd* parent = nullptr);
  ~CgCrvIpt() override;
  const CeClassRecord* get_runtime_class() const override;
  static CeClassRecord class_record;
  const CgMsgMap* get_message_map() const override;
  int on_init() override;             // init_input_page
  void on_destroy() override;
  void on_update_controls() override;  // update_input_page

  void reload_and_select(int row);
  void append_table_point(const CePoint2d& p);
  void insert_table_point(int row, const CePoint2d& p);
  void set_table_point(int row, const CePoint2d& p, int reload);
  void delete_table_row(int row);
  void track_row_edit();
  void rebuild_baseline();
  void on_add();
  void on_insert();
  void on_delete();
  void on_apply();
  void on_clear();

  CgPntLst* list = nullptr;
  std::vector<int> new_rows;
  std::vector<int> edited_rows;
  std::vector<CePoint2d> baseline;
  int bottom_margin = 0;
  int gap_apply_delete = 0;
  int gap_delete_add = 0;
  int gap_list_add = 0;
  int button_height = 0;
  int pane_width = 0, pane_height = 0;

  static const CgMsgMap message_map;
};

void reload_point_table(CgCrvIpt& page);
