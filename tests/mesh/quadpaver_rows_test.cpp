// The quad paver's row steps and their checks on plane fronts: the
// triangle-against-front test and apex acceptance, the closing-node
// search, the new-point checks with pull-back, and the row step over two
// row-continuing ends (new points, existing nodes, merged points).
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "mesh/quadpaver/front_checks.h"
#include "mesh/quadpaver/paving_points.h"
#include "mesh/quadpaver/row_steps.h"
#include "quadpaver_fixture.h"

namespace {

using namespace quadpaver_fixture;

// A strip from u = 0.1 to 0.9 and v = 0.1 to top, in steps of 0.1 (one
// unit of the plane).
std::vector<std::pair<float, float>> strip(int rows) {
  std::vector<std::pair<float, float>> p;
  const float top = 0.1f + 0.1f * rows;
  for (int k = 0; k < 8; ++k) p.push_back({0.1f + 0.1f * k, 0.1f});
  for (int k = 0; k < rows; ++k) p.push_back({0.9f, 0.1f + 0.1f * k});
  for (int k = 0; k < 8; ++k) p.push_back({0.9f - 0.1f * k, top});
  for (int k = 0; k < rows; ++k) p.push_back({0.1f, top - 0.1f * k});
  return p;
}

ElemNode* at(const Front& f, float a, float b) {
  ElemNode* n = front_node_at(PAVER_NODE_TABLE, f.count, a, b);
  EXPECT_NE(n, nullptr) << a << " " << b;
  return n;
}

struct Scratch {
  EdgeScratch es;
  Scratch(const EdgeEnd& a, const EdgeEnd& b) {
    int err = 0;
    create_edge_scratch(es, err);
    set_edge_scratch(es, a, b);
  }
  ~Scratch() { free_edge_scratch(es); }
};

const float UP[3] = {0, 0, 1}, ALONG[3] = {1, 0, 0};

TEST(QuadPaverChecks, TriangleAgainstFrontAndApexAcceptance) {
  Front f;
  f.loop(strip(3));
  f.input();
  const FrontView v{f.ps, f.heap, f.fst, f.f3d, PAVER_NODE_TABLE};
  ElemNode *a = at(f, 0.4f, 0.1f), *b = at(f, 0.5f, 0.1f);
  Scratch s(edge_end_of(a), edge_end_of(b));
  IntNumber* list = nullptr;
  struct Case {
    float u, v;
    int valid;
  } cases[] = {
      {0.45f, 0.2f, 1},   // inside, clear of the front
      {0.45f, 0.45f, 0},  // beyond the top side: the triangle crosses it
      {0.45f, 0.05f, 0},  // below the edge: on its right
  };
  for (const Case& c : cases) {
    PavingPoint p = point(c.u, c.v);
    const int r = is_valid_apex_point(v, list, s.es, &p, UP, ALONG, 1, EdgeTestSwitches{}, 0);
    EXPECT_EQ(r, c.valid) << c.u << " " << c.v;
    EXPECT_EQ(list, nullptr);
  }
  // A front node on the far side as apex: the triangle holds no front and
  // crosses none.
  EXPECT_EQ(is_valid_apex_node(v, list, s.es, at(f, 0.4f, 0.4f), UP, ALONG, 1, EdgeTestSwitches{}, 0), 1);
  // From the edge (0.7, 0.1)-(0.8, 0.1): the top right corner is a free
  // apex; a point beyond the right side makes the triangle cross it.
  Scratch r(edge_end_of(at(f, 0.7f, 0.1f)), edge_end_of(at(f, 0.8f, 0.1f)));
  EdgeEnd t = edge_end_of(at(f, 0.9f, 0.4f));
  EXPECT_EQ(check_triangle_against_front(v, list, r.es, t, EdgeTestSwitches{}, 0, 0), 0);
  PavingPoint far = point(1.2f, 0.2f);
  EdgeEnd tf = edge_end_of(&far);
  tf.node = -10;
  EXPECT_EQ(check_triangle_against_front(v, list, r.es, tf, EdgeTestSwitches{}, 0, 0), 1);
  // With the reuse flag and no list: free; with an empty heap: crossing.
  EXPECT_EQ(check_triangle_against_front(v, list, r.es, tf, EdgeTestSwitches{}, 0, 1), 0);
  const int saved = f.heap.count;
  f.heap.count = 0;
  EXPECT_EQ(check_triangle_against_front(v, list, r.es, tf, EdgeTestSwitches{}, 0, 0), 1);
  f.heap.count = saved;
}

TEST(QuadPaverChecks, PointNearSegmentsAlongTheSurface) {
  Front f;
  f.loop(strip(3));
  f.input();
  ElemNode *a = at(f, 0.4f, 0.1f), *b = at(f, 0.5f, 0.1f);
  struct Case {
    float u, v;
    double d;
    int near;
  } cases[] = {
      {0.45f, 0.15f, 0.6, 1},  // foot inside: 0.5 away
      {0.45f, 0.15f, 0.4, 0},
      {0.3f, 0.1f, 1.01, 1},   // beyond st: 1 away from st
      {0.3f, 0.1f, 0.9, 0},
      {0.6f, 0.14f, 1.2, 1},   // beyond en: about 1.08
      {0.6f, 0.14f, 1.0, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(is_point_near_segment(f.ps, point(c.u, c.v), a, b, c.d), c.near) << c.u << " " << c.v << " " << c.d;
}

TEST(QuadPaverChecks, NodeListKeepsTheInnerCopyOfAModelNode) {
  ElemNode a, b, in, out, near, farther;
  a.node = 1, b.node = 2, in.node = out.node = 7, near.node = farther.node = 8;
  out.u = 0.5f, out.v = -0.2f, in.u = 0.5f, in.v = 0.3f;           // across the edge (0,0)-(1,0)
  near.u = 0.2f, near.v = 0.1f, farther.u = 0.2f, farther.v = 0.4f;  // same side
  SegmentHeap& heap = PAVER_SEGMENT_HEAP;
  clear_segment_heap(heap);
  heap.count = 3;
  heap.slot[1].st = &a, heap.slot[1].en = &out;
  heap.slot[2].st = &farther, heap.slot[2].en = &in;
  heap.slot[3].st = &near, heap.slot[3].en = &b;
  IntNumber* list = nullptr;
  for (int k = 1; k <= 3; ++k) insert_int_number(list, creat_int_number(k));
  NodeList nodes;
  int err = 1;
  collect_segment_nodes(heap, list, &a, &b, 0, 0, 1, 0, nodes, err);
  EXPECT_EQ(err, 0);
  std::vector<ElemNode*> got;
  for (NodeListEntry* e = nodes.head; e; e = e->next) got.push_back(e->node);
  EXPECT_EQ(got, (std::vector<ElemNode*>{&near, &in}));
  free_node_list(nodes);
  free_linked_list(list);
  clear_segment_heap(heap);

  // The quality sort moves the longest edges and nodes with it.
  float q[3] = {0.2f, 0.9f, 0.5f}, e[3] = {1, 2, 3};
  ElemNode* n[3] = {&a, &b, &in};
  sort_by_quality_desc(q, e, n, 3);
  EXPECT_EQ(q[0], 0.9f);
  EXPECT_EQ(e[0], 2);
  EXPECT_EQ(n[0], &b);
  EXPECT_EQ(n[2], &a);
}

TEST(QuadPaverChecks, ClosingNodesAcrossANarrowStrip) {
  Front f;
  f.loop(strip(1));
  f.input();
  const FrontView v{f.ps, f.heap, f.fst, f.f3d, PAVER_NODE_TABLE};
  ElemNode *a = at(f, 0.4f, 0.1f), *b = at(f, 0.5f, 0.1f);
  const PaveFrontSegment base = f.take(a, b);
  Scratch s(edge_end_of(a), edge_end_of(b));
  ElemNode *n1 = nullptr, *n2 = nullptr;
  int count = -2, err = 1;
  find_closing_nodes(v, a, b, s.es, UP, ALONG, 1, 1.0, n1, n2, count, err);
  EXPECT_EQ(err, 0);
  ASSERT_EQ(count, 1);
  EXPECT_EQ(n1, at(f, 0.4f, 0.2f));  // first over st
  EXPECT_EQ(n2, at(f, 0.5f, 0.2f));
  (void)base;
}

TEST(QuadPaverChecks, SidePointStandsIsReplacedOrPulledBack) {
  Front f;
  f.loop(strip(3));
  f.input();
  const FrontView v{f.ps, f.heap, f.fst, f.f3d, PAVER_NODE_TABLE};
  ElemNode *a = at(f, 0.4f, 0.1f), *b = at(f, 0.5f, 0.1f);
  f.take(a, b);
  Scratch s(edge_end_of(a), edge_end_of(b));
  PointCheckParams cp;
  cp.w = 1.5f, cp.p = 1.732f, cp.s = 0.5f, cp.side = 1;
  ElemNode* rep = nullptr;
  int st = -1;
  // Clear of the front: stands.
  PavingPoint r = point(0.4f, 0.2f);
  check_side_point_with_pullback(v, s.es, a, b, UP, ALONG, 1, r, cp, rep, st);
  EXPECT_EQ(st, 1);
  // Next to the top side (0.03 below it, least distance 0.5): the top node
  // above replaces it once it lies within reach of st (3 away).
  r = point(0.4f, 0.37f);
  check_side_point(v, s.es, a, b, UP, ALONG, 1, r, cp, rep, st);
  EXPECT_EQ(st, 0);
  cp.p = 3.2f;
  check_side_point(v, s.es, a, b, UP, ALONG, 1, r, cp, rep, st);
  EXPECT_EQ(st, 2);
  EXPECT_EQ(rep, at(f, 0.4f, 0.4f));
  // Beyond the top side with no node within reach: pulled back until it
  // stands below the side.
  cp.p = 0.1f;
  r = point(0.4f, 0.6f);
  check_side_point_with_pullback(v, s.es, a, b, UP, ALONG, 1, r, cp, rep, st);
  EXPECT_EQ(st, 1);
  EXPECT_LT(r.v, 0.35f);
  EXPECT_GT(r.v, 0.1f + 0.05f);
}

TEST(QuadPaverRows, TwoRowEndsGiveAQuadOfNewPointsOrExistingNodes) {
  struct Case {
    int rows;
    short kind;  // of both top nodes
    float top;   // v of both top nodes
  } cases[] = {{3, 0, 0.2f}, {1, 1, 0.2f}};
  for (const Case& c : cases) {
    Front f;
    f.loop(strip(c.rows));
    f.input();
    ElemNode *a = at(f, 0.4f, 0.1f), *b = at(f, 0.5f, 0.1f);
    const PaveFrontSegment base = f.take(a, b);
    TopNode t1, t2;
    int ntop = -2, st = 1;
    create_top_nodes_for_00_mode(f.ps, f.heap, *f.hash, f.fst, f.f3d, PAVER_NODE_TABLE, f.count, base, 1.0, t1, t2,
                                 ntop, st);
    ASSERT_EQ(st, 0) << c.rows;
    ASSERT_EQ(ntop, 1) << c.rows;
    ASSERT_EQ(t1.kind, c.kind);
    ASSERT_EQ(t2.kind, c.kind);
    const float* p1 = top_node_position(t1);
    const float* p2 = top_node_position(t2);
    EXPECT_NEAR(p1[0], 4, 0.05) << c.rows;
    EXPECT_NEAR(p1[1], 10 * c.top, 0.05);
    EXPECT_NEAR(p2[0], 5, 0.05);
    EXPECT_NEAR(p2[1], 10 * c.top, 0.05);
    delete t1.point;
    delete t2.point;
  }
}

TEST(QuadPaverRows, CloseTopPointsMergeOnTheBetterApex) {
  const float st[3] = {0, 0, 0}, en[3] = {1, 0, 0};
  struct Case {
    float x1, x2;
    int ntop;
    float kept;
  } cases[] = {{0, 1, 1, 0}, {0.45f, 0.6f, 0, 0.45f}, {0.3f, 0.5f, 0, 0.5f}};
  for (const Case& c : cases) {
    TopNode a, b;
    a.kind = b.kind = 0;
    a.point = new PavingPoint(point(c.x1 / 10, 0.1f));
    b.point = new PavingPoint(point(c.x2 / 10, 0.1f));
    int ntop = 1;
    merge_close_top_points(st, en, 1.0, 1.0, a, b, ntop);
    EXPECT_EQ(ntop, c.ntop) << c.x1;
    if (ntop == 0) {
      EXPECT_EQ(b.kind, -1);
      EXPECT_EQ(b.point, nullptr);
      EXPECT_NEAR(a.point->x, c.kept, 1e-6);
    }
    delete a.point;
    delete b.point;
  }
}

}  // namespace

namespace {

// Small fronts whose segments all have corner ends, paved end to end.
TEST(QuadPaverRows, CornerFrontsCloseWithTheirOwnNodes) {
  struct Case {
    const char* name;
    std::vector<std::pair<float, float>> loop;
    int quads, triangles;
    double area;
  } cases[] = {
      {"triangle", {{0.1f, 0.1f}, {0.2f, 0.1f}, {0.15f, 0.19f}}, 0, 1, 0.45},
      {"square", {{0.1f, 0.1f}, {0.2f, 0.1f}, {0.2f, 0.2f}, {0.1f, 0.2f}}, 1, 0, 1},
      {"2 x 1", {{0.1f, 0.1f}, {0.2f, 0.1f}, {0.3f, 0.1f}, {0.3f, 0.2f}, {0.2f, 0.2f}, {0.1f, 0.2f}}, 2, 0, 2},
  };
  for (const Case& c : cases) {
    const PavedPlane r = pave_plane({c.loop}, 1.0f);
    ASSERT_EQ(r.status, 0) << c.name;
    EXPECT_TRUE(r.report.conforming()) << c.name << r.report.text();
    EXPECT_EQ(r.report.quads, c.quads) << c.name;
    EXPECT_EQ(r.report.triangles, c.triangles) << c.name;
    EXPECT_NEAR(r.report.area, c.area, 1e-3) << c.name;
  }
}

}  // namespace

namespace {

std::vector<std::pair<float, float>> circle(float r, int n, bool clockwise) {
  std::vector<std::pair<float, float>> p;
  for (int k = 0; k < n; ++k) {
    const double a = 2 * M_PI * k / n * (clockwise ? -1 : 1);
    p.push_back({float(0.5 + r * std::cos(a)), float(0.5 + r * std::sin(a))});
  }
  return p;
}

// The paver's own row steps on a square, a rectangle 8 x 3, an L and a
// plate with a hole (boundary steps of one element size: all quads), a
// square whose boundary steps are not the element size and an annulus
// (mostly quads, with the triangles the rows force).
TEST(QuadPaverRun, RowStepsMeshPlaneRegions) {
  const auto& ell = L_SHAPE;
  struct Case {
    const char* name;
    std::vector<std::vector<std::pair<float, float>>> loops;
    float h;
    double area;
    int euler, quads;  // quads -1: at least 70 percent of the elements
  } cases[] = {
      {"square 4 x 4", {grid_loop(0.1f, 0.9f, 4, false)}, 2, 64, 1, 16},
      {"square 16 x 16", {grid_loop(0.1f, 0.9f, 16, false)}, 0.5f, 64, 1, 256},
      {"rectangle 8 x 3", {strip(3)}, 1, 24, 1, 24},
      {"L", {ell}, 2, 48, 1, 12},
      {"plate with a hole", {grid_loop(0.1f, 0.9f, 4, false), grid_loop(0.3f, 0.7f, 2, true)}, 2, 48, 0, 12},
      {"square, boundary steps 0.8 h", {grid_loop(0.1f, 0.9f, 8, false)}, 0.7f, 64, 1, -1},
      {"annulus", {circle(0.4f, 40, false), circle(0.2f, 20, true)}, 0.63f, 37.698, 0, -1},
      {"120-degree corners", {{{0.1f, 0.1f}, {0.2f, 0.1f}, {0.3f, 0.1f}, {0.35f, 0.1866f}, {0.4f, 0.2732f},
                               {0.3f, 0.2732f}, {0.2f, 0.2732f}, {0.1f, 0.2732f}, {0.1f, 0.1866f}}},
       1, 1.732 * 2 + 0.5 * 1.732, 1, -1},
  };
  for (const Case& c : cases) {
    const PavedPlane r = pave_plane(c.loops, c.h);
    ASSERT_EQ(r.status, 0) << c.name;
    EXPECT_TRUE(r.report.conforming()) << c.name << r.report.text();
    EXPECT_EQ(r.report.normal_sign, 1) << c.name << r.report.text();
    EXPECT_NEAR(r.report.area, c.area, 1e-3) << c.name;
    EXPECT_EQ(r.euler, c.euler) << c.name;
    EXPECT_EQ(r.heap_left, 0) << c.name;
    if (c.quads >= 0) {
      EXPECT_EQ(r.report.quads, c.quads) << c.name;
      EXPECT_EQ(r.report.triangles, 0) << c.name;
    } else {
      EXPECT_GE(r.report.quads, 0.7 * (r.report.quads + r.report.triangles)) << c.name;
    }
  }
}

}  // namespace

namespace {

// One corner end: the wrap node beyond the corner is the top node over
// it, a new point offset from the other end the top node over that end.
TEST(QuadPaverRows, OneCornerEndWrapsTheCorner) {
  struct Case {
    float a, b;       // u of st and en on the bottom side v = 0.1
    bool en_corner;   // mode (0,1), else (1,0)
    float wrap[2];    // (u, v) of the wrap node
    float point[2];   // the new top point's position, about
  } cases[] = {{0.8f, 0.9f, true, {0.9f, 0.2f}, {8, 2}}, {0.1f, 0.2f, false, {0.1f, 0.2f}, {2, 2}}};
  for (const Case& c : cases) {
    Front f;
    f.loop(strip(3));
    f.input();
    const PaveFrontSegment base = f.take(at(f, c.a, 0.1f), at(f, c.b, 0.1f));
    TopNode t1, t2;
    int ntop = -2, st = 1;
    (c.en_corner ? create_top_nodes_for_01_mode : create_top_nodes_for_10_mode)(
        f.ps, f.heap, *f.hash, f.fst, f.f3d, PAVER_NODE_TABLE, f.count, base, 1.0, t1, t2, ntop, st);
    ASSERT_EQ(st, 0);
    ASSERT_EQ(ntop, 1);
    const TopNode& wrap = c.en_corner ? t2 : t1;
    const TopNode& made = c.en_corner ? t1 : t2;
    ASSERT_EQ(wrap.kind, 1);
    EXPECT_EQ(wrap.node, at(f, c.wrap[0], c.wrap[1]));
    ASSERT_EQ(made.kind, 0);
    EXPECT_NEAR(made.point->x, c.point[0], 0.1);
    EXPECT_NEAR(made.point->y, c.point[1], 0.1);
    delete made.point;
  }
}

TEST(QuadPaverRows, MissingLinksFailTheMixedSteps) {
  Front f;
  f.loop(strip(3));
  f.input();
  PaveFrontSegment bogus = f.take(at(f, 0.8f, 0.1f), at(f, 0.9f, 0.1f));
  bogus.en = at(f, 0.9f, 0.3f);  // no front link from st to it
  TopNode t1, t2;
  int ntop = 0, st = 0;
  testing::internal::CaptureStdout();
  create_top_nodes_for_01_mode(f.ps, f.heap, *f.hash, f.fst, f.f3d, PAVER_NODE_TABLE, f.count, bogus, 1.0, t1, t2,
                               ntop, st);
  EXPECT_EQ(st, 1);
  EXPECT_EQ(ntop, -1);
  create_top_nodes_for_10_mode(f.ps, f.heap, *f.hash, f.fst, f.f3d, PAVER_NODE_TABLE, f.count, bogus, 1.0, t1, t2,
                               ntop, st);
  EXPECT_EQ(st, 1);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out, "create_top_nodes_ ... _01_mode: link err.\n") << "the (1,0) step fails silently";
}

TEST(QuadPaverRows, OffsetPointAgainstTheWrapNode) {
  Front f;
  f.loop(strip(3));
  f.input();
  const FrontView v{f.ps, f.heap, f.fst, f.f3d, PAVER_NODE_TABLE};
  ElemNode *st = at(f, 0.8f, 0.1f), *en = at(f, 0.9f, 0.1f), *W = at(f, 0.9f, 0.2f);
  const PaveFrontSegment base = f.take(st, en);
  Scratch s(edge_end_of(st), edge_end_of(en));
  const FrontLink* lst = find_link_with_next(PAVER_NODE_TABLE, st->slot, en);
  struct Case {
    float x;  // offset point at (x, 2)
    int result;
    float after;  // its x afterwards
  } cases[] = {{8.85f, -1, 8.85f}, {8, 1, 8}, {6, 1, 8}};  // crowds W; within 1.5 h; re-aimed one h from W
  for (const Case& c : cases) {
    float u = c.x / 10, w = 0.2f, X[3] = {c.x, 2, 0};
    EXPECT_EQ(limit_offset_point(v, s.es, ALONG, base, lst, 1.0, W, u, w, X, true), c.result) << c.x;
    EXPECT_NEAR(X[0], c.after, 0.1) << c.x;
  }
  // Without a top node the parallelogram move does nothing.
  PavingPoint p = point(0.5f, 0.5f);
  int ok = 1;
  place_parallel_point_at_st(f.ps, st, en, TopNode{}, p, ok);
  EXPECT_EQ(ok, 0);
  EXPECT_EQ(p.u, 0.5f);
  TopNode top;
  top.kind = 1, top.node = W;
  place_parallel_point_at_st(f.ps, st, en, top, p, ok);
  EXPECT_EQ(ok, 1);
  EXPECT_NEAR(p.x, 8, 1e-3);
  EXPECT_NEAR(p.y, 2, 1e-3);
}

}  // namespace

namespace {

// The boundary of the unit parameter square in nu steps along u and nv
// along v.
std::vector<std::pair<float, float>> param_square(int nu, int nv) {
  std::vector<std::pair<float, float>> p;
  for (int k = 0; k < nu; ++k) p.push_back({float(k) / nu, 0});
  for (int k = 0; k < nv; ++k) p.push_back({1, float(k) / nv});
  for (int k = 0; k < nu; ++k) p.push_back({1 - float(k) / nu, 1});
  for (int k = 0; k < nv; ++k) p.push_back({0, 1 - float(k) / nv});
  return p;
}

// Curved surfaces: a quarter cylinder, a sphere band and a twisted patch,
// their meshes on the surface, facing its normal, of its area.
TEST(QuadPaverRun, RowStepsMeshCurvedSurfaces) {
  struct Case {
    const char* name;
    surf_fixture::Surf s;
    int nu, nv;
    double area;  // of the surface
  } cases[] = {
      {"cylinder", cylinder(), 8, 10, 25 * M_PI},
      {"sphere band", sphere_band(), 8, 5, 12.5 * M_PI},
      {"twisted", bilinear({{0, 0, 0}, {0, 10, 0}, {10, 0, 0}, {10, 10, 5}}), 10, 10, 0},
  };
  for (const Case& c : cases) {
    surf_fixture::reset_store();
    const int s = surf_fixture::store(c.s);
    LOADCURSURF(s);
    const PavedPlane r = pave_loops(s, surf_fixture::occ(c.s), {param_square(c.nu, c.nv)}, 1.0f);
    ASSERT_EQ(r.status, 0) << c.name;
    EXPECT_TRUE(r.report.conforming()) << c.name << r.report.text();
    EXPECT_EQ(r.report.normal_sign, 1) << c.name << r.report.text();
    EXPECT_EQ(r.report.normal_flips, 0) << c.name << r.report.text();
    EXPECT_LT(r.report.max_deviation, 0.1) << c.name << r.report.text();  // the chord sag of a 1 x 1 quad on radius 5
    if (c.area > 0) {
      EXPECT_NEAR(r.report.area, c.area, 0.01 * c.area) << c.name;
    }
    EXPECT_EQ(r.euler, 1) << c.name;
    EXPECT_GE(r.report.quads, 0.7 * r.report.elements) << c.name << r.report.text();
  }
}

}  // namespace

namespace {

// A three-node front around a hole: its third node cannot close the
// segment, the hole's nodes inside the triangle can, and two of them make
// a good quad, which closes the segment instead of failing the run.
TEST(QuadPaverRows, ThreeNodeFrontAroundAHoleTakesAQuadOfInnerNodes) {
  TopNode t1, t2;
  int ntop = -2, status = 1;
  {  // one front at a time: they share the node table
    Front f;
    f.loop({{0.1f, 0.1f}, {0.9f, 0.1f}, {0.5f, 0.8f}});
    f.loop({{0.4f, 0.2f}, {0.4f, 0.3f}, {0.6f, 0.3f}, {0.6f, 0.2f}});  // clockwise
    f.input();
    ElemNode *st = at(f, 0.1f, 0.1f), *en = at(f, 0.9f, 0.1f);
    const PaveFrontSegment base = f.take(st, en);
    create_top_nodes_for_11_mode(f.ps, f.heap, *f.hash, f.fst, f.f3d, PAVER_NODE_TABLE, f.count, base, 2.0, t1, t2,
                                 ntop, status);
    ASSERT_EQ(status, 0);
    ASSERT_EQ(ntop, 1);
    ASSERT_EQ(t1.kind, 1);
    ASSERT_EQ(t2.kind, 1);
    EXPECT_EQ(t1.node, at(f, 0.4f, 0.2f));  // over st
    EXPECT_EQ(t2.node, at(f, 0.6f, 0.2f));
  }
  // A three-node sliver (corners below 10 degrees at both ends) closes on
  // its third node at once.
  Front g;
  g.loop({{0.1f, 0.1f}, {0.9f, 0.1f}, {0.5f, 0.1005f}});
  g.input();
  const PaveFrontSegment thin = g.take(at(g, 0.1f, 0.1f), at(g, 0.9f, 0.1f));
  create_top_nodes_for_11_mode(g.ps, g.heap, *g.hash, g.fst, g.f3d, PAVER_NODE_TABLE, g.count, thin, 2.0, t1, t2,
                               ntop, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(ntop, 0);
  EXPECT_EQ(t1.node, at(g, 0.5f, 0.1005f));
}

}  // namespace

namespace {

// The square 0.2 .. 0.8 (6 x 6 on the plane x = 10u), every side in steps
// of 0.2, 0.4 .. 1 and back: the boundary spacing graded from 1 to 5.
std::vector<std::pair<float, float>> graded_square() {
  const float steps[10] = {0.02f, 0.04f, 0.06f, 0.08f, 0.1f, 0.1f, 0.08f, 0.06f, 0.04f, 0.02f};
  std::vector<float> t = {0.2f};
  for (float d : steps) t.push_back(t.back() + d);
  t.back() = 0.8f;
  std::vector<std::pair<float, float>> p;
  for (int k = 0; k < 10; ++k) p.push_back({t[size_t(k)], 0.2f});
  for (int k = 0; k < 10; ++k) p.push_back({0.8f, t[size_t(k)]});
  for (int k = 10; k > 0; --k) p.push_back({t[size_t(k)], 0.8f});
  for (int k = 10; k > 0; --k) p.push_back({0.2f, t[size_t(k)]});
  return p;
}

double loops_area(const std::vector<std::vector<std::pair<float, float>>>& loops) {  // on x = 10u, y = 10v
  double a = 0;
  for (const auto& l : loops)
    for (size_t k = 0; k < l.size(); ++k) {
      const auto [x0, y0] = l[k];
      const auto [x1, y1] = l[(k + 1) % l.size()];
      a += 50.0 * (double(x0) * y1 - double(x1) * y0);
    }
  return a;
}

// End to end on planes, with the clean-up (create_quad_) and without it
// (the same paving through the die-face entry at one size): both meshes
// conform, face the plane's normal and cover its area; the clean-up
// leaves no more triangles than the raw paving, no inverted corner, and
// a smallest angle no worse.
TEST(QuadPaverRun, CleanUpOnPlaneRegions) {
  const struct Case {
    const char* name;
    std::vector<std::vector<std::pair<float, float>>> loops;
    float h;
  } cases[] = {
      {"square, steps 0.5", {grid_loop(0.1f, 0.9f, 16, false)}, 0.7f},
      {"disc", {circle(0.4f, 40, false)}, 0.63f},
      {"plate with a hole", {grid_loop(0.1f, 0.9f, 16, false), circle(0.2f, 24, true)}, 0.5f},
      {"spacing 1 to 5", {graded_square()}, 0.6f},
  };
  std::printf("%-18s %-6s %6s %5s %6s %9s %8s %6s\n", "region", "clean", "elems", "tris", "quads%", "min angle",
              "min jac", "skew");
  for (const Case& c : cases) {
    mesh_check::Quality q[2];
    for (int clean = 0; clean < 2; ++clean) {
      SCOPED_TRACE(std::string(c.name) + (clean ? " with the clean-up" : " without it"));
      const PavedPlane r = pave_plane(c.loops, c.h, clean == 1);
      ASSERT_EQ(r.status, 0);
      EXPECT_TRUE(r.report.conforming()) << r.report.text();
      EXPECT_EQ(r.report.normal_sign, 1) << r.report.text();
      EXPECT_NEAR(r.report.area, loops_area(c.loops), 1e-4 * loops_area(c.loops)) << r.report.text();
      q[clean] = mesh_check::quality(
          r.elems, [](int n) { return std::array<double, 3>{NODXYZ[n][0], NODXYZ[n][1], NODXYZ[n][2]}; });
      std::printf("%-18s %-6s %6d %5d %6.1f %9.1f %8.3f %6.3f\n", c.name, clean ? "on" : "off", q[clean].elements,
                  q[clean].triangles, 100 * q[clean].quad_share(), q[clean].min_angle, q[clean].min_jacobian,
                  q[clean].max_skew);
    }
    EXPECT_LE(q[1].triangles, q[0].triangles) << c.name;
    EXPECT_GT(q[1].min_jacobian, 0) << c.name;
    EXPECT_GE(q[1].min_angle, q[0].min_angle - 1e-3) << c.name;
  }
}

}  // namespace
