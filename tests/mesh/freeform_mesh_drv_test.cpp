// The free-form mesh driver's turns without a display: the value checks,
// and a mesh turn that makes no mesh leaving the model as it was (the
// boundary nodes it made and the old elements a remesh deleted included).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "base/messages.h"
#include "base/progress.h"
#include "edit/display_switches.h"
#include "edit/edit_kernel_hooks.h"
#include "geometry/bdy_fixture.h"
#include "geometry/surf_small_services.h"
#include "mesh/element_appenders.h"
#include "mesh/surf_mesh_cmd.h"
#include "mesh/surf_mesh_drivers.h"
#include "mesh/surf_mesh_switches.h"
#include "model/store.h"

namespace {

std::vector<int> g_msgs;

class FreeformDriver : public ::testing::Test {
 protected:
  void SetUp() override {
    set_model_workspace_values();
    surf_fixture::reset_store();
    NODECAP = NODE_SLOTS;
    ELEMCAP = ELEM_SLOTS;
    reset_progress_service();
    g_msgs.clear();
    MSGSVC.print_msg = [](int n, const char*) { g_msgs.push_back(n); };
    MSGSVC.ring_bell = [] {};
    // Two unit squares (scaled by 10) sharing the edge x = 10.
    const int a = bdy_fixture::patch({0, 0, 0}, {10, 0, 0}, {0, 10, 0}, {10, 10, 0});
    const int b = bdy_fixture::patch({10, 0, 0}, {20, 0, 0}, {10, 10, 0}, {20, 10, 0});
    SELSURF[0] = a, SELSURF[1] = b;
    NSELSURF = 2;
    REMESHOLD = 0;
    IGNHOLE = 0;
  }
  void TearDown() override { reset_message_service(); }
};

}  // namespace

TEST_F(FreeformDriver, ValuesAreCheckedInOrder) {
  struct Case {
    float max, min, chord, angle, gap;
    int message;
  } cases[] = {{0, 1, 0.1f, 20, 1, 102921}, {10, 0, 0.1f, 20, 1, 102923}, {10, 11, 0.1f, 20, 1, 102924},
               {10, 1, 0, 20, 1, 102953},   {10, 1, 0.1f, 0, 1, 102927},  {10, 1, 0.1f, 20, 0, 102926}};
  for (const Case& c : cases) {
    g_msgs.clear();
    int action = 3;
    FREEFORMMESHDRV(NSELSURF, c.max, c.min, c.chord, c.angle, c.gap, 1, action);
    EXPECT_EQ(action, 1);
    EXPECT_EQ(g_msgs, std::vector<int>{c.message});
  }
  g_msgs.clear();
  int action = 3;
  FREEFORMMESHDRV(0, 10, 1, 0.1f, 20, 1, 1, action);
  EXPECT_EQ(g_msgs, std::vector<int>{101662});
  EXPECT_EQ(action, 1) << "no mesh waits for acceptance";
}

TEST_F(FreeformDriver, AMeshTurnWithoutAMeshLeavesTheModelAsItWas) {
  // A free node of the model and an old element on the first square that
  // a remesh deletes.
  int free_node = 0, st = 0;
  ADDNODE(50, 50, 50, free_node, st);
  const int free_id = NODEID[free_node] / 100;
  int n[4];
  for (int i = 0; i < 4; ++i) ADDNODE(float(i), 0, 0, n[i], st);
  NOELDRAW = 1;
  ADDSHELLELEM(n, 4, 1, 4, 0, st);
  ELEMREC[NELEM][1] = SELSURF[0];
  const int nnode = NNODE, nelem = NELEM, maxnid = MAXNID, maxeid = MAXEID;
  const std::vector<int> old(ELEMREC[nelem], ELEMREC[nelem] + ELEMREC_WORDS);
  REMESHOLD = 1;
  // The element table has no room: the surface mesher makes nothing.
  ELEMCAP = NELEM;
  int action = 3;
  FREEFORMMESHDRV(NSELSURF, 4, 0.5f, 0.1f, 20, 1, 1, action);
  EXPECT_EQ(action, 1);
  EXPECT_NE(std::find(g_msgs.begin(), g_msgs.end(), 102933), g_msgs.end()) << "the boundaries were meshed";
  EXPECT_NE(std::find(g_msgs.begin(), g_msgs.end(), 101924), g_msgs.end()) << "a surface mesher was asked";
  EXPECT_EQ(NNODE, nnode);
  EXPECT_EQ(MAXNID, maxnid);
  EXPECT_EQ(NELEM, nelem);
  EXPECT_EQ(MAXEID, maxeid);
  EXPECT_EQ(std::vector<int>(ELEMREC[nelem], ELEMREC[nelem] + ELEMREC_WORDS), old) << "the old element is back";
  EXPECT_EQ(ELNNODE(ELCODE[nelem]), 4);
  EXPECT_EQ(NODXYZ[free_node][0], 50.0f) << "the free node stays";
  EXPECT_EQ(NODEID[free_node] / 100, free_id);
  for (int s : {SELSURF[0], SELSURF[1]}) EXPECT_LT(std::abs(SURFREC[s][9]), 10) << "not marked meshed";
  REMESHOLD = 0;
  NOELDRAW = 0;
}

