// The utilities of the line and surface kernel without a display: the
// database statistics, the interface conversion between analysis codes,
// the packed reals and the element listing, the active window from a
// rectangle, and the measuring texts (point answers replayed through the
// point input's slot).
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "base/picks.h"
#include "base/questions.h"
#include "edit/active_window.h"
#include "edit/kernel_messages.h"
#include "geometry/db_statistics.h"
#include "geometry/element_identification.h"
#include "geometry/fixed_fields.h"
#include "geometry/interface_conversion.h"
#include "geometry/lcs_table.h"
#include "geometry/measuring.h"
#include "graphics/primitives.h"
#include "graphics/view_state.h"
#include "kernel_scripts.h"
#include "model/store.h"
#include "pool_surface.h"
#include "surf_fixture.h"

namespace {

void element(int id, int type, int part, std::vector<int> nodes, int b4 = 0) {
  const int e = ++NELEM;
  std::memset(ELEMREC[e], 0, sizeof ELEMREC[e]);
  ELEMREC[e][0] = id;
  for (std::size_t k = 0; k < nodes.size(); ++k) ELEMREC[e][2 + k] = nodes[k];
  SETELCODE(ELCODE[e], type, part, int(nodes.size()), b4, 0, 0);
}

void node(int id, float x, float y, float z) {
  const int n = ++NNODE;
  NODEID[n] = id * 100;
  NODXYZ[n][0] = x, NODXYZ[n][1] = y, NODXYZ[n][2] = z;
  if (id > MAXNID) MAXNID = id;
}

class Utilities : public ::testing::Test {
 protected:
  void SetUp() override {
    surf_fixture::reset_store();
    NELEM = NNODE = MAXNID = NLINE = NLPT = 0;
    NPART = 3;
    for (int p = 1; p <= 3; ++p) {
      PARTON[p] = 1;
      PARTID[p] = 30 + p;
      std::memset(PARTNAME[p], ' ', PARTNAME_LEN);
    }
    std::memcpy(PARTNAME[3], "PANEL", 5);
    SHOWEL = 1;
    CLIPON = 0;
    IDRAW = -1;
    std::memset(VIEWAXES, 0, sizeof VIEWAXES);
    VIEWAXES[0][0] = VIEWAXES[1][1] = VIEWAXES[2][2] = 1;
    ANALCODE = 2;
    saved_q_ = QUESTIONSVC;
    saved_p_ = PICKSVC;
    clear_kernel_msg_log();
  }
  void TearDown() override {
    QUESTIONSVC = saved_q_;
    PICKSVC = saved_p_;
    clear_scripts();
    ANALCODE = 2;
  }
  static std::vector<std::string> texts(int number) {
    std::vector<std::string> out;
    for (const auto& m : kernel_msg_log())
      if (m.number == number) out.push_back(m.argument);
    return out;
  }
  QuestionService saved_q_{};
  PickService saved_p_{};
};

// ---------------------------------------------------------------------------

int g_shown[5][DBSTAT_WORDS];
int g_single[2];

TEST_F(Utilities, StatisticsCountClassesOnceAndCompactTheLines) {
  for (int i = 1; i <= 8; ++i) node(i, float(i), 0, 0);
  element(1, 4, 1, {1, 2, 3, 4});
  element(2, 4, 1, {1, 2, 3});
  for (int m = 0; m < 3; ++m) element(3, 2, 1, {1, 2, 3}, m);  // a rigid body of three records
  element(4, 9, 1, {1}), element(4, 9, 1, {1}, 1);             // a mass with its continuation
  element(5, 5, 1, {1, 2, 3, 4, 5, 6, 7, 8});
  element(6, 5, 1, {1, 2, 3, 4, 5, 6});
  element(7, 5, 1, {1, 2, 3, 4});
  element(8, 6, 1, {1, 2}), element(9, 8, 1, {1, 2}), element(10, 31, 1, {1, 2, 3, 4});
  element(11, 40, 1, {1, 2}), element(12, 13, 1, {1, 2}), element(0, 4, 1, {1, 2, 3, 4});
  element(13, 16, 1, {1, 2}), element(13, 16, 1, {1, 2}, 1);
  // Two lines, the second deleted.
  NLPT = 4;
  NLINE = 2;
  LINEPK[1] = 2 * 1000 + 1;
  LINEPK[2] = 4 * 1000 + 0;
  LINEID[1] = 1, LINEID[2] = 2;
  QUESTIONSVC.show_db_statistics = [](const int* a, const int* b, const int* c, const int* d,
                                      const int* e, const int* f, const int* g) {
    const int* arrays[5] = {a, b, c, d, e};
    for (int k = 0; k < 5; ++k) std::memcpy(g_shown[k], arrays[k], sizeof g_shown[k]);
    g_single[0] = *f, g_single[1] = *g;
  };
  DBSTATCMD();
  EXPECT_EQ(NLINE, 1) << "the compaction is permanent";
  EXPECT_EQ(g_shown[0][0], 1);
  EXPECT_EQ(g_shown[1][0], 8);
  // shells, solids, beams, rigid bodies, spotwelds, springs, masses, thick shells
  const int classes[8] = {2, 3, 1, 1, 1, 1, 1, 1};
  for (int k = 0; k < 8; ++k) EXPECT_EQ(g_shown[2][k], classes[k]) << "class " << k;
  EXPECT_EQ(g_shown[3][0], 1);
  EXPECT_EQ(g_shown[3][1], 1);
  EXPECT_EQ(g_shown[4][0], 1);
  EXPECT_EQ(g_shown[4][1], 1);
  EXPECT_EQ(g_shown[4][2], 1);
  // 2 shells, 1 rigid body, 1 mass, 3 solids, spring, spotweld, thick
  // shell, beam (40), type 13, type 16 once; the record of ID 0 not.
  EXPECT_EQ(g_shown[1][2], 13);
  EXPECT_EQ(g_single[1], 0);
}

// ---------------------------------------------------------------------------

struct ConvertCase {
  int to, from, kind;
  std::vector<float> in;   // w1..
  int ss, ms, sn;          // slave segments, master segments, slave nodes
  std::vector<float> out;  // expected w1..; the words after them must be 0
  int lcs_in, lcs_out;
};

TEST_F(Utilities, InterfaceConversionTable) {
  const ConvertCase cases[] = {
      {2, 6, 1, {26, 7, 7}, 0, 0, 0, {13, 0, 0}, 1, 2},
      {6, 2, 1, {13, 7, 7}, 0, 0, 0, {5, 0, 0}, 0, 1},
      {2, 6, 1, {4, 1}, 0, 0, 0, {5, 0}, 0, 2},
      {2, 6, 1, {11}, 0, 0, 0, {3}, 0, 2},
      {6, 2, 1, {9}, 0, 0, 0, {3}, 0, 1},
      {2, 6, 2, {0, 0, 0, 0, 0, 0, 1, 5, 20, 4}, 0, 0, 0, {0, 0, 0, 0, 0, 0, 1, 5, 2, 4}, 0, 2},
      {6, 2, 2, {0, 0, 0, 0, 0, 0, 3, 0, 2, 9}, 0, 1, 0, {0, 0, 0, 0, 0, 0, 1, 0, 20, 0}, 0, 1},
      {2, 8, 1, {2, 2, 5}, 0, 0, 0, {6, 0, 0}, 0, 2},
      {2, 8, 1, {5, 1}, 0, 0, 0, {3, 0}, 1, 1},
      {2, 8, 2, {1, 1, 1, 1, 1, 1, 1, 1, 1}, 0, 0, 0, {1, 1, 1, 1, 1, 1, 0, 0, 0}, 2, 2},
      {8, 2, 1, {-2, 9, 9, 9}, 1, 0, 0, {2, 1, 3, 0}, 2, 0},
      {8, 2, 1, {0, 5, 6, 7}, 0, 0, 0, {0, 5, 6, 0}, 1, 1},
      {8, 2, 1, {13, 0, 0}, 0, 0, 0, {4, 3, 0}, 0, 0},
      {8, 2, 1, {9}, 0, 1, 1, {7, 2, 1}, 0, 0},
      {8, 2, 1, {23}, 0, 0, 0, {8, 2, 3}, 0, 0},
      {8, 2, 2, {0, 0, 0, 0, 0, 0, 2, 0, 6, 4}, 0, 0, 0, {0, 0, 0, 0, 0, 0, 1, 0, 3, 0}, 0, 0},
      {7, 2, 1, {4}, 0, 0, 0, {1, 0, 0, 0, 3, 3}, 2, 2},
      {7, 2, 1, {6}, 0, 1, 1, {2, 0, 0, 0, 1, 2}, 0, 0},
      {7, 2, 1, {9}, 1, 1, 0, {2, 0, 0, 0, 1, 5}, 0, 0},
      {7, 2, 2, {0, 0, 0, 0, 0, 0, 0, 0, 7, 3}, 0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0, 1, 0}, 0, 0},
      {2, 7, 1, {2, 5}, 0, 0, 0, {3, 0}, 0, 2},
      {2, 7, 2, {0, 0, 0, 0, 0, 0, 2, 0, 3, 8}, 0, 0, 0, {0, 0, 0, 0, 0, 0, 2, 0, 1, 0}, 0, 2},
      {2, 1, 1, {26, 7}, 0, 0, 0, {26, 7}, 0, 2},
      {2, 3, 1, {26, 7}, 0, 0, 0, {26, 7}, 0, 0},
  };
  int row = 0;
  for (const ConvertCase& c : cases) {
    ++row;
    NIFACE = 1;
    IFACEKIND[1] = c.kind;
    std::memset(IFACEREC[1], 0, sizeof IFACEREC[1]);
    for (std::size_t k = 0; k < c.in.size(); ++k) IFACEREC[1][k] = c.in[k];
    IFACEREC[1][99] = 5;  // a last word to clear
    INTFFLAG2 = 1;
    INTFPOS[0][1] = c.ss > 0 ? 1 : 0;
    INTFPOS[1][1] = c.ms > 0 ? 1 : 0;
    INTFL1 = 1;
    CNODCNT[1] = c.sn;
    NLCS = 1;
    LCSKIND[1] = c.lcs_in;
    ANALCODE = c.to;
    CONVERTIFACES(c.from);
    for (std::size_t k = 0; k < c.out.size(); ++k)
      EXPECT_EQ(IFACEREC[1][k], c.out[k]) << "row " << row << " w" << k + 1;
    // Stonewalls from code 6 and the pairs that change no record keep
    // their last word.
    const bool kept = (c.to == 2 && (c.from == 1 || c.from == 3)) ||
                      (c.to == 2 && c.from == 6 && c.kind == 2);
    EXPECT_EQ(IFACEREC[1][99], kept ? 5.0f : 0.0f) << "row " << row;
    EXPECT_EQ(LCSKIND[1], c.lcs_out) << "row " << row;
  }
  NIFACE = 0;
  NLCS = 0;
}

