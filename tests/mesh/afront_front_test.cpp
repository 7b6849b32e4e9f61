// Front segment tree, boundary segment tree, generation-front heap and
// hash chains: random runs checked against brute-force scans and the
// invariants that tie the three front structures together.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <set>
#include <vector>

#include "geometry/nurbs_eval.h"
#include "mesh/afront_heap.h"
#include "mesh/afront_predicates.h"
#include "mesh/afront_records.h"
#include "mesh/afront_trees.h"
#include "model/store.h"

namespace {

void unit_range() {
  CURSURF.u0 = CURSURF.umin = 0;
  CURSURF.u1 = CURSURF.umax = 1;
  CURSURF.v0 = CURSURF.vmin = 0;
  CURSURF.v1 = CURSURF.vmax = 1;
}

std::set<int> ids(IntNumber* list) {
  std::set<int> out;
  for (; list; list = list->next) EXPECT_TRUE(out.insert(list->value).second) << "twice " << list->value;
  return out;
}

struct Seg {
  float box[4];
};

// Every tree node: key in its region, children's regions halves of it.
void check_tree(const FrontSegmentTreeNode* t, std::multiset<int>& seen) {
  if (!t) return;
  EXPECT_EQ(t->data_flag, 1);
  seen.insert(t->hep_id);
  for (int i = 0; i < 4; ++i) {
    EXPECT_LE(t->min[i], t->key[i]);
    EXPECT_LT(t->key[i], t->max[i]);
  }
  for (const FrontSegmentTreeNode* c : {t->left, t->right})
    if (c) {
      EXPECT_EQ(c->level, t->level + 1);
      check_tree(c, seen);
    }
}

}  // namespace

TEST(AfrontTrees, FrontTreeRandomRunsMatchBruteForce) {
  unit_range();
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> d(0, 1), len(0, 0.1f);
  FrontSegmentTreeNode* root = nullptr;
  creat_front_segment_tree_node(&root);
  std::vector<std::pair<int, Seg>> live;
  int next_id = 1;
  for (int step = 0; step < 4000; ++step) {
    if (live.empty() || rng() % 3 != 0) {
      const float a = d(rng), b = d(rng);
      Seg s{{a, b, std::min(1.f, a + len(rng)), std::min(1.f, b + len(rng))}};
      if (!root) creat_front_segment_tree_node(&root);
      ASSERT_EQ(insert_front_segment_into_tree(root, s.box[0], s.box[1], s.box[2], s.box[3], next_id), 1);
      live.push_back({next_id++, s});
    } else {
      const size_t i = rng() % live.size();
      const Seg& s = live[i].second;
      testing::internal::CaptureStdout();
      delete_front_segment_from_tree(&root, s.box[0], s.box[1], s.box[2], s.box[3], live[i].first);
      ASSERT_EQ(testing::internal::GetCapturedStdout(), "");
      live.erase(live.begin() + long(i));
      if (live.empty()) { EXPECT_EQ(root, nullptr); }
    }
    if (step % 50 == 0 && root) {
      std::multiset<int> seen;
      check_tree(root, seen);
      ASSERT_EQ(seen.size(), live.size());
      // Relabel one and back.
      if (!live.empty()) {
        const auto& [id, s] = live.front();
        update_front_segment_hep_id(root, id, s.box[0], s.box[1], s.box[2], s.box[3], -7);
        seen.clear();
        check_tree(root, seen);
        EXPECT_EQ(seen.count(-7), 1u);
        update_front_segment_hep_id(root, -7, s.box[0], s.box[1], s.box[2], s.box[3], id);
      }
      const float q0 = d(rng), q1 = d(rng), w = len(rng) * 2;
      IntNumber* found = nullptr;
      search_front_segments_in_box(root, &found, q0, q1, q0 + w, q1 + w);
      std::set<int> expect;
      for (const auto& [id, s] : live)
        if (s.box[0] <= q0 + w && s.box[2] >= q0 && s.box[1] <= q1 + w && s.box[3] >= q1) expect.insert(id);
      EXPECT_EQ(ids(found), expect) << step;
      free_linked_list(found);
    }
  }
  free_bin_tree(&root);
  EXPECT_EQ(root, nullptr);
}

