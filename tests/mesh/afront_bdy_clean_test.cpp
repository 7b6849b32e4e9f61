// Boundary loop cleaning on a plane: closing, coincident points, spikes,
// degenerate loops, capacity; and the bisection tree of boundary nodes.
#include "mesh/afront_bdy_clean.h"

#include <gtest/gtest.h>

#include <vector>

#include "model/store.h"
#include "plane_front.h"

namespace {

struct Pt {
  int node;
  float x, y;
};

struct Loops {
  std::vector<int> ends, node;
  std::vector<float> u, v;
  void add(const std::vector<Pt>& pts) {
    for (const Pt& p : pts) {
      NODXYZ[p.node][0] = p.x, NODXYZ[p.node][1] = p.y, NODXYZ[p.node][2] = 0;
      node.push_back(p.node), u.push_back(p.x / 10), v.push_back(p.y / 10);
    }
    ends.push_back(int(node.size()));
  }
  std::vector<int> loop_nodes(int i) const {
    const int a = i ? ends[size_t(i) - 1] : 0;
    return std::vector<int>(node.begin() + a, node.begin() + ends[size_t(i)]);
  }
};

}  // namespace

TEST(AfrontBdyClean, LoopTable) {
  afront_fixture::PlaneFront plane;
  const int s = plane.s;
  struct Case {
    const char* what;
    std::vector<Pt> pts;
    std::vector<int> expect;  // nodes written back
  };
  const std::vector<Case> cases = {
      {"closed square unchanged", {{1, 0, 0}, {2, 10, 0}, {3, 10, 10}, {4, 0, 10}, {1, 0, 0}}, {1, 2, 3, 4, 1}},
      {"unclosed loop comes back closed", {{1, 0, 0}, {2, 10, 0}, {3, 10, 10}, {4, 0, 10}}, {1, 2, 3, 4, 1}},
      {"last point 0.002 from the first counts as the first",
       {{1, 0, 0}, {2, 10, 0}, {3, 10, 10}, {4, 0, 10}, {9, 0.002f, 0}},
       {1, 2, 3, 4, 1}},
      {"three segments written as they are", {{1, 0, 0}, {2, 10, 0}, {3, 5, 8}, {1, 0, 0}}, {1, 2, 3, 1}},
      {"coincident nodes become one",
       {{1, 0, 0}, {2, 10, 0}, {5, 10, 0}, {3, 10, 10}, {4, 0, 10}, {1, 0, 0}},
       {1, 2, 3, 4, 1}},
      {"a spike loses the end of its short segment",
       {{1, 0, 0}, {2, 10, 0}, {3, 10, 10}, {4, 8, 8}, {5, 2, 6}, {6, 4, 8}, {7, 4, 5}, {8, 0, 4}, {1, 0, 0}},
       {1, 2, 3, 4, 5, 7, 8, 1}},
  };
  for (const Case& c : cases) {
    Loops l;
    l.add(c.pts);
    int err = -1;
    l.node.resize(64), l.u.resize(64), l.v.resize(64);
    del_boundary_errors(s, 1, l.ends.data(), l.node.data(), 64, l.u.data(), l.v.data(), err);
    EXPECT_EQ(err, 0) << c.what;
    EXPECT_EQ(l.loop_nodes(0), c.expect) << c.what;
  }
}

TEST(AfrontBdyClean, DegenerateLoopsAndCapacityLeaveEverythingUnchanged) {
  afront_fixture::PlaneFront plane;
  const int s = plane.s;
  for (const std::vector<Pt>& bad : {std::vector<Pt>{{5, 3, 3}, {6, 4, 4}}, std::vector<Pt>{{5, 3, 3}, {6, 4, 4}, {5, 3, 3}},
                                     std::vector<Pt>{{5, 3, 3}}}) {
    Loops l;
    l.add({{1, 0, 0}, {2, 10, 0}, {3, 10, 10}, {1, 0, 0}});
    l.add(bad);
    const Loops before = l;
    int err = 0;
    del_boundary_errors(s, 2, l.ends.data(), l.node.data(), 64, l.u.data(), l.v.data(), err);
    EXPECT_EQ(err, 1);
    EXPECT_EQ(l.ends, before.ends);
    EXPECT_EQ(l.node, before.node);
    EXPECT_EQ(l.u, before.u);
  }
  // Closing the loop needs a fifth point: K = 4 is too small.
  Loops l;
  l.add({{1, 0, 0}, {2, 10, 0}, {3, 10, 10}, {4, 0, 10}});
  const Loops before = l;
  int err = 0;
  del_boundary_errors(s, 1, l.ends.data(), l.node.data(), 4, l.u.data(), l.v.data(), err);
  EXPECT_EQ(err, 1);
  EXPECT_EQ(l.node, before.node);
  EXPECT_EQ(l.ends, before.ends);
}

TEST(AfrontBdyClean, NodeTreeAndLoopNodeCollection) {
  const float lo[3] = {0, 0, 0}, hi[3] = {8, 8, 8};
  BdyNodeTreeNode* root = creat_bdy_node_tree_node(0, lo, hi);
  NODXYZ[1][0] = 1, NODXYZ[1][1] = 1, NODXYZ[1][2] = 1;
  NODXYZ[2][0] = 4, NODXYZ[2][1] = 1, NODXYZ[2][2] = 1;  // on the split plane: upper half
  NODXYZ[3][0] = 4.00005f, NODXYZ[3][1] = 1, NODXYZ[3][2] = 1;
  ASSERT_EQ(insert_bdy_node_into_tree(root, 1, 0.1, 0.1), 1);
  ASSERT_EQ(insert_bdy_node_into_tree(root, 2, 0.4, 0.1), 1);
  ASSERT_NE(root->right, nullptr);
  EXPECT_EQ(root->right->node, 2);
  EXPECT_EQ(point_in_tree_box(2, root->right->min, root->right->max), 1);
  const float qmin[3] = {3.99f, 0.99f, 0.99f}, qmax[3] = {4.01f, 1.01f, 1.01f};
  int found = 0;
  BdyNodeHit hit{};
  find_coincident_bdy_node(root, found, hit, qmin, qmax, 3);
  EXPECT_EQ(found, 1);
  EXPECT_EQ(hit.node, 2);
  found = 0;
  find_coincident_bdy_node(root, found, hit, qmin, qmax, 2);  // never itself
  EXPECT_EQ(found, 0);
  free_bdy_node_tree(&root);
  EXPECT_EQ(root, nullptr);

  const int node[9] = {1, 2, 1, 5, 6, 7, 5, 8, 9};
  const int ends[3] = {3, 7, 9};  // the last loop has two points
  int out[10], count = 0;
  collect_loop_nodes(node, 3, ends, out, count, 10);
  EXPECT_EQ(count, 7);
  EXPECT_EQ(out[3], 5);
  count = 0;
  collect_loop_nodes(node, 3, ends, out, count, 5);
  EXPECT_EQ(count, 5);
}
