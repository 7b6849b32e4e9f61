// The quad paver's loop and element steps: the size rule around holes, each
// element step on a hand-built front with the heap, hash and trees kept in
// step, and whole runs of create_quad_ on a square and a plate with a hole
// judged by the mesh checker. The runs use a grid row step of the tests: it
// sets the top nodes one step size to the left of the base segment and
// takes an existing front node where one sits there.
#include <gtest/gtest.h>

#include <Geom_Plane.hxx>
#include <gp_Ax3.hxx>

#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include "mesh/paver_services.h"
#include "mesh/pavedclean/corner_steps.h"
#include "mesh/quadpaver/front_links.h"
#include "mesh/quadpaver/paver_entry.h"
#include "mesh/quadpaver/paving_loop.h"
#include "mesh_checker.h"
#include "model/nodes_elements.h"
#include "plane_front.h"
#include "quadpaver_fixture.h"

namespace {

using namespace quadpaver_fixture;

TEST(QuadPaverLoop, StepSizeAroundHoles) {
  ElemNode hole1, hole2, in1, in2, out, first_row;
  hole1.hole = hole2.hole = 1;
  hole1.loop_tag = hole2.loop_tag = in1.loop_tag = in2.loop_tag = 2;
  out.loop_tag = 1;
  first_row.loop_tag = 5000;
  struct Case {
    const ElemNode *a, *b;
    float L;
    int mode;
    double h;
  } cases[] = {
      {&hole1, &hole2, 3, 1, 6},    {&hole1, &hole2, 5, 1, 8},     {&hole1, &hole2, 7, 1, 8.4},
      {&hole1, &hole2, 9, 1, 10},   {&in1, &in2, 5, 1, 7.5},       {&in1, &in2, 3, 1, 6},
      {&in1, &out, 5, 1, 10},       {&in1, &first_row, 3, 1, 10},  {&hole1, &hole2, 3, 0, 10},
  };
  for (const Case& c : cases) {
    round_hole_mode = c.mode;
    EXPECT_NEAR(paving_step_size(c.a, c.b, c.L, 10.0f), c.h, 1e-5) << c.L << " mode " << c.mode;
  }
  round_hole_mode = 0;
}

TEST(QuadPaverSteps, NewQuadOverASegmentMovesTheFront) {
  Front f;
  f.loop(SQUARE);
  f.input();
  ElemNode *n0 = f.node(0), *n1 = f.node(1), *n3 = f.node(3);
  PaveFrontSegment base = f.take(n0, n1);
  base.level = 2;
  const PavingPoint a = point(0.1f, 0.4f), b = point(0.9f, 0.4f);
  int st = 1;
  add_quad_elem_new_new(f.run, base, &a, &b, st);
  ASSERT_EQ(st, 0);
  ASSERT_EQ(f.count, 6);
  ElemNode *A = f.node(4), *B = f.node(5);
  ASSERT_NE(f.elems.tail, nullptr);
  const ElemRec* e = f.elems.tail;
  EXPECT_EQ(e->count, 4);
  EXPECT_EQ(e->nodes[0], n0);
  EXPECT_EQ(e->nodes[1], n1);
  EXPECT_EQ(e->nodes[2], B);
  EXPECT_EQ(e->nodes[3], A);
  EXPECT_EQ(f.heap.count, 6);
  int found = 0;
  for (int k = 1; k <= f.heap.count; ++k) {
    const PaveFrontSegment& s = f.heap.slot[k];
    if (s.elem == e) {
      ++found;
      EXPECT_EQ(s.level, 3);
    }
  }
  EXPECT_EQ(found, 3);
  const FrontLink* ls = PAVER_NODE_TABLE[0].links;
  EXPECT_EQ(ls->next, A);
  EXPECT_EQ(ls->prev, n3);
  EXPECT_EQ(ls->turn, 0);  // st now lies on a straight side
  EXPECT_EQ(ls->type, 0);
  const FrontLink* la = PAVER_NODE_TABLE[4].links;
  EXPECT_EQ(la->prev, n0);
  EXPECT_EQ(la->next, B);
  EXPECT_EQ(la->turn, -1);  // the row's corner at A is reflex seen from the region above
  EXPECT_EQ(la->cls, 4);
  EXPECT_EQ(PAVER_NODE_TABLE[4].elements->elem, e);
  // The neighbour (n3, n0) changed kind (type 2 -> 0 at n0): re-ranked.
  int sst = 0;
  const SegmentHashEntry* h = find_segment_in_hash(*f.hash, n3, n0, sst);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(f.heap.slot[h->position].kind, 3);
  f.check();
}

TEST(QuadPaverSteps, ClosingThreeAndFourNodeFronts) {
  {
    Front f;
    f.loop({{0.1f, 0.1f}, {0.9f, 0.1f}, {0.5f, 0.8f}});
    f.input();
    ElemNode *n0 = f.node(0), *n1 = f.node(1), *n2 = f.node(2);
    const PaveFrontSegment base = f.take(n0, n1);
    int st = 1;
    add_tri_elem_old_top(f.run, base, n2, st);
    ASSERT_EQ(st, 0);
    EXPECT_EQ(f.heap.count, 0);
    for (const ElemNode* n : {n0, n1, n2}) EXPECT_EQ(f.links(n), 0);
    EXPECT_EQ(f.elems.tail->count, 3);
    f.check();
  }
  {
    Front f;
    f.loop(SQUARE);
    f.input();
    ElemNode *n0 = f.node(0), *n1 = f.node(1), *n2 = f.node(2), *n3 = f.node(3);
    const PaveFrontSegment base = f.take(n0, n1);
    int st = 1;
    add_quad_two_front_nodes(f.run, base, n3, n2, st);
    ASSERT_EQ(st, 0);
    EXPECT_EQ(f.heap.count, 0);
    for (const ElemNode* n : {n0, n1, n2, n3}) EXPECT_EQ(f.links(n), 0);
    f.check();
  }
}

TEST(QuadPaverSteps, AdjacentExistingTopNodeConsumesItsSegment) {
  // Pentagon: the triangle (n0, n1, n4) over (n0, n1) takes n0 off the front.
  Front f;
  f.loop({{0.1f, 0.1f}, {0.9f, 0.1f}, {0.9f, 0.9f}, {0.5f, 0.95f}, {0.1f, 0.9f}});
  f.input();
  ElemNode *n0 = f.node(0), *n1 = f.node(1), *n4 = f.node(4);
  const PaveFrontSegment base = f.take(n0, n1);
  int st = 1;
  add_tri_elem_old_top(f.run, base, n4, st);
  ASSERT_EQ(st, 0);
  EXPECT_EQ(f.links(n0), 0);
  EXPECT_EQ(f.heap.count, 4);
  int sst = 0;
  EXPECT_NE(find_segment_in_hash(*f.hash, n4, n1, sst), nullptr);
  EXPECT_EQ(find_segment_in_hash(*f.hash, n4, n0, sst), nullptr);
  EXPECT_EQ(PAVER_NODE_TABLE[4].links->next, n1);
  f.check();
  // A quad whose first top node is the adjacent n4 and second a new point.
  Front g;
  g.loop({{0.1f, 0.1f}, {0.5f, 0.1f}, {0.9f, 0.1f}, {0.9f, 0.9f}, {0.1f, 0.9f}, {0.1f, 0.5f}});
  g.input();
  ElemNode *m0 = g.node(0), *m1 = g.node(1), *m5 = g.node(5);
  const PavingPoint b = point(0.5f, 0.5f);
  add_quad_elem_old_new(g.run, g.take(m0, m1), m5, &b, st);
  ASSERT_EQ(st, 0);
  EXPECT_EQ(g.links(m0), 0);
  ElemNode* B = g.node(6);
  EXPECT_EQ(PAVER_NODE_TABLE[5].links->next, B);
  EXPECT_NE(find_segment_in_hash(*g.hash, m5, B, sst), nullptr);
  EXPECT_NE(find_segment_in_hash(*g.hash, B, m1, sst), nullptr);
  EXPECT_EQ(g.heap.count, 6);
  g.check();
}

TEST(QuadPaverSteps, ExistingTopNodeAcrossTheRegionCutsTheFront) {
  // A quad over (n0, n1) of a long strip reaching two nodes of the far side
  // cuts the front in two loops.
  Front f;
  f.loop({{0.1f, 0.1f}, {0.3f, 0.1f}, {0.5f, 0.1f}, {0.5f, 0.3f}, {0.3f, 0.3f}, {0.1f, 0.3f}});
  f.input();
  ElemNode *n1 = f.node(1), *n2 = f.node(2), *n3 = f.node(3), *n4 = f.node(4);
  int st = 1;
  add_quad_elem_new_old(f.run, f.take(n1, n2), &*std::make_unique<PavingPoint>(point(0.3f, 0.2f)), n3, st);
  ASSERT_EQ(st, 0);  // n3 is next(n2): adjacent
  f.check();
  // Now the new node A (slot 6) and n4 are on the front; a triangle over
  // (A, n3) with top n4 is adjacent at n3's side: the front closes to a
  // triangle loop of n1, A, n4 ... and the rest stays consistent.
  ElemNode* A = f.node(6);
  add_tri_elem_old_top(f.run, f.take(A, n3), n4, st);
  ASSERT_EQ(st, 0);
  f.check();
  EXPECT_EQ(f.links(n3), 0);
}

TEST(QuadPaverSteps, ChooseLinkByWedge) {
  Front f;
  f.loop(SQUARE);
  f.input();
  // Give n0 a second place on the front, its wedge facing away.
  ElemNode *n0 = f.node(0), *n1 = f.node(1), *n2 = f.node(2), *n3 = f.node(3);
  FrontLink* inner = PAVER_NODE_TABLE[0].links;
  FrontLink* outer = create_front_link(n1, n3, 0, -1, 4, 0);
  push_front_link(PAVER_NODE_TABLE[0].links, outer);
  const float* p = NODXYZ[n0->node];
  const float inside[3] = {5, 5, 0}, inside2[3] = {3, 6, 0}, outside[3] = {-5, -5, 0};
  EXPECT_EQ(choose_link_containing(f.ps, PAVER_NODE_TABLE[0].links, n0, p, inside, inside2), inner);
  EXPECT_EQ(choose_link_containing(f.ps, PAVER_NODE_TABLE[0].links, n0, p, outside, outside), outer);
  EXPECT_EQ(choose_link_containing(f.ps, PAVER_NODE_TABLE[0].links, n0, p, inside, outside), nullptr);
  remove_front_link(PAVER_NODE_TABLE[0].links, outer);
  EXPECT_EQ(choose_link_containing(f.ps, PAVER_NODE_TABLE[0].links, n0, p, outside, outside), inner);  // one link
  EXPECT_EQ(choose_link_containing(f.ps, nullptr, n0, p, inside, inside), nullptr);
  (void)n2;
}

TEST(QuadPaverSteps, FailuresLeaveStatusOne) {
  Front f;
  f.loop(SQUARE);
  f.input();
  ElemNode *n0 = f.node(0), *n2 = f.node(2);
  PaveFrontSegment base = f.take(n0, f.node(1));
  PaveFrontSegment bogus = base;
  bogus.en = n2;  // no front link from n0 to n2
  const PavingPoint a = point(0.1f, 0.4f), b = point(0.9f, 0.4f);
  int st = 0;
  add_quad_elem_new_new(f.run, bogus, &a, &b, st);
  EXPECT_EQ(st, 1);
  add_quad_elem_new_new(f.run, base, &a, nullptr, st);
  EXPECT_EQ(st, 1);
  const int nnode = NNODE;
  NODECAP = NNODE;  // the model node store is full
  add_quad_elem_new_new(f.run, base, &a, &b, st);
  EXPECT_EQ(st, 1);
  EXPECT_EQ(NNODE, nnode);
  NODECAP = 5000;
}

TEST(QuadPaverRun, CreateQuadMeshesASquareAPlateWithAHoleAndAnL) {
  GridRowSteps grid;
  const auto& ell = L_SHAPE;
  struct Case {
    bool hole, ell;
    int quads, euler;
    double area;
  } cases[] = {{false, false, 16, 1, 64}, {true, false, 12, 0, 48}, {false, true, 12, 1, 48}};
  for (const Case& c : cases) {
    std::vector<std::vector<std::pair<float, float>>> loops = {c.ell ? ell : grid_loop(0.1f, 0.9f, 4, false)};
    if (c.hole) loops.push_back(grid_loop(0.3f, 0.7f, 2, true));
    const PavedPlane r = pave_plane(loops, 2.0f);
    ASSERT_EQ(r.status, 0);
    EXPECT_TRUE(r.report.conforming()) << r.report.text();
    EXPECT_EQ(r.report.quads, c.quads) << r.report.text();
    EXPECT_EQ(r.report.triangles, 0);
    EXPECT_EQ(r.report.normal_sign, 1) << r.report.text();
    EXPECT_NEAR(r.report.area, c.area, 1e-3);
    EXPECT_EQ(r.euler, c.euler);
    EXPECT_EQ(r.heap_left, 0);
  }
}

// A front that never closes within the step limit fails the run and adds
// no element.
TEST(QuadPaverRun, OpenFrontAtTheStepLimitFails) {
  GridRowSteps grid;
  afront_fixture::PlaneFront plane;
  NODECAP = 5000, ELEMCAP = 5000;
  std::vector<int> nodes;
  std::vector<float> u, v;
  for (auto [a, b] : grid_loop(0.1f, 0.9f, 4, false)) {
    const float p[3] = {10 * a, 10 * b, 0};
    nodes.push_back(add_node(p)), u.push_back(a), v.push_back(b);
  }
  const int ends[1] = {int(nodes.size())};
  paver_step_limit = 3;
  const int nelem = NELEM;
  int st = 0;
  testing::internal::CaptureStdout();
  create_quad_(plane.s, 3, nodes.data(), 1, ends, u.data(), v.data(), 2.0f, st);
  const std::string out = testing::internal::GetCapturedStdout();
  paver_step_limit = 150000;
  EXPECT_EQ(st, 1);
  EXPECT_NE(out.find("create_quad_ ...: pave errs."), std::string::npos) << out;
  EXPECT_EQ(NELEM, nelem);
  EXPECT_EQ(PAVER_SEGMENT_HEAP.count, 0);
}

// A failing row step prints its modes and fails the run.
void failing_row_step(PaveSurface&, SegmentHeap&, SegmentHash&, FrontSegmentTreeNode*, Front3dSegmentTree*,
                      NodeSlot*, int, const PaveFrontSegment&, double, TopNode&, TopNode&, int& ntop, int& status) {
  ntop = -1;
  status = 1;
}

TEST(QuadPaverRun, FailingRowStepPrintsTheModes) {
  Front f;
  f.loop(SQUARE);
  f.input();
  int st = 0;
  const PaverRowStep saved = PAVER_ROW_STEP[1][1];
  PAVER_ROW_STEP[1][1] = failing_row_step;
  testing::internal::CaptureStdout();
  pave_quad_element_(f.ps, f.heap, *f.hash, f.fst, f.f3d, PAVER_NODE_TABLE, f.count, 2.0f, f.elems, st);
  const std::string out = testing::internal::GetCapturedStdout();
  PAVER_ROW_STEP[1][1] = saved;
  EXPECT_EQ(st, 1);
  EXPECT_NE(out.find("pave_quad_element_ ...: top node err.\nst_mode 1  en_mode 1 \n"), std::string::npos) << out;
  // An empty heap returns at once.
  clear_segment_heap(f.heap);
  pave_quad_element_(f.ps, f.heap, *f.hash, f.fst, f.f3d, PAVER_NODE_TABLE, f.count, 2.0f, f.elems, st);
  EXPECT_EQ(st, 0);
}

}  // namespace
