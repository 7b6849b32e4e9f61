// Local coordinate systems: the matrices of the active system against
// OpenCASCADE's gp_Trsf::SetTransformation(gp_Ax3) on random frames, the
// utility's actions driven through scripted panel, pick, value and point
// answers, and the table through the database section.
#include <gtest/gtest.h>

#include <gp_Ax3.hxx>
#include <gp_Dir.hxx>
#include <gp_Pnt.hxx>
#include <gp_Trsf.hxx>

#include <array>
#include <cstdio>
#include <cstring>
#include <deque>
#include <random>
#include <string>
#include <utility>

#include "base/picks.h"
#include "base/questions.h"
#include "edit/kernel_messages.h"
#include "geometry/lcs_commands.h"
#include "geometry/lcs_table.h"
#include "graphics/primitives.h"
#include "kernel_scripts.h"
#include "kvtest.h"
#include "model/db_format.h"
#include "model/db_sections.h"
#include "model/db_sections_util.h"
#include "model/model_services.h"
#include "model/store.h"
#include "value_answers.h"

namespace {

std::deque<int> g_codes;
std::deque<std::pair<int, int>> g_picks;  // (answer, system found)
std::deque<std::array<float, 3>> g_points;
float g_define[12];

void scripted_panel(int& code) {
  code = 10;
  if (!g_codes.empty()) code = g_codes.front(), g_codes.pop_front();
}
void scripted_pick(int& global, int& mode) {
  mode = -1;
  if (g_picks.empty()) return;
  mode = g_picks.front().first;
  if (mode == 10) global = g_picks.front().second;
  g_picks.pop_front();
}
void scripted_point(int& node, float* p, int& code, int&, int&) {
  node = 0;
  code = -1;
  if (g_points.empty()) return;
  std::memcpy(p, g_points.front().data(), 3 * sizeof(float));
  g_points.pop_front();
  code = 1;
}
void scripted_define(float* origin, float* axes, int& state) {
  std::memcpy(origin, g_define, 3 * sizeof(float));
  std::memcpy(axes, g_define + 3, 9 * sizeof(float));
  state = 1;
}

class Lcs : public ::testing::Test {
 protected:
  void SetUp() override {
    int colours[500];
    for (int k = 0; k < 500; ++k) colours[k] = 1 + k % 13;
    reset_lcs_table(colours);
    NNODE = 0;
    IDRAW = -1;
    saved_q_ = QUESTIONSVC;
    saved_p_ = PICKSVC;
    QUESTIONSVC.lcs_command_dialog = scripted_panel;
    QUESTIONSVC.lcs_pick_dialog = scripted_pick;
    QUESTIONSVC.define_lcs = scripted_define;
    QUESTIONSVC.ask_accept_lcs = [](int& a) { a = 1; };
    PICKSVC.pick_workplane_point = scripted_point;
    const float global[12] = {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1};
    std::memcpy(g_define, global, sizeof global);
    clear_kernel_msg_log();
  }
  void TearDown() override {
    QUESTIONSVC = saved_q_;
    PICKSVC = saved_p_;
    g_codes.clear(), g_picks.clear(), g_points.clear();
    clear_scripts();
    kvtest::clear_value_answers();
  }
  static void run(std::initializer_list<int> codes) {
    g_codes.assign(codes);
    g_codes.push_back(10);
    UTILCS();
  }
  // n systems with IDs 1..n at (10 i, 0, 0), global axes.
  static void systems(int n) {
    const float x[3] = {1, 0, 0}, z[3] = {0, 0, 1};
    for (int i = 1; i <= n; ++i) {
      const float o[3] = {10.0f * i, 0, 0};
      append_lcs(i, 1, o, x, z);
    }
  }
  QuestionService saved_q_{};
  PickService saved_p_{};
};

TEST_F(Lcs, MatricesAgreeWithOpenCascadeOnRandomFrames) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  for (int trial = 0; trial < 200; ++trial) {
    gp_Dir z(u(rng), u(rng), u(rng) + 1e-3);
    gp_Dir xraw(u(rng), u(rng), u(rng) + 1e-3);
    if (z.IsParallel(xraw, 0.2)) continue;
    const double o[3] = {500 * u(rng), 500 * u(rng), 500 * u(rng)};
    // Points as decks give them: not at 100, X not perpendicular to Z.
    const double zl = 20 + 80 * std::fabs(u(rng)), xl = 20 + 80 * std::fabs(u(rng));
    NLCS = 1;
    LCSID[1] = 1;
    for (int c = 0; c < 3; ++c) {
      LCSORG[1][c] = float(o[c]);
      LCSZPT[1][c] = float(o[c] + zl * z.Coord(c + 1));
      LCSXPT[1][c] = float(o[c] + xl * xraw.Coord(c + 1));
    }
    ACTLCS = 1;
    SETLCSMATRIX();
    gp_Trsf t;
    t.SetTransformation(gp_Ax3(gp_Pnt(o[0], o[1], o[2]), z, xraw));
    for (int k = 0; k < 4; ++k) {
      const gp_Pnt p(300 * u(rng), 300 * u(rng), 300 * u(rng));
      const gp_Pnt q = p.Transformed(t);
      float a[3] = {float(p.X()), float(p.Y()), float(p.Z())};
      TRANSCURLCS(1, a);
      EXPECT_NEAR(a[0], q.X(), 2e-3) << trial;
      EXPECT_NEAR(a[1], q.Y(), 2e-3) << trial;
      EXPECT_NEAR(a[2], q.Z(), 2e-3) << trial;
      TRANSCURLCS(2, a);
      EXPECT_NEAR(a[0], p.X(), 2e-3) << trial;
      EXPECT_NEAR(a[2], p.Z(), 2e-3) << trial;
    }
  }
  // The global system leaves the matrices as they were.
  float before[16];
  std::memcpy(before, LCSMAT, sizeof before);
  ACTLCS = 0;
  LCSORG[1][0] += 50;
  SETLCSMATRIX();
  EXPECT_EQ(std::memcmp(before, LCSMAT, sizeof before), 0);
}

