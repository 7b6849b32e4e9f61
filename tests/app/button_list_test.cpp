// The button list without a display: items, selection rules, the scroll
// bar and the sizes. Clicks are the buttons' own callbacks.
#include <gtest/gtest.h>

#include <FL/Fl_Button.H>
#include <FL/Fl_Pack.H>
#include <FL/Fl_Scroll.H>

#include <memory>
#include <string>
#include <vector>

#include "app/button_list.h"

namespace {

constexpr int FG = 56, BG = 49;

struct ListFixture : testing::Test {
  std::unique_ptr<ButtonList> list{init_button_list(5, 5, 186, 25)};
  void TearDown() override { list->end(); }

  void add(std::initializer_list<const char*> labels) {
    for (const char* l : labels) ASSERT_NE(add_button_list_item(list.get(), l, FG, BG), nullptr);
  }
  ButtonListItem* item(int i) { return button_list_item_at(list.get(), i); }
  // A click on the item's button, as the toolkit delivers it.
  void click(int i) { item(i)->button->do_callback(); }
  bool shows_normal(int i) {
    return item(i)->button->color() == Fl_Color(BG) && item(i)->button->labelcolor() == Fl_Color(FG);
  }
  bool shows_swapped(int i) {
    return item(i)->button->color() == Fl_Color(FG) && item(i)->button->labelcolor() == Fl_Color(BG);
  }
};

TEST_F(ListFixture, ConstructionAndItemButtons) {
  EXPECT_EQ(list->count, 0);
  EXPECT_EQ(list->row_height, 25);
  EXPECT_EQ(list->visible_rows, 1);
  EXPECT_EQ(list->mode, 1);
  EXPECT_EQ(list->children(), 1) << "the scroll area is the only child";
  EXPECT_EQ(list->scroll->box(), FL_DOWN_FRAME);
  EXPECT_EQ(list->scroll->type(), 0) << "no scroll bars";
  EXPECT_EQ(list->resizable(), list->pack);

  add({"ROW", "A label longer than thirty-one characters"});
  ButtonListItem* a = item(0);
  EXPECT_EQ(a->selected, -1);
  EXPECT_EQ(a->mode, 1);
  EXPECT_STREQ(a->button->label(), "ROW");
  EXPECT_EQ(a->button->labelfont(), FL_HELVETICA_BOLD);
  EXPECT_EQ(a->button->labelsize(), 12);
  EXPECT_EQ(a->button->box(), FL_ENGRAVED_BOX);
  EXPECT_EQ(a->button->h(), 25);
  EXPECT_TRUE(shows_normal(0));
  EXPECT_EQ(std::string(item(1)->label), std::string("A label longer than thirty-one characters").substr(0, 31));
  EXPECT_EQ(list->pack->children(), 2);
  EXPECT_EQ(first_button_list_item(list.get()), a);
  EXPECT_EQ(last_button_list_item(list.get()), item(1));
  EXPECT_EQ(item(1)->prev, a);
  EXPECT_EQ(button_list_item_at(list.get(), 2), nullptr);
  EXPECT_EQ(button_list_item_at(list.get(), -1), nullptr);
}

TEST_F(ListFixture, ScrollBarFollowsTheCountAgainstTheVisibleRows) {
  add({"ONE"});
  EXPECT_EQ(list->scroll->type(), 0);
  add({"TWO"});
  EXPECT_EQ(list->scroll->type(), Fl_Scroll::VERTICAL_ALWAYS) << "two items in one visible row";
  remove_button_list_item(list.get(), 5);
  EXPECT_EQ(button_list_count(list.get()), 2) << "an index past the end removes nothing";
  remove_button_list_item(list.get(), 1);
  EXPECT_EQ(button_list_count(list.get()), 1);
  EXPECT_EQ(list->scroll->type(), 0);
  EXPECT_EQ(list->pack->children(), 1);

  add({"TWO", "THREE"});
  clear_button_list(list.get());
  EXPECT_EQ(button_list_count(list.get()), 0);
  EXPECT_EQ(list->first, nullptr);
  EXPECT_EQ(list->last, nullptr);
  EXPECT_EQ(list->scroll->type(), 0);
  EXPECT_EQ(list->pack->children(), 0);
}

TEST_F(ListFixture, SingleSelectionRestoresTheStoredColours) {
  add({"A", "B", "C"});
  click(0);
  EXPECT_EQ(item(0)->selected, 1);
  EXPECT_TRUE(shows_swapped(0));
  set_button_item_color(list.get(), 0, 3);  // the button only; the item keeps BG
  click(2);
  EXPECT_EQ(item(0)->selected, -1);
  EXPECT_TRUE(shows_normal(0)) << "colours come back from the item, not from the button";
  EXPECT_EQ(item(1)->selected, -1);
  EXPECT_EQ(item(2)->selected, 1);
  EXPECT_TRUE(shows_swapped(2));
  EXPECT_EQ(item(2)->clicked_index, 2);
}

TEST_F(ListFixture, ToggleSelection) {
  set_button_list_mode(list.get(), 0);
  add({"A", "B"});
  EXPECT_EQ(item(0)->mode, 0);
  click(0);
  click(1);
  EXPECT_EQ(item(0)->selected, 1);
  EXPECT_EQ(item(1)->selected, 1) << "toggle items leave the others alone";
  click(0);
  EXPECT_EQ(item(0)->selected, -1);
  EXPECT_TRUE(shows_normal(0));

  // A state of 0 (set from outside) counts as selected for the toggle.
  set_button_item_selected(list.get(), 1, 0);
  EXPECT_EQ(item(1)->selected, 0);
  click(1);
  EXPECT_EQ(item(1)->selected, -1);
  EXPECT_TRUE(shows_normal(1));

  // click_button_list_item marks the item first, so a toggle item ends
  // up not selected.
  click_button_list_item(list.get(), 0);
  EXPECT_EQ(item(0)->selected, -1);
}

TEST_F(ListFixture, SelectWithoutCallbackAndRemoveSelected) {
  int calls = 0;
  set_button_list_mode(list.get(), 0);
  for (const char* l : {"A", "B", "C", "D"})
    add_button_list_item_cb(list.get(), l, FG, BG, [](Fl_Widget*, ButtonListItem* it) { ++*static_cast<int*>(it->data); },
                            &calls);
  select_button_item(list.get(), 1);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(item(1)->selected, 1);
  EXPECT_TRUE(shows_swapped(1));
  select_button_item(list.get(), 1);
  EXPECT_TRUE(shows_swapped(1)) << "a selected item is not swapped back";
  click(3);
  EXPECT_EQ(calls, 1);
  remove_selected_button_items(list.get());
  ASSERT_EQ(button_list_count(list.get()), 2);
  EXPECT_STREQ(item(0)->label, "A");
  EXPECT_STREQ(item(1)->label, "C");
  EXPECT_EQ(button_item_data(list.get(), 1), &calls);
  EXPECT_EQ(button_item_data(list.get(), 2), nullptr);
}

// Rows with the same label (repeated menu texts, empty rows) each answer
// their own position.
TEST_F(ListFixture, IdenticalLabelsAnswerTheirOwnPosition) {
  std::vector<int> seen;
  for (int i = 0; i < 4; ++i)
    add_button_list_item_cb(list.get(), i == 1 ? "X" : "", FG, BG,
                            [](Fl_Widget*, ButtonListItem* it) {
                              static_cast<std::vector<int>*>(it->data)->push_back(it->clicked_index);
                            },
                            &seen);
  for (int i : {3, 2, 0, 1}) click(i);
  EXPECT_EQ(seen, (std::vector<int>{3, 2, 0, 1}));
}

TEST_F(ListFixture, AppearanceSettersChangeTheButtonOnly) {
  add({"A", "B"});
  set_button_items_label_color(list.get(), 7);
  EXPECT_EQ(button_item_label_color(list.get(), 0), 7);
  EXPECT_EQ(item(0)->label_color, FG);
  set_button_item_label_color(list.get(), 1, 9);
  EXPECT_EQ(button_item_label_color(list.get(), 1), 9);
  EXPECT_EQ(button_item_label_color(list.get(), 2), -1);
  set_button_items_color(list.get(), 4);
  EXPECT_EQ(item(1)->button->color(), Fl_Color(4));
  set_button_item_align(list.get(), 0, FL_ALIGN_INSIDE | FL_ALIGN_LEFT);
  EXPECT_EQ(item(0)->button->align(), FL_ALIGN_INSIDE | FL_ALIGN_LEFT);

  set_button_item_label(list.get(), 0, "NEW NAME");
  EXPECT_STREQ(item(0)->button->label(), "NEW NAME");
  set_button_item_label(list.get(), 0, nullptr);
  EXPECT_STREQ(item(0)->label, "NEW NAME");
  set_button_item_label(list.get(), 1, std::string(40, 'z').c_str());
  EXPECT_EQ(std::string(item(1)->label), std::string(31, 'z'));
  set_button_item_color(list.get(), 9, 1);  // out of range: nothing
}

TEST_F(ListFixture, RowsGrowTheListButNeverShrinkIt) {
  set_button_list_rows(list.get(), 4);
  EXPECT_EQ(list->h(), 100);
  EXPECT_EQ(list->scroll->h(), 100);
  EXPECT_EQ(list->pack->h(), 100);
  EXPECT_EQ(list->height, 100);
  set_button_list_rows(list.get(), 1);
  EXPECT_EQ(list->visible_rows, 1);
  EXPECT_EQ(list->h(), 100) << "the scroll area is 100 high already";

  list->resize(5, 5, 206, 150);
  EXPECT_EQ(list->pack->w(), 206);
  EXPECT_EQ(list->pack->h(), 150);
}

}  // namespace
