// The list window of the auto-setup module on the toolkit: rows of cells
// laid out by column, texts by row and column, clicks and fired inputs
// reported to the subclass, and rows scrolled into view.
#include <FL/Fl.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Scrollbar.H>
#include <FL/Fl_Widget.H>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "autosetup/framework/cg_simple_list.h"
#include "base/setup_windows.h"
#include "support/kvtest.h"

namespace {

class ProbeList : public CgSimpleList {
 public:
  using CgSimpleList::CgSimpleList;
  int clicked = 0, changed = -2, activated = 0, created = 0;
  void on_row_clicked() override { ++clicked; }
  void on_input_cell_changed(int row) override { changed = row; }
  void on_cell_activated() override { ++activated; }
  void on_cell_created(int, void*) override { ++created; }
};

Fl_Widget* W(void* w) { return static_cast<Fl_Widget*>(w); }

struct ListFixture : ::testing::Test {
  CgDialog dialog;
  ProbeList list{&dialog};

  void SetUp() override {
    set_wnd_size(dialog, 300, 200, "List");
    ASSERT_EQ(create_wnd_from_template(dialog, 0, 0), 1) << "an optional template falls back to a window";
    ASSERT_EQ(create_wnd(list, 10, 10, 200, 100, nullptr), 1);
    ASSERT_NE(list.scroll, nullptr);
    show_wnd(dialog, 1);
    list.set_column_count(3);
    list.set_column_kind(0, LIST_OUTPUT);
    list.set_column_kind(1, LIST_INPUT);
    list.set_column_kind(2, LIST_BUTTON);
    list.set_column_width(0, 40);
    list.set_column_width(1, 60);
    list.set_column_width(2, 70);
  }

  // The cells of the scroll in the order they were made (rows appended).
  void* cell(int row, int column) {
    Fl_Group* g = W(list.scroll)->as_group();
    int k = 0;
    for (int i = 0; i < g->children(); ++i) {
      if (dynamic_cast<Fl_Scrollbar*>(g->child(i))) continue;
      if (k++ == row * 3 + column) return g->child(i);
    }
    return nullptr;
  }

  std::string text(int row, int column) {
    char buf[64];
    list.get_cell_text(row, column, buf);
    return buf;
  }
};

}  // namespace

TEST_F(ListFixture, RowsAreLaidOutByColumnAndKeepTheirTexts) {
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(list.insert_row(-1), i);
    list.set_cell_text(i, 0, std::to_string(i).c_str());
    list.set_cell_text(i, 2, ("b" + std::to_string(i)).c_str());
  }
  EXPECT_EQ(list.created, 9);
  EXPECT_EQ(list.insert_row(1), 1) << "before the second row";
  list.set_cell_text(1, 0, "new");
  EXPECT_EQ(list.get_row_count(), 4);
  const char* expected[] = {"0", "new", "1", "2"};
  for (int r = 0; r < 4; ++r) EXPECT_EQ(text(r, 0), expected[r]) << r;
  // Row k sits k rows below the scroll's top, columns side by side.
  int s[4];
  SETUPWNDSVC.widget_geometry(list.scroll, s);
  for (int r = 0; r < 4; ++r) {
    char buf[64];
    list.get_cell_text(r, 0, buf);
    for (int k = 0; k < W(list.scroll)->as_group()->children(); ++k) {
      Fl_Widget* w = W(list.scroll)->as_group()->child(k);
      auto* in = dynamic_cast<Fl_Input_*>(w);
      if (in && in->type() == FL_NORMAL_OUTPUT + 0 && std::strcmp(in->value(), buf) == 0) {
        EXPECT_EQ(w->y(), s[1] + 2 + r * 20) << r;
        EXPECT_EQ(w->x(), s[0] + 2);
      }
    }
  }
  EXPECT_EQ(text(2, 2), "b1");
  EXPECT_EQ(list.set_cell_text(0, 0, ""), 0);
  EXPECT_EQ(list.set_cell_text(9, 0, "x"), 0);
  char buf[8] = "junk";
  EXPECT_EQ(list.get_cell_text(1, 2, buf), 0) << "a label never set";
  EXPECT_STREQ(buf, "");

  list.set_current_row(2);
  EXPECT_EQ(list.delete_row(2), 1);
  EXPECT_EQ(list.get_current_row(), -1);
  EXPECT_EQ(text(2, 0), "2");
  EXPECT_EQ(list.delete_row(7), 0);
  EXPECT_EQ(list.delete_all_rows(), 1);
  EXPECT_EQ(list.get_row_count(), 0);
  EXPECT_EQ(list.set_column_count(0), 0);
}

TEST_F(ListFixture, ClicksAndFiredCellsReachTheSubclass) {
  for (int i = 0; i < 3; ++i) list.insert_row(-1);
  int s[4];
  SETUPWNDSVC.widget_geometry(list.scroll, s);
  // A push in the second column of the third row.
  Fl::e_x = s[0] + 2 + 40 + 10;
  Fl::e_y = s[1] + 2 + 2 * 20 + 5;
  W(list.scroll)->handle(FL_PUSH);  // the scroll's callback runs the map entry
  EXPECT_EQ(list.clicked, 1);
  EXPECT_EQ(list.current_column, 1);
  EXPECT_EQ(list.current_row, 2);
  // Right of the last column: nothing.
  Fl::e_x = s[0] + 2 + 40 + 60 + 70 + 5;
  dispatch_wnd_cmd(&list, "IDC_SRC_PUSH_", 0);
  EXPECT_EQ(list.clicked, 1);
  // The input of row 1 fires.
  Fl_Widget* input = W(cell(1, 1));
  ASSERT_NE(dynamic_cast<Fl_Input*>(input), nullptr);
  input->do_callback();
  EXPECT_EQ(list.changed, 1);
  EXPECT_EQ(list.get_edited_row(), 1);
  W(cell(0, 2))->do_callback();
  EXPECT_EQ(list.activated, 1);
}

TEST_F(ListFixture, ShowRowStacksTheRowsSoThatTheRowIsInView) {
  for (int i = 0; i < 12; ++i) list.insert_row(-1);
  int s[4];
  SETUPWNDSVC.widget_geometry(list.scroll, s);
  // 12 rows of 20 in a scroll of 100: row 10 goes to the bottom region,
  // the last row at the bottom.
  list.show_row(10);
  EXPECT_EQ(W(cell(11, 0))->y(), s[3] + s[1] - 12 * 20 + 2 + 11 * 20);
  list.show_row(0);
  EXPECT_EQ(W(cell(0, 0))->y(), s[1] + 2);
  list.show_row(3);
  EXPECT_EQ(W(cell(3, 0))->y(), s[1] + 2 + 3 * 20) << "already in view, rows below it overflowing";
  list.show_row(12);
  EXPECT_EQ(W(cell(0, 0))->y(), s[1] + 2) << "no such row";
}
