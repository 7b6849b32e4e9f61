// The part list panel: its rows (name, blanks, four ID digits, part
// colour on black), its height, the marks of each dialog, the current-part
// label, and the per-part marks kept for the database file.
#include <gtest/gtest.h>

#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>

#include <cstring>
#include <string>

#include "app/utilities/palette.h"
#include "app/button_list.h"
#include "app/side_panel.h"
#include "model/db_format_fixture.h"
#include "app/part_list.h"
#include "model/parts.h"
#include "model/store.h"

namespace {

class PartList : public ::testing::Test {
 protected:
  void SetUp() override {
    dbtest::fresh_model();
    std::memset(GATTR, 0, sizeof GATTR);
  }
  void TearDown() override { free_part_list(); }

  void parts(int n) {
    for (int i = 1; i <= n; ++i) {
      ASSERT_EQ(add_part(("P" + std::to_string(i)).c_str()), i);
      GATTR[i] = i;
    }
  }
  static std::string label(int r) { return button_list_item_at(PARTLIST, r)->label; }
};

}  // namespace

TEST_F(PartList, RowsShowNameAndFourIdDigitsInThePartColour) {
  parts(2);
  PARTID[1] = 123456;
  std::memcpy(PARTNAME[2], "AB\0CD   ", 8);  // a zero byte inside the name
  PARTROWSEL = 5;
  ONOFFLAST = LISTROWSEL = 3;
  ButtonList* list = build_part_list(5, 108, 186, 1, nullptr, nullptr);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(PARTLIST, list);
  EXPECT_EQ(no_part_list_open(), 0);
  ASSERT_EQ(button_list_count(list), 2);
  EXPECT_EQ(label(0), "P1         1234");
  EXPECT_EQ(label(1), "AB CD      2   ");
  EXPECT_EQ(std::string(PARTNAME[2], 8), "AB CD   ") << "the blank is written back";
  ButtonListItem* row = button_list_item_at(list, 0);
  EXPECT_EQ(row->label_color, static_cast<int>(get_palette_color(0)));
  EXPECT_EQ(row->bg_color, TOOLKIT_BLACK);
  EXPECT_EQ(row->mode, 1);
  EXPECT_EQ(PARTROWSEL, 0);
  EXPECT_EQ(ONOFFLAST, -1);
  EXPECT_EQ(LISTROWSEL, -1);
  EXPECT_EQ(list->x(), 5);
  EXPECT_EQ(list->y(), 108);
  EXPECT_EQ(list->w(), 186);
  EXPECT_EQ(list->h(), 50);
  free_part_list();
  EXPECT_EQ(PARTLIST, nullptr);
  EXPECT_EQ(no_part_list_open(), 1);
}

TEST_F(PartList, HeightFollowsTheRowCountUpToFive) {
  struct Case {
    int parts, height, visible;
  } cases[] = {{0, 25, 1}, {1, 25, 1}, {5, 125, 5}, {7, 125, 5}};
  for (const Case& c : cases) {
    dbtest::fresh_model();
    parts(c.parts);
    ButtonList* list = build_part_list(0, 0, 186, 0, nullptr, nullptr);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->h(), c.height) << c.parts;
    EXPECT_EQ(part_list_height(c.parts), c.height);
    EXPECT_EQ(list->visible_rows, c.visible);
    EXPECT_EQ(button_list_count(list), c.parts);
    EXPECT_EQ(button_list_item_at(list, 0) ? button_list_item_at(list, 0)->mode : 0, c.parts ? 0 : 0);
    free_part_list();
  }
  // A sublist shows the listed parts in list order.
  dbtest::fresh_model();
  parts(4);
  const int order[3] = {4, 1, 3};
  ButtonList* list = build_part_sublist(0, 0, 186, 1, nullptr, nullptr, 3, order);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(label(0).substr(0, 2), "P4");
  EXPECT_EQ(label(1).substr(0, 2), "P1");
  EXPECT_EQ(label(2).substr(0, 2), "P3");
  EXPECT_EQ(list->h(), 75);
}

TEST_F(PartList, EachDialogMarksItsRows) {
  parts(4);
  PARTTRANSP[1] = 0.5f;
  PARTTRANSP[2] = 0.999f;
  PARTTRANSP[3] = 0.001f;
  build_part_list(0, 0, 186, 0, nullptr, nullptr);
  mark_part_list_rows("Transparent");
  EXPECT_EQ(button_item_label_color(PARTLIST, 0), TOOLKIT_WHITE);
  for (int r : {1, 2, 3})
    EXPECT_EQ(button_item_label_color(PARTLIST, r), static_cast<int>(get_palette_color(r))) << r;
  free_part_list();

  PARTON[3] = 0;
  build_part_list(0, 0, 186, 0, nullptr, nullptr);
  mark_part_list_rows("Part Turn On/Off");
  EXPECT_EQ(button_item_label_color(PARTLIST, 2), TOOLKIT_WHITE);
  EXPECT_NE(button_item_label_color(PARTLIST, 1), TOOLKIT_WHITE);
  free_part_list();

  CURPART = 2;
  build_part_list(0, 0, 186, 1, nullptr, nullptr);
  mark_part_list_rows("Current Part");
  Fl_Button* b = button_list_item_at(PARTLIST, 1)->button;
  EXPECT_EQ(b->color(), get_palette_color(1)) << "the current row shows selected";
  EXPECT_EQ(b->labelcolor(), Fl_Color(TOOLKIT_BLACK));
  mark_part_list_rows("Something else");
  CURPART = 9;  // outside the table: nothing happens
  mark_part_list_rows("Current Part");
}

TEST_F(PartList, CurrentPartLabel) {
  parts(2);
  Fl_Box box(0, 0, 100, 20, CURPARTTEXT);
  CURPARTLABEL = &box;
  CURPART = 2;
  show_current_part();
  EXPECT_STREQ(CURPARTTEXT, "P2      ");
  EXPECT_EQ(box.labelcolor(), get_palette_color(1));
  CURPART = 0;
  show_current_part();
  EXPECT_STREQ(CURPARTTEXT, "        ");
  EXPECT_EQ(box.labelcolor(), get_palette_color(14));
  CURPARTLABEL = nullptr;
}

TEST_F(PartList, DieFaceMarksAndThickness) {
  set_dfe_part_mark_from_word(11, 4);
  EXPECT_EQ(is_dfe_part_marked(4), 1) << "shown + 10 x mark";
  set_dfe_part_mark_from_word(1, 4);
  EXPECT_EQ(is_dfe_part_marked(4), 0);
  mark_dfe_part(1000);
  EXPECT_EQ(is_dfe_part_marked(1000), 1);
  unmark_dfe_part(1000);
  EXPECT_EQ(is_dfe_part_marked(1000), 0);
  mark_dfe_part(7);
  clear_dfe_part_marks();
  EXPECT_EQ(is_dfe_part_marked(7), 0);
  set_part_thickness(3, 1.25f);
  set_part_thickness(0, 9.0f);
  set_part_thickness(1001, 9.0f);
  EXPECT_EQ(PARTTHICK[3], 1.25f);
  EXPECT_EQ(is_dfe_part_marked(0), 0);
}
