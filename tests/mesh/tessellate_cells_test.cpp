// The cell services of the grid tessellation: segment predicates, cell
// geometry, chain repair and crossing check, cut-cell triangulation and
// the 3-D diagonal swap pass. The triangulation's output is read back from
// the model's element store.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "mesh/delaunay.h"
#include "mesh/element_appenders.h"
#include "mesh/tessellate/cell_chains.h"
#include "mesh/tessellate/cell_geometry.h"
#include "mesh/tessellate/cell_triangulation.h"
#include "mesh/tessellate/diagonal_swap.h"
#include "mesh/tessellate/segment_predicates.h"
#include "mesh/tessellate/tess_records.h"
#include "model/store.h"

namespace {

// ---------------------------------------------------------------------------
// Segment predicates

TEST(TessellatePredicates, CrossingTable) {
  struct Case {
    const char* what;
    double s[8];
    int cross2d, inside;
  };
  const Case cases[] = {
      {"X crossing at the middles", {0, 0, 1, 1, 0, 1, 1, 0}, 1, 1},
      {"T: stem ends on the bar", {0, 0, 1, 0, 0.5, 1, 0.5, 0}, 1, 1},
      {"touching at a common end", {0, 0, 1, 0, 1, 0, 2, 1}, 0, 0},
      {"crossing near both ends (0.005)", {0, 0, 1, 0, 0.005, -0.5, 0.005, 99.5}, 1, 0},
      {"collinear overlap without common end", {0, 0, 1, 0, 0.5, 0, 1.5, 0}, 1, 1},
      {"collinear end to end with a gap", {0, 0, 1, 0, 1.1, 0, 2, 0}, 0, 0},
      {"collinear sharing one end point", {0, 0, 1, 0, 1, 0, 2, 0}, 0, 0},
      {"the same segment", {0, 0, 1, 1, 0, 0, 1, 1}, 0, 0},
      {"the same segment reversed", {0, 0, 1, 1, 1, 1, 0, 0}, 0, 0},
      {"parallel apart", {0, 0, 1, 0, 0, 0.5, 1, 0.5}, 0, 0},
      {"crossing beyond the end", {0, 0, 1, 0, 1.01, -1, 1.01, 1}, 0, 0},
  };
  for (const Case& c : cases) {
    const double* s = c.s;
    EXPECT_EQ(segments_cross_2d(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7]), c.cross2d) << c.what;
    EXPECT_EQ(segments_cross_inside(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7]), c.inside) << c.what;
  }
}

TEST(TessellatePredicates, DistanceAndSpan) {
  EXPECT_FLOAT_EQ(point_line_distance_2d(0, 0, 2, 0, 5, 3), 3.0f);  // the infinite line
  EXPECT_EQ(point_line_distance_2d(1, 1, 1, 1, 0, 0), -1.0f);
  EXPECT_EQ(point_inside_segment_span(0, 0, 1, 0.1, 0.5, 7, 1e-5), 1);  // offset across ignored
  EXPECT_EQ(point_inside_segment_span(0, 0, 1, 0, 1 - 1e-3, 0, 1e-3), 0);  // strict at x2 - tol
  EXPECT_EQ(point_inside_segment_span(0, 1, 0.1, 0, 0, 0.5, 1e-5), 1);   // steep: tested on y
}

// ---------------------------------------------------------------------------
// Cell geometry

TEST(TessellateCellGeometry, ClassifyAndSnap) {
  struct Case {
    double u, v;
    int code, err;
  };
  // Cell [0, 1] x [0, 2], tolerance 0.01.
  const Case cases[] = {{0.5, 1, 0, 0},     {0.5, 0.005, 1, 0}, {0.995, 1, 2, 0},  {0.5, 1.999, 3, 0},
                        {0.001, 1, 4, 0},   {0.999, 0, 5, 0},   {1, 2, 6, 0},      {0, 1.995, 7, 0},
                        {0.005, 0.005, 8, 0}, {1.2, 1, -1, 1},  {0.5, -0.001, -1, 1}};
  for (const Case& c : cases) {
    int code = 99, err = 99;
    classify_point_on_cell(0, 1, 0, 2, c.u, c.v, 0.01, code, err);
    EXPECT_EQ(code, c.code) << c.u << "," << c.v;
    EXPECT_EQ(err, c.err) << c.u << "," << c.v;
  }
  int region = -1;
  classify_point_outside_cell(0, 1, 0, 1, -1, -1, region);
  EXPECT_EQ(region, 8);
  classify_point_outside_cell(0, 1, 0, 1, 2, 0.5, region);
  EXPECT_EQ(region, 2);
  classify_point_outside_cell(0, 1, 0, 1, 0.5, 0.5, region);
  EXPECT_EQ(region, 0);
  float u = 1.5f, v = 0.3f;
  snap_point_to_cell_side(0, 1, 0, 1, 3, u, v);
  EXPECT_EQ(u, 1.0f);
  EXPECT_EQ(v, 1.0f);
  u = 0.4f, v = 0.3f;
  snap_point_to_cell_side(0, 1, 0, 1, 8, u, v);
  EXPECT_EQ(u, 0.0f);
  EXPECT_EQ(v, 0.0f);
}

