// The table widget on the screen: its scroll bars as rows and columns
// grow, and a column widened by click, move, click on its title border.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Scroll.H>

#include <memory>

#include "app/utilities/cell_table.h"
#include "support/kvtest.h"

namespace {

struct Shown {
  std::unique_ptr<Fl_Double_Window> win;
  CellTable* table = nullptr;
  Shown(int w, int h) : win(std::make_unique<Fl_Double_Window>(400, 400, "table")) {
    table = new CellTable(10, 10, w, h);
    win->end();
    table->add_columns(2);
    table->set_column_width(0, 90);
    table->set_column_width(1, 90);
    table->set_column_title(0, "X");
    table->set_column_title(1, "Y");
    win->show();
    kvtest::pump(0.2);
  }
  // One pointer event at window position (x, y), as the toolkit sends it.
  void send(int event, int x, int y) {
    Fl::e_x = x;
    Fl::e_y = y;
    Fl::e_x_root = win->x_root() + x;
    Fl::e_y_root = win->y_root() + y;
    Fl::e_keysym = FL_Button + FL_LEFT_MOUSE;
    Fl::e_state = event == FL_PUSH ? FL_BUTTON1 : 0;
    Fl::handle(event, win.get());
    Fl::e_state = 0;
  }
  void click(int x, int y) {
    send(FL_PUSH, x, y);
    send(FL_RELEASE, x, y);
  }
};

TEST(CellTableGui, ScrollBarsFollowRowsAndColumnZero) {
  Shown s(200, 100);
  for (int i = 0; i < 4; ++i) s.table->append_row();
  kvtest::pump(0.2);
  Fl_Scroll* sc = s.table->scroll_area();
  EXPECT_FALSE(sc->scrollbar.visible()) << "five rows of 20 fit in 100";
  s.table->append_row();
  kvtest::pump(0.2);
  EXPECT_TRUE(sc->scrollbar.visible());
  EXPECT_FALSE(sc->hscrollbar.visible());
  // Deleting rows keeps the bar that was shown.
  s.table->delete_row(5);
  s.table->delete_row(4);
  kvtest::pump(0.2);
  EXPECT_TRUE(sc->scrollbar.visible());
  EXPECT_FALSE(sc->hscrollbar.visible());
  // Twice column 0 wider than the table: the horizontal bar, with the
  // vertical one again once the rows are taller than the table.
  s.table->set_column_width(0, 110);
  kvtest::pump(0.2);
  EXPECT_TRUE(sc->hscrollbar.visible());
  EXPECT_FALSE(sc->scrollbar.visible());
  for (int i = 0; i < 3; ++i) s.table->append_row();
  kvtest::pump(0.2);
  EXPECT_TRUE(sc->scrollbar.visible());
  EXPECT_TRUE(sc->hscrollbar.visible());
}

TEST(CellTableGui, ColumnWidenedByClickMoveClick) {
  Shown s(300, 200);
  for (int i = 0; i < 3; ++i) s.table->append_row();
  s.table->select_row(2);
  kvtest::pump(0.2);
  Fl_Widget* y_title = s.table->cell_widget(0, 1);
  Fl_Widget* y_cell = s.table->cell_widget(3, 1);
  const int border = 12 + 90;  // inside the 2-pixel frame
  ASSERT_EQ(y_title->x(), border);

  // Dragging with the button held resizes nothing.
  s.send(FL_PUSH, border - 3, 15);
  EXPECT_EQ(s.table->resizing(), 1);
  s.send(FL_DRAG, border + 20, 15);
  EXPECT_EQ(s.table->column_width(0), 90);
  s.send(FL_RELEASE, border + 20, 15);
  s.click(border + 20, 15);  // ends it
  EXPECT_EQ(s.table->resizing(), 0);

  // Click within 5 pixels left of the border, move 15 right, click.
  s.click(border - 3, 15);
  EXPECT_EQ(s.table->resizing(), 1);
  s.send(FL_MOVE, border + 4, 15);
  s.send(FL_MOVE, border + 12, 15);
  EXPECT_EQ(s.table->column_width(0), 105);
  EXPECT_EQ(y_title->x(), border + 15);
  EXPECT_EQ(y_cell->x(), border + 15);
  EXPECT_EQ(s.table->cell_widget(3, 0)->w(), 105);
  s.click(border + 12, 12 + 20 * 3 + 5);  // on row 3: ends the resize, selects nothing
  EXPECT_EQ(s.table->resizing(), 0);
  EXPECT_EQ(s.table->selected_row(), 2);
  s.send(FL_MOVE, border + 40, 15);
  EXPECT_EQ(s.table->column_width(0), 105);

  // A click on a data row selects it; within 30 pixels of the right edge
  // nothing happens.
  s.click(50, 12 + 20 * 3 + 5);
  EXPECT_EQ(s.table->selected_row(), 3);
  s.click(10 + 300 - 20, 12 + 20 + 5);
  EXPECT_EQ(s.table->selected_row(), 3);
}

}  // namespace