TEST_F(Lcs, CreateTakesTheDefaultIdRefusesBadOnesAndBecomesActive) {
  // The first: an ID of 0 keeps the default 1.
  g_define[0] = 5;  // origin (5, 0, 0)
  script_value_answers({{1, {0}, {}}});
  run({5});
  ASSERT_EQ(NLCS, 1);
  EXPECT_EQ(LCSID[1], 1);
  EXPECT_EQ(ACTLCS, 1);
  EXPECT_EQ(LCSKIND[1], 1);
  EXPECT_FLOAT_EQ(LCSXPT[1][0], 105.0f);
  EXPECT_FLOAT_EQ(LCSZPT[1][2], 100.0f);
  // A negative ID and a used one are asked again; the third answer stands.
  clear_kernel_msg_log();
  script_value_answers({{1, {-3}, {}}, {1, {1}, {}}, {1, {7}, {}}});
  run({5});
  EXPECT_TRUE(kernel_msg_shown(101385));
  EXPECT_TRUE(kernel_msg_shown(102163));
  ASSERT_EQ(NLCS, 2);
  EXPECT_EQ(LCSID[2], 7);
  EXPECT_EQ(ACTLCS, 2);
  EXPECT_EQ(LCSMAXID, 7);
  // A cancelled ID dialog stores nothing.
  script_value_answers({{3, {0}, {}}});
  run({5});
  EXPECT_EQ(NLCS, 2);
  int id = 0;
  script_value_answers({{1, {0}, {}}});
  CREATELCSID(id);
  EXPECT_EQ(id, 8);
}

TEST_F(Lcs, DeletingTwoAndFourOfFiveMovesSystemsColoursAndNodeReferences) {
  systems(5);
  ACTLCS = 5;
  NNODE = 6;
  for (int n = 1; n <= 6; ++n) NODELCS[n] = n <= 5 ? n : 0;
  int colours[6];
  for (int i = 1; i <= 5; ++i) colours[i] = LCSCOL[i];
  // The active one cannot be taken; 2 and 4 are.
  g_picks = {{10, 5}, {10, 2}, {10, 4}, {1, 0}};
  run({6});
  EXPECT_TRUE(kernel_msg_shown(102176));
  ASSERT_EQ(NLCS, 3);
  EXPECT_EQ(LCSID[1], 1);
  EXPECT_EQ(LCSID[2], 3);
  EXPECT_EQ(LCSID[3], 5);
  EXPECT_FLOAT_EQ(LCSORG[3][0], 50.0f);
  EXPECT_EQ(ACTLCS, 3) << "the active system follows its slot";
  EXPECT_EQ(LCSCOL[2], colours[3]);
  EXPECT_EQ(LCSCOL[3], colours[5]);
  EXPECT_TRUE((LCSCOL[4] == colours[2] && LCSCOL[5] == colours[4]) ||
              (LCSCOL[4] == colours[4] && LCSCOL[5] == colours[2]));
  const int refs[7] = {0, 1, 0, 2, 0, 3, 0};
  for (int n = 1; n <= 6; ++n) EXPECT_EQ(NODELCS[n], refs[n]) << "node " << n;
  EXPECT_EQ(LCSMAXID, 5) << "deletion never lowers the largest ID";
}