TEST(TessellateCellGeometry, SidesOfCodes) {
  struct Case {
    int a, b, side, no_side;
  };
  const Case cases[] = {{1, 5, 1, 0}, {1, 2, 0, 1}, {5, 1, 1, 0}, {5, 8, 1, 0}, {5, 6, 2, 0}, {6, 7, 3, 0},
                        {7, 8, 4, 0}, {8, 5, 1, 0}, {8, 7, 4, 0}, {5, 7, 0, 1}, {0, 1, 0, 1}, {9, 1, 0, 1}};
  for (const Case& c : cases) {
    int side = -1, flag = -1;
    common_cell_side(c.a, c.b, side);
    codes_share_no_side(c.a, c.b, flag);
    EXPECT_EQ(side, c.side) << c.a << "/" << c.b;
    EXPECT_EQ(flag, c.no_side) << c.a << "/" << c.b;
  }
}

TEST(TessellateCellGeometry, ExitPoints) {
  struct Case {
    const char* what;
    double p[2], q[2];
    float eu, ev;
    int leaves, code, region;
  };
  const Case cases[] = {
      {"end inside", {0.2, 0.2}, {0.6, 0.7}, 0.6f, 0.7f, 0, 0, 0},
      {"end on the top side", {0.2, 0.2}, {0.6, 1.0}, 0.6f, 1.0f, 0, 3, 0},
      {"through the top", {0.5, 0.5}, {0.5, 2}, 0.5f, 1, 1, 3, 3},
      {"through the right side", {0.5, 0.5}, {1.5, 0.75}, 1, 0.625f, 1, 2, 2},
      {"through the top-right corner", {0.5, 0.5}, {1.5, 1.5}, 1, 1, 1, 6, 6},
      {"region 6 but through the top", {0.5, 0.5}, {1.1, 2.5}, 0.65f, 1, 1, 3, 6},
      {"through the bottom-left corner", {0.5, 0.5}, {-1, -1}, 0, 0, 1, 8, 8},
  };
  for (const Case& c : cases) {
    float eu = 0, ev = 0;
    int leaves = 0, code = 0, region = 0;
    find_cell_exit_point(0, 1, 0, 1, c.p[0], c.p[1], c.q[0], c.q[1], 1e-3, 1e-3, eu, ev, leaves, code, region);
    EXPECT_NEAR(eu, c.eu, 1e-6) << c.what;
    EXPECT_NEAR(ev, c.ev, 1e-6) << c.what;
    EXPECT_EQ(leaves, c.leaves) << c.what;
    EXPECT_EQ(code, c.code) << c.what;
    EXPECT_EQ(region, c.region) << c.what;
  }
  // A cell narrower than the tolerance: every output -1.
  float eu = 9, ev = 9;
  int leaves = 0, code = 0, region = 0;
  find_cell_exit_point(0, 1e-6, 0, 1, 0, 0.5, 1, 0.5, 1e-5, 1e-5, eu, ev, leaves, code, region);
  EXPECT_EQ(leaves, -1);
  EXPECT_EQ(code, -1);
  EXPECT_EQ(region, -1);
  EXPECT_EQ(eu, 0.0f);
  EXPECT_EQ(ev, 0.0f);
}

