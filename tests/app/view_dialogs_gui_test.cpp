// The view settings dialogs and the View menu commands as the user meets
// them: buttons pressed in the shown dialogs, the menu items reached.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Browser.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Window.H>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "app/command_table.h"
#include "app/utilities/view_dialogs.h"
#include "app/utilities/view_menu.h"
#include "base/messages.h"
#include "graphics/scene.h"
#include "graphics/standard_views.h"
#include "graphics/view_commands.h"
#include "graphics/view_state.h"
#include "model/db_tables.h"
#include "model/store.h"
#include "support/kvtest.h"
#include "support/value_answers.h"

namespace {

Fl_Widget* by_label(Fl_Window* w, const char* label) {
  if (!w) return nullptr;
  for (int i = 0; i < w->children(); ++i) {
    Fl_Widget* c = w->child(i);
    if (c->label() && std::strcmp(c->label(), label) == 0) return c;
  }
  return nullptr;
}

// Presses the button as a click does: its callback queues it for the loop.
void press(const char* title, const char* label) {
  Fl_Widget* b = by_label(kvtest::shown_window(title), label);
  ASSERT_NE(b, nullptr) << title << " / " << label;
  b->do_callback();
}

std::vector<int> g_msgs;
void record_msg(int n, const char*) { g_msgs.push_back(n); }
bool said(int n) {
  for (int m : g_msgs)
    if (m == n) return true;
  return false;
}

}  // namespace

TEST(ViewDialogs, LightTopThreeTimesThenCancelAndReset) {
  kvtest::show_frame();
  for (int k = 0; k < 6; ++k) LIGHTSET[k] = LIGHTSET_DEFAULT[k];
  float seen_y = 0, after_cancel[6] = {}, after_reset = 0;
  auto shown = [] { return kvtest::shown_window("Light") != nullptr; };
  kvtest::script({{shown, [] { press("Light", "Top"); }},
                  [] { press("Light", "Top"); },
                  [] { press("Light", "Top"); },
                  [&] {
                    seen_y = LIGHTSET[4];
                    press("Light", "Cancel");
                  },
                  [&] {
                    std::memcpy(after_cancel, LIGHTSET, sizeof after_cancel);
                    press("Light", "Top");
                  },
                  [] { press("Light", "Reset"); },
                  [&] {
                    after_reset = LIGHTSET[4];
                    press("Light", "OK");
                  }});
  light_command();
  EXPECT_NEAR(seen_y, 1.3f, 1e-5);
  for (int k = 0; k < 6; ++k) EXPECT_FLOAT_EQ(after_cancel[k], LIGHTSET_DEFAULT[k]) << k;
  EXPECT_FLOAT_EQ(after_reset, 1.0f) << "the values of the opening";
  EXPECT_EQ(HELPCTX, 0);
}

TEST(ViewDialogs, RotationApplyThenReverseRestoresTheView) {
  kvtest::show_frame();
  const int axis = 3, set = 1;
  SETSTDVIEWS(axis, set);
  // A cube of nodes around the origin, fitted.
  NNODE = 0;
  for (int k = 0; k < 8; ++k) {
    ++NNODE;
    NODXYZ[NNODE][0] = k & 1 ? 50.0f : -50.0f;
    NODXYZ[NNODE][1] = k & 2 ? 50.0f : -50.0f;
    NODXYZ[NNODE][2] = k & 4 ? 50.0f : -50.0f;
    NODEID[NNODE] = NNODE * 100 + 1;
  }
  SHOWNOD = 1;
  FITMODELVIEW();
  float axes[9], win[4];
  std::memcpy(axes, VIEWAXES, sizeof axes);
  std::memcpy(win, VIEWWIN, sizeof win);
  float turned = 0;
  auto shown = [] { return kvtest::shown_window("Rotation") != nullptr; };
  std::vector<kvtest::Step> steps = {{shown, [] {}}};
  for (int k = 0; k < 30; ++k) steps.push_back([] { press("Rotation", "+"); });
  steps.push_back([] { press("Rotation", "Apply"); });
  steps.push_back([&] {
    turned = VIEWAXES[1][2];
    press("Rotation", "Reverse");
  });
  steps.push_back([] { press("Rotation", "OK"); });
  kvtest::script(steps);
  rotation_command();
  EXPECT_GT(std::fabs(turned - axes[5]), 1e-3) << "Apply turned the view";
  for (int k = 0; k < 9; ++k) EXPECT_NEAR((&VIEWAXES[0][0])[k], axes[k], 1e-5);
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(VIEWWIN[k], win[k], 1e-3 * std::fabs(win[1] - win[0]));
}

TEST(ViewDialogs, TenUserViewsFillTheTable) {
  kvtest::show_frame();
  MSGSVC.print_msg = record_msg;
  NVIEW = 4;
  std::vector<ScriptedValues> names;
  for (int k = 1; k <= 6; ++k) names.push_back({1, {}, {}, {"V" + std::to_string(k)}});
  script_value_answers(names);
  int rows = 0;
  bool save_active = true;
  auto shown = [] { return kvtest::shown_window("User View") != nullptr; };
  std::vector<kvtest::Step> steps = {{shown, [] {}}};
  for (int k = 0; k < 7; ++k) steps.push_back([] { press("User View", "Save"); });
  steps.push_back([&] {
    Fl_Window* w = kvtest::shown_window("User View");
    for (int i = 0; i < w->children(); ++i)
      if (auto* b = dynamic_cast<Fl_Browser*>(w->child(i))) rows = b->size();
    save_active = by_label(w, "Save")->active();
    // Line 3 is a standard view.
    for (int i = 0; i < w->children(); ++i)
      if (auto* b = dynamic_cast<Fl_Browser*>(w->child(i))) b->value(3);
    press("User View", "Delete");
  });
  steps.push_back([] { press("User View", "OK"); });
  kvtest::script(steps);
  user_views_command();
  reset_message_service();
  kvtest::clear_value_answers();
  EXPECT_EQ(NVIEW, 10);
  EXPECT_EQ(rows, 10);
  EXPECT_TRUE(said(100921));
  EXPECT_FALSE(save_active);
  EXPECT_TRUE(said(100922));
}

TEST(ViewDialogs, MenuItemsReachTheirCommands) {
  EXPECT_EQ(find_command("KVMENUVIEWLIGHT"), light_command);
  EXPECT_EQ(find_command("KVMENUVIEWROTATION"), rotation_command);
  EXPECT_EQ(find_command("KVMENUVIEWUSERVIEW"), user_views_command);
  EXPECT_EQ(find_command("KVMENUVIEWBACKGROUNDCOLOR"), background_colour_command);
  EXPECT_EQ(find_command("KVMENUVIEWTRUEVIEW"), true_view_command);
  EXPECT_EQ(find_command("KVMENUDEVELOPMENT3"), empty_command);
  EXPECT_EQ(find_command("KVMENUSHADINGHIGH"), shading_high_command);
  shading_high_command();
  EXPECT_EQ(SHADEQUALITY, 2);
  shading_low_command();
  EXPECT_EQ(SHADEQUALITY, 0);
  shading_normal_command();
  EXPECT_EQ(SHADEQUALITY, 1);
  EXPECT_FLOAT_EQ(active_window_factor("x 1/2"), 0.5f);
  EXPECT_FLOAT_EQ(active_window_factor("x 1/2 "), 1.0f);
  EXPECT_FLOAT_EQ(active_window_factor("x 1/3"), 0.33333f);
  EXPECT_FLOAT_EQ(active_window_factor("x 4"), 4.0f);
}
