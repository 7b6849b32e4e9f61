// The d3plot output-interval curve and the load-curve command's turns with
// scripted menus, value dialogs, questions and list selections; distances
// and times checked against a numeric integration of the velocity.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "analysis/curves/interval_curve.h"
#include "analysis/curves/load_curve_command.h"
#include "analysis/curves/load_curve_store.h"
#include "analysis/deck_writer.h"
#include "analysis/tool_setup.h"
#include "base/menus.h"
#include "base/questions.h"
#include "curve_messages.h"
#include "support/value_answers.h"

namespace {

std::map<int, std::deque<int>> g_menus;
int scripted_menu(int number, int& answer) {
  auto& q = g_menus[number];
  answer = q.empty() ? -1 : q.front();
  if (!q.empty()) q.pop_front();
  return 1;
}
std::deque<std::vector<int>> g_selections;  // store positions per list dialog
void scripted_selection(int& count, int* flags, const int&, const int&) {
  for (int i = 0; i < CURVE_MAX; ++i) flags[i] = 0;
  count = 0;
  if (g_selections.empty()) return;
  for (int p : g_selections.front()) flags[p - 1] = 1, ++count;
  g_selections.pop_front();
}
std::deque<int> g_yes_no;
int scripted_yes_no(int, const char*) {
  const int a = g_yes_no.empty() ? 2 : g_yes_no.front();
  if (!g_yes_no.empty()) g_yes_no.pop_front();
  return a;
}

// A store with one tool travel curve of the given points (tool 1 of 2).
void travel_curve(const std::vector<std::array<float, 2>>& pts) {
  std::memset(&LCURVES, 0, sizeof LCURVES);
  const int p = append_load_curve(1, CURVEKIND_TRAVEL, "TRAVEL  ", int(pts.size()),
                                  reinterpret_cast<const float(*)[2]>(pts.data()));
  NTOOL = 2;
  std::memset(TOOLCURVE, 0, sizeof TOOLCURVE);
  TOOLCURVE[0][0] = p;
  D3PCURVE = 20;
}

class IntervalCurve : public testing::Test {
 protected:
  void SetUp() override {
    curvetest::listen();
    SCRMENUHOOK = scripted_menu;
    QUESTIONSVC.select_load_curves = scripted_selection;
    QUESTIONSVC.ask_yes_no_abort_msg = scripted_yes_no;
    g_menus.clear(), g_selections.clear(), g_yes_no.clear();
    ENDTIME = 0.02f;
  }
  void TearDown() override {
    SCRMENUHOOK = nullptr;
    reset_question_service();
    reset_message_service();
    kvtest::clear_value_answers();
  }
};

TEST_F(IntervalCurve, CreatedFromTheLongestTravelCurve) {
  travel_curve({{{0, 0}}, {{0.02f, 1000}}});
  script_value_answers({{1, {20}, {}}});
  const int made = create_interval_curve();
  ASSERT_EQ(made, -2);
  EXPECT_EQ(D3PCURVE, -2);
  const int p = find_load_curve(2);
  EXPECT_EQ(std::string(CURVENAME[p], 8), "D3_CV002");
  EXPECT_EQ(CURVEKIND[p], CURVEKIND_INTERVAL);
  ASSERT_EQ(CURVENPT[p], 20);
  for (int k = 0; k < 20; ++k) {
    EXPECT_NEAR(CURVEXY[p][k][0], k * 0.02 / 19, 1e-7) << k;
    EXPECT_NEAR(CURVEXY[p][k][1], k == 19 ? 0 : 0.02 / 19, 1e-9) << k;
  }
  EXPECT_EQ(CURVEXY[p][CURVEPT_MAX - 1][0], 1.0f) << "the source's store position";
  EXPECT_EQ(CURVEXY[p][CURVEPT_MAX - 1][1], 1.0f) << "and number";
  EXPECT_EQ(kvtest::value_dialog_titles().at(0), "D3PLOT FILE NUMBER");

  // 500 states are refused, then cancel; no travel curve: 104299.
  curvetest::printed().clear();
  script_value_answers({{1, {500}, {}}, {3, {}, {}}});
  EXPECT_EQ(create_interval_curve(), 0);
  EXPECT_EQ(curvetest::numbers(), std::vector<int>{104300});
  TOOLCURVE[0][0] = 0;
  curvetest::printed().clear();
  EXPECT_EQ(create_interval_curve(), 0);
  EXPECT_EQ(curvetest::numbers(), std::vector<int>{104299});
}

// A deleted curve and a changed end time each make a new curve in the old
// one's place: the store does not grow.
TEST_F(IntervalCurve, CheckReplacesAStaleCurve) {
  travel_curve({{{0, 0}}, {{0.02f, 1000}}});
  script_value_answers({{1, {5}, {}}});
  create_interval_curve();
  check_interval_curve();
  EXPECT_TRUE(curvetest::numbers().empty()) << "ends at the end time";

  ENDTIME = 0.03f;
  script_value_answers({{1, {5}, {}}});
  check_interval_curve();
  EXPECT_EQ(curvetest::numbers(), std::vector<int>{104306});
  EXPECT_EQ(NCURVE, 2) << "replaced, not added";
  EXPECT_EQ(D3PCURVE, -3);

  curvetest::printed().clear();
  remove_load_curve(find_load_curve(3));
  D3PCURVE = -3;
  ENDTIME = 0.02f;
  script_value_answers({{1, {5}, {}}});
  check_interval_curve();
  ASSERT_FALSE(curvetest::printed().empty());
  EXPECT_EQ(curvetest::printed()[0].number, 104302);
  EXPECT_EQ(curvetest::printed()[0].text, "3");
  EXPECT_EQ(D3PCURVE, -4);
  EXPECT_GT(find_load_curve(4), 0);
}

// S(t) of a piecewise linear velocity by many trapezoids of |v|.
double numeric_distance(const std::vector<VelocityPoint>& v, double t) {
  double s = 0;
  const int steps = 200000;
  const double t0 = v.front().t;
  auto vel = [&](double x) {
    for (std::size_t j = 1; j < v.size(); ++j)
      if (x <= v[j].t) return v[j - 1].v + (v[j].v - v[j - 1].v) * (x - v[j - 1].t) / (v[j].t - v[j - 1].t);
    return v.back().v;
  };
  const double h = (t - t0) / steps;
  for (int i = 0; i < steps; ++i) s += 0.5 * h * (std::fabs(vel(t0 + i * h)) + std::fabs(vel(t0 + (i + 1) * h)));
  return s;
}

TEST_F(IntervalCurve, TimesAndDistancesAgreeWithIntegration) {
  // Constant velocity 1000 up to 0.02: distances 0, 5, 10, 20.
  travel_curve({{{0, 1000}}, {{0.02f, 1000}}});
  std::vector<VelocityPoint> table = velocity_table(1);
  std::vector<IntervalRow> rows = {{0, 0, 0}, {0, 0, 5}, {0, 0, 10}, {0, 0, 20}};
  times_from_displacements(table, rows);
  const double want[4] = {0, 0.005, 0.01, 0.02};
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(rows[std::size_t(k)].t, want[k], 1e-9) << k;
  EXPECT_NEAR(rows[1].dt - 0.005, 0, 1e-9) << "the interval of the row before";

  // A velocity that speeds up, turns back and stops: the distance is the
  // travelled length, and inverting it gives the time back.
  travel_curve({{{0, 0}}, {{0.01f, 1500}}, {{0.02f, -500}}, {{0.03f, 0}}});
  table = velocity_table(1);
  for (double t : {0.004, 0.012, 0.017, 0.025, 0.03}) {
    rows = {{0, 0, 0}, {t, 0, 0}, {0.03, 0, 0}};
    displacements_from_times(table, rows);
    EXPECT_NEAR(rows[1].s, numeric_distance(table, t), 1e-6) << "t " << t;
    const double s = rows[1].s;
    rows = {{0, 0, 0}, {0, 0, s}};
    times_from_displacements(table, rows);
    EXPECT_NEAR(rows[1].t, t, 1e-6) << "s " << s;
  }
}

// The command: renumbering onto another curve's number is refused, onto its
// own is kept; renaming to a taken name is refused; deleting every curve
// asks once, and No asks for a new selection.
TEST_F(IntervalCurve, CommandRenumbersRenamesAndDeletes) {
  travel_curve({{{0, 0}}, {{0.02f, 1000}}});
  const float xy[2][2] = {{0, 0}, {1, 1}};
  append_load_curve(7, 0, "SEVEN   ", 2, xy);
  g_menus[1000193] = {6, 7, 2, 2, -1};
  g_selections = {{2}, {2}, {1, 2}, {2}, {2}};
  script_value_answers({{1, {1}, {}}, {1, {9}, {}}, {1, {}, {}, {"TRAVEL"}}, {1, {}, {}, {"NEW"}}});
  g_yes_no = {2, 1};
  LOADCURVECMD();
  EXPECT_EQ(CURVEID[2], 9);
  EXPECT_EQ(std::string(CURVENAME[2], 8), "NEW     ");
  const std::vector<int> shown = curvetest::numbers();
  EXPECT_NE(std::find(shown.begin(), shown.end(), 101769), shown.end());
  EXPECT_NE(std::find(shown.begin(), shown.end(), 101772), shown.end());
  EXPECT_NE(std::find(shown.begin(), shown.end(), 101766), shown.end()) << "No to deleting all";
  EXPECT_EQ(NCURVE, 1) << "then curve 2 alone was deleted";
  EXPECT_EQ(CURVEID[1], 1);

  // An empty store: the items that need curves say so.
  remove_all_load_curves();
  curvetest::printed().clear();
  g_menus[1000193] = {4, 8, -1};
  LOADCURVECMD();
  EXPECT_EQ(curvetest::numbers(), (std::vector<int>{101764, 101764}));
}

}  // namespace