// ---------------------------------------------------------------------------

TEST_F(Utilities, PackedRealsAndFieldTexts) {
  float out[3];
  int in[3] = {42, 42, 42};
  EXPECT_EQ(UNPACKSCALED(out, in, 3, 1), 3);
  EXPECT_FLOAT_EQ(out[0], 42.0f);
  UNPACKSCALED(out, in, 0, 1);
  EXPECT_FLOAT_EQ(out[0], 0.042f);
  UNPACKSCALED(out, in, 7, 1);
  EXPECT_EQ(out[0], 0.0f) << "an unknown first digit gives 0";
  EXPECT_EQ(UNPACKSCALED(out, in, 473, 3), 3);
  EXPECT_FLOAT_EQ(out[0], 42000.0f);
  EXPECT_FLOAT_EQ(out[1], 42000.0f) << "7 keeps the scale before it";
  EXPECT_FLOAT_EQ(out[2], 42.0f);
  EXPECT_EQ(field_e(150000, 9, 2), " 0.15E+06");
  EXPECT_EQ(field_e(-0.00123, 9, 3), "-.123E-02");
  EXPECT_EQ(field_e(0, 9, 3), "0.000E+00");
  EXPECT_EQ(field_f(123456789.0, 9, 3), "*********");
  EXPECT_EQ(field_i(12345678, 7), "*******");
}