TEST(TessellateCellGeometry, StepsToNeighbours) {
  struct Case {
    const char* what;
    int i, j, code, region;
    bool at_node;
    int moved, ni, nj, entry;
  };
  // A grid of 4 x 4 lines: cells 0..2 each way.
  const Case cases[] = {
      {"side 2", 1, 1, 2, 2, false, 1, 2, 1, 4},
      {"side 1", 1, 1, 1, 1, false, 1, 1, 0, 3},
      {"corner 6 diagonally", 1, 1, 6, 6, false, 1, 2, 2, 8},
      {"corner 6, diagonal off the grid: right", 1, 2, 6, 6, false, 1, 2, 2, 7},
      {"corner 6 at the grid's corner: up fails too", 2, 2, 6, 6, false, 0, 2, 2, 6},
      {"corner 5 towards region 1", 1, 1, 5, 1, false, 1, 1, 0, 6},
      {"corner 7 towards region 4", 1, 1, 7, 4, false, 1, 0, 1, 6},
      {"corner 8 diagonally", 1, 1, 8, 8, false, 1, 0, 0, 6},
      {"corner 8 region 5 needs the node variant", 1, 1, 8, 5, false, 0, 1, 1, 8},
      {"node variant: corner 8, region 5", 1, 1, 8, 5, true, 1, 1, 0, 7},
      {"node variant: corner 6 diagonal only", 1, 2, 6, 6, true, 0, 1, 2, 6},
      {"side 4 off the grid", 0, 1, 4, 4, false, 0, 0, 1, 4},
  };
  for (const Case& c : cases) {
    int i = c.i, j = c.j, code = c.code;
    int moved = c.at_node ? step_to_next_cell_at_node(4, 4, c.region, i, j, code)
                          : step_to_next_cell(4, 4, c.region, i, j, code);
    EXPECT_EQ(moved, c.moved) << c.what;
    EXPECT_EQ(i, c.ni) << c.what;
    EXPECT_EQ(j, c.nj) << c.what;
    EXPECT_EQ(code, c.entry) << c.what;
  }
}

TEST(TessellateCellGeometry, LocateAlongLinesAndThroughCorners) {
  const float U[4] = {0, 1, 2, 3}, V[4] = {0, 1, 2, 3};
  struct Case {
    const char* what;
    double s[2], e[2];
    int i, j, err;
  };
  const Case cases[] = {
      {"inside", {0.5, 0.5}, {0.7, 0.9}, 0, 0, 0},
      {"start on u line heading left", {1, 0.5}, {0.5, 0.5}, 0, 0, 0},
      {"start on u line heading right", {1, 0.5}, {1.5, 0.5}, 1, 0, 0},
      {"start at grid corner heading down-left", {1, 1}, {0.5, 0.5}, 0, 0, 0},
      {"start at grid corner heading up-right", {1, 1}, {1.5, 1.5}, 1, 1, 0},
      {"start at grid corner heading along v = 1 to the left: the diagonal cell", {1, 1}, {0.5, 1}, 0, 0, 0},
      {"start at grid corner heading left above v = 1", {1, 1}, {0.5, 1.5}, 0, 1, 0},
      {"start on the last line", {3, 0.5}, {2.5, 0.5}, 2, 0, 0},
  };
  for (const Case& c : cases) {
    int i = -1, j = -1, err = -1;
    locate_segment_cell(c.s[0], c.s[1], c.e[0], c.e[1], U, V, 4, 4, 1e-5, i, j, err);
    EXPECT_EQ(i, c.i) << c.what;
    EXPECT_EQ(j, c.j) << c.what;
    EXPECT_EQ(err, c.err) << c.what;
  }
}

// ---------------------------------------------------------------------------
// Chains

struct Pt {
  float u, v;
  int node, code;
};

// A cell of chains built from point lists; frees them at the end.
struct ChainCell {
  TessCell cell;
  explicit ChainCell(const std::vector<std::vector<Pt>>& chains) {
    for (const auto& pts : chains) {
      ItsNodeChain* c = create_its_node_chain();
      for (const Pt& p : pts) append_chain_node(c, create_itsect_node(p.u, p.v, p.node, 0, p.code));
      append_cell_chain(&cell, c);
    }
  }
  ~ChainCell() { free_cell_chains(&cell); }
  ItsNodeChain* chain(int k) {
    ItsNodeChain* c = cell.first;
    while (k-- > 0) c = c->next;
    return c;
  }
};

