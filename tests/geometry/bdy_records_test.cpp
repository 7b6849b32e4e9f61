// Boundary topology records, the segment tree and the edge measurements and
// split, on edges laid out by hand in the boundary point array.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <set>
#include <vector>

#include "edit/edit_kernel_hooks.h"
#include "geometry/bdy_edge_geom.h"
#include "geometry/bdy_records.h"
#include "geometry/bdy_seg_tree.h"
#include "model/store.h"

namespace {

struct Points {
  int count = 0;
  Points() {
    int status = 0;
    if (!WORK6M) ALLOCWORK6M(status);
  }
  int add(float x, float y, float z) {
    float* p = bdy_pt_array() + 3 * count;
    p[0] = x, p[1] = y, p[2] = z;
    return count++;
  }
};

// An edge through the given boundary points, with its own point data.
SurfBdyEdge* make_edge(int surf, int id, const std::vector<int>& idx, SurfBdyEdgeEntry* table = nullptr) {
  SurfBdyEdge* e = creat_surf_bdy_edge(surf, id, 0);
  float len = 0;
  for (size_t k = 0; k < idx.size(); ++k) {
    append_surf_bdy_point(e, creat_surf_bdy_point(creat_point_data(idx[k], double(k), 0.0)));
    if (k) {
      const float* a = bdy_pt_xyz(idx[k - 1]);
      const float* b = bdy_pt_xyz(idx[k]);
      len += std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
    }
  }
  e->length = len;
  if (table) table[id] = {e, -1, nullptr};
  return e;
}

std::vector<int> point_indices(const SurfBdyEdge* e) {
  std::vector<int> out;
  for (const SurfBdyPoint* c = e->first_point; c; c = c == e->last_point ? nullptr : c->next)
    out.push_back(c->data->index);
  return out;
}

}  // namespace

TEST(BdyRecords, CreatorsAppendAndNormalise) {
  SurfBdyEdge* e = creat_surf_bdy_edge(3, 7, 2.5);
  EXPECT_EQ(e->surf, 3);
  EXPECT_EQ(e->id, 7);
  EXPECT_EQ(e->mate, -1);
  EXPECT_EQ(e->start_vertex, -1);
  EXPECT_EQ(e->end_vertex, -1);
  EXPECT_FLOAT_EQ(e->length, 2.5f);
  append_surf_bdy_point(e, nullptr);
  append_surf_bdy_point(nullptr, creat_surf_bdy_point(nullptr));  // leaks one cell: ignored by design
  EXPECT_EQ(e->num_points, 0);
  SurfBdyPoint* c = creat_surf_bdy_point(creat_point_data(0, 0.25, 0.5));
  append_surf_bdy_point(e, c);
  EXPECT_EQ(e->first_point, c);
  EXPECT_EQ(e->last_point, c);
  EXPECT_EQ(e->num_points, 1);
  free_surf_bdy_edge_chain(e);

  struct Case {
    float v[3];
    float want[3];
    float len;
    int flag;
  };
  for (Case k : {Case{{3, 4, 0}, {0.6f, 0.8f, 0}, 5, 1}, Case{{1e-5f, 0, 0}, {1e-5f, 0, 0}, 1e-10f, -1}}) {
    float len = 0;
    int flag = 0;
    normalize_3d_vector(k.v, len, flag, 1e-4f);
    EXPECT_EQ(flag, k.flag);
    EXPECT_NEAR(len, k.len, k.len * 1e-5f);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(k.v[i], k.want[i], 1e-7f);
  }
}

