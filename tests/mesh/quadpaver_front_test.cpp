// The quad paver's front: the segment queue with its hash and trees kept
// in step, the front link angle classes, and the reading of boundary
// loops into nodes, links and segments.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "mesh/quadpaver/front_links.h"
#include "mesh/paver_services.h"
#include "mesh/quadpaver/paver_entry.h"
#include "model/nodes_elements.h"
#include "plane_front.h"

namespace {

// The plane x = 10u, y = 10v current, a node table with nodes at given
// (u, v), and an empty queue with its indexes.
struct Queue {
  afront_fixture::PlaneFront plane;
  std::unique_ptr<SegmentHeap> heap{new SegmentHeap};
  std::unique_ptr<SegmentHash> hash{new SegmentHash};
  FrontSegmentTreeNode* fst = nullptr;
  Front3dSegmentTree* f3d = nullptr;
  std::vector<std::unique_ptr<ElemNode>> nodes;
  Queue() {
    clear_segment_heap(*heap);
    clear_segment_hash(*hash);
    creat_front_segment_tree_node(&fst);
    create_front_3d_segment_tree_node(&f3d, -100, -100, -100, 100, 100, 100);
  }
  ~Queue() {
    free_bin_tree(&fst);
    free_front_3d_tree(&f3d);
  }
  ElemNode* node(float u, float v, int loop = 0) {
    const int n = int(nodes.size()) + 1;
    NODXYZ[n][0] = 10 * u, NODXYZ[n][1] = 10 * v, NODXYZ[n][2] = 0;
    nodes.emplace_back(new ElemNode{n, loop, n - 1, -1, 0, u, v});
    return nodes.back().get();
  }
  static PaveFrontSegment seg(ElemNode* a, ElemNode* b, int kind = 0, int level = 0, float length = 1) {
    PaveFrontSegment s;
    s.st = a, s.en = b, s.kind = kind, s.level = level, s.length = length;
    return s;
  }
  // Every slot has one hash entry, one entry in each tree, the pair lookup
  // finds it, and the heap order holds.
  void check(bool order = true) const {
    const SegmentHeap& h = *heap;
    ASSERT_EQ(hash->count, h.count);
    ASSERT_EQ(f3d->count, h.count);
    std::vector<int> in_fst(h.count + 1, 0);
    IntNumber* list = nullptr;
    search_front_segments_in_box(fst, &list, -1, -1, 2, 2);
    for (IntNumber* i = list; i; i = i->next) {
      ASSERT_GE(i->value, 1);
      ASSERT_LE(i->value, h.count);
      ++in_fst[i->value];
    }
    free_linked_list(list);
    for (int k = 1; k <= h.count; ++k) {
      const PaveFrontSegment& s = h.slot[k];
      EXPECT_EQ(in_fst[k], 1) << "slot " << k;
      EXPECT_TRUE(f3d->entry[k].used) << "slot " << k;
      EXPECT_EQ(hash->by_slot[k].position, k);
      int st = 0;
      const SegmentHashEntry* e = find_segment_in_hash(*hash, s.st, s.en, st);
      ASSERT_NE(e, nullptr) << "slot " << k;
      EXPECT_EQ(h.slot[e->position].st, s.st);
      EXPECT_EQ(h.slot[e->position].en, s.en);
      if (order && k > 1) {
        EXPECT_NE(compare_front_segments(s, h.slot[k / 2]), 1) << "slot " << k;
      }
    }
    for (int k = h.count + 1; k <= SEGMENT_HEAP_CAP && k <= h.count + 50; ++k) {
      EXPECT_EQ(hash->by_slot[k].position, 0);
      EXPECT_FALSE(f3d->entry[k].used);
    }
  }
};

// Kinds 0 to 4 order segments by level, kind and length; with the sharp
// kinds (below 0) and 5 and 6 the rule is not transitive (kind -1 at level
// 7 goes before kind 5 at level 0, which goes before kind 3 at level 1,
// which goes before the first), so only the indexes are checked then.
void random_run(int min_kind, int max_kind, bool order) {
  Queue q;
  std::mt19937 rng(7 + min_kind);
  std::uniform_real_distribution<float> uv(0.0f, 1.0f);
  std::uniform_int_distribution<int> kind(min_kind, max_kind), level(0, 4);
  std::vector<ElemNode*> pool;
  for (int i = 0; i < 400; ++i) pool.push_back(q.node(uv(rng), uv(rng), i % 3));
  int next = 0, pops = 0;
  std::vector<PaveFrontSegment> popped;
  for (int step = 0; step < 3000; ++step) {
    const int op = int(rng() % 10);
    int st = 0;
    if (op < 5 || q.heap->count < 2) {
      ElemNode* a = pool[next % pool.size()];
      ElemNode* b = pool[(next * 7 + 3) % pool.size()];
      ++next;
      insert_front_segment(*q.heap, *q.hash, q.fst, q.f3d, Queue::seg(a, b, kind(rng), level(rng), uv(rng)), st);
    } else if (op < 8) {
      PaveFrontSegment s;
      const PaveFrontSegment best = q.heap->slot[1];
      pop_front_segment(s, *q.heap, *q.hash, q.fst, q.f3d, st);
      EXPECT_EQ(s.st, best.st);
      EXPECT_EQ(s.en, best.en);
      ++pops;
    } else {
      delete_front_segment(*q.heap, *q.hash, q.fst, q.f3d, 1 + int(rng() % q.heap->count), st);
    }
    ASSERT_EQ(st, 0) << "step " << step;
    if (step % 100 == 0) q.check(order);
  }
  q.check(order);
  // Emptying the heap pops in priority order.
  PaveFrontSegment prev, s;
  for (bool first = true; q.heap->count > 0; first = false) {
    int st = 0;
    pop_front_segment(s, *q.heap, *q.hash, q.fst, q.f3d, st);
    ASSERT_EQ(st, 0);
    if (order && !first) {
      EXPECT_NE(compare_front_segments(s, prev), 1);
    }
    prev = s;
  }
  q.check();
  EXPECT_GT(pops, 100);
  int st = 0;
  pop_front_segment(s, *q.heap, *q.hash, q.fst, q.f3d, st);
  EXPECT_EQ(st, 1);  // empty heap
  EXPECT_EQ(find_segment_in_hash(*q.hash, q.nodes[0].get(), q.nodes[1].get(), st), nullptr);
  EXPECT_EQ(st, 1);
}

TEST(QuadPaverQueue, RandomRunsKeepHashAndTreesInStep) {
  random_run(0, 4, true);
  random_run(-2, 6, false);
}

// The segment that fills a deleted slot rises above a worse parent, so
// the heap still pops the best segment.
TEST(QuadPaverQueue, DeleteLetsTheFillingSegmentRise) {
  Queue q;
  ElemNode* a = q.node(0, 0);
  ElemNode* b = q.node(1, 0);
  int st = 0;
  for (int level : {0, 5, 1, 6, 7, 2}) insert_front_segment(*q.heap, *q.hash, q.fst, q.f3d, Queue::seg(a, b, 0, level), st);
  ASSERT_EQ(q.heap->slot[4].level, 6);
  delete_front_segment(*q.heap, *q.hash, q.fst, q.f3d, 4, st);
  ASSERT_EQ(st, 0);
  EXPECT_EQ(q.heap->slot[2].level, 2);
  q.check();
  std::vector<int> levels;
  while (q.heap->count > 0) {
    PaveFrontSegment s;
    pop_front_segment(s, *q.heap, *q.hash, q.fst, q.f3d, st);
    levels.push_back(s.level);
  }
  EXPECT_EQ(levels, (std::vector<int>{0, 1, 2, 5, 7}));
}

TEST(QuadPaverQueue, FullHeapRefusesAndPositionsOutsideFail) {
  Queue q;
  q.heap->cap = 3;
  ElemNode* a = q.node(0, 0);
  ElemNode* b = q.node(1, 0);
  int st = 0;
  for (int k = 0; k < 3; ++k) {
    insert_front_segment(*q.heap, *q.hash, q.fst, q.f3d, Queue::seg(a, b, 5, k), st);
    ASSERT_EQ(st, 0);
  }
  insert_front_segment(*q.heap, *q.hash, q.fst, q.f3d, Queue::seg(b, a, -2), st);
  EXPECT_EQ(st, 1);
  EXPECT_EQ(q.heap->count, 3);
  EXPECT_EQ(q.heap->slot[1].kind, 5);
  insert_into_segment_heap(*q.heap, Queue::seg(b, a), st);
  EXPECT_EQ(st, 1);
  q.check();
  delete_front_segment(*q.heap, *q.hash, q.fst, q.f3d, 4, st);
  EXPECT_EQ(st, 1);
  delete_front_segment(*q.heap, *q.hash, q.fst, q.f3d, 3, st);  // the last slot only shrinks the count
  EXPECT_EQ(st, 0);
  EXPECT_EQ(q.heap->count, 2);
  q.check();
  PaveFrontSegment s;
  pop_front_segment(s, *q.heap, *q.hash, q.fst, q.f3d, st);
  delete_front_segment(*q.heap, *q.hash, q.fst, q.f3d, 1, st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(q.heap->count, 0);
  q.check();
}

TEST(QuadPaverQueue, PriorityRules) {
  Queue q;
  ElemNode* o1 = q.node(0, 0, 1);
  ElemNode* o2 = q.node(1, 0, 1);
  ElemNode* h2a = q.node(0.2f, 0.2f, 2);
  ElemNode* h2b = q.node(0.3f, 0.2f, 2);
  ElemNode* h3a = q.node(0.6f, 0.6f, 3);
  ElemNode* h3b = q.node(0.7f, 0.6f, 3);
  auto S = Queue::seg;
  struct Case {
    PaveFrontSegment a, b;
    int mode, want;
  } cases[] = {
      {S(o1, o2, -2, 0, 1), S(o1, o2, -1, 0, 1), 0, 1},
      {S(o1, o2, -1, 7, 1), S(o1, o2, 5, 0, 1), 0, 1},   // kind below 0 before kind 5 whatever the level
      {S(o1, o2, 3, 0, 1), S(o1, o2, 0, 1, 1), 0, 1},    // lower level first
      {S(o1, o2, 1, 2, 1), S(o1, o2, 2, 2, 1), 0, 1},    // then lower kind
      {S(o1, o2, 1, 2, 1), S(o1, o2, 1, 2, 2), 0, 1},    // then shorter
      {S(o1, o2, 1, 2, 1), S(o1, o2, 1, 2, 1), 0, -1},   // equal: never before
      {S(h3a, h3b, 5, 0, 1), S(h2a, h2b, 5, 0, 1), 1, 1},  // loop 3 before loop 2
      {S(h2a, h2b, 5, 0, 1), S(o1, o2, -2, 0, 1), 1, 1},   // any hole before the outer loop
      {S(h2a, o2, 5, 0, 1), S(o1, o2, 5, 0, 1), 1, 1},     // hole node to outer node scores 1.5
  };
  for (const Case& c : cases) {
    round_hole_mode = c.mode;
    EXPECT_EQ(compare_front_segments(c.a, c.b), c.want) << c.a.kind << " " << c.b.kind;
  }
  round_hole_mode = 0;
}

TEST(QuadPaverLinks, TypesClassesAndKinds) {
  struct Case {
    float cos;
    int turn, type, cls;
  } cases[] = {
      {0.0f, 1, 2, 1},        // right angle
      {-1.0f, 0, 0, 3},       // straight
      {1.0f, 0, 0, 0},        // spike folded back
      {0.0f, -1, 0, 4},       // 270 degrees
      {0.985f, -1, 0, 5},     // 350 degrees
      {0.5f, 1, 3, 1},        // boundary value belongs to the higher type
      {0.9f, 1, 4, 0},
      {-0.707169f, 1, 1, 2},  // the stated threshold, not cos 45
      {-0.7075f, 1, 0, 2},
      {-0.95f, 1, 0, 3},
      {-0.6f, -1, 0, 3},
  };
  for (const Case& c : cases) {
    int type = -9, cls = -9;
    calc_link_type(c.cos, c.turn, type);
    calc_link_class(c.cos, c.turn, cls);
    EXPECT_EQ(type, c.type) << c.cos << " " << c.turn;
    EXPECT_EQ(cls, c.cls) << c.cos << " " << c.turn;
  }
  const int kinds[][3] = {{4, 0, -2}, {3, 2, -1}, {2, 2, 0}, {1, 2, 1}, {1, 1, 2}, {0, 2, 3}, {1, 0, 4}, {0, 0, 5}};
  for (const auto& k : kinds) {
    int kind = 9;
    calc_segment_kind(k[0], k[1], kind);
    EXPECT_EQ(kind, k[2]);
  }
  // Turn from the normal: next along x, prev along y is convex about +z.
  const float N[3] = {0, 0, 1}, p[3] = {0, 1, 0}, t[3] = {1, 0, 0}, back[3] = {-1, 0, 0};
  float cos = 0;
  int turn = 0;
  calc_link_cos_turn(N, p, t, 1e-4f, cos, turn);
  EXPECT_EQ(turn, 1);
  calc_link_cos_turn(N, t, p, 1e-4f, cos, turn);
  EXPECT_EQ(turn, -1);
  calc_link_cos_turn(N, back, t, 1e-4f, cos, turn);
  EXPECT_EQ(turn, 0);
  EXPECT_FLOAT_EQ(cos, -1);
}

TEST(QuadPaverLinks, PlaneHelpersAndLists) {
  EXPECT_EQ(angle_not_beyond(0, 1, 1, 0), 1);
  EXPECT_EQ(angle_not_beyond(1, 0, 0, 1), 0);
  EXPECT_EQ(angle_not_beyond(0, -1, -1, 0), 1);
  const float P[3] = {1, 2, 3}, D1[3] = {1, 0, 0}, D2[3] = {0, 1, 0}, N[3] = {0, 0, 1};
  const float above[3] = {1, 2, 8}, off[3] = {3, 5, -4};
  float x = 9, y = 9;
  calc_local_plane_coords(P, D1, D2, N, above, x, y);
  EXPECT_FLOAT_EQ(x, 0);
  EXPECT_FLOAT_EQ(y, 0);
  calc_local_plane_coords(P, D1, D2, N, off, x, y);
  EXPECT_FLOAT_EQ(x, 2);
  EXPECT_FLOAT_EQ(y, 3);
  float a = 3, b = 4;
  normalize_2d_vector(a, b);
  EXPECT_FLOAT_EQ(a, 0.6f);
  float c = 1e-5f, d = 0;
  normalize_2d_vector(c, d);
  EXPECT_FLOAT_EQ(c, 1e-5f);
  float v[3] = {1, 1, 1};
  project_to_tangent_plane(N, v);
  EXPECT_FLOAT_EQ(v[2], 0);

  ElemNode n[3];
  FrontLink* list = nullptr;
  FrontLink* l1 = create_front_link(&n[0], &n[1], 0, 1, 1, 2);
  FrontLink* l2 = create_front_link(&n[1], &n[2], 0, 1, 1, 2);
  push_front_link(list, l1);
  push_front_link(list, l2);
  EXPECT_EQ(list, l2);  // newest first
  EXPECT_EQ(remove_front_link_by_nodes(list, &n[2], &n[0]), 0);
  EXPECT_EQ(list, l2);
  EXPECT_EQ(remove_front_link_by_nodes(list, &n[0], &n[1]), 1);
  EXPECT_EQ(list->link, nullptr);
  remove_front_link(list, l2);
  EXPECT_EQ(list, nullptr);
  ElemRec e1, e2;
  ElemRef* refs = nullptr;
  push_elem_ref(refs, create_elem_ref(&e1));
  push_elem_ref(refs, create_elem_ref(&e2));
  remove_elem_ref(refs, &e1);
  ASSERT_NE(refs, nullptr);
  EXPECT_EQ(refs->elem, &e2);
  EXPECT_EQ(refs->next, nullptr);
  free_elem_refs(refs);
  EXPECT_EQ(refs, nullptr);
}

// Boundary loops on the plane x = 10u, y = 10v.
struct Loops {
  afront_fixture::PlaneFront plane;
  PaveSurface ps;
  std::unique_ptr<SegmentHeap> heap{new SegmentHeap};
  int count = 0;
  std::vector<int> nodes, ends;
  std::vector<float> u, v;
  Loops() {
    ps.surface = plane.s;
    ps.net = plane.net;
    clear_segment_heap(*heap);
  }
  ~Loops() { free_paver_node_table(PAVER_NODE_TABLE, count); }
  void loop(const std::vector<std::pair<float, float>>& pts, bool closed = false) {
    const int first = int(nodes.size());
    for (auto [a, b] : pts) {
      const int n = int(nodes.size()) + 1;
      NODXYZ[n][0] = 10 * a, NODXYZ[n][1] = 10 * b, NODXYZ[n][2] = 0;
      nodes.push_back(n), u.push_back(a), v.push_back(b);
    }
    if (closed) nodes.push_back(nodes[first]), u.push_back(u[first]), v.push_back(v[first]);
    ends.push_back(int(nodes.size()));
  }
  int input() {
    int st = 0;
    input_boundary_(ps, *heap, PAVER_NODE_TABLE, count, nodes.data(), int(ends.size()), ends.data(), u.data(),
                    v.data(), st);
    return st;
  }
};

std::vector<std::pair<float, float>> circle(int n, float cu, float cv, float r, bool clockwise) {
  std::vector<std::pair<float, float>> p;
  for (int k = 0; k < n; ++k) {
    const double t = (clockwise ? -1 : 1) * 2 * M_PI * k / n;
    p.push_back({float(cu + r * std::cos(t)), float(cv + r * std::sin(t))});
  }
  return p;
}

TEST(QuadPaverInput, SquareLoopGivesConvexRightAnglesAndKindZero) {
  for (bool closed : {false, true}) {
    Loops l;
    l.loop({{0.1f, 0.1f}, {0.9f, 0.1f}, {0.9f, 0.9f}, {0.1f, 0.9f}}, closed);
    ASSERT_EQ(l.input(), 0);
    EXPECT_EQ(l.count, 4);  // a loop given closed yields the same nodes
    for (int k = 0; k < 4; ++k) {
      const FrontLink* f = PAVER_NODE_TABLE[k].links;
      ASSERT_NE(f, nullptr);
      EXPECT_EQ(f->turn, 1);
      EXPECT_NEAR(f->cos, 0, 1e-6);
      EXPECT_EQ(f->type, 2);
      EXPECT_EQ(f->prev, PAVER_NODE_TABLE[(k + 3) % 4].node);
      EXPECT_EQ(f->next, PAVER_NODE_TABLE[(k + 1) % 4].node);
      EXPECT_EQ(PAVER_NODE_TABLE[k].node->normal_state, 1);
      EXPECT_FLOAT_EQ(PAVER_NODE_TABLE[k].node->n[2], 1);
      EXPECT_FLOAT_EQ(PAVER_NODE_TABLE[k].node->E, 100);
    }
    ASSERT_EQ(l.heap->count, 4);
    for (int k = 1; k <= 4; ++k) {
      EXPECT_EQ(l.heap->slot[k].kind, 0);
      EXPECT_FLOAT_EQ(l.heap->slot[k].length, 8);
    }
  }
}

TEST(QuadPaverInput, ShortLoopsFailOrAreSkipped) {
  {
    Loops l;
    l.loop({{0.1f, 0.1f}, {0.9f, 0.1f}});
    testing::internal::CaptureStdout();
    EXPECT_EQ(l.input(), 1);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("input_boundary_ ...: num errs 2."), std::string::npos);
  }
  {
    Loops l;
    l.loop({{0.1f, 0.1f}, {0.9f, 0.1f}}, true);  // three points, the last repeating the first
    testing::internal::CaptureStdout();
    EXPECT_EQ(l.input(), 1);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("input_boundary_ ...: num errs 1."), std::string::npos);
  }
  {
    Loops l;
    l.loop({{0.1f, 0.1f}, {0.9f, 0.1f}, {0.9f, 0.9f}, {0.1f, 0.9f}});
    l.loop({{0.4f, 0.4f}, {0.5f, 0.5f}});  // an inner loop of two points is ignored
    EXPECT_EQ(l.input(), 0);
    EXPECT_EQ(l.heap->count, 4);
  }
  {
    Loops l;  // a collapsed edge cannot give a direction
    l.loop({{0.1f, 0.1f}, {0.1f, 0.1f}, {0.9f, 0.9f}, {0.1f, 0.9f}});
    testing::internal::CaptureStdout();
    EXPECT_EQ(l.input(), 1);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("normalizing failed"), std::string::npos);
  }
}

