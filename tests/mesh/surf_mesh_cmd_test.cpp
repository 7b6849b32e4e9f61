// The surface mesh command without a display: the shell element appender,
// the per-part tool-mesh values and the turns of SURFMESHDRV with a
// scripted mesh dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "base/messages.h"
#include "base/questions.h"
#include "edit/display_switches.h"
#include "edit/newel.h"
#include "geometry/pool_surface.h"
#include "mesh/element_appenders.h"
#include "mesh/surf_mesh_cmd.h"
#include "mesh/surf_mesh_switches.h"
#include "model/parts.h"
#include "model/store.h"
#include "support/call_logs.h"

namespace {

std::vector<std::pair<int, std::string>> g_msgs;
int g_bells = 0;

void keep_messages() {
  g_msgs.clear();
  g_bells = 0;
  MSGSVC.print_msg = [](int n, const char* t) { g_msgs.emplace_back(n, t ? t : ""); };
  MSGSVC.ring_bell = [] { ++g_bells; };
}

std::vector<int> numbers() {
  std::vector<int> out;
  for (const auto& m : g_msgs) out.push_back(m.first);
  return out;
}

// The drivers among the stand-ins that ran.
std::vector<std::string> drivers_run() {
  std::vector<std::string> out;
  for (const auto& n : standin_command_log())
    if (n.find("MESHDRV") != std::string::npos) out.push_back(n);
  return out;
}

std::vector<int> nodes_of(int e, int n) { return std::vector<int>(ELEMREC[e] + 2, ELEMREC[e] + 2 + n); }

}  // namespace

