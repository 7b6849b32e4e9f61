// The AVL trees of parameter values and of surface points: duplicates
// within 1e-8, the single and the double rotation, ascending numbering
// against a sorted set, point order by v then u, and the free routines
// clearing their roots.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <vector>

#include "mesh/front3d/avl_trees.h"

namespace {

// Height of the subtree, and false when a stored balance is wrong.
template <class Node>
int checked_height(const Node* n, bool& ok) {
  if (!n) return 0;
  const int l = checked_height(n->left, ok), r = checked_height(n->right, ok);
  if (n->balance != l - r || l - r > 1 || r - l > 1) ok = false;
  return 1 + std::max(l, r);
}

}  // namespace

TEST(Front3dAvlTree, DuplicatesAndRotations) {
  AvlTreeNode* t = nullptr;
  int err = 0;
  add_data_to_avl_tree(&t, 0.5, err);
  add_data_to_avl_tree(&t, 0.5, err);
  add_data_to_avl_tree(&t, 0.5 + 5e-9, err);
  EXPECT_FALSE(t->left || t->right) << "one node";
  add_data_to_avl_tree(&t, 0.5 + 2e-8, err);
  EXPECT_TRUE(t->right) << "a second node, though its key rounds to the same float";
  free_avl_tree(&t);
  EXPECT_EQ(t, nullptr) << "the free clears the root";

  for (std::vector<double> order : {std::vector<double>{1, 2, 3}, std::vector<double>{3, 1, 2}}) {
    for (double x : order) add_data_to_avl_tree(&t, x, err);
    ASSERT_EQ(err, 0);
    EXPECT_FLOAT_EQ(t->key, 2);
    EXPECT_EQ(t->balance, 0);
    EXPECT_EQ(t->left->balance, 0);
    EXPECT_EQ(t->right->balance, 0);
    free_avl_tree(&t);
  }
  int found = 7;
  find_data_in_avl_tree(t, 1.0, found);
  EXPECT_EQ(found, 7) << "an empty tree leaves the flag";
}

TEST(Front3dAvlTree, RandomValuesNumberInAscendingOrder) {
  std::mt19937 g(5);
  std::uniform_int_distribution<int> r(0, 300);
  AvlTreeNode* t = nullptr;
  std::set<float> want;
  int err = 0;
  for (int k = 0; k < 2000; ++k) {
    // Grid values are floats: keys are held as floats and compared with
    // the value within 1e-8.
    const double x = double(float(r(g) / 300.0));
    add_data_to_avl_tree(&t, x, err);
    want.insert(float(x));
    ASSERT_EQ(err, 0);
  }
  bool ok = true;
  checked_height(t, ok);
  EXPECT_TRUE(ok) << "stored balances equal the height differences";
  std::vector<float> out(want.size() + 1);
  int counter = 0;
  number_avl_tree_nodes(t, out.data(), &counter);
  ASSERT_EQ(counter, int(want.size()));
  EXPECT_TRUE(std::equal(want.begin(), want.end(), out.begin()));
  int i = 0;
  for (float x : want) {
    int index = -5;
    get_avl_tree_data_index(t, x, index);
    EXPECT_EQ(index, i++);
  }
  free_avl_tree(&t);
}

TEST(Front3dAvlTree, PointsByVThenU) {
  PtreeNode* t = nullptr;
  const float xyz[3] = {1, 2, 3};
  int err = 0;
  SurfPoint* a = create_surf_point(0.3, 0.1, xyz);
  SurfPoint* b = create_surf_point(0.1, 0.2, xyz);
  add_point_to_ptree(&t, b, err);
  add_point_to_ptree(&t, a, err);
  EXPECT_EQ(t->left->point, a) << "(0.3, 0.1) comes first: v is compared first";
  SurfPoint* dup = create_surf_point(0.1, 0.2, xyz);
  add_point_to_ptree(&t, dup, err);
  EXPECT_EQ(err, 0);
  SurfPoint* found = nullptr;
  find_point_in_ptree(t, 0.1, 0.2, found);
  EXPECT_EQ(found, b) << "the point held first stays";
  delete dup;  // an equal point stays with the caller
  std::mt19937 g(9);
  std::uniform_int_distribution<int> r(0, 40);
  for (int k = 0; k < 500; ++k) {
    const double u = r(g) / 40.0, v = r(g) / 40.0;
    SurfPoint* hit = nullptr;
    find_point_in_ptree(t, u, v, hit);
    if (hit) continue;
    add_point_to_ptree(&t, create_surf_point(u, v, xyz), err);
    ASSERT_EQ(err, 0);
  }
  bool ok = true;
  checked_height(t, ok);
  EXPECT_TRUE(ok);
  free_ptree(&t);
  EXPECT_EQ(t, nullptr);
}