TEST(QuadPaverInput, RoundHoles) {
  const std::vector<std::pair<float, float>> outer = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  const float r = 0.2f;
  struct Case {
    std::vector<std::pair<float, float>> hole;
    int round;
  } cases[] = {
      {circle(12, 0.5f, 0.5f, r, true), 1},
      {{{0.3f, 0.3f}, {0.3f, 0.5f}, {0.3f, 0.7f}, {0.5f, 0.7f}, {0.7f, 0.7f}, {0.7f, 0.5f}, {0.7f, 0.3f}, {0.5f, 0.3f}},
       0},
      {{{0.3f, 0.3f}, {0.3f, 0.7f}, {0.7f, 0.7f}, {0.7f, 0.3f}}, 1},
  };
  round_hole_mode = 1;
  for (const Case& c : cases) {
    Loops l;
    l.loop(outer);
    l.loop(c.hole);
    ASSERT_EQ(l.input(), 0);
    EXPECT_EQ(PAVER_NODE_TABLE[0].node->hole, 0);  // the outer loop is never tested
    EXPECT_EQ(PAVER_NODE_TABLE[4].node->hole, c.round) << c.hole.size();
    EXPECT_EQ(PAVER_NODE_TABLE[4].links->turn, -1);  // a hole is reflex seen from the region
  }
  round_hole_mode = 0;
}