TEST(AfrontTrees, FrontTreePlacesAndRefills) {
  unit_range();
  FrontSegmentTreeNode* root = nullptr;
  creat_front_segment_tree_node(&root);
  insert_front_segment_into_tree(root, 0.1, 0.1, 0.2, 0.2, 1);  // the root itself
  EXPECT_EQ(root->hep_id, 1);
  insert_front_segment_into_tree(root, 0.7, 0.1, 0.8, 0.2, 2);  // right along umin
  insert_front_segment_into_tree(root, 0.3, 0.1, 0.4, 0.2, 3);  // left
  ASSERT_NE(root->right, nullptr);
  ASSERT_NE(root->left, nullptr);
  EXPECT_EQ(root->right->hep_id, 2);
  EXPECT_FLOAT_EQ(root->right->min[0], 0.5f);
  // A key on the split value goes to the upper half.
  insert_front_segment_into_tree(root, 0.5, 0.9, 0.6, 0.95, 4);
  EXPECT_EQ(root->right->left != nullptr || root->right->right != nullptr, true);
  // Head first: right child, left child, root for a query finding all.
  IntNumber* list = nullptr;
  const float lo[4] = {0, 0, 0, 0}, hi[4] = {0.8f, 0.2f, 1, 1};
  search_for_candidates(root, &list, lo, hi);
  std::vector<int> order;
  for (IntNumber* p = list; p; p = p->next) order.push_back(p->value);
  EXPECT_EQ(order, (std::vector<int>{2, 3, 1}));
  free_linked_list(list);
  // A key touching the query bound is found.
  search_front_segments_in_box(root, &list, 0.8, 0.2, 0.9, 0.3);
  EXPECT_EQ(ids(list), (std::set<int>{2}));
  free_linked_list(list);
  // Deleting the root with two subtrees of equal height... here the right
  // is taller, so the refill comes from it.
  delete_front_segment_from_tree(&root, 0.1, 0.1, 0.2, 0.2, 1);
  EXPECT_EQ(root->hep_id, 4);
  testing::internal::CaptureStdout();
  update_front_segment_hep_id(root, 99, 0.3, 0.1, 0.4, 0.2, 5);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("tree node not found"), std::string::npos);
  free_bin_tree(&root);
}

TEST(AfrontTrees, BoundaryDistanceMatchesBruteForce) {
  CURSURF.u0 = CURSURF.umin = 0, CURSURF.u1 = CURSURF.umax = 1;
  CURSURF.v0 = CURSURF.vmin = 0, CURSURF.v1 = CURSURF.vmax = 1;
  // A square hole loop (clockwise) inside the unit square mapped to z = 0
  // with a bump, plus the outer border along the parameter sides.
  std::vector<int> node;
  std::vector<float> u, v;
  auto add = [&](float pu, float pv) {
    const int n = int(node.size()) + 1;
    NODXYZ[n][0] = 10 * pu, NODXYZ[n][1] = 10 * pv, NODXYZ[n][2] = std::sin(3 * pu) * std::cos(2 * pv);
    node.push_back(n), u.push_back(pu), v.push_back(pv);
  };
  const int m = 12;
  for (int i = 0; i <= 4 * m; ++i) {  // outer, counter-clockwise on the parameter sides
    const int side = std::min(i / m, 3), k = i - side * m;
    const float t = float(k) / m;
    const float pu[4] = {t, 1, 1 - t, 0}, pv[4] = {0, t, 1, 1 - t};
    add(i == 4 * m ? 0 : pu[side], i == 4 * m ? 0 : pv[side]);
  }
  const int outer_end = int(node.size());
  for (int i = 0; i <= 40; ++i) {  // a clockwise circle
    const double a = -2 * M_PI * (i % 40) / 40;
    add(float(0.5 + 0.2 * std::cos(a)), float(0.5 + 0.2 * std::sin(a)));
  }
  const int ends[2] = {outer_end, int(node.size())};
  float box[6];
  boundary_node_box(node.data(), 2, ends, box[0], box[1], box[2], box[3], box[4], box[5]);
  BdySegmentTreeNode* root = nullptr;
  creat_bdy_segment_tree_node(&root, box[0], box[1], box[2], box[3], box[4], box[5]);
  ASSERT_EQ(build_bdy_segment_tree(root, node.data(), 2, ends, u.data(), v.data()), 0);
  std::mt19937 rng(9);
  std::uniform_real_distribution<float> d(0.02f, 0.98f);
  int near = 0, right_side = 0;
  for (int t = 0; t < 2000; ++t) {
    const float pu = d(rng), pv = d(rng);
    const float p[3] = {10 * pu, 10 * pv, std::sin(3 * pu) * std::cos(2 * pv)};
    const double r = 1.5;
    const float got = get_the_distance_to_3d_boundary(root, p, pu, pv, r, box, box + 3);
    float expect = 1e9f;
    const float h = float(r) * 1.2f;
    for (int j = ends[0] + 1; j < ends[1]; ++j) {  // only the hole counts: the outer lies on the sides
      const float* a = NODXYZ[node[j - 1]];
      const float* b = NODXYZ[node[j]];
      bool meets = true;
      for (int k = 0; k < 3; ++k)
        if (std::min(a[k], b[k]) > p[k] + h || std::max(a[k], b[k]) < p[k] - h) meets = false;
      if (!meets) continue;
      const float e = twice_signed_area(u[j - 1], v[j - 1], u[j], v[j], pu, pv);
      expect = std::min(expect, e < 2e-5f ? 0.f : calc_pt_seg_distance(p, a, b));
    }
    ASSERT_EQ(got, expect) << pu << " " << pv;
    if (expect < 1e9f) ++near;
    if (expect == 0) ++right_side;
  }
  EXPECT_GT(near, 200);
  EXPECT_GT(right_side, 50);  // points inside the hole lie right of its segments
  free_bdy_segment_tree(&root);
  EXPECT_EQ(root, nullptr);

  float lmin[6], lmax[6], rmin[6], rmax[6];
  const float mn[6] = {0, 0, 0, 0, 0, 0}, mx[6] = {1, 2, 3, 4, 5, 6};
  split_bdy_tree_region(7, mn, mx, lmin, lmax, rmin, rmax);
  EXPECT_FLOAT_EQ(lmax[1], 1);
  EXPECT_FLOAT_EQ(rmin[1], 1);
  EXPECT_EQ(point_in_bdy_tree_region(0, 1, 0, 0, 0, 0, rmin, rmax), 1);
  EXPECT_EQ(point_in_bdy_tree_region(0, 1, 0, 0, 0, 0, lmin, lmax), -1);
  EXPECT_EQ(boxes_overlap_6d(lmin, lmax, rmin, rmax), 1);  // touching
}

