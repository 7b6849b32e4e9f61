// User views, rotations by angle, area zooms, the true view, the replay of
// session files and the selection-list entries, without a display.
#include <gtest/gtest.h>

#include <gp_Ax1.hxx>
#include <gp_Dir.hxx>
#include <gp_Pnt.hxx>
#include <gp_Trsf.hxx>
#include <gp_Vec.hxx>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "base/menus.h"
#include "base/messages.h"
#include "base/questions.h"
#include "base/text_picks.h"
#include "graphics/selection_lists.h"
#include "graphics/session_replay.h"
#include "graphics/standard_views.h"
#include "graphics/structures.h"
#include "graphics/view_commands.h"
#include "graphics/view_state.h"
#include "model/db_tables.h"
#include "model/kernel_units.h"
#include "model/selection.h"
#include "model_display_fixture.h"
#include "support/kvtest.h"
#include "support/value_answers.h"

namespace {

std::vector<int> g_msgs;
void record_msg(int n, const char*) { g_msgs.push_back(n); }

struct ViewCommands : testing::Test {
  void SetUp() override {
    dispfix::clear_model();
    MSGSVC.print_msg = record_msg;
    g_msgs.clear();
    VIEWPIX[0] = 1000;
    VIEWPIX[1] = 500;
    const int axis = 3, set = 1;
    SETSTDVIEWS(axis, set);
    NVIEW = 4;
  }
  void TearDown() override {
    reset_message_service();
    kvtest::clear_value_answers();
  }
  static bool said(int n) {
    for (int m : g_msgs)
      if (m == n) return true;
    return false;
  }
};

void set_axes(const float (&a)[3][3]) { std::memcpy(VIEWAXES, a, sizeof a); }
void set_window(float x0, float x1, float y0, float y1) {
  VIEWWIN[0] = x0;
  VIEWWIN[1] = x1;
  VIEWWIN[2] = y0;
  VIEWWIN[3] = y1;
  apply_view_change(VIEWWIN[0], VIEWWIN[1], VIEWWIN[2], VIEWWIN[3]);
}
float sx(const float* p) { return view_plane(p, 0); }
float sy(const float* p) { return view_plane(p, 1); }

}  // namespace

TEST_F(ViewCommands, RotationAboutTheScreenAxesAgreesWithOpenCascade) {
  // A tilted view and a few visible nodes around (10, 20, 30).
  for (float d : {-5.0f, 5.0f}) {
    dispfix::node(10 + d, 20, 30);
    dispfix::node(10, 20 + d, 30 - d);
  }
  const float start[3][3] = {{0.8f, 0.6f, 0.0f}, {-0.48f, 0.64f, 0.6f}, {0.36f, -0.48f, 0.8f}};
  struct Case {
    float angles[3];
  } cases[] = {{{0, 0, 90}}, {{30, 0, 0}}, {{0, -45, 0}}, {{10, 20, 30}}};
  for (const Case& c : cases) {
    set_axes(start);
    set_window(-40, 60, -20, 30);
    const int first = 1;
    ROTABOUTSCREEN(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC, c.angles);
    // Independently: each non-zero angle turns the three axes by -a about
    // the current axis k, which gp_Trsf applies to the vectors.
    gp_Vec ax[3];
    for (int k = 0; k < 3; ++k) ax[k] = gp_Vec(start[k][0], start[k][1], start[k][2]);
    for (int k = 0; k < 3; ++k) {
      if (c.angles[k] == 0) continue;
      gp_Trsf t;
      t.SetRotation(gp_Ax1(gp_Pnt(0, 0, 0), gp_Dir(ax[k])), -c.angles[k] * M_PI / 180.0);
      for (auto& v : ax) v.Transform(t);
    }
    for (int k = 0; k < 3; ++k)
      for (int j = 0; j < 3; ++j)
        EXPECT_NEAR(VIEWAXES[k][j], ax[k].Coord(j + 1), 2e-5) << c.angles[0] << c.angles[1] << c.angles[2];
    EXPECT_NEAR(VIEWWIN[1] - VIEWWIN[0], 100.0f, 1e-3) << "the window keeps its size";
    (void)first;
  }
}

