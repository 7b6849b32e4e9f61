// The define-trim-lines tool window under Xvfb: each call waits for one
// action and answers its code with the kind of line and the option flag;
// the kind enables its buttons; the window keeps its settings between
// calls until Done or Cancel closes it.
#include <gtest/gtest.h>

#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Window.H>

#include <functional>
#include <string>

#include "app/preprocess/define_trim_lines.h"
#include "app/utilities/dialog_placement.h"
#include "app/messages.h"
#include "app/resources.h"
#include "edit/kernel_neighbours.h"
#include "graphics/view_state.h"
#include "support/kvtest.h"
#include "support/view_clicks.h"

namespace {

constexpr const char* TITLE = "Define Trim Lines";

Fl_Widget* find(Fl_Group* g, const std::function<bool(Fl_Widget*)>& ok) {
  for (int i = 0; i < g->children(); ++i) {
    Fl_Widget* c = g->child(i);
    if (ok(c)) return c;
    if (auto* sub = c->as_group())
      if (Fl_Widget* w = find(sub, ok)) return w;
  }
  return nullptr;
}
Fl_Widget* labelled(const char* label) {
  Fl_Window* w = kvtest::shown_window(TITLE);
  return w ? find(w, [label](Fl_Widget* c) { return c->label() && std::string(c->label()) == label; }) : nullptr;
}
Fl_Choice* kinds() {
  Fl_Window* w = kvtest::shown_window(TITLE);
  return w ? static_cast<Fl_Choice*>(find(w, [](Fl_Widget* c) { return dynamic_cast<Fl_Choice*>(c) != nullptr; }))
           : nullptr;
}
std::function<bool()> shown() {
  return [] { return kvtest::shown_window(TITLE) != nullptr; };
}
std::function<void()> choose(int item) {
  return [item] {
    kinds()->value(item);
    kinds()->do_callback();
  };
}
std::function<void()> push(const char* label) {
  return [label] { labelled(label)->do_callback(); };
}

class DefineTrimLines : public testing::Test {
 protected:
  void SetUp() override {
    open_msg_catalogue();
    init_dialog_placement();
    kvtest::show_main_window();
  }
};

TEST_F(DefineTrimLines, ActionsKindsAndOptions) {
  int action = 0, kind = 0, flag = 0;
  // Another kind ends the wait with 5; Circle enables Type Point only.
  bool circle_buttons = false;
  kvtest::script({{shown(), choose(2)}});
  EXPECT_EQ(run_define_trim_lines_dlg(action, kind, flag), 5);
  EXPECT_EQ(action, 5);
  EXPECT_EQ(kind, 3);
  EXPECT_EQ(flag, 1) << "the mark option starts on";
  // The same kind again does not end the wait; Type Point answers 7.
  kvtest::script({{shown(), choose(2)},
                  {shown(),
                   [&] {
                     circle_buttons = !labelled("Take Back")->active() && labelled("Type Point")->active() &&
                                      !labelled("Finish Curve")->active();
                   }},
                  {shown(), push("Type Point")}});
  action = 0;
  run_define_trim_lines_dlg(action, kind, flag);
  EXPECT_EQ(action, 7);
  EXPECT_TRUE(circle_buttons);
  // Back to lines; Finish Curve with the open option answers 4.
  kvtest::script({{shown(), choose(0)}});
  run_define_trim_lines_dlg(action, kind, flag);
  EXPECT_EQ(action, 5);
  EXPECT_EQ(kind, 1);
  kvtest::script({{shown(),
                   [] {
                     static_cast<Fl_Check_Button*>(labelled("Finish as open curve"))->value(1);
                     static_cast<Fl_Check_Button*>(labelled("Mark picked points"))->value(0);
                   }},
                  {shown(), push("Finish Curve")}});
  run_define_trim_lines_dlg(action, kind, flag);
  EXPECT_EQ(action, 4);
  EXPECT_EQ(flag, 2);
  // A click into the view answers 1 with its view-plane position.
  PICKXY[0] = PICKXY[1] = -1;
  kvtest::script({{shown(), [] { kvtest::click_view(FL_LEFT_MOUSE, 200, 200); }}});
  run_define_trim_lines_dlg(action, kind, flag);
  EXPECT_EQ(action, 1);
  EXPECT_GE(PICKXY[0], VIEWWIN[0]);
  EXPECT_LE(PICKXY[0], VIEWWIN[1]);
  // Cancel closes it; the next call starts afresh with lines and the mark on.
  kvtest::script({{shown(), push("Cancel")}});
  run_define_trim_lines_dlg(action, kind, flag);
  EXPECT_EQ(action, -2);
  kvtest::script({{shown(), push("Done")}});
  run_define_trim_lines_dlg(action, kind, flag);
  EXPECT_EQ(action, -1);
  EXPECT_EQ(kind, 1);
  EXPECT_EQ(flag, 1);
}

}  // namespace
