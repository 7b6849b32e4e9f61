// Local coordinate systems as the user gives them, under Xvfb: the
// definition dialog with picks of nodes in the view (the axes compared
// with OpenCASCADE's gp_Ax3), typed origins and the system buttons; the
// accept question reached through GETLCS; the axis dialog and its axis
// menu 90001; the coordinate-system panel and the pick panel.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Browser.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Window.H>
#include <gp_Ax3.hxx>
#include <gp_Dir.hxx>
#include <gp_Pnt.hxx>
#include <gp_Vec.hxx>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "app/button_list.h"
#include "app/command_table.h"
#include "app/dialog_window.h"
#include "app/graphics_view.h"
#include "app/graphics_view_widget.h"
#include "app/messages.h"
#include "app/screen_menus.h"
#include "app/startup.h"
#include "app/utilities/coordinate_systems.h"
#include "app/utilities/dialog_placement.h"
#include "base/busy.h"
#include "base/questions.h"
#include "edit/local_frames.h"
#include "geometry/lcs_commands.h"
#include "graphics/primitives.h"
#include "graphics/view_state.h"
#include "model/db_tables.h"
#include "model/nodes_elements.h"
#include "model/screen_polygons.h"
#include "model/set_records.h"
#include "model/store.h"
#include "support/kvtest.h"
#include "support/view_clicks.h"

#include "../model/db_format_fixture.h"

namespace {

// The first widget labelled `label` in the window's tree.
Fl_Widget* control(Fl_Group* g, const char* label) {
  if (!g) return nullptr;
  for (int i = 0; i < g->children(); ++i) {
    Fl_Widget* c = g->child(i);
    if (c->label() && std::strcmp(c->label(), label) == 0) return c;
    if (Fl_Group* sub = c->as_group())
      if (Fl_Widget* w = control(sub, label)) return w;
  }
  return nullptr;
}

// The first widget with the tooltip `tip` in the window's tree.
Fl_Widget* tipped(Fl_Group* g, const char* tip) {
  for (int i = 0; g && i < g->children(); ++i) {
    Fl_Widget* c = g->child(i);
    if (c->tooltip() && std::strcmp(c->tooltip(), tip) == 0) return c;
    if (Fl_Widget* w = tipped(c->as_group(), tip)) return w;
  }
  return nullptr;
}

Fl_Window* lcs_window() { return kvtest::shown_window("Coordinate System"); }

void press(const char* title, const char* label) {
  Fl_Widget* w = control(kvtest::shown_window(title), label);
  ASSERT_NE(w, nullptr) << title << ": " << label;
  w->do_callback();
}

void check(const char* title, const char* label) {
  auto* b = dynamic_cast<Fl_Button*>(control(kvtest::shown_window(title), label));
  ASSERT_NE(b, nullptr) << label;
  b->value(1);
  b->do_callback();
}

// The three inputs of a window, top to bottom.
std::vector<Fl_Input*> inputs(Fl_Window* w) {
  std::vector<Fl_Input*> out;
  for (int i = 0; w && i < w->children(); ++i)
    if (auto* in = dynamic_cast<Fl_Input*>(w->child(i))) out.push_back(in);
  return out;
}

std::vector<std::string> input_texts(Fl_Window* w) {
  std::vector<std::string> out;
  for (Fl_Input* in : inputs(w)) out.emplace_back(in->value());
  return out;
}

// Whether the message window holds a line with `text`.
bool printed(const char* text) {
  for (int i = 1; MSGBROWS && i <= MSGBROWS->size(); ++i)
    if (MSGBROWS->text(i) && std::strstr(MSGBROWS->text(i), text)) return true;
  return false;
}

bool shown(const char* title) { return kvtest::shown_window(title) != nullptr; }

class CoordinateSystems : public testing::Test {
 protected:
  void SetUp() override {
    kvtest::show_frame();
    ASSERT_EQ(FIRSTDRAWDONE, 1);
    init_dialog_placement();
    dbtest::fresh_model();
    SHOWNOD = 1;
    IDRAW = -1;
    kvtest::set_view_window_0_100();
    ACTLCS = 0;
  }