// The listing of one picked element through the replayed choice menus.
std::vector<std::string> identify(int analcode) {
  ANALCODE = analcode;
  clear_kernel_msg_log();
  // Menu 20027 picks, menu 39 takes the pick at (0, 0), then the end.
  script_menu_answers({1, 1, -1});
  IDENTELEM(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC);
  std::vector<std::string> lines;
  for (const auto& m : kernel_msg_log())
    if (m.number == 102155 || m.number == 102154) lines.push_back(m.argument);
  return lines;
}

TEST_F(Utilities, IdentifiedElementsAreListedByType) {
  node(12345678, -1, -1, 0), node(2, 1, -1, 0), node(3, 1, 1, 0), node(4, -1, 1, 0);
  element(12, 4, 3, {1, 2, 3, 4});
  auto lines = identify(2);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "SHELL   ,      12,PANEL   ,      33");
  EXPECT_EQ(lines[1], "2345678      2      3      4") << "the last 7 digits of each node ID";
  EXPECT_EQ(identify(1).at(0), "PLATE   ,      12,PANEL   ,      33");
  // A mass of 150000 at node 1 and one of 0.5.
  NELEM = 0;
  element(20, 9, 3, {1});
  ELEMREC[1][2] = 1, ELEMREC[1][3] = 150, ELEMREC[1][4] = 4;
  lines = identify(2);
  ASSERT_EQ(lines.size(), 1u) << "no node line for a mass";
  EXPECT_EQ(lines[0], "MASS          20 IN PANEL     MASS AT NODE12345678= 0.15E+06");
  ELEMREC[1][3] = 500, ELEMREC[1][4] = 0;
  EXPECT_EQ(identify(2).at(0), "MASS          20 IN PANEL     MASS AT NODE12345678=    0.500");
  // A spring with one degree of freedom given twice.
  NELEM = 0;
  element(30, 6, 3, {1, 2});
  ELEMREC[1][4] = 1, ELEMREC[1][7] = 2;
  EXPECT_EQ(identify(2).at(0), "SPRING        30 IN PANEL      X- X DIR., K = 0.20000E+01");
  ELEMREC[1][4] = 0;
  EXPECT_EQ(identify(2).at(0), "SPRING        30 IN PANEL   , K = 0.20000E+01");
  // A rigid body over three records pages twice; its continuation lines
  // start with "Cont:  ".
  NELEM = 0;
  for (int m = 0; m < 3; ++m) {
    element(50, 2, 3, {1, 2, 3, 4}, m);
    ELEMREC[NELEM][1] = 2;
  }
  ANALCODE = 2;
  clear_kernel_msg_log();
  script_menu_answers({1, 1, 1, 1, -1});
  IDENTELEM(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC);
  lines.clear();
  for (const auto& m : kernel_msg_log())
    if (m.number == 102155 || m.number == 102154) lines.push_back(m.argument);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "NODAL RB      50 IN PANEL    NODES SET AT");
  EXPECT_EQ(lines[1], "2345678      2      3      4");
  EXPECT_EQ(lines[2], "Cont:        2      3      4");
  EXPECT_EQ(lines[3], "Cont:        2      3      4");
  // A type outside the name table is listed without a name.
  NELEM = 0;
  element(40, 45, 3, {1, 2});
  EXPECT_EQ(identify(2).at(0), "        ,      40,PANEL   ,      33");
  // Nothing at the pick: the command ends with 102149.
  for (int n = 1; n <= NNODE; ++n) NODXYZ[n][0] += 50000;
  identify(2);
  EXPECT_TRUE(kernel_msg_shown(102149));
}

