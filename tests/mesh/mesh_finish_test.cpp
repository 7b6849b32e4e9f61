// The routines around a mesh turn: the progress steps, the removal of
// unused new nodes and the orientation of new shells towards the stroke.
#include <gtest/gtest.h>

#include <vector>

#include "analysis/analysis_setup.h"
#include "base/progress.h"
#include "mesh/element_appenders.h"
#include "mesh/mesh_finish.h"
#include "mesh/surf_mesh_switches.h"
#include "model/nodes_elements.h"
#include "model/store.h"

namespace {

std::vector<int> g_shown;

int node_of(const float x, const float y, const float z) {
  const float p[3] = {x, y, z};
  return add_node(p);
}

int shell(int part, std::vector<int> n) {
  n.resize(4, 0);
  int st = 0;
  ADDSHELLELEM(n.data(), 4, part, n[3] ? 4 : 3, 0, st);
  return NELEM;
}

}  // namespace

TEST(MeshFinish, ProgressStepsAreThrottled) {
  g_shown.clear();
  PROGRESSSVC.set_progress_fraction = [](float& f) { g_shown.push_back(int(f * 100.0f + 0.5f)); };
  // done 1 always shows and restarts; a large total waits until the
  // percentage moved on by more than 1.
  for (int done : {1, 50, 100, 149, 150, 151, 200, 500}) PROGRESSSTEP(5000, done, 0, 0);
  EXPECT_EQ(g_shown, (std::vector<int>{0, 2, 4, 10}));
  // A small total shows each new percentage; nothing below 1.
  g_shown.clear();
  for (int done : {1, 2, 2, 3, 0}) PROGRESSSTEP(4, done, 0, 0);
  PROGRESSSTEP(0, 1, 0, 0);
  EXPECT_EQ(g_shown, (std::vector<int>{25, 50, 75}));
  reset_progress_service();
}

TEST(MeshFinish, UnusedNewNodesAreDroppedOldOnesKept) {
  set_model_workspace_values();
  NOELDRAW = 1;
  const int old_free = node_of(9, 9, 9);  // a free node of the model stays
  const int first_node = NNODE + 1, first_elem = NELEM + 1;
  const int a = node_of(0, 0, 0), unused = node_of(5, 5, 5), b = node_of(1, 0, 0), c = node_of(1, 1, 0);
  const int d = node_of(0, 1, 0);
  NODEID[c] = NODEID[c] / 100 * 100;  // status 0: becomes 1
  const int e = shell(1, {a, b, c, d});
  set_elem_thickness(e, 0.000005f);  // a thickness word that looks like a node index
  const int thick = ELEMREC[e][8];
  const int max_id = MAXNID, id_c = NODEID[c] / 100;

  // Every node used: nothing changes.
  const int before = NNODE;
  const int user = shell(1, {unused, a, b, 0});
  COMPACTNEWNODES(NODEID, NODXYZ, ELEMREC, first_node, first_elem);
  EXPECT_EQ(NNODE, before);
  EXPECT_EQ(ELEMREC[user][2], unused);
  ELEMREC[user][0] = 0;  // that element deleted: the node is unused now

  COMPACTNEWNODES(NODEID, NODXYZ, ELEMREC, first_node, first_elem);
  EXPECT_EQ(NNODE, before - 1);
  EXPECT_EQ(MAXNID, max_id);
  EXPECT_EQ(NODEID[old_free] % 100, 1) << "old nodes are not touched";
  EXPECT_EQ((std::vector<int>(ELEMREC[e] + 2, ELEMREC[e] + 6)), (std::vector<int>{a, b - 1, c - 1, d - 1}));
  EXPECT_EQ(NODXYZ[b - 1][0], 1.0f);
  EXPECT_EQ(NODXYZ[b - 1][1], 0.0f);
  EXPECT_EQ(NODEID[c - 1] / 100, id_c);
  EXPECT_EQ(NODEID[c - 1] % 100, 1);
  EXPECT_EQ(ELEMREC[e][8], thick) << "the thickness word is no node";
  NOELDRAW = 0;
}

TEST(MeshFinish, NewShellsOfASurfaceTurnTowardsTheStroke) {
  set_model_workspace_values();
  NOELDRAW = 1;
  ISTROKE = 3;
  const int p1 = node_of(0, 0, 0), p2 = node_of(1, 0, 0), p3 = node_of(1, 1, 0), p4 = node_of(0, 1, 0);
  const int last_old = NELEM;
  // Surface 1: first element faces -z, so both turn; surface 2 faces +z.
  const int e1 = shell(1, {p1, p4, p3, p2});
  const int e2 = shell(1, {p1, p2, p3, 0});
  const int e3 = shell(1, {p1, p2, p3, p4});
  ELEMREC[e1][1] = ELEMREC[e2][1] = 1;
  ELEMREC[e3][1] = 2;
  ORIENTSTROKE(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC, last_old);
  EXPECT_EQ((std::vector<int>(ELEMREC[e1] + 2, ELEMREC[e1] + 6)), (std::vector<int>{p4, p1, p2, p3}));
  EXPECT_EQ((std::vector<int>(ELEMREC[e2] + 2, ELEMREC[e2] + 5)), (std::vector<int>{p2, p1, p3}));
  EXPECT_EQ((std::vector<int>(ELEMREC[e3] + 2, ELEMREC[e3] + 6)), (std::vector<int>{p1, p2, p3, p4}));
  // A single new element stays as it is.
  const int e4 = shell(1, {p1, p4, p3, p2});
  ORIENTSTROKE(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC, e3);
  EXPECT_EQ((std::vector<int>(ELEMREC[e4] + 2, ELEMREC[e4] + 6)), (std::vector<int>{p1, p4, p3, p2}));
  NOELDRAW = 0;
}
