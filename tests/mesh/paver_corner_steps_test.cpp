// The paver's steps on existing front nodes on hand-built fronts of the
// plane x = 10u, y = 10v: the quad on two front nodes in its cases (a loop
// of four, a corner cut off, a notch bridged, the front split in three)
// and the closing of a sharp corner at either end of a segment, with the
// heap, hash, trees and links kept in step.
#include <gtest/gtest.h>

#include <cmath>

#include "mesh/pavedclean/corner_steps.h"
#include "mesh/quadpaver/front_links.h"
#include "mesh/front3d/front_records.h"
#include "quadpaver_fixture.h"

namespace {
using quadpaver_fixture::Front;

// A node off the front (model units) and an element of the meshed side.
ElemNode* extra(Front& f, float x, float y) {
  const float p[3] = {x, y, 0};
  ElemNode* n = create_new_elem_node(x / 10, y / 10, add_node(p), 0, f.count);
  n->normal_state = 1, n->n[2] = 1, n->E = n->G = 100;
  int st = 0;
  add_node_to_table(PAVER_NODE_TABLE, f.count, n, st);
  EXPECT_EQ(st, 0);
  return n;
}
ElemRec* elem(Front& f, ElemNode* a, ElemNode* b, ElemNode* c, ElemNode* d) {
  ElemRec* e = creat_paver_elem(4, a, b, c, d);
  append_paver_elem(&f.elems, e);
  for (ElemNode* n : {a, b, c, d}) push_elem_ref(PAVER_NODE_TABLE[n->slot].elements, create_elem_ref(e));
  return e;
}
bool has_seg(Front& f, const ElemNode* a, const ElemNode* b) {
  int st = 0;
  return find_segment_in_hash(*f.hash, a, b, st) != nullptr;
}
int refs(const ElemNode* n) {
  int k = 0;
  for (const ElemRef* r = PAVER_NODE_TABLE[n->slot].elements; r; r = r->next) ++k;
  return k;
}

TEST(PaverQuadOnFrontNodes, CornerCutOffLeavesOneNewSegment) {
  // A1b: W, Ta, a, b, Tb, Z.
  Front f;
  f.loop({{0.1f, 0.1f}, {0.5f, 0.1f}, {0.5f, 0.5f}, {0.5f, 0.9f}, {0.1f, 0.9f}, {0.1f, 0.5f}});
  f.input();
  ElemNode *a = f.node(0), *b = f.node(1), *Tb = f.node(2), *Ta = f.node(5);
  const PaveFrontSegment seg = f.take(a, b);
  int err = 1;
  add_quad_two_front_nodes(f.run, seg, Ta, Tb, err);
  ASSERT_EQ(err, 0);
  f.check();
  EXPECT_EQ(f.heap.count, 4);
  ASSERT_TRUE(has_seg(f, Ta, Tb));
  int st = 0;
  EXPECT_EQ(f.heap.slot[find_segment_in_hash(*f.hash, Ta, Tb, st)->position].level, seg.level + 1);
  EXPECT_EQ(f.links(a), 0);
  EXPECT_EQ(f.links(b), 0);
  for (const ElemNode* n : {a, b, Ta, Tb}) EXPECT_EQ(refs(n), 1);
  // Ta's link now runs from W to Tb.
  EXPECT_EQ(PAVER_NODE_TABLE[Ta->slot].links->next, Tb);
}

TEST(PaverQuadOnFrontNodes, BridgedNotchSplitsTheFarNode) {
  // A2b: an L whose reflex corner Tb faces the segment; the front splits
  // into two loops of four through Tb.
  Front f;
  f.loop({{0.1f, 0.1f}, {0.5f, 0.1f}, {0.9f, 0.1f}, {0.9f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.9f}, {0.1f, 0.9f},
          {0.1f, 0.5f}});
  f.input();
  ElemNode *a = f.node(0), *b = f.node(1), *R = f.node(3), *Tb = f.node(4), *V = f.node(5), *Ta = f.node(7);
  int err = 1;
  add_quad_two_front_nodes(f.run, f.take(a, b), Ta, Tb, err);
  ASSERT_EQ(err, 0);
  f.check();
  EXPECT_EQ(f.heap.count, 8);
  EXPECT_EQ(f.links(Tb), 2);
  EXPECT_NE(find_link_with_prev(PAVER_NODE_TABLE, Tb->slot, Ta), nullptr);
  EXPECT_EQ(find_link_with_prev(PAVER_NODE_TABLE, Tb->slot, Ta)->next, V);
  EXPECT_EQ(find_link_with_prev(PAVER_NODE_TABLE, Tb->slot, R)->next, b);
  EXPECT_TRUE(has_seg(f, Ta, Tb) && has_seg(f, Tb, b));
  EXPECT_EQ(f.links(a), 0);
}

TEST(PaverQuadOnFrontNodes, FarTopNodesApartSplitTheFrontInThree) {
  // B2a: both top nodes on the far side with a bump between them.
  Front f;
  f.loop({{0.1f, 0.1f}, {0.3f, 0.1f}, {0.5f, 0.1f}, {0.7f, 0.1f}, {0.7f, 0.5f}, {0.5f, 0.5f}, {0.4f, 0.7f},
          {0.3f, 0.5f}, {0.1f, 0.5f}});
  f.input();
  ElemNode *a = f.node(1), *b = f.node(2), *Tb = f.node(5), *Ta = f.node(7);
  int err = 1;
  add_quad_two_front_nodes(f.run, f.take(a, b), Ta, Tb, err);
  ASSERT_EQ(err, 0);
  f.check();
  EXPECT_EQ(f.heap.count, 11);
  EXPECT_EQ(f.links(Ta), 2);
  EXPECT_EQ(f.links(Tb), 2);
  EXPECT_EQ(f.links(a), 1);
  EXPECT_TRUE(has_seg(f, a, Ta) && has_seg(f, Ta, Tb) && has_seg(f, Tb, b));
}

TEST(PaverQuadOnFrontNodes, MissingTopNodeOrLinkFails) {
  Front f;
  f.loop({{0.1f, 0.1f}, {0.5f, 0.1f}, {0.5f, 0.5f}, {0.1f, 0.5f}});
  f.input();
  PaveFrontSegment seg = f.take(f.node(0), f.node(1));
  int err = 0;
  add_quad_two_front_nodes(f.run, seg, f.node(3), nullptr, err);
  EXPECT_EQ(err, 1);
  seg.en = f.node(2);  // no link from node 0 to node 2
  add_quad_two_front_nodes(f.run, seg, f.node(3), f.node(1), err);
  EXPECT_EQ(err, 1);
}

// A 60-degree corner at a (model units) between P above and b below, with
// a strip to the right: loop P, a, b, Q, QQ, PPP, PP. P and b were made by
// the paver: each has a quad on the meshed side.
struct Corner : Front {
  ElemNode *P, *a, *b, *Q, *QQ, *PPP, *PP;
  ElemRec *above = nullptr, *below = nullptr;
  explicit Corner(double deg = 60) {
    const double c = std::cos(deg / 2 * M_PI / 180), s = std::sin(deg / 2 * M_PI / 180);
    const float ax = 2, ay = 5;
    loop({{float(ax + c) / 10, float(ay + s) / 10},
          {ax / 10, ay / 10},
          {float(ax + c) / 10, float(ay - s) / 10},
          {0.38f, 0.45f},
          {0.48f, 0.45f},
          {0.48f, 0.55f},
          {0.38f, 0.55f}});
    input();
    P = node(0), a = node(1), b = node(2), Q = node(3), QQ = node(4), PPP = node(5), PP = node(6);
    P->loop_tag = b->loop_tag = a->loop_tag = 0;
    const float px = NODXYZ[P->node][0], bx = NODXYZ[b->node][0];
    above = elem(*this, P, PP, extra(*this, 3.8f, 6.5f), extra(*this, px, 6.5f));
    below = elem(*this, b, extra(*this, bx, 3.5f), extra(*this, 3.8f, 3.5f), Q);
  }
  FrontLink* with_next(ElemNode* n, ElemNode* x) { return find_link_with_next(PAVER_NODE_TABLE, n->slot, x); }
  FrontLink* with_prev(ElemNode* n, ElemNode* x) { return find_link_with_prev(PAVER_NODE_TABLE, n->slot, x); }
};

TEST(PaverSharpCorner, ClosesAtTheStartByMergingTheNeighbours) {
  struct Case {
    const char* name;
    float cos;
    int turn, p_loop, closed;
  } cases[] = {
      {"sixty degrees is tried", 0.5f, 1, 0, 1},
      {"sixty-one degrees is not", float(std::cos(61 * M_PI / 180)), 1, 0, 0},
      {"reflex corner", 0.5f, -1, 0, 0},
      {"boundary neighbour", 0.5f, 1, 1, 0},
  };
  for (const Case& c : cases) {
    Corner f;
    FrontLink* La = f.with_next(f.a, f.b);
    FrontLink* Lb = f.with_prev(f.b, f.a);
    La->cos = c.cos, La->turn = c.turn, f.P->loop_tag = c.p_loop;
    const float mid_y = (NODXYZ[f.P->node][1] + NODXYZ[f.b->node][1]) / 2;
    const int heap = f.heap.count;
    int err = 1;
    const int closed = close_sharp_corner_at_start(f.run, 1.2, f.take(f.a, f.b), f.a, f.b, La, Lb, err);
    EXPECT_EQ(err, 0) << c.name;
    ASSERT_EQ(closed, c.closed) << c.name;
    if (!closed) {
      EXPECT_EQ(f.heap.count, heap - 1) << c.name;
      continue;
    }
    // P went into b at their midpoint; the front runs PP, b, Q.
    EXPECT_EQ(PAVER_NODE_TABLE[0].node, nullptr);
    EXPECT_NEAR(NODXYZ[f.b->node][1], mid_y, 1e-4);
    EXPECT_EQ(f.heap.count, 5);
    EXPECT_TRUE(has_seg(f, f.PP, f.b) && has_seg(f, f.b, f.Q));
    EXPECT_EQ(f.links(f.a), 0);
    EXPECT_EQ(f.with_next(f.b, f.Q)->prev, f.PP);
    EXPECT_EQ(f.above->nodes[0], f.b);
    EXPECT_EQ(refs(f.b), 2);
    f.check();
  }
}

TEST(PaverSharpCorner, ClosesAtTheEndByMergingIntoTheSegmentStart) {
  // The same corner seen from the segment (P, a): b goes into P.
  Corner f;
  FrontLink* Lp = f.with_next(f.P, f.a);
  FrontLink* La = f.with_prev(f.a, f.P);
  La->cos = 0.5f;
  int err = 1;
  const int closed = close_sharp_corner_at_end(f.run, 1.2, f.take(f.P, f.a), f.P, f.a, Lp, La, err);
  ASSERT_EQ(err, 0);
  ASSERT_EQ(closed, 1);
  EXPECT_EQ(PAVER_NODE_TABLE[2].node, nullptr);
  EXPECT_NEAR(NODXYZ[f.P->node][1], 5.0f, 1e-4);
  EXPECT_TRUE(has_seg(f, f.PP, f.P) && has_seg(f, f.P, f.Q));
  EXPECT_EQ(f.below->nodes[0], f.P);
  f.check();
}

TEST(PaverSharpCorner, FourSegmentLoopDisappears) {
  // A kite P, a, b, Q: closing the 60-degree corner at a leaves no front,
  // and P's quad passes to b.
  Front f;
  f.loop({{0.2866f, 0.55f}, {0.2f, 0.5f}, {0.2866f, 0.45f}, {0.33f, 0.5f}});
  f.input();
  ElemNode *P = f.node(0), *a = f.node(1), *b = f.node(2), *Q = f.node(3);
  P->loop_tag = b->loop_tag = 0;
  ElemRec* up = elem(f, P, Q, extra(f, 3.3f, 6.5f), extra(f, 2.866f, 6.5f));
  elem(f, b, extra(f, 2.866f, 3.5f), extra(f, 3.3f, 3.5f), Q);
  FrontLink* La = find_link_with_next(PAVER_NODE_TABLE, a->slot, b);
  FrontLink* Lb = find_link_with_prev(PAVER_NODE_TABLE, b->slot, a);
  La->cos = 0.5f;
  int err = 1;
  ASSERT_EQ(close_sharp_corner_at_start(f.run, 1.2, f.take(a, b), a, b, La, Lb, err), 1);
  EXPECT_EQ(err, 0);
  EXPECT_EQ(f.heap.count, 0);
  for (const ElemNode* n : {a, b, Q}) EXPECT_EQ(f.links(n), 0);
  EXPECT_EQ(up->nodes[0], b);
  f.check();
}

TEST(PaverSharpCorner, RatioAndWidthWindows) {
  struct Case {
    double deg;
    float d1, d2, h, w;
    bool at_end, fits;
  } cases[] = {
      {30, 10, 14, 100, 0, false, true},   {50, 10, 14, 100, 0, false, true},
      {30, 10, 15, 100, 0, false, true},   {50, 10, 15, 100, 0, false, false},
      {60, 10, 10, 9, 0, false, false},    {60, 10, 10, 10, 0, false, true},
      {60, 0.0005f, 0.0005f, 1, 0, false, false},
      // Cosine 0.75: width factor 0.9 at the start, 0.95 at the end.
      {std::acos(0.75) * 180 / M_PI, 1, 1, 1, 0.92f, false, false},
      {std::acos(0.75) * 180 / M_PI, 1, 1, 1, 0.92f, true, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(sharp_corner_shape_fits(std::cos(c.deg * M_PI / 180), c.d1, c.d2, c.h, c.w, c.at_end), c.fits)
        << c.deg << " " << c.d1 << "/" << c.d2 << " h " << c.h << " w " << c.w;
}

}  // namespace
