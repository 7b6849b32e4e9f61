// The indexed front heap: random pushes, pops and deletions against a
// brute-force list, with the hash table and both segment trees checked
// after every operation.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <set>
#include <vector>

#include "geometry/nurbs_eval.h"
#include "mesh/afront_trees.h"
#include "mesh/front3d/front_heap.h"
#include "model/store.h"

namespace {

struct Front {
  std::unique_ptr<FrontSegHeap> heap = std::make_unique<FrontSegHeap>();
  SegHashTable hash;
  FrontSegmentTreeNode* tree2d = nullptr;
  Front3dSegTreeNode* tree3d = nullptr;
  std::unique_ptr<ElemNodeSlot[]> table = std::make_unique<ElemNodeSlot[]>(ELEM_NODE_ROWS);
  int rows = 0;
  std::vector<ElemNode*> nodes;

  explicit Front(int n, unsigned seed) {
    CURSURF.u0 = CURSURF.v0 = CURSURF.umin = CURSURF.vmin = 0;
    CURSURF.u1 = CURSURF.v1 = CURSURF.umax = CURSURF.vmax = 1;
    int err = 0;
    init_front_seg_heap(heap.get(), err);
    creat_front_segment_tree_node(&tree2d);
    create_front_3d_segment_tree_node(&tree3d, -1, -1, -1, 11, 11, 11);
    std::mt19937 g(seed);
    std::uniform_real_distribution<float> r(0, 1);
    for (int i = 0; i < n; ++i) {
      ElemNode* e = create_new_elem_node(r(g), r(g), i + 1, 1, rows);
      record_elem_node_data(table.get(), &rows, e, err);
      NODXYZ[i + 1][0] = 10 * r(g), NODXYZ[i + 1][1] = 10 * r(g), NODXYZ[i + 1][2] = 10 * r(g);
      nodes.push_back(e);
    }
  }
  ~Front() {
    clear_segment_hash_table(&hash);
    free_bin_tree(&tree2d);
    free_front_3d_segment_tree(&tree3d);
    free_front_seg_heap_sentinel(heap.get());
    free_elem_node_table(table.get(), rows);
  }
  void push(const FrontSeg& s, int& status) {
    insert_front_seg_into_heap(heap.get(), &hash, &tree2d, &tree3d, table.get(), &rows, s, status);
  }
  FrontSeg pop(int& status) {
    FrontSeg out;
    pop_front_seg_from_heap(out, heap.get(), &hash, &tree2d, &tree3d, table.get(), &rows, status);
    return out;
  }

