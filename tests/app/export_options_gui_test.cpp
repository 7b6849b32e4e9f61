// The export options dialog of the FE writers under Xvfb: the NASTRAN
// title, the part choice, Cancel, and the termination time of the keyword
// mode that must read as a real above 0.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Window.H>

#include <cstring>
#include <string>

#include "app/frame_services.h"
#include "support/kvtest.h"

namespace {

template <class T>
T* child(Fl_Window* w, const char* label) {
  for (int i = 0; w && i < w->children(); ++i) {
    Fl_Widget* c = w->child(i);
    T* t = dynamic_cast<T*>(c);
    if (t && (!label || (c->label() && std::strcmp(c->label(), label) == 0))) return t;
  }
  return nullptr;
}

struct OptionsRun {
  int active = 0;
  float value = -1;
  char text[72];
  int state;
};

void run(OptionsRun& r, const char* title, std::vector<kvtest::Step> steps) {
  std::memset(r.text, 'x', sizeof r.text);
  std::vector<kvtest::Step> all;
  all.emplace_back([title] { return kvtest::shown_window(title) != nullptr; }, [] {});
  for (auto& s : steps) all.push_back(s);
  kvtest::script(all);
  frame::ask_export_options_f(r.active, r.value, r.text, 72, r.state);
}

}  // namespace

TEST(ExportOptions, NastranTitleAndParts) {
  OptionsRun r;
  r.state = 1;
  run(r, "Write Nastran File", {[] {
        Fl_Window* w = kvtest::shown_window("Write Nastran File");
        ASSERT_EQ(w->w(), 196);
        ASSERT_EQ(w->h(), 132);
        auto* only = child<Fl_Check_Button>(w, "Write Active Part Only");
        ASSERT_NE(only, nullptr);
        EXPECT_EQ(only->value(), 1);
        only->value(0);
        child<Fl_Input>(w, nullptr)->value("PLATE RUN");
        child<Fl_Button>(w, "OK")->do_callback();
      }});
  EXPECT_EQ(r.state, 1);
  EXPECT_EQ(r.active, 2);
  EXPECT_EQ(std::string(r.text, 10), "PLATE RUN ");
  EXPECT_EQ(std::string(r.text + 60, 12), std::string(12, ' '));

  r.state = 1;
  run(r, "Write Nastran File", {[] {
        child<Fl_Button>(kvtest::shown_window("Write Nastran File"), "Cancel")->do_callback();
      }});
  EXPECT_EQ(r.state, -1);
}

TEST(ExportOptions, TerminationTimeMustBePositive) {
  OptionsRun r;
  r.state = 2;
  run(r, "Write Dyna3d File",
      {[] {
         Fl_Window* w = kvtest::shown_window("Write Dyna3d File");
         child<Fl_Input>(w, nullptr)->value("-1");
         child<Fl_Button>(w, "OK")->do_callback();  // refused: the dialog stays
       },
       [] {
         Fl_Window* w = kvtest::shown_window("Write Dyna3d File");
         ASSERT_NE(w, nullptr);
         child<Fl_Input>(w, nullptr)->value("0.05");
         child<Fl_Button>(w, "OK")->do_callback();
       }});
  EXPECT_EQ(r.state, 1);
  EXPECT_EQ(r.active, 1);
  EXPECT_FLOAT_EQ(r.value, 0.05f);
}
