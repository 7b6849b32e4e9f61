#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Menu_Bar.H>
#include <FL/Fl_Menu_Item.H>

#include <cstring>
#include <string>
#include <vector>

#include "app/menu.h"
#include "support/kvtest.h"

namespace {

std::vector<std::string> g_calls;
void fake_save() { g_calls.push_back("save"); }
void fake_rotation() { g_calls.push_back("rotation"); }
void fake_other() { g_calls.push_back("other"); }

CommandHandler fake_lookup(const char* keyword) {
  if (std::strcmp(keyword, "KVMENUFILESAVE") == 0) return fake_save;
  if (std::strcmp(keyword, "KVMENUVIEWROTATION") == 0) return fake_rotation;
  return fake_other;
}

// What the main window's global key handler does with a shortcut that no
// widget took.
int extra_key_handler(int event) { return event == FL_SHORTCUT ? run_menu_shortcut() : 0; }

// A key press as the toolkit delivers it.
void press(Fl_Window* w, int key, int state, const char* text) {
  static char buffer[8];
  std::snprintf(buffer, sizeof buffer, "%s", text);
  Fl::e_keysym = key;
  Fl::e_state = state;
  Fl::e_text = buffer;
  Fl::e_length = static_cast<int>(std::strlen(buffer));
  Fl::handle(FL_KEYBOARD, w);
}

}  // namespace

TEST(MenuBarGui, ShippedMenuFileBuildsTheBar) {
  set_menu_command_lookup(fake_lookup);
  std::string path = kvtest::install_dir() + "/English/kestrova.mnu";
  ASSERT_EQ(read_menu_file(path.c_str()), 1);

  Fl_Double_Window win(800, 400, "menu");
  Fl_Menu_Bar bar(0, 0, 800, 30);
  bar.menu(MENUITEMS);
  bar.global();
  win.end();
  win.show();
  kvtest::settle();

  // The bar shows the menus in file order.
  std::vector<std::string> labels;
  for (const Fl_Menu_Item* m = bar.menu(); m && m->label(); m = m->next()) labels.push_back(m->label());
  EXPECT_EQ(labels, (std::vector<std::string>{"File", "Parts", "Preprocess", "DFE", "BSE",
                                              "PostProcess", "SCP", "DSA", "QuickSetup",
                                              "Analysis", "Tools", "Option", "View", "Utilities",
                                              "Help"}));
  // The bar works on the array itself: a change made through a path shows.
  EXPECT_EQ(bar.menu(), MENUITEMS);
  set_menu_item_active("File#Save", 0);
  const Fl_Menu_Item* save = bar.find_item("File/Save");
  ASSERT_NE(save, nullptr);
  EXPECT_FALSE(save->active());
  set_menu_item_active("File#Save", 1);
  EXPECT_TRUE(save->active());

  // Ctrl+S reaches the save handler through the menu bar; F2, an extra
  // accelerator of the same entry, through the global key handler.
  Fl::add_handler(extra_key_handler);
  g_calls.clear();
  press(&win, 's', FL_CTRL, "\x13");
  press(&win, FL_F + 2, 0, "");
  press(&win, 'r', FL_CTRL, "\x12");
  press(&win, FL_F + 9, 0, "");  // bound to nothing
  EXPECT_EQ(g_calls, (std::vector<std::string>{"save", "save", "rotation"}));
  Fl::remove_handler(extra_key_handler);

  // Picking an entry with the mouse path of the toolkit runs its handler
  // with the entry's path as callback data.
  g_calls.clear();
  const Fl_Menu_Item* rot = bar.find_item("View/Rotation...");
  ASSERT_NE(rot, nullptr);
  EXPECT_STREQ(static_cast<const char*>(rot->user_data()), "view#rotation");
  bar.picked(rot);
  EXPECT_EQ(g_calls, std::vector<std::string>{"rotation"});
  // A toggle entry changes its tick when picked.
  const Fl_Menu_Item* tips = bar.find_item("Option/Show Icon Tips");
  ASSERT_NE(tips, nullptr);
  bar.picked(tips);
  EXPECT_EQ(get_menu_item_value("Option#Show Icon Tips"), 0);

  win.hide();
  bar.menu(nullptr);
  free_menu();
  free_extra_shortcuts();
  set_menu_command_lookup(nullptr);
}