namespace {

// What a mesh turn leaves behind, laid out by hand: the saved counts, one
// remeshed surface with an old element, and the new nodes and elements of
// both surfaces above the counts.
struct Turn {
  int old_elem = 0, first_new = 0;
  int nnode = 0, nelem = 0, maxnid = 0, maxeid = 0;
  Turn() {
    NOELDRAW = 1;
    int n[4], st = 0;
    for (int i = 0; i < 4; ++i) ADDNODE(float(i), 1, 0, n[i], st);
    ADDSHELLELEM(n, 4, 1, 4, 0, st);
    old_elem = NELEM;
    ELEMREC[old_elem][1] = SELSURF[0];
    SURFREC[SELSURF[0]][9] = -10;  // meshed before, untrimmed
    nnode = NNODE, nelem = NELEM, maxnid = MAXNID, maxeid = MAXEID;
    SAVNELEM[0] = NELEM, SAVNELEM[1] = NNODE, SAVNELEM[2] = MAXEID, SAVNELEM[3] = MAXNID;
    NREMESHSF = 1;
    REMESHSF[0] = SELSURF[0];
    SURFREC[SELSURF[0]][9] = 0;  // lowered while its new mesh waits
    NMESHPART = 1;
    MESHPART[0] = 1;
    int m[4];
    for (int i = 0; i < 4; ++i) ADDNODE(float(i), 2, 0, m[i], st);
    for (int s : {SELSURF[0], SELSURF[1]}) {
      ADDSHELLELEM(m, 4, 1, 4, 0, st);
      ELEMREC[NELEM][1] = s;
    }
    first_new = nelem + 1;
  }
};

}  // namespace

TEST_F(FreeformDriver, AcceptReplacesTheOldElementsAndMarksTheSurfaces) {
  Turn t;
  int action = 4;
  FREEFORMMESHDRV(NSELSURF, 4, 0.5f, 0.1f, 20, 1, 1, action);
  EXPECT_EQ(action, 4);
  EXPECT_EQ(ELEMREC[t.old_elem][0], 0) << "the remeshed surface's old element is deleted";
  EXPECT_EQ(ELNNODE(ELCODE[t.old_elem]), 0);
  EXPECT_GT(ELEMREC[t.first_new][0], 0);
  EXPECT_GT(ELEMREC[t.first_new + 1][0], 0);
  for (int s : {SELSURF[0], SELSURF[1]}) EXPECT_EQ(SURFREC[s][9], -10);
  EXPECT_EQ(NSELSURF, 0);
  NOELDRAW = 0;
}

TEST_F(FreeformDriver, RejectRestoresTheCountsAndTheMarks) {
  Turn t;
  int action = 5;
  FREEFORMMESHDRV(NSELSURF, 4, 0.5f, 0.1f, 20, 1, 1, action);
  EXPECT_EQ(action, 5);
  EXPECT_EQ(NNODE, t.nnode);
  EXPECT_EQ(NELEM, t.nelem);
  EXPECT_EQ(MAXNID, t.maxnid);
  EXPECT_EQ(MAXEID, t.maxeid);
  EXPECT_GT(ELEMREC[t.old_elem][0], 0) << "the old element stays";
  EXPECT_EQ(SURFREC[SELSURF[0]][9], -10) << "the remeshed surface is marked meshed again";
  EXPECT_EQ(SURFREC[SELSURF[1]][9], 0);
  NOELDRAW = 0;
}

// The one-size driver: each surface from its own boundary mesh. Per-part
// values are taken unchecked; a surface whose boundary mesh fails is
// skipped, and a turn that meshed nothing leaves the model as it was.
using BdyDriver = FreeformDriver;

TEST_F(BdyDriver, PerPartValuesUncheckedAndAFailedBoundarySkipped) {
  std::vector<std::string> texts;
  static std::vector<std::string>* out = &texts;
  MSGSVC.print_text_f = [](const char* t, const int& n) { out->emplace_back(t, size_t(n)); };
  const int nnode = NNODE, nelem = NELEM;
  PERPARTPRM = 1;
  PPMAXSZ[1] = 1, PPMINSZ[1] = 5, PPCHORD[1] = 0.1f, PPANGLE[1] = 20;
  int action = 3;
  BDYMESHDRV(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC, NSELSURF, 0, 0, 0, 0, 1, action);
  EXPECT_EQ(std::count(g_msgs.begin(), g_msgs.end(), 102924), 0) << "no value check with per-part values";
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "BOUNDARY MESH FAILED!"), 2);
  EXPECT_EQ(action, 1);
  EXPECT_EQ(NNODE, nnode);
  EXPECT_EQ(NELEM, nelem);
  PERPARTPRM = 0;
  g_msgs.clear();
  BDYMESHDRV(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC, NSELSURF, 1, 5, 0.1f, 20, 1, action);
  EXPECT_EQ(g_msgs, std::vector<int>{102924});
}

