// The front_3d segment tree against a brute-force list of boxes.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <vector>

#include "geometry/nurbs_eval.h"
#include "mesh/afront_trees.h"
#include "mesh/front3d/front3d_seg_tree.h"
#include "mesh/front3d/front_records.h"
#include "model/store.h"

namespace {

using Box = std::array<double, 6>;

std::set<int> query(Front3dSegTreeNode* root, const Box& q) {
  IntNumber* list = nullptr;
  int status = -1;
  search_front_3d_segs_in_box(root, list, q[0], q[1], q[2], q[3], q[4], q[5], 0, 0, 0, 10, 10, 10, status);
  EXPECT_EQ(status, 0);
  std::set<int> out;
  for (IntNumber* c = list; c; c = c->next) EXPECT_TRUE(out.insert(c->value).second);
  free_linked_list(list);
  return out;
}

std::set<int> brute(const std::map<int, Box>& boxes, const Box& q) {
  std::set<int> out;
  for (const auto& [label, b] : boxes) {
    bool meet = true;
    for (int k = 0; k < 3; ++k) meet = meet && float(b[k]) <= float(q[k + 3]) && float(q[k]) <= float(b[k + 3]);
    if (meet) out.insert(label);
  }
  return out;
}

// Random inserts, deletes and relabellings (labels moved like heap slots):
// every query equals brute force, and a wrong box or label changes nothing.
TEST(Front3dSegTree, RandomSequenceAgainstBruteForce) {
  std::mt19937 g(3);
  std::uniform_real_distribution<double> pos(0, 9.5), ext(0, 0.5);
  std::uniform_int_distribution<int> op(0, 9);
  Front3dSegTreeNode* root = nullptr;
  create_front_3d_segment_tree_node(&root, 0, 0, 0, 10, 10, 10);
  std::map<int, Box> boxes;
  int next = 1, status = 0;
  auto random_box = [&] {
    Box b;
    for (int k = 0; k < 3; ++k) b[k] = pos(g), b[k + 3] = b[k] + ext(g);
    return b;
  };
  for (int step = 0; step < 3000; ++step) {
    const int o = op(g);
    if (o < 5 || boxes.size() < 3) {
      Box b = random_box();
      if (step % 50 == 0 && !boxes.empty()) b = boxes.begin()->second;  // identical boxes
      insert_front_3d_segment_into_tree(root, b.data(), next, status);
      ASSERT_EQ(status, 0);
      boxes[next++] = b;
    } else if (o < 8) {
      auto it = boxes.begin();
      std::advance(it, std::uniform_int_distribution<size_t>(0, boxes.size() - 1)(g));
      Box wrong = it->second;
      wrong[0] += 0.01;
      wrong[3] += 0.01;
      delete_front_3d_segment_from_tree(&root, wrong.data(), it->first, status);
      if (status == 0) {  // the perturbed point may still follow the same path
        boxes.erase(it);
      } else {
        delete_front_3d_segment_from_tree(&root, it->second.data(), it->first, status);
        ASSERT_EQ(status, 0);
        boxes.erase(it);
      }
    } else {
      auto it = boxes.begin();
      std::advance(it, std::uniform_int_distribution<size_t>(0, boxes.size() - 1)(g));
      relabel_front_3d_segment(root, it->first, it->second.data(), next, status);
      ASSERT_EQ(status, 0);
      boxes[next++] = it->second;
      boxes.erase(it);
      relabel_front_3d_segment(root, 999999, boxes.begin()->second.data(), 5, status);
      EXPECT_EQ(status, 1);
    }
    if (step % 25 == 0) {
      const Box q = random_box();
      Box big = q;
      for (int k = 0; k < 3; ++k) big[k] -= 1, big[k + 3] += 1;
      ASSERT_EQ(query(root, q), brute(boxes, q)) << step;
      ASSERT_EQ(query(root, big), brute(boxes, big)) << step;
    }
  }
  // Every label found with its own box; a query touching a face reports it.
  for (const auto& [label, b] : boxes) {
    Box face = b;
    face[0] = b[3], face[3] = b[3] + 1;  // touches the x max face only
    EXPECT_TRUE(query(root, face).count(label));
  }
  free_front_3d_segment_tree(&root);
  EXPECT_EQ(root, nullptr);
}

TEST(Front3dSegTree, LoneRootAndEmptyTree) {
  Front3dSegTreeNode* root = nullptr;
  EXPECT_TRUE(query(root, Box{0, 0, 0, 10, 10, 10}).empty());
  create_front_3d_segment_tree_node(&root, 0, 0, 0, 10, 10, 10);
  const Box b{1, 1, 1, 2, 2, 2};
  int status = 0;
  insert_front_3d_segment_into_tree(root, b.data(), 4, status);
  delete_front_3d_segment_from_tree(&root, b.data(), 5, status);  // wrong label
  EXPECT_EQ(status, 1);
  EXPECT_EQ(query(root, b), std::set<int>{4});
  delete_front_3d_segment_from_tree(&root, b.data(), 4, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(root, nullptr);
  insert_front_3d_segment_into_tree(root, b.data(), 4, status);
  EXPECT_EQ(status, 1);
}

// The boundary front enters both trees under its heap slots.
TEST(Front3dSegTree, HeapSegmentsEnterBothTrees) {
  CURSURF.umin = CURSURF.vmin = 0;
  CURSURF.umax = CURSURF.vmax = 1;
  CURSURF.u0 = CURSURF.v0 = 0;
  CURSURF.u1 = CURSURF.v1 = 1;
  const float xyz[4][3] = {{0, 0, 0}, {4, 0, 0}, {4, 3, 1}, {0, 3, 2}};
  ElemNode n[4];
  for (int i = 0; i < 4; ++i) {
    n[i].node = i + 1;
    n[i].u = float(i == 1 || i == 2);
    n[i].v = float(i >= 2);
    std::copy(xyz[i], xyz[i] + 3, NODXYZ[i + 1]);
  }
  auto heap = std::make_unique<FrontSegHeap>();
  int status = 0;
  init_front_seg_heap(heap.get(), status);
  for (int i = 0; i < 4; ++i)
    push_front_seg(heap.get(), FrontSeg{&n[i], &n[(i + 1) % 4], nullptr, float(4 - i), -1, 0}, status);
  FrontSegmentTreeNode* tree2d = nullptr;
  creat_front_segment_tree_node(&tree2d);
  Front3dSegTreeNode* tree3d = nullptr;
  create_front_3d_segment_tree_node(&tree3d, -1, -1, -1, 5, 5, 5);
  insert_front_segs_into_trees(heap.get(), tree2d, tree3d, status);
  ASSERT_EQ(status, 0);
  // The slot of segment (2, 3) (x = 4 from y 0 to 3): found in 3-D and in (u, v).
  int slot = 0;
  for (int i = 1; i <= 4; ++i)
    if (heap->slot[i].first == &n[1]) slot = i;
  EXPECT_EQ(query(tree3d, Box{3.9, 1, 0, 4.5, 2, 0.5}), std::set<int>{slot});
  IntNumber* list = nullptr;
  search_front_segments_in_box(tree2d, &list, 0.9, 0.4, 1.1, 0.6);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->value, slot);
  EXPECT_EQ(list->next, nullptr);
  free_linked_list(list);
  free_bin_tree(&tree2d);
  free_front_3d_segment_tree(&tree3d);
  free_front_seg_heap_sentinel(heap.get());
}

}  // namespace