// ---------------------------------------------------------------------------

int g_rect[4];
void scripted_rect(const int&, int& x0, int& y0, int& x1, int& y1) {
  x0 = g_rect[0], y0 = g_rect[1], x1 = g_rect[2], y1 = g_rect[3];
}

TEST_F(Utilities, ActiveWindowAroundWhatTheRectangleHolds) {
  VIEWWIN[0] = 0, VIEWWIN[1] = 100, VIEWWIN[2] = 0, VIEWWIN[3] = 100;
  WINPIXW[0] = WINPIXW[1] = 100;
  VIEWPIX[0] = VIEWPIX[1] = 100;
  PICKSVC.pick_screen_line_or_rect = scripted_rect;
  // Nothing in the rectangle: 0 and the window as it was.
  int g[4] = {60, 40, 70, 30};
  std::memcpy(g_rect, g, sizeof g);
  int result = 9;
  SCALEACTWIN(result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(CLIPON, 0);
  EXPECT_FALSE(kernel_msg_shown(102614));
  // A surface whose loop spans 10..20 in each axis.
  pool_surface::Spec s = pool_surface::bilinear();
  s.loops = {{{10, 10, 10}, {20, 10, 15}, {20, 20, 20}, {10, 20, 10}, {10, 10, 10}}};
  pool_surface::put(s);
  // An element with one node outside is not taken; its other nodes are
  // free nodes of status 0.
  node(1, 12, 12, 12), node(2, 18, 12, 12), node(3, 40, 40, 40);
  element(1, 4, 1, {1, 2, 3});
  int h[4] = {5, 95, 25, 75};  // view 5..25 in x and y
  std::memcpy(g_rect, h, sizeof h);
  SCALEACTWIN(result);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(CLIPON, 1);
  const float box[6] = {9.9f, 9.9f, 9.9f, 20.2f, 20.2f, 20.2f};
  for (int c = 0; c < 6; ++c) EXPECT_NEAR(CLIPBOX[c], box[c], 1e-4) << c;
  EXPECT_EQ(ACTWINNODES.count, 0) << "no element captured";
  EXPECT_TRUE(kernel_msg_shown(102614));
  // A cancelled rectangle leaves the window.
  int none[4] = {-1, -1, -1, -1};
  std::memcpy(g_rect, none, sizeof none);
  SCALEACTWIN(result);
  EXPECT_EQ(result, -1);
  EXPECT_EQ(CLIPON, 1);
  EXPECT_TRUE(kernel_msg_shown(102615));
  CLIPON = 0;
}

// ---------------------------------------------------------------------------

std::deque<std::array<float, 4>> g_points;  // x, y, z, code
void scripted_point(int& node, float* p, int& code, int&, int&) {
  node = 0;
  code = -1;
  if (g_points.empty()) return;
  const auto& a = g_points.front();
  p[0] = a[0], p[1] = a[1], p[2] = a[2];
  code = int(a[3]);
  g_points.pop_front();
}

TEST_F(Utilities, RadiusThroughThreePointsAndItsRefusals) {
  PICKSVC.pick_workplane_point = scripted_point;
  g_points = {{0, 0, 0, 1},       {2, 0, 0, 1},      {0, 2, 0, 1},  // the circle
              {0, 0, 0, 1},       {1, 0, 0, 1},      {2, 0, 0, 1},  // collinear
              {0, 0, 0, 1},       {1, 1, 0, 1},      {0.0005f, 0, 0, 1},  // as point 1
              {0, 1, 0, 1}};
  RADTHRU3PT(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC);
  const auto r = texts(102060);
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0], "    1.414,    1.000,    1.000,    0.000");
  EXPECT_TRUE(kernel_msg_shown(102057));
  EXPECT_TRUE(kernel_msg_shown(102047));
  EXPECT_EQ(IHILITE, 0);
  // The centre switches all three values to the exponent form.
  const float k1[3] = {-9999.5f, 0, 0}, k2[3] = {-9999.0f, 99999.0f, 0};
  EXPECT_EQ(radius_text(1, k1), "    1.000,-.100E+05,0.000E+00,0.000E+00");
  EXPECT_EQ(radius_text(1, k2), "    1.000,-9999.000,99999.000,    0.000");
}

