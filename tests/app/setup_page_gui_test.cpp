// A described page of the set-up windows keeps its controls where the
// description puts them, and moving the page moves them without stretching.
#include <gtest/gtest.h>

#include <FL/Fl_Group.H>
#include <FL/Fl_Widget.H>

#include <cstring>
#include <map>
#include <string>

#include "base/setup_windows.h"
#include "support/kvtest.h"

namespace {

std::map<std::string, Fl_Widget*> g_controls;
void keep(void*, const char* id, void* widget) { g_controls[id] = static_cast<Fl_Widget*>(widget); }

TEST(SetupPage, ControlsKeepTheirPlaceAndSize) {
  kvtest::show_frame();
  g_controls.clear();
  char caption[64];
  auto* page = static_cast<Fl_Group*>(
      SETUPWNDSVC.build_template_group("proc_curve_input", 0, 0, keep, nullptr, caption, 63));
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->w(), 290);
  EXPECT_EQ(page->h(), 416);
  Fl_Widget* add = g_controls["ID_BTN_EDIT_ADD"];
  ASSERT_NE(add, nullptr);
  EXPECT_EQ(add->x(), 5);
  EXPECT_EQ(add->y(), 318);
  EXPECT_EQ(add->w(), 137);
  EXPECT_EQ(add->h(), 25);
  EXPECT_EQ(g_controls["ID_GRP_PANE"]->h(), 416);
  // Placed on a tab: moved, not stretched.
  page->resize(10, 34, 290, 416);
  EXPECT_EQ(add->x(), 15);
  EXPECT_EQ(add->y(), 352);
  EXPECT_EQ(add->w(), 137);
  EXPECT_EQ(g_controls["ID_GRP_PANE"]->w(), 290);
  delete page;
}

}  // namespace