namespace {

struct Front {
  std::unique_ptr<hep_front> h{new hep_front};
  HasTable table{};
  FrontSegmentTreeNode* root = nullptr;
  FrontNode* nodes = nullptr;
  Front() {
    init_hep_front(*h);
    unit_range();
    creat_front_segment_tree_node(&root);
  }
  ~Front() {
    free_has_table(table);
    free_bin_tree(&root);
    free_front_node_list(&nodes);
    free_hep_front(*h);
  }
  FrontSegment make(int n1, float u1, float v1, int n2, float u2, float v2, float len) {
    FrontNode* a = creat_node(u1, v1, n1, 0);
    FrontNode* b = creat_node(u2, v2, n2, 0);
    push_front_node(&nodes, a);
    push_front_node(&nodes, b);
    return FrontSegment{a, b, len, nullptr, -1};
  }
  // Heap order, one chain record and one tree node per position with the
  // entry's box.
  bool ordered() const {
    for (int k = 2; k <= h->count; ++k)
      if (h->seg[k / 2].length > h->seg[k].length) return false;
    return true;
  }
  void check(bool order = true) {
    if (order) { ASSERT_TRUE(ordered()); }
    std::multiset<int> chained;
    for (int chain = 0; chain < HAS_CHAINS; ++chain)
      for (HasSegment* r = table.head[chain]; r; r = r->next) {
        chained.insert(r->hep_id);
        ASSERT_GE(r->hep_id, 1);
        ASSERT_LE(r->hep_id, h->count);
        EXPECT_EQ(r->node1, h->seg[r->hep_id].node1);
        EXPECT_EQ(has_index(r->node1->node), chain);
      }
    std::multiset<int> treed;
    std::vector<const FrontSegmentTreeNode*> stack = {root};
    while (!stack.empty()) {
      const FrontSegmentTreeNode* t = stack.back();
      stack.pop_back();
      if (!t) continue;
      treed.insert(t->hep_id);
      float b[4];
      front_segment_box(h->seg[t->hep_id], b[0], b[1], b[2], b[3]);
      for (int i = 0; i < 4; ++i) EXPECT_EQ(t->key[i], b[i]);
      stack.push_back(t->left);
      stack.push_back(t->right);
    }
    for (int k = 1; k <= h->count; ++k) {
      ASSERT_EQ(chained.count(k), 1u) << k;
      ASSERT_EQ(treed.count(k), 1u) << k;
    }
    ASSERT_EQ(int(chained.size()), h->count);
    ASSERT_EQ(int(treed.size()), h->count);
  }
};

}  // namespace