TEST_F(Lcs, RangePicksCountWithIntegerDivision) {
  systems(5);
  ACTLCS = 3;
  // FROM 10 TO 1: n = -8, nothing; then 1..5 by 2 takes 1 and 5 (3 active).
  script_value_answers({{1, {10, 1, 1}, {}}, {1, {1, 5, 2}, {}}});
  g_picks = {{7, 0}, {7, 0}, {1, 0}};
  LCSPICKMODE = 1;
  int count = 0, list[LCS_MAX + 1] = {};
  const int exclude = 1;
  SELECTLCS(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC, count, list, exclude);
  ASSERT_EQ(count, 2);
  EXPECT_EQ(list[1], 1);
  EXPECT_EQ(list[2], 5);
  const auto& log = kernel_msg_log();
  int first = -1;
  for (const auto& m : log)
    if (m.number == 102181 && first < 0) first = std::stoi(m.argument);
  EXPECT_EQ(first, 0);
}

TEST_F(Lcs, RotatingNinetyDegreesAboutZTurnsTheXPoint) {
  const float o[3] = {1, 2, 3}, x[3] = {1, 0, 0}, z[3] = {0, 0, 1};
  append_lcs(1, 1, o, x, z);
  g_picks = {{10, 1}};
  script_menu_answers({4});
  script_value_answers({{1, {}, {90.0f}}});
  run({8});
  EXPECT_NEAR(LCSXPT[1][0], 1.0f, 1e-3);
  EXPECT_NEAR(LCSXPT[1][1], 102.0f, 1e-3);
  EXPECT_NEAR(LCSZPT[1][2], 103.0f, 1e-3);
  EXPECT_NEAR(LCSZPT[1][0], 1.0f, 1e-3);
  EXPECT_EQ(ACTLCS, 0) << "the active system is as before";
  // Moving the origin carries both axis points along.
  g_picks = {{10, 1}};
  script_menu_answers({1});
  g_points = {{{11, 2, 3}}};
  run({8});
  EXPECT_NEAR(LCSXPT[1][1], 102.0f, 1e-3);
  EXPECT_NEAR(LCSXPT[1][0], 11.0f, 1e-3);
  EXPECT_NEAR(LCSZPT[1][0], 11.0f, 1e-3);
}

TEST_F(Lcs, CopiesOfTheGlobalAndOfALocalSystem) {
  systems(1);
  LCSMAXID = 9;
  LCSKIND[1] = 2;
  g_picks = {{6, 0}};
  g_points = {{{10, 0, 0}}};
  run({9});
  ASSERT_EQ(NLCS, 2);
  EXPECT_EQ(LCSID[2], 10) << "one above the largest ID ever handed out";
  EXPECT_EQ(LCSKIND[2], 1);
  EXPECT_FLOAT_EQ(LCSXPT[2][0], 110.0f);
  EXPECT_FLOAT_EQ(LCSZPT[2][0], 10.0f);
  EXPECT_FLOAT_EQ(LCSZPT[2][2], 100.0f);
  EXPECT_EQ(ACTLCS, 2);
  // A local one is translated and keeps its kind.
  g_picks = {{10, 1}};
  g_points = {{{10, 5, 0}}};
  run({9});
  ASSERT_EQ(NLCS, 3);
  EXPECT_EQ(LCSKIND[3], 2);
  EXPECT_FLOAT_EQ(LCSXPT[3][1], 5.0f);
  EXPECT_FLOAT_EQ(LCSXPT[3][0], 110.0f);
  // A full table is reported as full.
  clear_kernel_msg_log();
  NLCS = LCS_MAX;
  run({9});
  EXPECT_TRUE(kernel_msg_shown(102161));
  EXPECT_FALSE(kernel_msg_shown(102164));
  EXPECT_EQ(NLCS, LCS_MAX);
}