TEST(BdyRecords, FreeingTheTopologyFreesChainsAndReplacementLists) {
  // Runs under AddressSanitizer in ./test.sh: a shared point freed twice or
  // an open chain's end point left behind fails there.
  Points pts;
  int a = pts.add(0, 0, 0), b = pts.add(1, 0, 0), c = pts.add(1, 1, 0);
  static SurfBdyEdgeEntry table[8];
  // A closed chain of two edges sharing both junctions.
  SurfBdyEdge* e1 = make_edge(1, 0, {a, b, c}, table);
  SurfBdyEdge* e2 = creat_surf_bdy_edge(1, 1, 0);
  table[1] = {e2, -1, nullptr};
  append_surf_bdy_point(e2, creat_surf_bdy_point(e1->last_point->data));
  append_surf_bdy_point(e2, creat_surf_bdy_point(e1->first_point->data));
  e1->next = e2, e2->prev = e1;
  // An open one-edge chain with a node list.
  SurfBdyEdge* e3 = make_edge(2, 2, {a, c}, table);
  e3->first_node = new BdyNodeRec{nullptr};
  e3->first_node->next = new BdyNodeRec{nullptr};
  e3->last_node = e3->first_node->next;
  insert_int_number(table[2].replaced_by, creat_int_number(5));
  SurfBdyEdge* chains[2] = {e1, e3};
  int ends[2] = {0, 1};
  free_surf_bdy_topology(2, ends, chains, table, 3);
  EXPECT_EQ(chains[0], nullptr);
  EXPECT_EQ(chains[1], nullptr);
  EXPECT_EQ(table[2].replaced_by, nullptr);
}

TEST(BdySegTree, FirstEntriesAndDeadDepths) {
  ModelBox m{{0, 10, 0, 10, 0, 10}};
  SurfBdySegTreeNode* root = nullptr;
  init_surf_bdy_segment_tree(root, m);
  ASSERT_NE(root, nullptr);
  EXPECT_FLOAT_EQ(root->lower[0], -10);
  EXPECT_FLOAT_EQ(root->upper[5], 20);
  const double k[6] = {1, 1, 1, 2, 2, 2};
  int err = 0;
  insert_surf_bdy_segment_into_tree(root, k, 5, err);
  EXPECT_EQ(root->filled, 1);
  EXPECT_EQ(root->left, nullptr);
  insert_surf_bdy_segment_into_tree(root, k, 6, err);
  ASSERT_NE(root->left, nullptr);
  EXPECT_EQ(root->left->depth, 1);
  EXPECT_FLOAT_EQ(root->left->upper[1], 5);  // depth 0 halves min y
  // Depth 5 halves nothing: both halves are the parent's region.
  float ll[6], lu[6], rl[6], ru[6];
  split_surf_bdy_tree_region(5, root->lower, root->upper, ll, lu, rl, ru);
  EXPECT_TRUE(std::equal(ll, ll + 6, root->lower) && std::equal(ru, ru + 6, root->upper));
  // A key on a child's upper bound is outside it (half-open).
  const double edge_key[6] = {0, 5, 0, 0, 0, 0};
  EXPECT_EQ(test_key_in_tree_region(edge_key, root->left->lower, root->left->upper), -1);
  // Deleting the only entry frees the root.
  delete_surf_bdy_segment_from_tree(&root, k, 5, err);
  EXPECT_EQ(err, 0);
  delete_surf_bdy_segment_from_tree(&root, k, 6, err);
  EXPECT_EQ(err, 0);
  EXPECT_EQ(root, nullptr);
  insert_surf_bdy_segment_into_tree(root, k, 1, err);
  EXPECT_EQ(err, 1);
}

