// The dialog column on the screen: real windows opened by the placement
// protocol, moved with the side panel from the left to the right edge.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Window.H>

#include <memory>
#include <vector>

#include "app/utilities/dialog_placement.h"
#include "app/graphics_view.h"
#include "app/graphics_view_widget.h"
#include "app/main_window.h"
#include "app/menu.h"
#include "app/startup.h"
#include "support/kvtest.h"

namespace {

// Opens a dialog of the given height as every placed dialog does.
std::unique_ptr<Fl_Window> open_placed(int h) {
  int x = 0, y = 0;
  get_dialog_origin(&x, &y);
  auto w = std::make_unique<Fl_Window>(x, y, 180, h, "placed");
  w->end();
  w->show();
  push_dialog_origin(0, h + 20, w.get());
  return w;
}

TEST(DialogPlacementGui, ThreeOpenDialogsFollowThePanelToTheRight) {
  kvtest::show_frame();
  init_dialog_placement();
  PANELSIDE = 0;
  rebase_dialog_origin();
  const int left_x = MAINWIN->x() - VIEWPLACE / 2;
  ASSERT_EQ(DLGPLACE.x[0], left_x);
  const int base_y = DLGPLACE.y[0];

  std::vector<std::unique_ptr<Fl_Window>> open;
  for (int h : {150, 200, 120}) open.push_back(open_placed(h));
  kvtest::settle();
  EXPECT_EQ(open[1]->y() - open[0]->y(), 170);
  EXPECT_EQ(open[2]->y() - open[1]->y(), 220);

  set_panel_side(1);
  kvtest::settle();
  const int right_x = MAINWIN->x() + MAINWIN->w() - 198;
  const int ys[3] = {base_y, base_y + 170, base_y + 390};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(open[i]->x(), right_x) << "dialog " << i;
    EXPECT_EQ(open[i]->y(), ys[i]) << "dialog " << i;
  }
  EXPECT_EQ(graphics_view->x(), 0);
  EXPECT_EQ(graphics_view->y(), 62);
  EXPECT_EQ(DLGPLACE.side, right_x > 400 ? 1 : 0);
  EXPECT_EQ(PANELSIDE, 1);
  int x = 0, y = 0;
  get_dialog_origin(&x, &y);
  EXPECT_EQ(x, right_x) << "the next dialog opens in the moved column";

  // The side it already has: nothing moves.
  open[0]->position(5, 5);
  set_panel_side(1);
  kvtest::settle();
  EXPECT_EQ(open[0]->x(), 5);

  // Back to the left through the Option menu's Left Menu item (checked).
  set_menu_item_value("Option#Left Menu", 1);
  option_left_menu();
  kvtest::settle();
  EXPECT_EQ(PANELSIDE, 0);
  EXPECT_EQ(graphics_view->x(), 200);
  EXPECT_EQ(open[2]->x(), left_x);
  EXPECT_EQ(open[2]->y(), ys[2]);

  for (int i = 0; i < 3; ++i) pop_dialog_origin();
  EXPECT_EQ(DLGPLACE.depth, 0);
}

}  // namespace
