// The draw-bead restraining-force prediction against an independent
// double-precision computation of the same model (bead_force_reference.py),
// the names and numbers of the curves it adds, and the runs that must leave
// the store as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/curves/load_curve_store.h"
#include "analysis/drawbeads/bead_force.h"
#include "base/questions.h"
#include "curve_messages.h"
#include "support/kvtest.h"

namespace {

// The dialog's answer: OK with the bends and the edits applied to the
// parameters it was shown, or cancel.
struct Answer {
  int ok = 1;
  int bends = 8;
  std::function<void(float*)> edit;
  std::vector<float> shown;
};
Answer g_answer;

void scripted_dialog(int& ok, int& bends, float* p) {
  g_answer.shown.assign(p, p + BEADFORCE_PARAMS);
  ok = g_answer.ok;
  if (ok != 1) return;
  bends = g_answer.bends;
  if (g_answer.edit) g_answer.edit(p);
}

struct Fresh {
  Fresh() {
    std::memset(&LCURVES, 0, sizeof LCURVES);
    QUESTIONSVC.ask_drawbead_parameters = scripted_dialog;
    curvetest::listen();
    g_answer = Answer{};
  }
  ~Fresh() {
    reset_question_service();
    reset_message_service();
  }
};

// The reference curve for the parameters of the last run.
std::vector<std::array<double, 2>> reference(int bends, const std::vector<float>& p) {
  std::vector<std::string> argv{"/usr/bin/python3", kvtest::source_dir() + "/tests/analysis/bead_force_reference.py",
                                std::to_string(bends)};
  for (float v : p) {
    char s[32];
    std::snprintf(s, sizeof s, "%.9g", double(v));
    argv.push_back(s);
  }
  const std::string out = kvtest::tmp_dir() + "/ref.txt";
  EXPECT_EQ(kvtest::run_command(argv, {}, out), 0);
  std::istringstream in(kvtest::read_file(out));
  std::vector<std::array<double, 2>> pts;
  double d, f;
  while (in >> d >> f) pts.push_back({d, f});
  return pts;
}

std::string name_of(int p) { return std::string(CURVENAME[p], 8); }

// The parameters the dialog showed, with the edit applied.
std::vector<float> accepted() {
  std::vector<float> p = g_answer.shown;
  if (g_answer.edit) g_answer.edit(p.data());
  return p;
}

}  // namespace

// With the defaults and each bead type the curve holds depths 0..5 and the
// forces of the reference (and the Part's own figures); clearance, a capped
// wrap angle, r = 1 and a stiffer sheet follow the reference too.
TEST(BeadForce, ForcesAgreeWithTheReference) {
  const struct {
    const char* what;
    int bends;
    std::function<void(float*)> edit;
    std::vector<double> approx;  // the published figures at depths 1..5
  } cases[] = {
      {"defaults, 8 bends", 8, nullptr, {30.8, 72.9, 122.7, 178.4, 238.3}},
      {"defaults, 6 bends", 6, nullptr, {25.4, 60.2, 101.5, 148.0, 198.2}},
      {"defaults, 4 bends", 4, nullptr, {14.2, 33.7, 56.7, 82.2, 109.1}},
      {"clearance 0.01", 8, [](float* p) { p[9] = 0.01f; }, {}},
      {"wrap capped at 10 degrees", 8, [](float* p) { p[6] = 10.0f; }, {}},
      {"r = 1", 6, [](float* p) { p[15] = 1.0f; }, {}},
      {"r = 0.6, thick sheet, 10 steps", 8, [](float* p) { p[15] = 0.6f, p[12] = 1.6f, p[22] = 10.7f; }, {}},
      {"4 bends, other side changed", 4, [](float* p) { p[1] = 9.0f, p[5] = 5.0f; }, {}},
  };
  for (const auto& c : cases) {
    Fresh run;
    g_answer.bends = c.bends;
    g_answer.edit = c.edit;
    PREDICTBEADFORCE();
    ASSERT_EQ(NCURVE, 1) << c.what;
    EXPECT_EQ(BEADBENDS, c.bends);
    EXPECT_EQ(CURVEKIND[1], CURVEKIND_BEADFORCE);
    EXPECT_EQ(CURVEID[1], 1);
    EXPECT_EQ(name_of(1), "RFB00001");
    const auto ref = reference(c.bends, accepted());
    ASSERT_EQ(CURVENPT[1], int(ref.size())) << c.what;
    for (int i = 0; i < CURVENPT[1]; ++i) {
      EXPECT_NEAR(CURVEXY[1][i][0], ref[std::size_t(i)][0], 1e-5) << c.what << " point " << i;
      EXPECT_NEAR(CURVEXY[1][i][1], ref[std::size_t(i)][1], 2e-4 * std::fabs(ref[std::size_t(i)][1]) + 1e-4)
          << c.what << " point " << i;
    }
    for (std::size_t i = 0; i < c.approx.size(); ++i) EXPECT_NEAR(CURVEXY[1][i + 1][1], c.approx[i], 0.051);
    EXPECT_EQ(curvetest::numbers(), std::vector<int>{102325}) << c.what;
    EXPECT_EQ(curvetest::printed().back().text, "RFB00001,       1");
  }
}