// The triangle driver: sizes below -0.5 are refused; 0 takes the defaults
// and the two squares are meshed together (the domain triangulation after
// the 3-D front mesher), sharing their edge nodes; a reject takes the model
// and SHRINK back to what they were, an accept keeps the mesh.
using TriDriver = FreeformDriver;

TEST_F(TriDriver, RefusedSizesAMeshTurnAndItsRejectAndAccept) {
  const int nnode = NNODE, nelem = NELEM, maxnid = MAXNID, maxeid = MAXEID;
  SHRINK = 0.2f;
  for (auto [size, gap, message] : {std::tuple{-1.0f, 1.0f, 102921}, std::tuple{5.0f, -1.0f, 102926}}) {
    g_msgs.clear();
    int action = 3;
    TRIMESHDRV(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC, NSELSURF, size, gap, 1, action);
    EXPECT_EQ(action, 1);
    EXPECT_EQ(std::count(g_msgs.begin(), g_msgs.end(), message), 1);
  }
  int action = 3;
  TRIMESHDRV(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC, NSELSURF, 0, 0, 1, action);
  ASSERT_EQ(action, 3) << "a mesh waits for acceptance";
  EXPECT_GT(NELEM, nelem);
  EXPECT_EQ(SHRINK, 0.2f);
  // Every element triangle, both surfaces meshed, no node twice at x = 10.
  int on_edge = 0;
  for (int n = nnode + 1; n <= NNODE; ++n) on_edge += std::fabs(NODXYZ[n][0] - 10) < 1e-4f;
  std::vector<int> surfs;
  for (int e = nelem + 1; e <= NELEM; ++e) {
    EXPECT_EQ(ELNNODE(ELCODE[e]), 3);
    surfs.push_back(ELEMREC[e][1]);
  }
  EXPECT_NE(std::find(surfs.begin(), surfs.end(), SELSURF[0]), surfs.end());
  EXPECT_NE(std::find(surfs.begin(), surfs.end(), SELSURF[1]), surfs.end());
  EXPECT_GE(on_edge, 2);
  action = 5;
  TRIMESHDRV(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC, NSELSURF, 0, 0, 1, action);
  EXPECT_EQ(action, 5);
  EXPECT_EQ(NNODE, nnode);
  EXPECT_EQ(NELEM, nelem);
  EXPECT_EQ(MAXNID, maxnid);
  EXPECT_EQ(MAXEID, maxeid);
  for (int s : {SELSURF[0], SELSURF[1]}) EXPECT_LT(std::abs(SURFREC[s][9]), 10);
  EXPECT_EQ(SHRINK, 0.2f);
  // Again, and accepted: the surfaces are marked meshed.
  action = 3;
  TRIMESHDRV(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC, NSELSURF, 0, 0, 1, action);
  ASSERT_EQ(action, 3);
  const int meshed_elems = NELEM;
  const int s0 = SELSURF[0], s1 = SELSURF[1];
  action = 4;
  TRIMESHDRV(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC, NSELSURF, 0, 0, 1, action);
  EXPECT_EQ(action, 4);
  EXPECT_EQ(NELEM, meshed_elems);
  EXPECT_EQ(std::abs(SURFREC[s0][9]), 10);
  EXPECT_EQ(std::abs(SURFREC[s1][9]), 10);
  SHRINK = 0;
}

// The fixed-value entry of the surface kernel meshes the listed surfaces
// through this driver and leaves the mesh for its accept turn.
TEST_F(FreeformDriver, SurfaceKernelEntryMeshesTheListedSurfaces) {
  const int list[2] = {SELSURF[1], SELSURF[0]};
  SELSURF[0] = SELSURF[1] = 0, NSELSURF = 0;
  MESHSETCALL(list, 2);
  EXPECT_EQ(SELSURF[0], list[0]);
  EXPECT_EQ(SELSURF[1], list[1]);
  const auto shown = [](int m) { return std::find(g_msgs.begin(), g_msgs.end(), m) != g_msgs.end(); };
  EXPECT_TRUE(shown(102933)) << "the surfaces went to the mesher";
  for (int refused : {102921, 102923, 102924, 102926, 102927, 102953})
    EXPECT_FALSE(shown(refused)) << "the fixed values pass the driver's checks";
}