TEST(AfrontHeap, RandomRunsKeepTheThreeStructuresInStep) {
  Front f;
  std::mt19937 rng(21);
  std::uniform_real_distribution<float> d(0, 1);
  std::multiset<float> lengths;
  int unordered = 0;
  for (int step = 0; step < 3000; ++step) {
    const int op = int(rng() % 5);
    if (f.h->count < 2 || op < 2) {
      const float u1 = d(rng), v1 = d(rng);
      const FrontSegment s = f.make(int(rng() % 50) + 1, u1, v1, int(rng() % 50) + 1,
                                    std::min(1.f, u1 + 0.05f * d(rng)), std::min(1.f, v1 + 0.05f * d(rng)),
                                    float(int(d(rng) * 20)) / 20);  // repeated lengths
      if (!f.root) creat_front_segment_tree_node(&f.root);
      int err = 0;
      insert_into_generation_front2(*f.h, f.table, f.root, s, err);
      ASSERT_EQ(err, 0);
      lengths.insert(s.length);
    } else if (op < 4) {
      const bool order = f.ordered();
      const FrontSegment m = delete_min_from_generation_front2(*f.h, f.table, &f.root);
      if (order) { ASSERT_EQ(m.length, *lengths.begin()); }
      lengths.erase(lengths.find(m.length));
    } else {
      const int k = 1 + int(rng() % unsigned(f.h->count));
      lengths.erase(lengths.find(f.h->seg[k].length));
      // No upward pass: a replacement shorter than the parent stays below it.
      const float replacement = f.h->seg[f.h->count].length;
      const bool shorter = k > 1 && k < f.h->count && replacement < f.h->seg[k / 2].length;
      delete_segment_at_hep_id(*f.h, f.table, &f.root, k);
      if (shorter) {
        EXPECT_EQ(f.h->seg[k].length, replacement);
        ++unordered;
      }
    }
    if (f.h->count == 0) {
      EXPECT_EQ(f.root, nullptr);
      for (HasSegment* head : f.table.head) EXPECT_EQ(head, nullptr);
    }
    if (step % 10 == 0) { ASSERT_NO_FATAL_FAILURE(f.check(false)) << step; }
    // Every entry is found by its end nodes, in either direction.
    if (step % 100 == 0 && f.h->count > 0) {
      const FrontSegment& s = f.h->seg[1 + int(rng() % unsigned(f.h->count))];
      int flag = -1;
      HasSegment* r = find_segment_by_nodes(f.table, s.node2, s.node1, flag);
      ASSERT_NE(r, nullptr);
      EXPECT_EQ(r->node1->node, s.node1->node);
      EXPECT_EQ(flag, 0);
    }
  }
  EXPECT_GT(unordered, 0);
}