TEST_F(Lcs, ListShowHideActivateAndPick) {
  systems(2);
  LCSORG[2][0] = 123456.0f;
  LCSKIND[2] = 0;
  g_picks = {{10, 2}, {-1, 0}};
  run({7});
  std::string line;
  for (const auto& m : kernel_msg_log())
    if (m.number == 102160) line = m.argument;
  EXPECT_EQ(line, "       2,RECT, 0.123E+06, 0.000E+00, 0.000E+00");
  run({4});
  EXPECT_EQ(LCSSHOW, -1);
  EXPECT_TRUE(kernel_msg_shown(102159));
  run({4});
  EXPECT_EQ(LCSSHOW, 1);
  g_picks = {{10, 2}};
  run({3});
  EXPECT_EQ(ACTLCS, 2);
  EXPECT_TRUE(kernel_msg_shown(102157));
  g_picks = {{6, 0}};
  run({3});
  EXPECT_EQ(ACTLCS, 0);
  EXPECT_TRUE(kernel_msg_shown(102156));
  // PICKLCS reports what was picked.
  clear_kernel_msg_log();
  g_picks = {{7, 0}};
  script_value_answers({{1, {1}, {}}});
  int index = -1;
  PICKLCS(index);
  EXPECT_EQ(index, 1);
  EXPECT_EQ(kernel_msg_log().back().number, 102170);
  EXPECT_EQ(kernel_msg_log().back().argument, "       1") << "the ID in 8 characters";
}

TEST_F(Lcs, NearestSystemOnTheScreen) {
  systems(3);
  std::memset(VIEWAXES, 0, sizeof VIEWAXES);
  VIEWAXES[0][0] = VIEWAXES[1][1] = VIEWAXES[2][2] = 1;
  int index = 0;
  NEARESTLCS(19.0f, 1.0f, index);
  EXPECT_EQ(index, 2);
  LCSORG[3][0] = 20;  // equal distances: the later one
  NEARESTLCS(20.0f, 0.0f, index);
  EXPECT_EQ(index, 3);
  LCSID[1] = LCSID[2] = LCSID[3] = 0;
  NEARESTLCS(20.0f, 0.0f, index);
  EXPECT_EQ(index, 0);
  EXPECT_TRUE(kernel_msg_shown(102172));
}

TEST_F(Lcs, DatabaseSectionKeepsTheTableAndChecksNodeReferences) {
  systems(3);
  ACTLCS = 2;
  LCSKIND[3] = 2;
  LCSSHOW = -1;
  NNODE = 4;
  for (int n = 1; n <= 4; ++n) NODELCS[n] = n - 1;
  const std::string path = kvtest::work_dir() + "/lcs.kv";
  FILE* fp = std::fopen(path.c_str(), "w+b");
  DbFile w = db_writer(fp);
  ASSERT_EQ(write_lcs_section(w), 1);
  std::fclose(fp);
  // A reference beyond the table (as a damaged file has it) reads as 0.
  std::string bytes = kvtest::read_file(path);
  const int cols[3] = {LCSCOL[1], LCSCOL[2], LCSCOL[3]};
  const int marker = 3;
  const std::size_t at = bytes.rfind(std::string(reinterpret_cast<const char*>(&marker), 4));
  ASSERT_NE(at, std::string::npos);
  const int beyond = 9;
  bytes.replace(at, 4, std::string(reinterpret_cast<const char*>(&beyond), 4));
  kvtest::write_file(path, bytes);
  int colours[500];
  for (int k = 0; k < 500; ++k) colours[k] = 0;
  reset_lcs_table(colours);
  fp = std::fopen(path.c_str(), "rb");
  DbFile r = db_reader(fp);
  r.version = 56;
  ASSERT_EQ(read_lcs_section(r), 1);
  std::fclose(fp);
  ASSERT_EQ(NLCS, 3);
  EXPECT_EQ(ACTLCS, 2);
  EXPECT_EQ(LCSSHOW, -1);
  EXPECT_EQ(LCSMAXID, 3);
  EXPECT_EQ(LCSKIND[3], 2);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(LCSCOL[i], cols[i - 1]);
  EXPECT_FLOAT_EQ(LCSXPT[3][0], 130.0f);
  EXPECT_EQ(NODELCS[1], 0);
  EXPECT_EQ(NODELCS[2], 1);
  EXPECT_EQ(NODELCS[3], 2);
  EXPECT_EQ(NODELCS[4], 0) << "the reference beyond the table is dropped";
  // The matrices of the active system are rebuilt after the read.
  float p[3] = {20, 0, 0};
  TRANSCURLCS(1, p);
  EXPECT_NEAR(p[0], 0.0f, 1e-4);
}

}  // namespace