TEST_F(Utilities, DistanceTextsWithAndWithoutALocalSystem) {
  PICKSVC.pick_workplane_point = scripted_point;
  ACTLCS = 0;
  g_points = {{0, 0, 0, 1}, {3, 4, 0, 1}};
  DISTPTPT(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC);
  ASSERT_EQ(texts(103561).size(), 1u);
  EXPECT_EQ(texts(103561)[0], "       5.000  ,       3.000,       4.000,       0.000");
  EXPECT_TRUE(texts(103562).empty());
  // A local system turned 90 degrees about Z.
  const float o[3] = {1, 1, 1}, x[3] = {0, 1, 0}, z[3] = {0, 0, 1};
  NLCS = 0;
  append_lcs(1, 1, o, x, z);
  ACTLCS = 1;
  SETLCSMATRIX();
  clear_kernel_msg_log();
  g_points = {{0, 0, 0, 1}, {3, 4, 0, 1}};
  DISTPTPT(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC);
  ASSERT_EQ(texts(103562).size(), 1u);
  EXPECT_EQ(texts(103562)[0], "       4.000,       3.000,       0.000");
  ACTLCS = 0;
  NLCS = 0;
}

TEST_F(Utilities, NodeAtTheNearestSurfacePointOnlyOnYes) {
  PICKSVC.pick_workplane_point = scripted_point;
  pool_surface::Spec s = pool_surface::bilinear();
  s.loops = {pool_surface::square(0, 1, 0, 1)};
  pool_surface::put(s);
  script_surface_dialog({{10, 1}, {10, 1}});
  script_yes_no_answers({2, 1});
  g_points = {{0.5f, 0.5f, 2, 1}, {0.25f, 0.5f, -1, 1}};
  DISTPTSURF(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC);
  const auto d = texts(103561);
  ASSERT_EQ(d.size(), 2u);
  EXPECT_EQ(d[0], "    2.000  ,    0.000,    0.000,    2.000");
  EXPECT_FALSE(kernel_msg_shown(102066));
  ASSERT_EQ(NNODE, 1) << "No makes no node, Yes one";
  EXPECT_EQ(IDIV100(NODEID[1]), 1);
  EXPECT_NEAR(NODXYZ[1][0], 0.25f, 1e-3);
  EXPECT_NEAR(NODXYZ[1][2], 0.0f, 1e-3);
}

}  // namespace