TEST(QuadPaverInput, FullNodeTableRefuses) {
  NodeSlot table[2];
  int count = 0, st = 0;
  ElemNode a, b, c;
  add_node_to_table(table, count, &a, st, 2);
  add_node_to_table(table, count, &b, st, 2);
  EXPECT_EQ(st, 0);
  add_node_to_table(table, count, &c, st, 2);
  EXPECT_EQ(st, 1);
  EXPECT_EQ(count, 2);
}

}  // namespace

namespace {

TEST(QuadPaverEntry, RefusedWriteTakesTheRunsElementsOut) {
  NODECAP = 1000;
  ELEMCAP = 1000;
  const float p[4][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  ElemNode n[4];
  for (int k = 0; k < 4; ++k) n[k].node = add_node(p[k]);
  const int quad[4] = {n[0].node, n[1].node, n[2].node, n[3].node};
  ASSERT_GT(add_elem(1, 4, quad), 0);  // an element of the model before the run
  ElemList list;
  for (int k = 0; k < 3; ++k) append_paver_elem(&list, creat_paver_elem(4, &n[0], &n[1], &n[2], &n[3]));
  const int nelem = NELEM, maxeid = MAXEID;
  ELEMCAP = NELEM + 2;  // room for two of the three
  int st = 0;
  write_run_elems(2, list, st);
  EXPECT_EQ(st, 1);
  EXPECT_EQ(NELEM, nelem);
  EXPECT_EQ(MAXEID, maxeid);
  EXPECT_EQ(get_elem_part(1), 1);
  ELEMCAP = NELEM + 10;
  write_run_elems(2, list, st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(NELEM, nelem + 3);
  free_paver_elem_list(&list);
}

TEST(QuadPaverEntry, BadArgumentsAndBoundaryFail) {
  afront_fixture::PlaneFront plane;
  const int nodes[2] = {1, 2}, ends[1] = {2};
  const float u[2] = {0.1f, 0.9f}, v[2] = {0.1f, 0.1f};
  int st = 0;
  create_quad_(0, 1, nodes, 1, ends, u, v, 1.0f, st);
  EXPECT_EQ(st, 1);
  create_quad_(plane.s, 1, nodes, 0, ends, u, v, 1.0f, st);
  EXPECT_EQ(st, 1);
  const int nelem = NELEM;
  testing::internal::CaptureStdout();
  create_quad_(plane.s, 1, nodes, 1, ends, u, v, 1.0f, st);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(st, 1);
  EXPECT_NE(out.find("create_quad_ ...: bdy errs."), std::string::npos) << out;
  EXPECT_EQ(NELEM, nelem);
  EXPECT_EQ(PAVER_SEGMENT_HEAP.count, 0);
  EXPECT_EQ(PAVER_NODE_TABLE[0].node, nullptr);
}

}  // namespace