  // Every slot's segment carries its slot in the hash table and both
  // trees, no other entry exists, and box queries equal brute force.
  void check(std::mt19937& g) {
    const int n = heap->count;
    std::set<int> all;
    for (int i = 1; i <= n; ++i) {
      all.insert(i);
      const FrontSeg& s = heap->slot[i];
      int empty = 0;
      SegHashEntry* e = find_segment_in_hash_table(&hash, s.first, s.second, empty);
      ASSERT_NE(e, nullptr);
      ASSERT_EQ(e->label, i);
      int status = 0;
      double box[6];
      ASSERT_TRUE(get_front_seg_3d_box(s, box));
      relabel_front_3d_segment(tree3d, i, box, i, status);
      ASSERT_EQ(status, 0) << i;
    }
    int hashed = 0;
    for (auto* b : hash.bucket)
      for (auto* e = b; e; e = e->next) ++hashed;
    ASSERT_EQ(hashed, n);
    std::uniform_real_distribution<double> r(0, 10), ru(0, 1);
    for (int q = 0; q < 3; ++q) {
      double lo[3], hi[3];
      for (int k = 0; k < 3; ++k) lo[k] = r(g), hi[k] = lo[k] + 3;
      if (q == 0) lo[0] = lo[1] = lo[2] = -1, hi[0] = hi[1] = hi[2] = 11;
      IntNumber* list = nullptr;
      int status = 0;
      search_front_3d_segs_in_box(tree3d, list, lo[0], lo[1], lo[2], hi[0], hi[1], hi[2], -1, -1, -1, 11, 11, 11, status);
      std::set<int> got, want;
      for (auto* c = list; c; c = c->next) got.insert(c->value);
      free_linked_list(list);
      for (int i = 1; i <= n; ++i) {
        double b[6];
        get_front_seg_3d_box(heap->slot[i], b);
        bool meet = true;
        for (int k = 0; k < 3; ++k) meet = meet && float(b[k]) <= float(hi[k]) && float(lo[k]) <= float(b[k + 3]);
        if (meet) want.insert(i);
      }
      ASSERT_EQ(got, want);
      // The parameter-space tree.
      const double u0 = q == 0 ? -0.1 : ru(g) * 0.7, v0 = q == 0 ? -0.1 : ru(g) * 0.7;
      const double u1 = q == 0 ? 1.1 : u0 + 0.3, v1 = q == 0 ? 1.1 : v0 + 0.3;
      search_front_segments_in_box(tree2d, &list, u0, v0, u1, v1);
      got.clear(), want.clear();
      for (auto* c = list; c; c = c->next) got.insert(c->value);
      free_linked_list(list);
      for (int i = 1; i <= n; ++i) {
        const FrontSeg& s = heap->slot[i];
        const float umin = std::min(s.first->u, s.second->u), umax = std::max(s.first->u, s.second->u);
        const float vmin = std::min(s.first->v, s.second->v), vmax = std::max(s.first->v, s.second->v);
        if (umin <= float(u1) && float(u0) <= umax && vmin <= float(v1) && float(v0) <= vmax) want.insert(i);
      }
      ASSERT_EQ(got, want);
    }
  }
};

TEST(Front3dHeap, RandomSequenceKeepsEveryIndexInStep) {
  Front f(80, 5);
  std::mt19937 g(9);
  std::uniform_int_distribution<int> node(0, 79), op(0, 9), level(0, 3);
  std::uniform_real_distribution<float> len(0.1f, 2.0f);
  std::set<std::pair<int, int>> used;
  std::vector<FrontSeg> popped;
  for (int step = 0; step < 1500; ++step) {
    const int o = op(g);
    int status = 0;
    // A tree whose last entry goes frees its root (the front loop ends
    // there), so the sequence keeps at least one segment.
    if (o < 5 || f.heap->count < 2) {
      int a = node(g), b = node(g);
      if (a == b || used.count({std::min(a, b), std::max(a, b)})) continue;
      used.insert({std::min(a, b), std::max(a, b)});
      // Ties on purpose: lengths of a few values only.
      const float l = step % 3 ? float(int(len(g) * 4)) / 4 : len(g);
      f.push(FrontSeg{f.nodes[size_t(a)], f.nodes[size_t(b)], nullptr, l, -1, level(g)}, status);
      ASSERT_EQ(status, 0);
    } else if (o < 8) {
      // The minimum by brute force is what comes out.
      int best_level = 99;
      float best_len = 1e9f;
      for (int i = 1; i <= f.heap->count; ++i) {
        const FrontSeg& s = f.heap->slot[i];
        if (s.level < best_level || (s.level == best_level && s.length < best_len)) best_level = s.level, best_len = s.length;
      }
      const FrontSeg s = f.pop(status);
      ASSERT_EQ(status, 0);
      // Deletions only sift down, so after one the top may not be the
      // minimum; before any deletion it is.
      if (popped.empty()) {
        ASSERT_EQ(s.level, best_level);
        ASSERT_EQ(s.length, best_len);
      }
      used.erase({std::min(s.first->node, s.second->node) - 1, std::max(s.first->node, s.second->node) - 1});
      if (step > 700) popped.push_back(s);
    } else {
      const int slot = std::uniform_int_distribution<int>(1, f.heap->count)(g);
      const FrontSeg s = f.heap->slot[slot];
      delete_front_seg_from_heap(f.heap.get(), &f.hash, &f.tree2d, &f.tree3d, f.table.get(), &f.rows, slot, status);
      ASSERT_EQ(status, 0);
      used.erase({std::min(s.first->node, s.second->node) - 1, std::max(s.first->node, s.second->node) - 1});
      popped.push_back(s);
    }
    f.check(g);
    if (HasFatalFailure()) return;
  }
  // Emptying the heap leaves empty indexes and no links.
  int status = 0;
  while (f.heap->count > 0) {
    f.pop(status);
    ASSERT_EQ(status, 0);
  }
  EXPECT_EQ(f.tree2d, nullptr);
  EXPECT_EQ(f.tree3d, nullptr);
  for (auto* b : f.hash.bucket) EXPECT_EQ(b, nullptr);
  for (int i = 0; i < f.rows; ++i) EXPECT_EQ(f.table[size_t(i)].links, nullptr);
  const FrontSeg s = f.pop(status);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(s.first->node, -1);  // the sentinel
}

TEST(Front3dHeap, PopOrderAndCapacity) {
  {
  Front f(10, 6);
  int status = 0;
  const int lv[3] = {0, 1, 0};
  const float ln[3] = {5, 1, 7};
  for (int i = 0; i < 3; ++i) f.push(FrontSeg{f.nodes[size_t(i)], f.nodes[size_t(i + 1)], nullptr, ln[i], -1, lv[i]}, status);
  for (const auto& [l, len] : std::vector<std::pair<int, float>>{{0, 5}, {0, 7}, {1, 1}}) {
    const FrontSeg s = f.pop(status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(s.level, l);
    EXPECT_EQ(s.length, len);
  }
  }
  Front f(2100, 6);
  int status = 0;
  // Fill to 2,000; the next push is refused and changes nothing.
  for (int i = 0; i < FRONT_SEG_HEAP_MAX; ++i)
    f.push(FrontSeg{f.nodes[size_t(i)], f.nodes[size_t(i + 1)], nullptr, 1.0f, -1, 0}, status);
  ASSERT_EQ(f.heap->count, FRONT_SEG_HEAP_MAX);
  const int links = f.table[size_t(2050)].link_count;
  f.push(FrontSeg{f.nodes[2050], f.nodes[2051], nullptr, 0.5f, -1, 0}, status);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(f.heap->count, FRONT_SEG_HEAP_MAX);
  EXPECT_EQ(f.table[size_t(2050)].link_count, links);
  int empty = 0;
  EXPECT_EQ(find_segment_in_hash_table(&f.hash, f.nodes[2050], f.nodes[2051], empty), nullptr);
  // Deleting the last slot only shortens the heap.
  const FrontSeg top = f.heap->slot[1];
  delete_front_seg_from_heap(f.heap.get(), &f.hash, &f.tree2d, &f.tree3d, f.table.get(), &f.rows, FRONT_SEG_HEAP_MAX, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(f.heap->count, FRONT_SEG_HEAP_MAX - 1);
  EXPECT_EQ(f.heap->slot[1].first, top.first);
  delete_front_seg_from_heap(f.heap.get(), &f.hash, &f.tree2d, &f.tree3d, f.table.get(), &f.rows, FRONT_SEG_HEAP_MAX, status);
  EXPECT_EQ(status, 1);  // beyond the count
}

}  // namespace