TEST(BdySegTree, QueriesAnswerAsABruteForceScan) {
  // Random boxes on a coarse grid, so that equal and touching keys are
  // common, with many exact duplicates (faces imported twice); the ids
  // found must be the brute-force overlap set, before and after deletions.
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> cell(0, 20), ext(0, 4), surfd(1, 5);
  constexpr int N = 3000;
  static SurfBdyEdgeEntry table[N];
  static SurfBdyEdge edges[N];
  std::vector<std::array<double, 6>> keys(N);
  ModelBox m{{0, 30, 0, 30, 0, 30}};
  SurfBdySegTreeNode* root = nullptr;
  init_surf_bdy_segment_tree(root, m);
  for (int i = 0; i < N; ++i) {
    if (i % 3 == 2) {
      keys[i] = keys[i - 1];  // a duplicate key
    } else {
      for (int a = 0; a < 3; ++a) {
        keys[i][a] = cell(rng);
        keys[i][a + 3] = keys[i][a] + ext(rng);
      }
    }
    edges[i] = SurfBdyEdge{};
    edges[i].surf = surfd(rng);
    table[i] = {&edges[i], -1, nullptr};
    int err = 0;
    insert_surf_bdy_segment_into_tree(root, keys[i].data(), i, err);
    ASSERT_EQ(err, 0);
  }
  std::set<int> live;
  for (int i = 0; i < N; ++i) live.insert(i);
  auto check = [&](int rounds) {
    for (int q = 0; q < rounds; ++q) {
      double box[6];
      for (int a = 0; a < 3; ++a) {
        box[a] = cell(rng);
        box[a + 3] = box[a] + ext(rng);
      }
      int surf = surfd(rng);
      IntNumber* list = nullptr;
      int err = 0;
      search_for_intersecting_bdy_seg(root, list, m, box, surf, table, err);
      ASSERT_EQ(err, 0);
      std::multiset<int> got;
      for (IntNumber* p = list; p; p = p->next) got.insert(p->value);
      free_linked_list(list);
      std::multiset<int> want;
      for (int i : live) {
        bool meet = true;
        for (int a = 0; a < 3; ++a)
          meet = meet && keys[i][a] <= box[a + 3] + 2 && keys[i][a + 3] >= box[a] - 2;
        if (meet && table[i].edge && table[i].edge->surf != surf) want.insert(i);
      }
      ASSERT_EQ(got, want);
    }
  };
  check(300);
  // Delete a third of the entries (duplicates among them), the rest stay found.
  for (int i = 0; i < N; i += 3) {
    int err = 0;
    delete_surf_bdy_segment_from_tree(&root, keys[i].data(), i, err);
    ASSERT_EQ(err, 0) << i;
    live.erase(i);
  }
  check(300);
  // A removed edge (null in the table) is never reported.
  table[1].edge = nullptr;
  live.erase(1);
  check(50);
  free_surf_bdy_segment_tree(&root);
  EXPECT_EQ(root, nullptr);
}

TEST(BdySegTree, ManyEqualKeysNeitherRecurseNorFail) {
  // 20,000 entries with one key chain down one path; every walk of the
  // tree loops, so a query, the height and the free stay off the stack.
  ModelBox m{{0, 1, 0, 1, 0, 1}};
  SurfBdySegTreeNode* root = nullptr;
  init_surf_bdy_segment_tree(root, m);
  const double k[6] = {0.5, 0.5, 0.5, 0.6, 0.6, 0.6};
  static SurfBdyEdge e{};
  e.surf = 2;
  static SurfBdyEdgeEntry table[MAX_EDGE_NUM];
  table[0] = {&e, -1, nullptr};
  int err = 0;
  for (int i = 0; i < 20000; ++i) insert_surf_bdy_segment_into_tree(root, k, 0, err);
  EXPECT_EQ(get_surf_bdy_tree_height(root), 20000);
  IntNumber* list = nullptr;
  const double box[6] = {0, 0, 0, 1, 1, 1};
  search_for_intersecting_bdy_seg(root, list, m, box, 1, table, err);
  int n = 0;
  for (IntNumber* p = list; p; p = p->next) ++n;
  EXPECT_EQ(n, 20000);
  free_linked_list(list);
  free_surf_bdy_segment_tree(&root);
}