TEST(ShellElementAppender, SplitTriangleQuadAndFullTable) {
  keep_messages();
  ELEMCAP = 100;
  NELEM = 0, MAXEID = 40;
  NOELDRAW = 1;
  const int quad[4] = {11, 12, 13, 14};
  int st = -1;
  ADDSHELLELEM(quad, 4, 2, 4, 1, st);  // "2d element type" triangle
  EXPECT_EQ(st, 0);
  ASSERT_EQ(NELEM, 2);
  EXPECT_EQ(nodes_of(1, 3), (std::vector<int>{11, 12, 14}));
  EXPECT_EQ(nodes_of(2, 3), (std::vector<int>{13, 14, 12}));
  EXPECT_EQ(ELEMREC[1][0], 41);
  EXPECT_EQ(ELEMREC[2][0], 42);
  for (int e : {1, 2}) {
    EXPECT_EQ(ELNNODE(ELCODE[e]), 3);
    EXPECT_EQ(ELTYPE(ELCODE[e]), 4);
    EXPECT_EQ(ELPART(ELCODE[e]), 2);
    EXPECT_EQ(ELEMREC[e][5], 0) << "word 6 of a split triangle is not written";
  }
  // A triangle keeps the fourth list entry in word 6; a quad unsplit.
  const int tri[4] = {5, 6, 7, 99};
  ELEMREC[3][1] = 77;  // a stale surface word is cleared
  ADDSHELLELEM(tri, 4, 3, 3, 1, st);
  EXPECT_EQ(nodes_of(3, 4), (std::vector<int>{5, 6, 7, 99}));
  EXPECT_EQ(ELNNODE(ELCODE[3]), 3);
  EXPECT_EQ(ELEMREC[3][1], 0);
  ADDSHELLELEM(quad, 4, 3, 4, 0, st);
  EXPECT_EQ(nodes_of(4, 4), (std::vector<int>{11, 12, 13, 14}));
  EXPECT_EQ(ELNNODE(ELCODE[4]), 4);
  EXPECT_EQ(MAXEID, 44);
  EXPECT_TRUE(g_msgs.empty());

  // One free record: a quad fits, a split quad does not.
  NELEM = ELEMCAP - 1;
  const int before = MAXEID;
  ADDSHELLELEM(quad, 4, 1, 4, 1, st);
  EXPECT_EQ(st, 1);
  EXPECT_EQ(NELEM, ELEMCAP - 1);
  EXPECT_EQ(MAXEID, before);
  EXPECT_EQ(numbers(), std::vector<int>{101924});
  EXPECT_EQ(g_bells, 1);
  ADDSHELLELEM(quad, 4, 1, 4, 0, st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(NELEM, ELEMCAP);
  // A full table refuses every element.
  ADDSHELLELEM(tri, 4, 1, 3, 0, st);
  EXPECT_EQ(st, 1);
  EXPECT_EQ(NELEM, ELEMCAP);
  EXPECT_EQ(numbers(), (std::vector<int>{101924, 101924}));
  NOELDRAW = 0;
  reset_message_service();
}

TEST(SurfMeshParameters, AngleCosinesAndEdgeValues) {
  NPART = 2;
  PPANGLE[1] = 3, PPANGLE[2] = 30;
  PPCOSFILL();
  EXPECT_FLOAT_EQ(PPCOSANG[1], float(std::cos(4.9 * M_PI / 180)));
  EXPECT_FLOAT_EQ(PPCOSANG[2], float(std::cos(29.9 * M_PI / 180)));
  NSURF = 2;
  SURFREC[1][1] = 1, SURFREC[2][1] = 2;
  PPMAXSZ[1] = 30, PPMINSZ[1] = 1, PPCHORD[1] = 0.1f;
  PPMAXSZ[2] = 20, PPMINSZ[2] = 2, PPCHORD[2] = 0.3f;
  float mx, mn, ch, c;
  EDGEPARTPRM(1, 2, mx, mn, ch, c);
  EXPECT_EQ(mx, 20);
  EXPECT_EQ(mn, 1);
  EXPECT_FLOAT_EQ(ch, 0.1f);
  EXPECT_FLOAT_EQ(c, PPCOSANG[2]);
}

namespace {

// The scripted dialog: each turn records the action it was shown and
// answers the next scripted button with the values typed.
struct Turn {
  int action;
  int type;
  float values[4];
};
std::vector<Turn> g_script;
std::vector<int> g_shown;

void scripted_dialog(float& a, float& b, float& c, float& d, float&, int& part_choice, int& action, int& type) {
  g_shown.push_back(action);
  if (g_script.empty()) {
    action = SM_EXIT;
    return;
  }
  const Turn t = g_script.front();
  g_script.erase(g_script.begin());
  action = t.action, type = t.type;
  a = t.values[0], b = t.values[1], c = t.values[2], d = t.values[3];
  part_choice = 1;
}

void one_surface_model() {
  set_model_workspace_values();
  INITSURFCAPS();
  const int part = add_part("DIE");
  pool_surface::Spec s = pool_surface::bilinear();
  s.part = part;
  pool_surface::put(s);
  CURPART = part;
}

}  // namespace

TEST(SurfMeshCommand, RefusesAnEmptyModelAndAMissingCurrentPart) {
  keep_messages();
  QUESTIONSVC.surf_mesh_dlg = scripted_dialog;
  g_shown.clear();
  set_model_workspace_values();
  NSURF = 0;
  SURFMESHDRV();
  EXPECT_EQ(numbers(), (std::vector<int>{100161, 100226}));
  one_surface_model();
  CURPART = 0;
  g_msgs.clear();
  SURFMESHDRV();
  EXPECT_EQ(numbers(), (std::vector<int>{100413, 100226}));
  EXPECT_EQ(g_bells, 2);
  EXPECT_TRUE(g_shown.empty()) << "no dialog";
  reset_question_service();
  reset_message_service();
}

TEST(SurfMeshCommand, AutoModeWithEveryPartHiddenSelectsNothing) {
  one_surface_model();
  keep_messages();
  QUESTIONSVC.surf_mesh_dlg = scripted_dialog;
  g_shown.clear();
  AUTOSFMESH = 1;
  PARTON[1] = 0;
  CURMSIZE = 7, SHRINK = 0.2f;
  clear_standin_command_log();
  SURFMESHDRV();
  ASSERT_GE(g_msgs.size(), 3u);
  EXPECT_EQ(g_msgs[0], (std::pair<int, std::string>{102578, "     0"}));
  EXPECT_EQ(g_msgs[1].first, 103142);
  EXPECT_EQ(g_msgs.back().first, 100226);
  EXPECT_EQ(g_bells, 1);
  EXPECT_TRUE(g_shown.empty());
  EXPECT_TRUE(drivers_run().empty());
  EXPECT_EQ(CURMSIZE, 7);
  EXPECT_EQ(SHRINK, 0.2f);
  AUTOSFMESH = 0;
  reset_question_service();
  reset_message_service();
}

TEST(SurfMeshCommand, LeavingTheToolDialogKeepsItsValuesTheOthersNothing) {
  one_surface_model();
  keep_messages();
  QUESTIONSVC.surf_mesh_dlg = scripted_dialog;
  TMAXSIZE = 30, TMINSIZE = 0.5f, TCHORD = 0.15f, TANGLE = 20;
  CURMSIZE = 3, SHRINK = 0;
  // Tool mesh dialog, Max. Size: all four values stay.
  g_script = {{SM_EXIT_TOOL, MT_FREEFORM, {40, 2, 0.3f, 15}}};
  g_shown.clear();
  SURFMESHDRV();
  EXPECT_EQ(g_shown, std::vector<int>{SM_IDLE});
  EXPECT_EQ(TMAXSIZE, 40);
  EXPECT_EQ(TMINSIZE, 2);
  EXPECT_FLOAT_EQ(TCHORD, 0.3f);
  EXPECT_EQ(TANGLE, 15);
  EXPECT_EQ(CURMSIZE, 3);
  // Part and triangle dialogs: nothing is kept.
  g_script = {{SM_EXIT, MT_TRIANGLE, {9, 9, 9, 9}}};
  SURFMESHDRV();
  EXPECT_EQ(TMAXSIZE, 40);
  EXPECT_EQ(TANGLE, 15);
  reset_question_service();
  reset_message_service();
}

TEST(SurfMeshCommand, EachMeshTypeReachesItsDriver) {
  one_surface_model();
  keep_messages();
  QUESTIONSVC.surf_mesh_dlg = scripted_dialog;
  // A mesh turn that made nothing comes back as action 1.
  g_script = {{SM_MESH, MT_PART, {}},
              {SM_MESH, MT_FREEFORM, {30, 0.5f, 0.15f, 20}},
              {SM_MESH, MT_ONESIZE, {10, 0.5f, 0.15f, 20}},
              {SM_MESH, MT_TRIANGLE, {10, 0, 0, 0}}};
  g_shown.clear();
  clear_standin_command_log();
  SURFMESHDRV();
  EXPECT_EQ(g_shown, (std::vector<int>{SM_IDLE, SM_SELECT, SM_SELECT, SM_SELECT, SM_SELECT}));
  EXPECT_EQ(drivers_run(), std::vector<std::string>{});
  // The four drivers are real: with nothing selected they say so and leave
  // no mesh to accept.
  EXPECT_EQ(std::count(g_msgs.begin(), g_msgs.end(), std::pair<int, std::string>{101662, ""}), 3);
  EXPECT_EQ(std::count(g_msgs.begin(), g_msgs.end(), std::pair<int, std::string>{103142, ""}), 1);
  reset_question_service();
  reset_message_service();
}

// The paving appender: the work record's type, a split quad as two
// triangles, and a full table refused with its own text and nothing added.
TEST(ShellElementAppender, PavingAppenderTakesTheTypeFromTheWorkRecord) {
  keep_messages();
  static std::vector<std::string> texts;
  texts.clear();
  MSGSVC.print_text_f = [](const char* t, const int& n) { texts.emplace_back(t, n); };
  ELEMCAP = 10;
  NELEM = 0, MAXEID = 0;
  NOELDRAW = 1;
  const int work[11] = {4, 0, 4};
  const int quad[4] = {1, 2, 3, 4};
  struct Case {
    int count, trielem, records;
  };
  for (const Case c : {Case{4, 0, 1}, Case{4, 1, 2}, Case{3, 1, 1}}) {
    const int before = NELEM;
    newel(nullptr, quad, nullptr, work, 5, c.count, c.trielem);
    EXPECT_EQ(NELEM - before, c.records) << c.count << " nodes, split " << c.trielem;
    EXPECT_EQ(ELTYPE(ELCODE[NELEM]), 4);
    EXPECT_EQ(ELPART(ELCODE[NELEM]), 5);
  }
  EXPECT_EQ(nodes_of(3, 3), (std::vector<int>{3, 4, 2}));
  NELEM = ELEMCAP - 1;
  const int eid = MAXEID;
  newel(nullptr, quad, nullptr, work, 5, 4, 1);
  EXPECT_EQ(NELEM, ELEMCAP - 1);
  EXPECT_EQ(MAXEID, eid);
  EXPECT_EQ(texts, (std::vector<std::string>{"newel(): the number of element execeed limit"}));
  EXPECT_TRUE(g_msgs.empty()) << "the table's own refusal is not the appender's message 101924";
  reset_message_service();
}