// A clearance of 0.01 moves the wrap angles, and so the forces, little; a
// cap of 10 degrees changes nothing at depth 1 (wrap angle 6 degrees) and
// holds the force below the uncapped one from depth 2 (12.7 degrees) on.
TEST(BeadForce, ClearanceAndCapChangeTheForceAsExpected) {
  auto run_with = [](std::function<void(float*)> edit) {
    Fresh run;
    g_answer.edit = std::move(edit);
    PREDICTBEADFORCE();
    std::vector<float> f;
    for (int i = 0; i < CURVENPT[1]; ++i) f.push_back(CURVEXY[1][i][1]);
    return f;
  };
  const auto base = run_with(nullptr), gap = run_with([](float* p) { p[9] = 0.01f; }),
             cap = run_with([](float* p) { p[6] = 10.0f; });
  ASSERT_EQ(base.size(), 6u);
  for (std::size_t i = 1; i < 6; ++i) {
    EXPECT_NEAR(gap[i], base[i], 0.02 * base[i]);
    if (i == 1) EXPECT_EQ(cap[i], base[i]);
    else EXPECT_LT(cap[i], base[i]);
  }
}

// The defaults are shown at every run, even after edited runs; the bead
// type of the last accepted run stays.
TEST(BeadForce, EveryRunShowsTheDefaults) {
  Fresh run;
  g_answer.bends = 4;
  g_answer.edit = [](float* p) { p[0] = 9.0f, p[22] = 2.0f; };
  PREDICTBEADFORCE();
  g_answer.ok = 0;
  PREDICTBEADFORCE();
  const float defaults[BEADFORCE_PARAMS] = {6, 6, 55, 55, 3, 3, 55, 55, 18, 0, 5, 3000, 1, 0.23f, 1025, 1.9f,
                                            0.012f, 207000, 0.3f, 210, 0.45f, 0.125f, 5};
  ASSERT_EQ(g_answer.shown.size(), std::size_t(BEADFORCE_PARAMS));
  for (int i = 0; i < BEADFORCE_PARAMS; ++i) EXPECT_FLOAT_EQ(g_answer.shown[std::size_t(i)], defaults[i]) << i;
  EXPECT_EQ(BEADBENDS, 4);
  EXPECT_EQ(NCURVE, 1) << "the cancelled run adds nothing";
  EXPECT_EQ(CURVENPT[1], 3);
}

// New names count up past those in use, with the leading zeros kept; the
// curve number follows the last one issued.
TEST(BeadForce, NamesAreMadeUnique) {
  Fresh run;
  const float xy[2][2] = {{0, 0}, {1, 1}};
  append_load_curve(7, 0, "RFB00002", 2, xy);
  append_load_curve(8, 0, "RFB00001", 2, xy);
  PREDICTBEADFORCE();
  ASSERT_EQ(NCURVE, 3);
  EXPECT_EQ(name_of(3), "RFB00003");
  EXPECT_EQ(CURVEID[3], 9);
  EXPECT_EQ(curvetest::printed().back().text, "RFB00003,       9");
  for (int k = 4; k <= 12; ++k) PREDICTBEADFORCE();
  EXPECT_EQ(name_of(12), "RFB00012");
}

// Runs that add nothing: a bad angle (one message per angle), no depth
// step, a full depth of 0, a full store.
TEST(BeadForce, RefusedRunsLeaveTheStore) {
  const struct {
    const char* what;
    std::function<void(float*)> edit;
    int curves_before;
    std::vector<int> messages;
  } cases[] = {
      {"alpha1 95", [](float* p) { p[2] = 95.0f; }, 0, {102319}},
      {"all angles out", [](float* p) { p[2] = -1.0f, p[3] = 91.0f, p[6] = NAN, p[7] = 100.0f; }, 0,
       {102319, 102320, 102322, 102323}},
      {"no steps", [](float* p) { p[22] = 0.9f; }, 0, {101775}},
      {"depth 0", [](float* p) { p[10] = 0.0f; }, 2, {101775}},
      {"store full", nullptr, CURVE_MAX, {101773, 101773, 101773, 101773, 101773, 101773, 101773, 101773}},
  };
  for (const auto& c : cases) {
    Fresh run;
    const float xy[2][2] = {{0, 0}, {1, 1}};
    for (int k = 1; k <= c.curves_before; ++k) append_load_curve(k, 0, "C       ", 2, xy);
    curvetest::listen();
    g_answer.edit = c.edit;
    PREDICTBEADFORCE();
    EXPECT_EQ(NCURVE, c.curves_before) << c.what;
    EXPECT_EQ(MAXLCID, c.curves_before) << c.what;
    EXPECT_EQ(curvetest::numbers(), c.messages) << c.what;
  }
}

// The last free place of the store takes the curve whole; many steps stop
// where a curve ends.
TEST(BeadForce, LastPlaceAndLongCurves) {
  Fresh run;
  const float xy[2][2] = {{0, 0}, {1, 1}};
  for (int k = 1; k < CURVE_MAX; ++k) append_load_curve(k, 0, "C       ", 2, xy);
  PREDICTBEADFORCE();
  ASSERT_EQ(NCURVE, CURVE_MAX);
  EXPECT_EQ(CURVENPT[CURVE_MAX], 6);
  Fresh again;
  g_answer.edit = [](float* p) { p[22] = 5000.0f; };
  PREDICTBEADFORCE();
  ASSERT_EQ(NCURVE, 1);
  EXPECT_EQ(CURVENPT[1], CURVEPT_USE);
  EXPECT_FLOAT_EQ(CURVEXY[1][CURVEPT_USE - 1][0], 5.0f);
}