TEST(BdyEdgeGeom, SegmentsBoxesAndEdgeMeasures) {
  const float a[3] = {0, 0, 0}, b[3] = {5e-5f, 0, 0}, c[3] = {2, 0, 0};
  float x[3];
  int flag = 0;
  const float p[3] = {1, 1, 0};
  EXPECT_FLOAT_EQ(project_pt_to_segment(p, a, b, x, flag), std::sqrt(2.0f));
  EXPECT_EQ(flag, -10);
  project_pt_to_segment(a, a, c, x, flag);
  EXPECT_EQ(flag, -1);
  const float beyond[3] = {3, 1, 0};
  project_pt_to_segment(beyond, a, c, x, flag);
  EXPECT_EQ(flag, 1);
  EXPECT_FLOAT_EQ(x[0], 2);
  EXPECT_FLOAT_EQ(project_pt_to_segment(p, a, c, x, flag), 1);
  EXPECT_EQ(flag, 0);
  EXPECT_FLOAT_EQ(closest_point_on_segment_sq(p, a, c), 1);

  EXPECT_EQ(check_box_small_in_two_dirs(ModelBox{{0, 0.5f, 0, 0.5f, 0, 10}}, 1), 1);
  EXPECT_EQ(check_box_small_in_two_dirs(ModelBox{{0, 0.5f, 0, 5, 0, 10}}, 1), 0);

  Points pts;
  // Closedness: length 3 with ends 0.15 apart is closed, length 1 is not.
  int s0 = pts.add(0, 0, 0), s1 = pts.add(1.35f, 0, 0), s2 = pts.add(0.15f, 0, 0);
  SurfBdyEdge* e = make_edge(1, 0, {s0, s1, s2});
  EXPECT_NEAR(e->length, 2.55f, 1e-5f);
  e->length = 3;
  EXPECT_EQ(check_edge_nearly_closed(e), 1);
  e->length = 1;
  EXPECT_EQ(check_edge_nearly_closed(e), 0);
  free_surf_bdy_edge_chain(e);

  // Turns: straight gives -1, a right angle 0, repeated corner points change nothing.
  int q0 = pts.add(0, 0, 0), q1 = pts.add(1, 0, 0), q2 = pts.add(2, 0, 0), q3 = pts.add(1, 1, 0);
  SurfBdyEdge* straight = make_edge(1, 0, {q0, q1, q2});
  SurfBdyEdge* corner = make_edge(1, 0, {q0, q1, q1, q3});
  EXPECT_FLOAT_EQ(get_edge_max_turn_cos(straight), -1);
  EXPECT_NEAR(get_edge_max_turn_cos(corner), 0, 1e-6f);
  EXPECT_EQ(check_edge_turns_back(straight), -1);
  SurfBdyEdge* hairpin = make_edge(1, 0, {q0, q2, pts.add(2, 0.01f, 0), pts.add(0, 0.01f, 0)});
  EXPECT_EQ(check_edge_turns_back(hairpin), 1);
  // Distance from a point to the edge's polyline; far points stay at 1e7.
  const float near[3] = {1.5f, 0.2f, 0};
  EXPECT_NEAR(dist_pt_to_bdy_edge(near, straight, 1), 0.2f, 1e-6f);
  const float far[3] = {50, 50, 0};
  EXPECT_FLOAT_EQ(dist_pt_to_bdy_edge(far, straight, 1), 1e7f);
  EXPECT_NEAR(get_edge_to_edge_max_dist(corner, straight, 1), 1, 1e-6f);
  // Straight on through a junction gives -1, a reversal 1.
  SurfBdyEdge* on = make_edge(1, 0, {q2, pts.add(3, 0, 0)});
  SurfBdyEdge* back = make_edge(1, 0, {q2, q0});
  EXPECT_NEAR(get_edge_junction_cos(straight, on), -1, 1e-6f);
  EXPECT_NEAR(get_edge_junction_cos(straight, back), 1, 1e-6f);
  EXPECT_EQ(check_edge_isoparametric(straight), 1);  // v is 0 throughout
  for (SurfBdyPoint* c = straight->first_point; c; c = c->next) c->data->v = c->data->u;
  EXPECT_EQ(check_edge_isoparametric(straight), 0);  // neither u nor v stays
  free_surf_bdy_edge_chain(on);
  free_surf_bdy_edge_chain(back);
  free_surf_bdy_edge_chain(straight);
  free_surf_bdy_edge_chain(corner);
  free_surf_bdy_edge_chain(hairpin);
}