TEST(TessellateCellChains, SingleChainSnapOrDrop) {
  struct Case {
    const char* what;
    double size;
    float first_u, first_v;
    int status, code;
    float snapped_u, snapped_v;
  };
  // One chain from a point near the left side across to the right side.
  const Case cases[] = {
      {"0.005 inside a unit cell: onto side 4", 1, 0.005f, 0.5f, 0, 4, 0, 0.5f},
      {"0.05 inside: farther than m = 0.02, dropped", 1, 0.05f, 0.5f, 1, 0, 0.05f, 0.5f},
      {"near the top-left corner: corner 7", 1, 0.005f, 0.99f, 0, 7, 0, 1},
      {"cell 0.01 wide: m clamped up to 0.001", 0.01, 0.0009f, 0.005f, 0, 4, 0, 0.005f},
      {"cell 0.01 wide: 0.0011 is beyond m", 0.01, 0.0011f, 0.005f, 1, 0, 0.0011f, 0.005f},
      {"cell 10 wide: m clamped down to 0.1", 10, 0.09f, 5, 0, 4, 0, 5},
      {"cell 10 wide: 0.11 is beyond m", 10, 0.11f, 5, 1, 0, 0.11f, 5},
  };
  for (const Case& c : cases) {
    float s = float(c.size);
    ChainCell cc({{{c.first_u, c.first_v, 10, 0}, {0.5f * s, 0.5f * s, 11, 0}, {s, 0.5f * s, 12, 2}}});
    int status = -1;
    repair_cell_chain_ends(&cc.cell, 0, c.size, 0, c.size, status);
    EXPECT_EQ(status, 0) << c.what;
    ItsNodeChain* ch = cc.chain(0);
    EXPECT_EQ(ch->status, c.status) << c.what;
    EXPECT_EQ(ch->first->code, c.code) << c.what;
    EXPECT_FLOAT_EQ(ch->first->u, c.snapped_u) << c.what;
    EXPECT_FLOAT_EQ(ch->first->v, c.snapped_v) << c.what;
  }
}