TEST_F(ViewCommands, QuarterTurnAboutTheViewingAxisTurnsThePictureCounterClockwise) {
  // Top view; the visible model is centred at the window centre.
  const float top[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  set_axes(top);
  const int a = dispfix::node(-10, 0, 0), b = dispfix::node(10, 0, 0);
  set_window(-50, 50, -25, 25);
  const float angles[3] = {0, 0, 90};
  ROTABOUTSCREEN(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC, angles);
  for (int j = 0; j < 3; ++j) {
    EXPECT_NEAR(VIEWAXES[0][j], -top[1][j], 1e-6) << "new X is the old -Y";
    EXPECT_NEAR(VIEWAXES[1][j], top[0][j], 1e-6) << "new Y is the old X";
  }
  const float cx = (VIEWWIN[0] + VIEWWIN[1]) / 2, cy = (VIEWWIN[2] + VIEWWIN[3]) / 2;
  EXPECT_NEAR(sx(NODXYZ[b]), cx, 1e-4);
  EXPECT_GT(sy(NODXYZ[b]), cy + 9) << "the point right of the centre now lies above it";
  EXPECT_LT(sy(NODXYZ[a]), cy - 9);
}

TEST_F(ViewCommands, RotationAboutAModelAxisKeepsTheCentreInPlace) {
  const float top[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  set_axes(top);
  dispfix::node(0, 0, 0);
  dispfix::node(40, 20, 10);
  set_window(0, 40, 0, 20);
  float P[3];
  visible_view_centre(LINEPK, LINEXYZ, NODEID, NODXYZ, false, P);
  const float angles[3] = {0, 0, 30};
  ROTMODELCMD(angles);
  EXPECT_NEAR(sx(P), (VIEWWIN[0] + VIEWWIN[1]) / 2, 1e-4);
  EXPECT_NEAR(sy(P), (VIEWWIN[2] + VIEWWIN[3]) / 2, 1e-4);
  EXPECT_NEAR(VIEWAXES[0][0], std::cos(30 * M_PI / 180), 1e-5);
  EXPECT_NEAR(VIEWAXES[0][1], -std::sin(30 * M_PI / 180), 1e-5);
  EXPECT_TRUE(said(100226));
}

TEST_F(ViewCommands, ZoomAreasKeepThePixelAspect) {
  const float before[4] = {-10, 10, -5, 5};
  // A rectangle twice as wide as the view's aspect (1000 x 500 pixels):
  // width 400, height 100 gives 0.4 units a pixel, widened vertically.
  set_window(before[0], before[1], before[2], before[3]);
  const float wide[4] = {100, 500, 50, 150};
  zoom_to_view_area(wide);
  EXPECT_EQ(std::vector<float>(VIEWWIN, VIEWWIN + 4), std::vector<float>({100, 500, 0, 200}));
  EXPECT_FLOAT_EQ(ZOOMRATIO, 1.1f);
  // A tall one is widened horizontally.
  const float tall[4] = {0, 10, 0, 50};
  zoom_to_view_area(tall);
  EXPECT_EQ(std::vector<float>(VIEWWIN, VIEWWIN + 4), std::vector<float>({-45, 55, 0, 50}));
  // No width: bell, message, window unchanged.
  const float flat[4] = {3, 3, 0, 5};
  zoom_to_view_area(flat);
  EXPECT_TRUE(said(102732));
  EXPECT_EQ(std::vector<float>(VIEWWIN, VIEWWIN + 4), std::vector<float>({-45, 55, 0, 50}));
}

TEST_F(ViewCommands, UserViewsAreAddedRecalledAndDeleted) {
  // Six views with the proposed names, the fifth window kept for recall.
  std::vector<ScriptedValues> answers;
  for (int k = 1; k <= 6; ++k) answers.push_back({1, {}, {}, {"View" + std::string(k < 10 ? " " : "") + std::to_string(k)}});
  script_value_answers(answers);
  for (int k = 1; k <= 6; ++k) {
    set_window(float(k), float(k) + 100, 0, 50);
    ADDVIEW();
  }
  ASSERT_EQ(NVIEW, 10);
  for (int k = 1; k <= 6; ++k)
    EXPECT_EQ(std::string(VIEWNAME[4 + k], VIEWNAME_LEN), "View " + std::to_string(k) + std::string(12, ' '));
  // An eleventh view is refused.
  g_msgs.clear();
  ADDVIEW();
  EXPECT_EQ(NVIEW, 10);
  EXPECT_TRUE(said(102743));

  // Recall: a user view restores its window exactly, without a fit.
  set_window(-1, 1, -1, 1);
  GOTOVIEW(9);
  EXPECT_EQ(std::vector<float>(VIEWWIN, VIEWWIN + 4), std::vector<float>({5, 105, 0, 50}));

  // Deleting view 6 of 10 moves the later ones down; a standard one is refused.
  int n = 6;
  DELETEVIEW(n);
  EXPECT_EQ(NVIEW, 9);
  EXPECT_EQ(std::string(VIEWNAME[6], 6), "View 3");
  EXPECT_EQ(VIEWLIM[0][6], 3.0f);
  n = 3;
  g_msgs.clear();
  DELETEVIEW(n);
  EXPECT_EQ(n, 0);
  EXPECT_TRUE(said(100922));
  EXPECT_EQ(NVIEW, 9);
  n = 10;
  DELETEVIEW(n);
  EXPECT_EQ(n, 0) << "no view 10 after the delete";
  EXPECT_TRUE(said(102728));
  for (n = 9; n >= 5; --n) {
    int k = n;
    DELETEVIEW(k);
  }
  EXPECT_EQ(NVIEW, 4);
}

TEST_F(ViewCommands, AViewNameIsAskedAgainWhenBlankOrTaken) {
  script_value_answers({{1, {}, {}, {"TOP VIEW"}}, {1, {}, {}, {"   "}}, {1, {}, {}, {"Front"}}});
  ADDVIEW();
  EXPECT_EQ(NVIEW, 5);
  EXPECT_TRUE(said(100636)) << "a standard view's name";
  EXPECT_TRUE(said(102745)) << "a blank name";
  EXPECT_TRUE(said(102746));
  EXPECT_EQ(std::string(VIEWNAME[5], VIEWNAME_LEN), "Front" + std::string(13, ' '));
  // Cancel keeps the count.
  script_value_answers({{3, {}, {}}});
  ADDVIEW();
  EXPECT_EQ(NVIEW, 5);
}

namespace {

float g_frame[9];
int given_lcs(float* points, float* frame, int& status) {
  std::memcpy(frame, g_frame, sizeof g_frame);
  for (int k = 0; k < 9; ++k) points[k] = 0.0f;
  status = 0;
  return 1;
}
std::vector<int> g_yes_no;
void scripted_yes_no(const int& n, int& answer, char*, const int&) {
  answer = g_yes_no.empty() ? 2 : g_yes_no.front();
  if (!g_yes_no.empty()) g_yes_no.erase(g_yes_no.begin());
}
int g_menu_answer = 3;
int scripted_menu(int, int& answer) {
  answer = g_menu_answer;
  return 1;
}
int select_first_line(int kind, int& count, int* list) {
  if (kind != 3) return 0;
  count = 1;
  list[0] = 1;
  return 1;
}

}  // namespace

TEST_F(ViewCommands, TrueViewCopiesALineFlatIntoTheCurrentPart) {
  const int p = dispfix::add_part(3);
  CURPART = p;
  LINECAP = LINE_SLOTS;
  LPTCAP = LPT_SLOTS;
  // A 10-point line in a tilted plane.
  std::initializer_list<std::initializer_list<float>> pts = {{0, 0, 0}, {1, 1, 2}, {2, 0, 4}, {3, 1, 6}, {4, 0, 8},
                                                             {5, 1, 10}, {6, 0, 12}, {7, 1, 14}, {8, 0, 16}, {9, 1, 18}};
  dispfix::line(p, pts);
  MAXLID = 7;
  LINEID[1] = 7;
  // The system: u along (1, 0, 2)/sqrt(5), w its normal with y, v = w x u.
  const float r = 1.0f / std::sqrt(5.0f);
  const float frame[9] = {r, 0, 2 * r, 0, 1, 0, -2 * r, 0, r};
  std::memcpy(g_frame, frame, sizeof frame);
  TRUEVIEWLCS = given_lcs;
  QUESTIONSVC.ask_yes_no_msg_f = scripted_yes_no;
  g_yes_no = {2, 1};  // keep no axis vertical; map the lines
  SELDRIVER = select_first_line;
  TRUEVIEWCMD();
  TRUEVIEWLCS = true_view_lcs;
  SELDRIVER = nullptr;
  reset_question_service();

  for (int k = 0; k < 9; ++k) EXPECT_NEAR((&VIEWAXES[0][0])[k], frame[k], 1e-6);
  ASSERT_EQ(NLINE, 2);
  EXPECT_EQ(LINEID[2], 8);
  EXPECT_EQ(MAXLID, 8);
  EXPECT_EQ(IMOD1000(LINEPK[2]), p);
  EXPECT_EQ(IDIV1000(LINEPK[2]), 20);
  int k = 11;
  for (const auto& q : pts) {
    const float* o = q.begin();
    EXPECT_NEAR(LINEXYZ[k][0], r * o[0] + 2 * r * o[2], 1e-4);
    EXPECT_NEAR(LINEXYZ[k][1], o[1], 1e-6);
    EXPECT_EQ(LINEXYZ[k][2], 0.0f);
    ++k;
  }
  EXPECT_TRUE(said(100226));
}

TEST_F(ViewCommands, TrueViewKeepsAGlobalAxisVertical) {
  dispfix::node(0, 0, 0);
  // w along global z with z kept vertical: the system's axes stay.
  const float flat[9] = {0, 1, 0, -1, 0, 0, 0, 0, 1};
  std::memcpy(g_frame, flat, sizeof flat);
  TRUEVIEWLCS = given_lcs;
  QUESTIONSVC.ask_yes_no_msg_f = scripted_yes_no;
  SCRMENUHOOK = scripted_menu;
  g_yes_no = {1};
  g_menu_answer = 3;
  TRUEVIEW();
  for (int k = 0; k < 9; ++k) EXPECT_NEAR((&VIEWAXES[0][0])[k], flat[k], 1e-6);
  // w along x, global z kept vertical: u = z x w, v = w x u = z.
  const float side[9] = {0, 1, 0, 0, 0, 1, 1, 0, 0};
  std::memcpy(g_frame, side, sizeof side);
  g_yes_no = {1};
  TRUEVIEW();
  const float want[9] = {0, 1, 0, 0, 0, 1, 1, 0, 0};
  for (int k = 0; k < 9; ++k) EXPECT_NEAR((&VIEWAXES[0][0])[k], want[k], 1e-6);
  const float tilted[9] = {1, 0, 0, 0, 0.6f, 0.8f, 0, -0.8f, 0.6f};
  std::memcpy(g_frame, tilted, sizeof tilted);
  g_yes_no = {1};
  g_menu_answer = 3;
  TRUEVIEW();
  // u = z x w, v = w x u: global z projects onto the screen's Y only.
  const float u[3] = {1, 0, 0}, v[3] = {0, 0.6f, 0.8f};
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(VIEWAXES[0][k], u[k], 1e-6) << "global z shows vertical";
    EXPECT_NEAR(VIEWAXES[1][k], v[k], 1e-6);
  }
  TRUEVIEWLCS = true_view_lcs;
  SCRMENUHOOK = nullptr;
  reset_question_service();
}

// ---- Session replay ----------------------------------------------------------

namespace {

std::string g_typed = "C";
float g_px = 0, g_py = 0;
int g_button = 1, g_picks = 0;
void scripted_choice(int& code, char* text, const int& length, int& status, void*) {
  ++g_picks;
  code = 0;
  std::memset(text, ' ', std::size_t(length));
  status = g_typed.empty() ? 0 : 1;
  if (status) text[0] = g_typed[0];
}
void scripted_xy(float& x, float& y, int& button) {
  x = g_px;
  y = g_py;
  button = g_button;
}

struct Replay : ViewCommands {
  void SetUp() override {
    ViewCommands::SetUp();
    set_unit_numbers();
    TEXTPICKSVC.choicecontrol = scripted_choice;
    TEXTPICKSVC.getxyloc = scripted_xy;
    g_picks = 0;
    for (auto& a : PICKABBR) std::memset(a, ' ', 3);
    VIEWBASE = 0;
    STEPMODE = 0;
  }
  void TearDown() override {
    reset_text_pick_service();
    REPLAYMODE = -1;
    unit_close(LUNSES, false);
    ViewCommands::TearDown();
  }
  void play(const std::string& text) {
    const std::string path = kvtest::work_dir() + "/fixture.ses";
    kvtest::write_file(path, text);
    ASSERT_EQ(unit_open(LUNSES, path.c_str(), UNIT_FORMATTED), 0);
    REPLAYMODE = 1;
  }
};

// A view record: window, then the three axes (list-directed).
const char* kView = " 1.0 41.0 2.0 22.0\n 0 0 1\n 1 0 0\n 0 1 0\n";

}  // namespace

TEST_F(Replay, ADynamicViewCommandShowsTheRecordedViewInstead) {
  set_window(-10, 10, -5, 5);
  // Cursor zoom (code 16), then 999 and the view the zoom reached, then a
  // menu pick of code 3.
  play(std::string("  16 CZ-CURSOR ZOOM\n 999 VIEW\n") + kView + "   3 AB-ANOTHER PICK\n");
  int code = -7;
  char text[61];
  READMENUPICK(code, text);
  EXPECT_EQ(code, 3);
  EXPECT_EQ(std::string(text, 14), "AB-ANOTHER PIC");
  EXPECT_EQ(text[59], 0);
  EXPECT_EQ(std::vector<float>(VIEWWIN, VIEWWIN + 4), std::vector<float>({1, 41, 2, 22}))
      << "the recorded view, not a zoom";
  EXPECT_EQ(VIEWAXES[0][2], 1.0f);
  // The end of the file ends the replay and closes the file.
  code = 5;
  READMENUPICK(code, text);
  EXPECT_EQ(code, 5);
  EXPECT_EQ(REPLAYMODE, -1);
  EXPECT_FALSE(unit_is_open(LUNSES));
  EXPECT_TRUE(said(102725));
}

TEST_F(Replay, LocatedPicksReadTheirFixedColumnsThenGoOnInteractively) {
  set_window(0, 1000, 0, 500);
  // I4, 1X, A3, 1X, I2, I4, 2F12.5; a record that cannot be read; a pan
  // (17) followed by 999 and a view; a lone 999 located pick.
  play(std::string("   4 NP-  1  67    12.50000    -3.25000\n") + "  xx garbage\n" +
       "  17 PV-  1   0     0.00000     0.00000\n" + " 999 VW-  0   0     0.00000     0.00000\n" + kView +
       " 999 VW-  2  65     1.00000     2.00000\n");
  int code = 0, button = 0, key = 0;
  float x = 0, y = 0;
  GETPICKXY(code, button, key, x, y);
  EXPECT_EQ(std::vector<float>({float(code), float(button), float(key), x, y}),
            std::vector<float>({4, 1, 67, 12.5f, -3.25f}));
  GETPICKXY(code, button, key, x, y);
  EXPECT_EQ(code, 999) << "a lone 999 is returned as it stands";
  EXPECT_EQ(key, 65);
  EXPECT_EQ(VIEWWIN[1], 41.0f) << "the pan's recorded view was shown";
  EXPECT_EQ(g_picks, 0);
  // The file has ended: the same request goes on interactively; q gives Q.
  g_typed = "q";
  g_px = 250;
  g_py = 100;
  GETPICKXY(code, button, key, x, y);
  EXPECT_EQ(REPLAYMODE, -1);
  EXPECT_EQ(g_picks, 1);
  EXPECT_EQ(key, 81);
  EXPECT_EQ(PICKPIX[0], 250);
  EXPECT_EQ(PICKPIX[1], 100);
  float px = 250, py = 100, vx = 0, vy = 0;
  pixel_to_view(px, py, vx, vy);
  EXPECT_EQ(x, vx);
  EXPECT_EQ(y, vy);
}

TEST_F(Replay, AZoomReadsItsAreaAndAnEndedFileAsksTheUser) {
  set_window(0, 100, 0, 50);
  play("   7    10.00000    30.00000    20.00000    25.00000\n");
  WINDOWZOOM();
  EXPECT_EQ(std::vector<float>(VIEWWIN, VIEWWIN + 4), std::vector<float>({10, 30, 17.5f, 27.5f}));
  // End of the file: the rubber band asked instead (none without a frame:
  // both corners equal, so no area).
  g_msgs.clear();
  WINDOWZOOM();
  EXPECT_EQ(REPLAYMODE, -1);
  EXPECT_TRUE(said(102732));
}

TEST_F(Replay, PaletteCells) {
  EXPECT_EQ(palette_cell_at(970, 700, 1000, 760), 2);
  EXPECT_EQ(palette_cell_at(945, 755, 1000, 760), 1);
  EXPECT_EQ(palette_cell_at(995, 705, 1000, 760), 1) << "bounds included, the first cell from the top";
  EXPECT_EQ(palette_cell_at(944, 700, 1000, 760), 0);
  EXPECT_EQ(palette_cell_at(970, 4, 1000, 760), 0);
  VIEWPIX[0] = 1000;
  VIEWPIX[1] = 760;
  // A pick outside, then (970, 700 from the bottom): cell 2 after one bell.
  g_typed = "";
  g_px = 100;
  g_py = 100;
  int calls = 0;
  TEXTPICKSVC.getxyloc = [](float& x, float& y, int& b) {
    static int n = 0;
    x = n == 0 ? 100.0f : 970.0f;
    y = n == 0 ? 100.0f : 60.0f;
    b = 1;
    ++n;
  };
  int cell = -1;
  PICKPALETTECELL(cell);
  (void)calls;
  EXPECT_EQ(cell, 2);
  EXPECT_TRUE(said(100303));
  EXPECT_EQ(MENUMODE, 2);
  // The key E abandons it.
  g_typed = "e";
  PICKPALETTECELL(cell);
  EXPECT_EQ(cell, 0);
}

// ---- Selection lists ------------------------------------------------------------

TEST_F(ViewCommands, RebuildingThePartsLeavesTheCurrentOneLast) {
  release_structures();
  for (int k = 0; k < 4; ++k) dispfix::add_part(k + 2);
  CURPART = 2;
  // Each rebuild creates the part's structure 1000 + p: the store's list
  // keeps them in the order made.
  rebuild_parts_list(0, nullptr);
  std::vector<int> order;
  for (GfxStructure* s = GSTRLIST.head; s; s = s->next)
    if (s->number > 1000 && s->number <= 1004) order.push_back(s->number - 1000);
  EXPECT_EQ(order, std::vector<int>({1, 3, 4, 2}));
  // A list is rebuilt from its last entry to its first.
  for (int p = 1001; p <= 1004; ++p) glDeleteStructure(p);
  CURPART = 0;
  const int parts[3] = {4, 1, 3};
  rebuild_parts_list(3, parts);
  order.clear();
  for (GfxStructure* s = GSTRLIST.head; s; s = s->next)
    if (s->number == 1001 || s->number == 1003 || s->number == 1004) order.push_back(s->number - 1000);
  EXPECT_EQ(order, std::vector<int>({3, 1, 4}));
}

TEST_F(ViewCommands, InputValueHandsBackTheText) {
  char text[24] = "old";
  script_value_answers({{1, {}, {}, {"typed name"}}});
  EXPECT_EQ(input_value("Name", "NAME:", nullptr, nullptr, text, 2), 1);
  EXPECT_STREQ(text, "typed name");
  EXPECT_EQ(input_value("Name", "N:", nullptr, nullptr, nullptr, 0), -1);
  int i = 4;
  script_value_answers({{1, {9}, {}}});
  EXPECT_EQ(input_value("Count", "N:", &i, nullptr, nullptr, 0), 1);
  EXPECT_EQ(i, 9);
}