TEST(BdyEdgeGeom, SeparateSplitsAtAPointOrANewPoint) {
  Points pts;
  std::vector<int> idx;
  for (int i = 0; i <= 4; ++i) idx.push_back(pts.add(float(i), 0, 0));
  static SurfBdyEdgeEntry table[MAX_EDGE_NUM];
  int count = 1;
  SurfBdyEdge* e = make_edge(4, 0, idx, table);
  e->start_trimmed = 1;
  SurfBdyEdge *f = nullptr, *s = nullptr;
  int err = 0;
  // The first or last point splits nothing.
  EXPECT_EQ(separate_a_edge(count, e, table, idx[0], -1, nullptr, f, s, err), nullptr);
  EXPECT_EQ(separate_a_edge(count, e, table, idx[4], -1, nullptr, f, s, err), nullptr);
  EXPECT_EQ(count, 1);
  ASSERT_NE(separate_a_edge(count, e, table, idx[1], -1, nullptr, f, s, err), nullptr);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(f->id, 1);
  EXPECT_EQ(s->id, 2);
  EXPECT_EQ(table[1].parent, 0);
  EXPECT_EQ(table[2].parent, 0);
  EXPECT_EQ(f->start_trimmed, 1);
  EXPECT_EQ(s->start_trimmed, 1);
  EXPECT_EQ(f->last_point->data, s->first_point->data);
  EXPECT_EQ(point_indices(f), (std::vector<int>{idx[0], idx[1]}));
  EXPECT_EQ(point_indices(s), (std::vector<int>{idx[1], idx[2], idx[3], idx[4]}));
  EXPECT_FLOAT_EQ(f->length, 1);
  EXPECT_FLOAT_EQ(s->length, 3);
  EXPECT_FLOAT_EQ(s->max_x, 4);
  EXPECT_EQ(s->num_points, 4);
  // A new point after idx[2] of the second piece.
  int np = pts.add(2.5f, 0, 0);
  PointData* n = creat_point_data(np, 2.5, 0);
  SurfBdyEdge *f2 = nullptr, *s2 = nullptr;
  ASSERT_NE(separate_a_edge(count, s, table, -1, idx[2], n, f2, s2, err), nullptr);
  EXPECT_EQ(point_indices(f2), (std::vector<int>{idx[1], idx[2], np}));
  EXPECT_EQ(point_indices(s2), (std::vector<int>{np, idx[3], idx[4]}));
  EXPECT_FLOAT_EQ(f2->length, 1.5f);
  EXPECT_FLOAT_EQ(s2->length, 1.5f);
  EXPECT_EQ(f2->num_points, 3);
  // A full edge table refuses the split and leaves the edge whole.
  count = MAX_EDGE_NUM - 1;
  SurfBdyEdge *f3 = nullptr, *s3 = nullptr;
  EXPECT_EQ(separate_a_edge(count, s2, table, idx[3], -1, nullptr, f3, s3, err), nullptr);
  EXPECT_EQ(err, 2);
  EXPECT_EQ(count, MAX_EDGE_NUM - 1);
  EXPECT_EQ(point_indices(s2), (std::vector<int>{np, idx[3], idx[4]}));
  // Free as one chain: f, f2, s2 (the records e and s no longer own cells).
  f->next = f2, f2->prev = f;
  delete e;
  delete s;
  free_surf_bdy_edge_chain(f);
}