TEST(AfrontHeap, EdgeCases) {
  Front f;
  testing::internal::CaptureStdout();
  const FrontSegment none = delete_min_from_generation_front2(*f.h, f.table, &f.root);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "delete_min_from_generation_front2: hep_front is empty!\n");
  EXPECT_EQ(none.node1->node, -1);
  // Equal lengths: the first stays on top.
  int err = 0;
  const FrontSegment a = f.make(1, 0.1f, 0.1f, 2, 0.2f, 0.1f, 1);
  const FrontSegment b = f.make(3, 0.3f, 0.1f, 4, 0.4f, 0.1f, 1);
  insert_into_generation_front2(*f.h, f.table, f.root, a, err);
  insert_into_generation_front2(*f.h, f.table, f.root, b, err);
  EXPECT_EQ(f.h->seg[1].node1, a.node1);
  // Found across a 1e-4 tolerance in u, not beyond.
  FrontNode near{0.20005f, 0.1f, 2, 0, nullptr}, far{0.2002f, 0.1f, 2, 0, nullptr};
  int flag = -1;
  EXPECT_NE(find_segment_by_nodes(f.table, &near, a.node1, flag), nullptr);
  EXPECT_EQ(find_segment_by_nodes(f.table, &far, a.node1, flag), nullptr);
  EXPECT_EQ(flag, 0);
  FrontNode lone1{0, 0, 15, 0, nullptr}, lone2{0, 0, 17, 0, nullptr};
  EXPECT_EQ(find_segment_by_nodes(f.table, &lone1, &lone2, flag), nullptr);
  EXPECT_EQ(flag, 1);  // both chains empty
  EXPECT_EQ(hep_front_has_node(*f.h, 4), 1);
  EXPECT_EQ(hep_front_has_node(*f.h, 5), 0);
  testing::internal::CaptureStdout();
  delete_segment_at_hep_id(*f.h, f.table, &f.root, 2);  // the last position
  delete_min_from_generation_front2(*f.h, f.table, &f.root);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(f.root, nullptr);

  // 5999 entries are taken, the next is refused with the error flag.
  creat_front_segment_tree_node(&f.root);
  for (int i = 0; i < HEP_FRONT_CAP - 1; ++i) {
    insert_into_generation_front2(*f.h, f.table, f.root,
                                  f.make(i + 1, float(i % 77) / 77, float(i / 77) / 80, i + 2,
                                         float(i % 77) / 77 + 0.01f, float(i / 77) / 80, float(i % 13)),
                                  err);
    ASSERT_EQ(err, 0);
  }
  testing::internal::CaptureStdout();
  insert_into_generation_front2(*f.h, f.table, f.root, a, err);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "number of front segment exceeds limit!\n");
  EXPECT_EQ(err, 1);
  EXPECT_EQ(f.h->count, HEP_FRONT_CAP - 1);
  // The heap-only load stops at its capacity without ending the program.
  EXPECT_EQ(insert_into_hep_front(*f.h, a), 1);
  testing::internal::CaptureStdout();
  EXPECT_EQ(insert_into_hep_front(*f.h, a), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "insert_into_hep_front: hep_front is full!\n");
}

TEST(AfrontHeap, BoundaryLoopsBecomeTheInitialFront) {
  for (int i = 1; i <= 9; ++i) NODXYZ[i][0] = NODXYZ[i][1] = NODXYZ[i][2] = 0;
  NODXYZ[2][0] = NODXYZ[3][0] = NODXYZ[3][1] = NODXYZ[4][1] = 1;
  NODXYZ[5][0] = 0.002f;  // a last point 0.002 from the first: closed by an extra segment
  NODXYZ[6][0] = 0.0005f;  // 0.0005 away: left open
  struct Case {
    int last;
    float last_u;
    int segments;
  } cases[] = {{1, 0, 4}, {5, 0.002f, 5}, {6, 0.0005f, 4}, {1, 0.5f, 4}};
  for (const Case& c : cases) {
    Front f;
    const int node[5] = {1, 2, 3, 4, c.last};
    const float u[5] = {0, 1, 1, 0, c.last_u}, v[5] = {0, 0, 1, 1, 0};
    const float len[4] = {1, 1, 1, 1};
    const int ends[1] = {5}, lends[1] = {4};
    int err = 0;
    put_bdydata_into_hep(*f.h, &f.nodes, node, 1, ends, u, v, len, lends, err);
    EXPECT_EQ(err, 0);
    EXPECT_EQ(f.h->count, c.segments) << c.last;
    ASSERT_EQ(build_has_table(f.table, *f.h), 0);
    ASSERT_EQ(build_front_segment_tree(f.root, *f.h), 0);
    ASSERT_NO_FATAL_FAILURE(f.check());
    if (c.segments == 5) {
      bool closing = false;
      for (int k = 1; k <= 5; ++k)
        if (f.h->seg[k].node1->node == 5 && f.h->seg[k].node2->node == 1) {
          closing = true;
          EXPECT_FLOAT_EQ(f.h->seg[k].length, 0.002f);
        }
      EXPECT_TRUE(closing);
    }
  }
  // A loop whose length count does not match stops the load.
  Front f;
  const int node[5] = {1, 2, 3, 4, 1};
  const float u[5] = {0, 1, 1, 0, 0}, v[5] = {0, 0, 1, 1, 0}, len[3] = {1, 1, 1};
  const int ends[1] = {5}, lends[1] = {3};
  int err = 0;
  testing::internal::CaptureStdout();
  put_bdydata_into_hep(*f.h, &f.nodes, node, 1, ends, u, v, len, lends, err);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "i1, i2, j1, j2 = 0 5 0 3\nput_bdydata_into_hep ... : distance data errors!\n");
  EXPECT_EQ(err, 1);
  EXPECT_EQ(f.h->count, 0);
}
