// The draw-bead load-curve dialog driven as a user drives it: the store's
// curves listed, Auto running the force prediction dialog (OK adds the
// curve and chooses it, Cancel adds nothing), Modify without a chosen
// curve refused, and the choice handed back on OK only.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Browser.H>
#include <FL/Fl_Window.H>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "analysis/curves/load_curve_store.h"
#include "app/dialog_builder.h"
#include "app/toolsetup/drawbead_load_curves.h"
#include "app/utilities/drawbead_force_dialog.h"
#include "base/messages.h"
#include "base/questions.h"
#include "support/kvtest.h"
#include "support/widget_clicks.h"

namespace {

// A click in the middle of the widget, as the toolkit delivers it.
void click(Fl_Widget* w) {
  ASSERT_NE(w, nullptr);
  kvtest::click_widget(w);
}

Fl_Widget* curve_control(const char* id) { return bead_load_curve_control(id); }
Fl_Browser* curve_list() { return dynamic_cast<Fl_Browser*>(bead_load_curve_control("ID_LIST1")); }
Fl_Widget* force_control(const char* id) { return find_form_control(drawbead_force_dialog(), id); }

bool curves_open() { return bead_load_curve_window() && bead_load_curve_window()->shown(); }
bool force_open() { return drawbead_force_dialog() && drawbead_force_dialog()->shown(); }

std::vector<int> g_messages;

std::vector<std::string> rows() {
  std::vector<std::string> r;
  if (Fl_Browser* b = curve_list())
    for (int i = 1; i <= b->size(); ++i) r.push_back(b->text(i));
  return r;
}

}  // namespace

// Auto, then OK with the defaults: a six-point restraining-force curve,
// listed last and chosen; OK hands the choice back.
TEST(DrawBeadLoadCurves, AutoAddsTheEstimatedCurveAndChoosesIt) {
  std::memset(&LCURVES, 0, sizeof LCURVES);
  const float xy[2][2] = {{0, 0}, {1, 1}};
  append_load_curve(4, 0, "PUNCH   ", 2, xy);
  std::vector<std::string> before, after;
  int selected_line = 0;
  kvtest::script({{curves_open,
                   [&] {
                     before = rows();
                     click(curve_control("ID_AUTO"));
                   }},
                  {force_open, [&] { click(force_control("ID_OK")); }},
                  {[] { return NCURVE == 2 && curves_open(); },
                   [&] {
                     after = rows();
                     for (int i = 1; i <= curve_list()->size(); ++i)
                       if (curve_list()->selected(i)) selected_line = i;
                     click(curve_control("ID_OK"));
                   }}});
  int count = -1, flags[CURVE_MAX];
  choose_bead_load_curves(count, flags);
  EXPECT_EQ(before, std::vector<std::string>{"4           PUNCH   "});
  ASSERT_EQ(NCURVE, 2);
  EXPECT_EQ(after.back(), "5           RFB00001");
  EXPECT_EQ(selected_line, 2);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(flags[0], 0);
  EXPECT_EQ(flags[1], 1);
  EXPECT_EQ(CURVEKIND[2], CURVEKIND_BEADFORCE);
  ASSERT_EQ(CURVENPT[2], 6);
  const double force[6] = {0, 30.75, 72.87, 122.68, 178.40, 238.35};  // 8 bends, see bead_force_reference.py
  for (int i = 0; i < 6; ++i) {
    EXPECT_FLOAT_EQ(CURVEXY[2][i][0], float(i));
    EXPECT_NEAR(CURVEXY[2][i][1], force[i], 0.01);
  }
}

// Auto, then Cancel in the prediction dialog: nothing added; Modify with no
// curve chosen is refused; Cancel hands back no choice.
TEST(DrawBeadLoadCurves, CancelledEstimateAddsNothing) {
  std::memset(&LCURVES, 0, sizeof LCURVES);
  const float xy[2][2] = {{0, 0}, {1, 1}};
  append_load_curve(1, 0, "A       ", 2, xy);
  MSGSVC.print_msg = [](int n, const char*) { g_messages.push_back(n); };
  bool back = false;
  kvtest::script({{curves_open, [&] { click(curve_control("ID_AUTO")); }},
                  {force_open, [&] { click(force_control("ID_CANCEL")); }},
                  {curves_open,
                   [&] {
                     back = true;
                     click(curve_control("ID_MODIFY"));
                   }},
                  [&] {
                    curve_list()->select(1);
                    click(curve_control("ID_CANCEL"));
                  }});
  int count = -1, flags[CURVE_MAX];
  flags[0] = 7;
  choose_bead_load_curves(count, flags);
  reset_message_service();
  EXPECT_TRUE(back);
  EXPECT_EQ(NCURVE, 1);
  EXPECT_EQ(CURVENPT[1], 2);
  EXPECT_EQ(g_messages, std::vector<int>{104370});
  EXPECT_EQ(count, 0);
  EXPECT_EQ(flags[0], 0);
}