  // A node seen at view pixel (px, py), at depth z.
  int node_at(int px, int py, float z) {
    const float w = float(WINPIXW[0]), h = float(WINPIXW[1]);
    const float p[3] = {100.0f * px / w, VIEWWIN[3] * (h - py) / h, z};
    const int n = add_node(p);
    NODEID[n] = NODEID[n] / 100 * 100 + 1;
    return n;
  }

  static void expect_axes(const float* axes, const gp_Ax3& ref, const char* what) {
    const gp_Dir d[3] = {ref.XDirection(), ref.YDirection(), ref.Direction()};
    for (int a = 0; a < 3; ++a) {
      EXPECT_NEAR(axes[3 * a], d[a].X(), 1e-5) << what << " axis " << a;
      EXPECT_NEAR(axes[3 * a + 1], d[a].Y(), 1e-5) << what << " axis " << a;
      EXPECT_NEAR(axes[3 * a + 2], d[a].Z(), 1e-5) << what << " axis " << a;
    }
  }

  float origin_[3] = {9, 9, 9};
  float axes_[9] = {};
  int state_ = -7;
};

gp_Pnt pnt(int n) { return gp_Pnt(NODXYZ[n][0], NODXYZ[n][1], NODXYZ[n][2]); }

TEST_F(CoordinateSystems, OriginAndOnePointPickedGiveTheZAxis) {
  const int o = node_at(200, 150, 5.0f);
  const int p = node_at(300, 90, -30.0f);
  kvtest::script({
      {[] { return shown("Coordinate System"); }, [] { check("Coordinate System", "Pick On Screen"); }},
      [] { kvtest::click_view(FL_LEFT_MOUSE, 200, 150); },
      [] { kvtest::click_view(FL_LEFT_MOUSE, 300, 90); },
      [] { press("Coordinate System", "OK"); },
  });
  define_lcs_dialog(origin_, axes_, state_);
  EXPECT_EQ(state_, 1);
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(origin_[k], NODXYZ[o][k], 1e-3) << "shown with %.3f";
  const gp_Ax3 ref(pnt(o), gp_Dir(gp_Vec(pnt(o), pnt(p))), gp_Dir(1, 0, 0));
  expect_axes(axes_, ref, "two picks");
  EXPECT_EQ(lcs_window(), nullptr) << "the dialog is gone";
}

TEST_F(CoordinateSystems, ThreePickedPointsEndTheDialogAtOnce) {
  const int o = node_at(150, 200, 2.0f);
  const int p = node_at(320, 160, 10.0f);
  const int q = node_at(180, 60, -4.0f);
  kvtest::script({
      {[] { return shown("Coordinate System"); }, [] { check("Coordinate System", "Pick On Screen"); }},
      [] { kvtest::click_view(FL_LEFT_MOUSE, 150, 200); },
      [] { kvtest::click_view(FL_LEFT_MOUSE, 320, 160); },
      [] { kvtest::click_view(FL_LEFT_MOUSE, 180, 60); },
  });
  define_lcs_dialog(origin_, axes_, state_);
  EXPECT_EQ(state_, 1);
  const gp_Vec x(pnt(o), pnt(p)), y(pnt(o), pnt(q));
  const gp_Ax3 ref(pnt(o), gp_Dir(x.Crossed(y)), gp_Dir(x));
  expect_axes(axes_, ref, "three picks");
}

TEST_F(CoordinateSystems, APickOnTheOriginIsRefused) {
  node_at(200, 150, 0.0f);
  kvtest::script({
      {[] { return shown("Coordinate System"); }, [] { check("Coordinate System", "Pick On Screen"); }},
      [] { kvtest::click_view(FL_LEFT_MOUSE, 200, 150); },
      [] { kvtest::click_view(FL_LEFT_MOUSE, 200, 150); },
      [] { press("Coordinate System", "OK"); },
  });
  char text[1024] = {};
  get_msg_text(101246, text);
  ASSERT_FALSE(std::string(text).empty());
  define_lcs_dialog(origin_, axes_, state_);
  EXPECT_EQ(state_, 1);
  EXPECT_TRUE(printed(text));
  const float id[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  for (int k = 0; k < 9; ++k) EXPECT_NEAR(axes_[k], id[k], 1e-6) << "one pick only: the identity";
}

TEST_F(CoordinateSystems, TypedOriginAndTheSystemButtons) {
  // OK without picks: the typed origin, the identity axes.
  kvtest::script({
      {[] { return shown("Coordinate System"); },
       [] {
         auto in = inputs(lcs_window());
         ASSERT_EQ(in.size(), 3u);
         EXPECT_EQ(std::string(in[0]->value()), "0.000000");
         in[0]->value("1.5");
         in[1]->value("-2");
         in[2]->value("7");
         press("Coordinate System", "OK");
       }},
  });
  define_lcs_dialog(origin_, axes_, state_);
  EXPECT_EQ(state_, 1);
  EXPECT_EQ(origin_[0], 1.5f);
  EXPECT_EQ(origin_[1], -2.0f);
  EXPECT_EQ(origin_[2], 7.0f);
  EXPECT_EQ(axes_[0], 1.0f);
  EXPECT_EQ(axes_[4], 1.0f);
  EXPECT_EQ(axes_[8], 1.0f);

  // Previous gives that system back; Global the global one with LCSGLOBAL;
  // Cancel the global axes and state 3.
  struct Case {
    const char* button;
    int state;
    float x0;
    int global;
  };
  const Case cases[] = {{"Previous", 1, 1.5f, 0}, {"Global", 1, 0.0f, 1}, {"Cancel", 3, 0.0f, 1}};
  for (const Case& c : cases) {
    kvtest::script({{[] { return shown("Coordinate System"); }, [c] { press("Coordinate System", c.button); }}});
    state_ = -7;
    define_lcs_dialog(origin_, axes_, state_);
    EXPECT_EQ(state_, c.state) << c.button;
    EXPECT_EQ(origin_[0], c.x0) << c.button;
    EXPECT_EQ(LCSGLOBAL, c.global) << c.button;
  }
}

TEST_F(CoordinateSystems, PreviousBeforeAnyOkIsTheActiveSystem) {
  // Stored system 1: origin (1, 2, 3), U along y, W along x.
  NLCS = 1;
  LCSROWI[0][1] = 5;
  const float o[3] = {1, 2, 3};
  for (int k = 0; k < 3; ++k) {
    LCSROWV[0][1][k] = o[k];
    LCSROWV[1][1][k] = o[k] + (k == 0 ? 100.0f : 0.0f);  // along W
    LCSROWV[2][1][k] = o[k] + (k == 1 ? 100.0f : 0.0f);  // along U
  }
  for (int active : {0, 1}) {
    ACTLCS = active;
    kvtest::script({{[] { return shown("Coordinate System"); }, [] { press("Coordinate System", "Previous"); }}});
    define_lcs_dialog(origin_, axes_, state_);
    EXPECT_EQ(state_, 1);
    const float want0[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    const float want1[9] = {0, 1, 0, 0, 0, 1, 1, 0, 0};  // Y = W x U
    const float* want = active ? want1 : want0;
    for (int k = 0; k < 9; ++k) EXPECT_NEAR(axes_[k], want[k], 1e-6) << "active " << active << " " << k;
    EXPECT_EQ(origin_[2], active ? 3.0f : 0.0f);
  }
}

TEST_F(CoordinateSystems, TheAxisDialogTakesAMenuAxisAndIsReadBack) {
  kvtest::script({
      {[] { return shown("V Axis"); },
       [] {
         EXPECT_EQ(input_texts(kvtest::shown_window("V Axis")),
                   (std::vector<std::string>{"0.0", "1.0", "0.0"}));
         press("V Axis", "Axes");
       }},
      {[] { return current_screen_menu() != nullptr; },
       [] {
         const ScreenMenuView* v = current_screen_menu();
         EXPECT_EQ(v->number, 90001);
         EXPECT_EQ(std::string(v->window->label()), "AXIS");
         button_list_item_at(v->list, 2)->button->do_callback();  // global Z
       }},
      {[] { return shown("V Axis"); },
       [] {
         EXPECT_EQ(input_texts(kvtest::shown_window("V Axis")), (std::vector<std::string>{"0", "0", "1"}));
         press("V Axis", "OK");
       }},
  });
  float v[3] = {0, 0, 0};
  int result = 0;
  getaxis(2, v, result);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(v[2], 1.0f);
  EXPECT_EQ(v[1], 0.0f);

  // Cancel still reads the inputs; Reset gives the axis's own direction.
  kvtest::script({
      {[] { return shown("U Axis"); },
       [] {
         auto in = inputs(kvtest::shown_window("U Axis"));
         in[1]->value("4");
         press("U Axis", "Reset");
       }},
      [] {
        inputs(kvtest::shown_window("U Axis"))[2]->value("2");
        press("U Axis", "Cancel");
      },
  });
  getaxis(1, v, result);
  EXPECT_EQ(result, 3);
  EXPECT_EQ(v[0], 1.0f);
  EXPECT_EQ(v[1], 0.0f);
  EXPECT_EQ(v[2], 2.0f);

  result = -5;
  getaxis(4, v, result);
  EXPECT_EQ(result, -5) << "an axis outside 1..3 changes nothing";
}

TEST_F(CoordinateSystems, AYAxisTypedWithinATenthOfADegreeOfXIsTurned) {
  // X entered as (1, 0, 0), then Y almost along X (0.05 degree off): Y is
  // turned to (z, x, y) before the cross products, so the system stays
  // right-handed and orthonormal with X kept.
  const float tiny = std::tan(0.05f * 3.1415926f / 180.0f);
  kvtest::script({
      {[] { return shown("Coordinate System"); }, [] { press("Coordinate System", "X Axis"); }},
      {[] { return shown("U Axis"); }, [] { press("U Axis", "OK"); }},
      {[] { return shown("Coordinate System"); }, [] { press("Coordinate System", "Y Axis"); }},
      {[] { return shown("V Axis"); },
       [tiny] {
         auto in = inputs(kvtest::shown_window("V Axis"));
         in[0]->value("1");
         in[1]->value(std::to_string(tiny).c_str());
         in[2]->value("0");
         press("V Axis", "OK");
       }},
      {[] { return shown("Coordinate System"); }, [] { press("Coordinate System", "OK"); }},
  });
  define_lcs_dialog(origin_, axes_, state_);
  EXPECT_EQ(state_, 1);
  // Y (1, t, 0) turned is (0, 1, t): X stays (1, 0, 0), Z = X x Y.
  const gp_Ax3 ref(gp_Pnt(0, 0, 0), gp_Dir(gp_Vec(1, 0, 0).Crossed(gp_Vec(0, 1, tiny))), gp_Dir(1, 0, 0));
  expect_axes(axes_, ref, "turned Y");
}

TEST_F(CoordinateSystems, GetlcsDrawsAsksAndAsksAgainAfterNo) {
  open_msg_catalogue();
  kvtest::script({
      {[] { return shown("Coordinate System"); }, [] { press("Coordinate System", "OK"); }},
      {[] { return shown("Kestrova Question"); }, [] { press("Kestrova Question", "No"); }},
      {[] { return shown("Coordinate System"); },
       [] {
         inputs(lcs_window())[0]->value("3");
         press("Coordinate System", "OK");
       }},
      {[] { return shown("Kestrova Question"); }, [] { press("Kestrova Question", "Yes"); }},
  });
  int result = -7;
  const int r = GETLCS(origin_, axes_, nullptr, nullptr, nullptr, nullptr, nullptr, result);
  EXPECT_EQ(r, 1);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(origin_[0], 3.0f);
  EXPECT_FALSE(shown("Kestrova Question"));
  EXPECT_EQ(get_busy_flag(), 0);
}

TEST_F(CoordinateSystems, ThePanelReturnsOneCodePerCallAndStaysUntilClosed) {
  struct Case {
    const char* tooltip;
    int code, help;
  };
  const Case cases[] = {{"Create", 5, 659201}, {"Delete", 6, 659202}, {"Copy", 9, 659203},
                        {"Modify", 8, 659204}, {"Make Active", 3, 659205}, {"Identify", 7, 659206}};
  Fl_Window* panel = nullptr;
  for (const Case& c : cases) {
    kvtest::script({{[] { return shown("Coordinate System"); },
                     [c, &panel] {
                       panel = lcs_window();
                       EXPECT_TRUE(panel->active());
                       Fl_Widget* b = tipped(panel, c.tooltip);
                       ASSERT_NE(b, nullptr) << c.tooltip;
                       b->do_callback();
                     }}});
    int code = 0;
    coordinate_system_panel(code);
    EXPECT_EQ(code, c.code) << c.tooltip;
    EXPECT_EQ(HELPCTX, c.help) << c.tooltip;
    ASSERT_NE(lcs_window(), nullptr) << "the panel stays";
    EXPECT_FALSE(lcs_window()->active()) << "greyed between calls";
  }
  kvtest::script({{[] { return shown("Coordinate System"); }, [] { press("Coordinate System", "Show Coordinate Systems"); }}});
  int code = 0;
  coordinate_system_panel(code);
  EXPECT_EQ(code, 4);
  kvtest::script({{[] { return shown("Coordinate System"); }, [] { press("Coordinate System", "Close"); }}});
  coordinate_system_panel(code);
  EXPECT_EQ(code, 10);
  EXPECT_EQ(HELPCTX, 659200);
  EXPECT_EQ(lcs_window(), nullptr);
}

TEST_F(CoordinateSystems, ThePickPanelStaysAfterAPickOnlyInModeOne) {
  const char* title = "Select Coordinate System";
  struct Case {
    int mode;
    bool stays;
  };
  for (const Case c : {Case{1, true}, Case{2, false}}) {
    kvtest::script({{[title] { return shown(title); },
                     [title, c] {
                       Fl_Window* w = kvtest::shown_window(title);
                       EXPECT_EQ(control(w, "By ID")->active() != 0, true);
                       EXPECT_EQ(control(w, "OK")->active() != 0, c.mode == 1);
                       EXPECT_EQ(control(w, "Undo")->active() != 0, c.mode == 1);
                       EXPECT_EQ(control(w, "Global System")->active() != 0, true);
                       kvtest::click_view(FL_LEFT_MOUSE, 100, 100);
                     }}});
    int picked = -1, mode = c.mode;
    lcs_pick_panel(picked, mode);
    EXPECT_EQ(mode, 10);
    EXPECT_EQ(picked, 0) << "no system on the screen";
    EXPECT_EQ(shown(title), c.stays) << c.mode;
  }
  // Open from mode 1: the right button cancels and closes.
  ASSERT_FALSE(shown(title));
  kvtest::script({{[title] { return shown(title); }, [] { kvtest::click_view(FL_RIGHT_MOUSE, 100, 100); }}});
  int picked = 3, mode = 1;
  lcs_pick_panel(picked, mode);
  EXPECT_EQ(mode, -1);
  EXPECT_FALSE(shown(title));
}

}  // namespace
