// The category dialog of a CAD import as the user sees it: its shape by
// the number of categories, the options and categories ticked, OK writing
// the file and Cancel leaving it alone.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Scroll.H>
#include <FL/Fl_Window.H>

#include <cstring>
#include <string>
#include <vector>

#include "app/category_dialog.h"
#include "app/frame_services.h"
#include "base/questions.h"
#include "support/kvtest.h"

namespace {

constexpr const char* TITLE = "Select Category";

std::string category_file(int count, const std::vector<std::pair<std::string, char>>& entries,
                          const char* select_all = "SELECT ALL LAYERS= 0\n") {
  std::string text = "<CATEGORY INFORMATION OF PART>\nNUMBER OF CATEGORIES= " + std::to_string(count) +
                     "\nINCLUDE INVISIBLE LAYERS= 0\nTIP JACK CONVERT= 1\nOFFSET DIRECTION CONVERT= 1\n" +
                     select_all + "CATEGORIES:\n";
  for (const auto& [name, state] : entries) text += name + "\n" + state + " text of " + name + "\n";
  return text;
}

std::string write_cfg(const std::string& text) {
  const std::string path = kvtest::work_dir() + "/part.cfg";
  kvtest::write_file(path, text);
  return path;
}

Fl_Button* button(Fl_Group* g, const char* label) {
  for (int i = 0; g && i < g->children(); ++i) {
    Fl_Widget* c = g->child(i);
    if (c->label() && std::strcmp(c->label(), label) == 0) return dynamic_cast<Fl_Button*>(c);
  }
  return nullptr;
}

Fl_Scroll* scroll_of(Fl_Window* w) {
  for (int i = 0; w && i < w->children(); ++i)
    if (auto* s = dynamic_cast<Fl_Scroll*>(w->child(i))) return s;
  return nullptr;
}

// Ticks or clears a box as a click does.
void click(Fl_Button* b) {
  ASSERT_TRUE(b);
  b->value(!b->value());
  b->do_callback();
}

bool dialog_shown() { return kvtest::shown_window(TITLE) != nullptr; }

class CategoryDialog : public ::testing::Test {
 protected:
  void SetUp() override { kvtest::show_frame(); }
};

TEST_F(CategoryDialog, WithoutCategoriesOnlyTheOptionsShowAndCancelKeepsTheFile) {
  const std::string text = category_file(0, {});
  const std::string path = write_cfg(text);
  int w = 0, h = 0, ok_x = 0, ok_y = 0, cancel_x = 0, cancel_y = 0, boxes = 0;
  bool scroll_visible = true;
  kvtest::script({kvtest::Step(dialog_shown, [&] {
    Fl_Window* win = kvtest::shown_window(TITLE);
    w = win->w();
    h = win->h();
    ok_x = button(win, "OK")->x();
    ok_y = button(win, "OK")->y();
    cancel_x = button(win, "Cancel")->x();
    cancel_y = button(win, "Cancel")->y();
    for (int i = 0; i < win->children(); ++i)
      boxes += win->child(i)->visible() && dynamic_cast<Fl_Button*>(win->child(i)) && win->child(i)->type() != FL_NORMAL_BUTTON;
    scroll_visible = scroll_of(win)->visible();
    EXPECT_EQ(button(win, "Include invisible layers")->value(), 0);
    EXPECT_EQ(button(win, "Tip jack convert")->value(), 1);
    click(button(win, "Include invisible layers"));
    click(button(win, "Select all layers"));
    button(win, "Cancel")->do_callback();
  })});
  EXPECT_EQ(run_category_dlg(path.c_str()), 0);
  EXPECT_EQ(w, 196);
  EXPECT_EQ(h, 139);
  EXPECT_EQ(ok_x, 5);
  EXPECT_EQ(ok_y, 105);
  EXPECT_EQ(cancel_x, 110);
  EXPECT_EQ(cancel_y, 105);
  EXPECT_EQ(boxes, 4);
  EXPECT_FALSE(scroll_visible);
  EXPECT_EQ(kvtest::read_file(path), text) << "Cancel leaves the file byte for byte";
}

TEST_F(CategoryDialog, EntriesOfOneNameToggleTogetherAndOkWritesTheFile) {
  const std::string path = write_cfg(category_file(3, {{"WALL", '1'}, {"RIB", '0'}, {"WALL", '1'}}));
  int w = 0, h = 0, ok_y = 0, scroll_w = 0, scroll_h = 0;
  std::vector<int> wall_values;
  kvtest::script({kvtest::Step(dialog_shown, [&] {
    Fl_Window* win = kvtest::shown_window(TITLE);
    w = win->w();
    h = win->h();
    ok_y = button(win, "OK")->y();
    Fl_Scroll* s = scroll_of(win);
    scroll_w = s->w();
    scroll_h = s->h();
    EXPECT_TRUE(s->active());
    click(button(s, "WALL"));  // the first of the two
    for (int i = 0; i < s->children(); ++i)
      if (s->child(i)->label() && std::strcmp(s->child(i)->label(), "WALL") == 0)
        wall_values.push_back(static_cast<Fl_Button*>(s->child(i))->value());
    click(button(s, "RIB"));
    click(button(win, "Offset direction convert"));
    button(win, "OK")->do_callback();
  })});
  // The translator bridge of a CAD import asks through the kernel's name,
  // which the frame answers with this dialog.
  EXPECT_EQ(select_categories(path.c_str()), 1);
  EXPECT_EQ(w, 196);
  EXPECT_EQ(ok_y, 24 * 3 + 128);
  EXPECT_EQ(h, ok_y + 34);
  EXPECT_EQ(scroll_w, 185);
  EXPECT_EQ(scroll_h, 72);
  EXPECT_EQ(wall_values, (std::vector<int>{0, 0}));
  EXPECT_EQ(kvtest::read_file(path),
            "<CATEGORY INFORMATION OF PART>\nNUMBER OF CATEGORIES= 3\nINCLUDE INVISIBLE LAYERS= 0\n"
            "TIP JACK CONVERT= 1\nOFFSET DIRECTION CONVERT= 0\nSELECT ALL LAYERS= 0\nCATEGORIES:\n"
            "WALL\n0 text of WALL\nRIB\n1 text of RIB\nWALL\n0 text of WALL\n");
}

TEST_F(CategoryDialog, SelectAllMakesTheListInactiveAndKeepsTheStates) {
  std::vector<std::pair<std::string, char>> entries;
  for (int i = 0; i < 8; ++i) entries.push_back({"L" + std::to_string(i), i % 2 ? '1' : '0'});
  const std::string path = write_cfg(category_file(8, entries, "SELECT ALL LAYERS= 1\n"));
  bool at_start = true, after_untick = false, after_tick = true;
  int h = 0, ok_y = 0;
  kvtest::script({kvtest::Step(dialog_shown, [&] {
    Fl_Window* win = kvtest::shown_window(TITLE);
    Fl_Scroll* s = scroll_of(win);
    h = win->h();
    ok_y = button(win, "OK")->y();
    at_start = s->active();
    click(button(win, "Select all layers"));
    after_untick = s->active();
    click(button(win, "Select all layers"));
    after_tick = s->active();
    button(win, "OK")->do_callback();
  })});
  EXPECT_EQ(run_category_dlg(path.c_str()), 1);
  EXPECT_FALSE(at_start);
  EXPECT_TRUE(after_untick);
  EXPECT_FALSE(after_tick);
  EXPECT_EQ(h, 309) << "with six or more categories the described size stands";
  EXPECT_EQ(ok_y, 275);
  EXPECT_EQ(kvtest::read_file(path), category_file(8, entries, "SELECT ALL LAYERS= 1\n"));
}

TEST_F(CategoryDialog, WithoutTheFrameNothingIsChosenAndTheFileStays) {
  const std::string text = category_file(1, {{"WALL", '1'}});
  const std::string path = write_cfg(text);
  reset_question_service();
  EXPECT_EQ(select_categories(path.c_str()), 0);
  install_frame_services();
  EXPECT_FALSE(dialog_shown());
  EXPECT_EQ(kvtest::read_file(path), text);
}

TEST_F(CategoryDialog, FileThatIsNoneShowsNothing) {
  const std::string path = write_cfg("NUMBER OF CATEGORIES= 1\n");
  EXPECT_EQ(run_category_dlg(path.c_str()), 0);
  EXPECT_EQ(run_category_dlg(""), 0);
  EXPECT_EQ(run_category_dlg(nullptr), 0);
  EXPECT_FALSE(dialog_shown());
  EXPECT_EQ(kvtest::read_file(path), "NUMBER OF CATEGORIES= 1\n");
}

}  // namespace