TEST(TessellateCellChains, TwoNodeChainsAlongASideAndLooseEnds) {
  {  // Clockwise along side 1: dropped; counterclockwise: kept.
    ChainCell cw({{{0.7f, 0, 1, 1}, {0.2f, 0, 2, 1}}});
    ChainCell ccw({{{0.2f, 0, 1, 1}, {0.7f, 0, 2, 1}}});
    int status = -1;
    repair_cell_chain_ends(&cw.cell, 0, 1, 0, 1, status);
    EXPECT_EQ(cw.chain(0)->status, 1);
    repair_cell_chain_ends(&ccw.cell, 0, 1, 0, 1, status);
    EXPECT_EQ(ccw.chain(0)->status, 0);
  }
  {  // Both ends inside with different nodes: the cell is unusable.
    ChainCell cc({{{0.2f, 0.2f, 1, 0}, {0.5f, 0.5f, 2, 0}}});
    int status = 0;
    repair_cell_chain_ends(&cc.cell, 0, 1, 0, 1, status);
    EXPECT_EQ(status, 1);
  }
  {  // Two chains meeting inside at node 7: nothing moves.
    ChainCell cc({{{0, 0.5f, 1, 4}, {0.5f, 0.5f, 7, 0}}, {{0.5f, 0.5f, 7, 0}, {1, 0.5f, 2, 2}}});
    int status = -1;
    repair_cell_chain_ends(&cc.cell, 0, 1, 0, 1, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(cc.chain(0)->last->code, 0);
    EXPECT_EQ(cc.chain(1)->first->code, 0);
    EXPECT_EQ(cc.chain(0)->status + cc.chain(1)->status, 0);
  }
  {  // A loose start whose node ends another chain on a side takes that position.
    ChainCell cc({{{0, 0.2f, 1, 4}, {1, 0.5f, 5, 2}}, {{0.999f, 0.5f, 5, 0}, {0.5f, 1, 6, 3}}});
    int status = -1;
    repair_cell_chain_ends(&cc.cell, 0, 1, 0, 1, status);
    EXPECT_EQ(cc.chain(1)->first->code, 2);
    EXPECT_EQ(cc.chain(1)->first->u, 1.0f);
  }
}

TEST(TessellateCellChains, CrossingCheck) {
  struct Case {
    const char* what;
    std::vector<std::vector<Pt>> chains;
    int flag;
  };
  const Case cases[] = {
      {"two chains crossing inside", {{{0, 0.5f, 1, 4}, {1, 0.5f, 2, 2}}, {{0.5f, 0, 3, 1}, {0.5f, 1, 4, 3}}}, 1},
      {"touching at a shared node", {{{0, 0.5f, 1, 4}, {0.5f, 0.5f, 5, 0}}, {{0.5f, 0.5f, 5, 0}, {0.5f, 1, 4, 3}}},
       0},
      {"apart", {{{0, 0.2f, 1, 4}, {0.2f, 0, 2, 1}}, {{1, 0.8f, 3, 2}, {0.8f, 1, 4, 3}}}, 0},
      {"crossing near both ends", {{{0, 0, 1, 8}, {1, 0, 2, 5}}, {{0.005f, -0.002f, 3, 0}, {0.005f, 0.4f, 4, 0}}},
       0},
  };
  for (const Case& c : cases) {
    ChainCell cc(c.chains);
    int flag = -1;
    check_cell_chains_cross(&cc.cell, flag);
    EXPECT_EQ(flag, c.flag) << c.what;
  }
  // A dropped chain is not looked at.
  ChainCell cc(cases[0].chains);
  cc.chain(1)->status = 1;
  int flag = -1;
  check_cell_chains_cross(&cc.cell, flag);
  EXPECT_EQ(flag, 0);
}

// ---------------------------------------------------------------------------
// Cut-cell triangulation

struct StoreFixture : ::testing::Test {
  void SetUp() override {
    NNODE = MAXNID = NELEM = MAXEID = 0;
    NODECAP = NODE_SLOTS;
    ELEMCAP = ELEM_SLOTS;
  }
  // Nodes at (u, v, 0) numbered 1..n (ADDNODE gives 1-based indices).
  std::vector<int> nodes_at(const std::vector<std::pair<float, float>>& p, float z = 0) {
    std::vector<int> n;
    for (const auto& q : p) {
      int node = 0, st = 0;
      ADDNODE(q.first, q.second, z, node, st);
      EXPECT_EQ(st, 0);
      n.push_back(node);
    }
    return n;
  }
  std::vector<std::vector<int>> elements(int from = 1) const {
    std::vector<std::vector<int>> e;
    for (int k = from; k <= NELEM; ++k) e.push_back({ELEMREC[k][2], ELEMREC[k][3], ELEMREC[k][4], ELEMREC[k][5]});
    return e;
  }
  // The signed area in (x, y) of a triangle element (negative: clockwise).
  static double signed_area(const std::vector<int>& e) {
    const float *a = NODXYZ[e[0]], *b = NODXYZ[e[1]], *c = NODXYZ[e[2]];
    return 0.5 * ((b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]));
  }
};

using TessellateCellTriangles = StoreFixture;

TEST_F(TessellateCellTriangles, TriangleAndQuadrilateralRules) {
  int type = 4, part = 1, status = -1;
  {  // Three points and the closing copy, nodes 11, 13, 12 -> (11, 13, 12, 12).
    int node[4] = {11, 12, 13, 11}, ends[1] = {3};
    float u[4] = {0, 1, 0, 0}, v[4] = {0, 0, 1, 0};
    tesellate_trimmed_cell(&type, &part, 4, node, u, v, 1, ends, 0, status);
    EXPECT_EQ(status, 0);
    ASSERT_EQ(NELEM, 1);
    EXPECT_EQ(elements(), (std::vector<std::vector<int>>{{11, 13, 12, 12}}));
  }
  struct Quad {
    const char* what;
    float u[5], v[5];
    std::vector<std::vector<int>> tris;  // by point index
  };
  const Quad quads[] = {
      {"square: corner 0, diagonal P0-P2", {0, 1, 1, 0, 0}, {0, 0, 1, 1, 0}, {{0, 2, 1, 1}, {0, 3, 2, 2}}},
      {"reflex corner at P1: diagonal P1-P3", {0, 0.6f, 1, 0, 0}, {0, 0.6f, 1, 1, 0}, {{3, 2, 1, 1}, {0, 3, 1, 1}}},
  };
  for (const Quad& q : quads) {
    int base = NELEM;
    int node[5] = {20, 21, 22, 23, 20}, ends[1] = {4};
    float u[5], v[5];
    std::copy(q.u, q.u + 5, u);
    std::copy(q.v, q.v + 5, v);
    tesellate_trimmed_cell(&type, &part, 5, node, u, v, 1, ends, 0, status);
    EXPECT_EQ(status, 0) << q.what;
    std::vector<std::vector<int>> want;
    for (const auto& t : q.tris) want.push_back({node[t[0]], node[t[1]], node[t[2]], node[t[3]]});
    EXPECT_EQ(elements(base + 1), want) << q.what;
  }
  // Three points or fewer: nothing, status 0.
  int base = NELEM;
  int node[3] = {1, 2, 1}, ends[1] = {2};
  float u[3] = {0, 1, 0}, v[3] = {0, 0, 0};
  tesellate_trimmed_cell(&type, &part, 3, node, u, v, 1, ends, 0, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(NELEM, base);
}

// Runs one cell and returns its elements; the points carry nodes at (u, v).
struct CellRun {
  std::vector<std::vector<int>> elems;
  int status = -1;
};

TEST_F(TessellateCellTriangles, SquareWithSquareHole) {
  // Outer square counterclockwise, hole clockwise, both with closing copies.
  std::vector<std::pair<float, float>> outer = {{0, 0}, {1, 0}, {1, 1}, {0.5f, 1}, {0, 1}};
  std::vector<std::pair<float, float>> hole = {{0.4f, 0.4f}, {0.4f, 0.6f}, {0.6f, 0.6f}, {0.6f, 0.4f}};
  std::vector<int> on = nodes_at(outer), hn = nodes_at(hole);
  std::vector<int> node;
  std::vector<float> u, v;
  auto add = [&](const std::vector<std::pair<float, float>>& p, const std::vector<int>& n) {
    for (std::size_t k = 0; k <= p.size(); ++k) {
      std::size_t m = k % p.size();
      node.push_back(n[m]);
      u.push_back(p[m].first * 4 + 10);  // the triangulation works on any range
      v.push_back(p[m].second * 4 - 3);
    }
  };
  add(outer, on);
  add(hole, hn);
  int ends[2] = {5, 10}, type = 4, part = 1, status = -1;
  tesellate_trimmed_cell(&type, &part, int(node.size()), node.data(), u.data(), v.data(), 2, ends, 0, status);
  EXPECT_EQ(status, 0);
  double area = 0;
  std::set<int> used;
  for (const auto& e : elements()) {
    EXPECT_EQ(e[2], e[3]);
    double a = signed_area(e);
    EXPECT_LT(a, 0) << "clockwise in (u, v)";
    area += -a;
    double cx = (NODXYZ[e[0]][0] + NODXYZ[e[1]][0] + NODXYZ[e[2]][0]) / 3;
    double cy = (NODXYZ[e[0]][1] + NODXYZ[e[1]][1] + NODXYZ[e[2]][1]) / 3;
    EXPECT_FALSE(cx > 0.4 && cx < 0.6 && cy > 0.4 && cy < 0.6) << "no triangle in the hole";
    used.insert(e.begin(), e.end());
  }
  EXPECT_NEAR(area, 1 - 0.04, 1e-5);
  EXPECT_EQ(used.size(), outer.size() + hole.size()) << "every boundary node used";
}

TEST_F(TessellateCellTriangles, SeparatePolygonsAndDuplicatePoints) {
  std::vector<int> n = nodes_at({{0, 0}, {0.3f, 0}, {0, 0.3f}, {1, 1}, {0.7f, 1}, {1, 0.7f}});
  // Two four-point polygons: each through the planar triangulation.
  int node[8] = {n[0], n[1], n[2], n[0], n[3], n[4], n[5], n[3]};
  float u[8] = {0, 0.3f, 0, 0, 1, 0.7f, 1, 1}, v[8] = {0, 0, 0.3f, 0, 1, 1, 0.7f, 1};
  int ends[2] = {3, 7}, type = 4, part = 1, status = -1;
  tesellate_trimmed_cell(&type, &part, 8, node, u, v, 2, ends, 1, status);
  EXPECT_EQ(status, 0);
  ASSERT_EQ(NELEM, 2);
  for (const auto& e : elements()) EXPECT_LT(signed_area(e), 0);

  // A pentagon with a doubled point: merged, no zero-length edge.
  std::vector<int> m = nodes_at({{2, 0}, {3, 0}, {3, 1}, {2.5f, 1.5f}, {2, 1}});
  int node2[7] = {m[0], m[1], m[1], m[2], m[3], m[4], m[0]};
  float u2[7] = {2, 3, 3, 3, 2.5f, 2, 2}, v2[7] = {0, 0, 0, 1, 1.5f, 1, 0};
  int ends2[1] = {6};
  int base = NELEM;
  tesellate_trimmed_cell(&type, &part, 7, node2, u2, v2, 1, ends2, 0, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(NELEM - base, 3);
  double area = 0;
  for (const auto& e : elements(base + 1)) area -= signed_area(e);
  EXPECT_NEAR(area, 1.25, 1e-5);
}

TEST_F(TessellateCellTriangles, NodesCoincidingIn3dAreMerged) {
  // A hexagon in (u, v) whose nodes 2 and 3 lie 0.001 apart in space: the
  // swap pass merges them, and no element keeps both or repeats a node.
  std::vector<int> n = nodes_at({{0, 0}, {1, 0}, {1.001f, 0}, {1, 1}, {0.5f, 1.5f}, {0, 1}});
  int node[7] = {n[0], n[1], n[2], n[3], n[4], n[5], n[0]};
  float u[7] = {0, 1, 2, 2, 1, 0, 0}, v[7] = {0, 0, 0, 1, 1.5f, 1, 0};
  int ends[1] = {6}, type = 4, part = 1, status = -1;
  tesellate_trimmed_cell(&type, &part, 7, node, u, v, 1, ends, 0, status);
  EXPECT_EQ(status, 0);
  EXPECT_GT(NELEM, 0);
  for (const auto& e : elements()) {
    EXPECT_NE(e[0], e[1]);
    EXPECT_NE(e[1], e[2]);
    EXPECT_NE(e[0], e[2]);
    EXPECT_FALSE((e[0] == n[1] || e[1] == n[1] || e[2] == n[1]) && (e[0] == n[2] || e[1] == n[2] || e[2] == n[2]));
  }
}

TEST_F(TessellateCellTriangles, FailuresAreReported) {
  std::vector<int> n = nodes_at({{0, 0}, {1, 0}, {1, 1}, {0.5f, 1.2f}, {0, 1}});
  int node[6] = {n[0], n[1], n[2], n[3], n[4], n[0]};
  float u[6] = {0, 1, 1, 0.5f, 0, 0}, v[6] = {0, 0, 1, 1.2f, 1, 0};
  int ends[1] = {5}, type = 4, part = 1, status = -1;
  // The element store fills after one triangle: the message once, status 1.
  ELEMCAP = 1;
  testing::internal::CaptureStdout();
  tesellate_trimmed_cell(&type, &part, 6, node, u, v, 1, ends, 0, status);
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(status, 1);
  EXPECT_EQ(NELEM, 1);
  EXPECT_EQ(out, "Number of elems exceeds NASIZE\n");
  ELEMCAP = ELEM_SLOTS;
  // More points than the cell buffers hold: refused, nothing appended.
  std::vector<int> big_node(CELL_POLY_POINTS + 1, n[0]);
  std::vector<float> big_u(CELL_POLY_POINTS + 1, 0), big_v(CELL_POLY_POINTS + 1, 0);
  int big_ends[1] = {CELL_POLY_POINTS};
  tesellate_trimmed_cell(&type, &part, CELL_POLY_POINTS + 1, big_node.data(), big_u.data(), big_v.data(), 1,
                         big_ends, 0, status);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(NELEM, 1);
}

// ---------------------------------------------------------------------------
// 3-D diagonal swap pass

// Two triangles over the unit square in the plane, diagonal A-C, with the
// 3-D points given; the pass runs once. Returns the swap flag and the
// diagonal's end nodes afterwards.
struct SwapRun {
  int status = -1, swapped = 0;
  std::set<int> diagonal;
  int marked = 0;
};

SwapRun run_swap(const std::vector<std::vector<float>>& xyz, const float (*uv)[2]) {
  NNODE = MAXNID = 0;
  NODECAP = NODE_SLOTS;
  std::vector<int> id;
  for (const auto& p : xyz) {
    int node = 0, st = 0;
    ADDNODE(p[0], p[1], p[2], node, st);
    id.push_back(node);
  }
  DelaunayVertex* enclosing[3];
  Triangulation* tri = start_enclosing_triangulation(enclosing);
  DelaunayVertex* list = nullptr;
  std::vector<DelaunayVertex*> v;
  for (int k = 0; k < 4; ++k) {
    v.push_back(creat_vertex(uv[k][0], uv[k][1], uv[k][0], uv[k][1], id[k], 0));
    DelaunayVertex* existing = nullptr;
    EXPECT_EQ(insert_vertex(tri, v.back(), existing), 1);
    push_vertex(list, v.back());
  }
  int err = 0;
  for (int k = 0; k < 4; ++k) insert_constrained_edge(tri, v[k], v[(k + 1) % 4], err);
  mark_outside_triangles(tri, err);
  EXPECT_EQ(err, 0);
  SwapRun r;
  swap_folded_diagonals(tri, r.status, r.swapped);
  std::vector<DelaunayTriangle*> inside;
  for (DelaunayTriangle* t = tri->first; t; t = t->next)
    if (t->mark == 0) inside.push_back(t);
    else if (t->mark == 1 && t->v[0]->id > 0 && t->v[1]->id > 0 && t->v[2]->id > 0) ++r.marked;
  // The shared edge of the two inside triangles.
  if (inside.size() == 2) {
    std::map<int, int> seen;
    for (auto* t : inside)
      for (auto* p : t->v) ++seen[p->id];
    for (auto& [node, c] : seen)
      if (c == 2) r.diagonal.insert(node);
  }
  free_triangulation(tri);
  free_vertex_list(list);
  free_enclosing_vertices(enclosing);
  return r;
}

TEST(TessellateDiagonalSwap, FoldsAndConvexity) {
  const float square[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  // The Delaunay diagonal of a square is either; find it from a flat run.
  SwapRun flat = run_swap({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, square);
  EXPECT_EQ(flat.status, 0);
  EXPECT_EQ(flat.swapped, 0) << "coplanar pair: c = 1";
  ASSERT_EQ(flat.diagonal.size(), 2u);
  bool ac = flat.diagonal.count(1) == 1;  // diagonal between points 0 and 2
  // Lift one end of the diagonal by h: the pair folds with cosine
  // 1 / (1 + h^2), the swapped pair with 1 / sqrt(1 + 2 h^2). At h = 1.6
  // (0.28 against 0.40) the pass swaps once and does not swap back.
  auto lifted = [&](float h) {
    std::vector<std::vector<float>> p = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    p[ac ? 2 : 1][2] = h;
    return p;
  };
  SwapRun fold = run_swap(lifted(1.6f), square);
  EXPECT_EQ(fold.status, 0);
  EXPECT_EQ(fold.swapped, 1);
  EXPECT_NE(fold.diagonal, flat.diagonal);
  // A gentle fold: kept.
  SwapRun gentle = run_swap(lifted(0.1f), square);
  EXPECT_EQ(gentle.swapped, 0);
  EXPECT_EQ(gentle.diagonal, flat.diagonal);

  // Concave in the plane at one end of the diagonal: never swapped.
  const float dart[4][2] = {{0, 0}, {1, 0.45f}, {0.55f, 0.5f}, {1, 0.55f}};
  SwapRun concave = run_swap({{0, 0, 0}, {1, 0.45f, 1}, {0.55f, 0.5f, 0}, {1, 0.55f, -1}}, dart);
  EXPECT_EQ(concave.swapped, 0);

  // Two nodes 0.001 apart in 3-D: the triangle is collapsed, not swapped.
  SwapRun collapsed = run_swap({{0, 0, 0}, {0.001f, 0, 0}, {1, 1, 0}, {0, 1, 0}}, square);
  EXPECT_EQ(collapsed.swapped, 0);
  EXPECT_GE(collapsed.marked, 1);
}

TEST(TessellateDiagonalSwap, ConvexityMargin) {
  DelaunayVertex e1, x, e2, d;
  e1.x = 0, e1.y = 1, x.x = 0, x.y = 0, e2.x = 1, e2.y = 0, d.x = 1, d.y = 1;
  EXPECT_EQ(check_swap_convexity(&e1, &x, &e2, &d), 1);
  d.x = -1, d.y = 2;  // concave at E1
  EXPECT_EQ(check_swap_convexity(&e1, &x, &e2, &d), -1);
}

}  // namespace
