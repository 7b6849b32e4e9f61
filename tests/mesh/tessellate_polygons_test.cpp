// Cut-cell polygons of the grid tessellation: the unit cell (0, 0) of a
// 2 x 2 grid on the plane x = 10u, y = 10v, its chains given by hand.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "mesh/tessellate/cell_polygons.h"
#include "mesh/tessellate/tess_records.h"
#include "model/store.h"
#include "tessellate_fixture.h"

namespace {

struct Pt {
  float u, v;
  int node, code;
};

struct TessellatePolygons : ::testing::Test {
  tess_fixture::Plane plane;
  TessCell cell;
  int row0[2] = {-1, -1}, row1[2] = {-1, -1};
  int* node[2] = {row0, row1};
  const float U[2] = {0, 1}, V[2] = {0, 1};
  std::unique_ptr<CellPolygons> out{new CellPolygons};

  void TearDown() override { free_cell_chains(&cell); }
  void chains(const std::vector<std::vector<Pt>>& list) {
    for (const auto& pts : list) {
      ItsNodeChain* c = create_its_node_chain();
      for (const Pt& p : pts) append_chain_node(c, create_itsect_node(p.u, p.v, p.node, p.code ? 1 : 0, p.code));
      append_cell_chain(&cell, c);
    }
  }
  void run() { generate_cell_polygons(plane.s, plane.net, nullptr, &cell, 0, 0, 0, 1, 0, 1, U, V, node, out.get()); }
  // Polygon k as (u, v) pairs.
  std::vector<std::pair<float, float>> polygon(int k) const {
    std::vector<std::pair<float, float>> p;
    int first = k == 0 ? 0 : out->ends[k - 1] + 1;
    for (int m = first; m <= out->ends[k]; ++m) p.push_back({out->u[m], out->v[m]});
    return p;
  }
  std::vector<int> nodes(int k) const {
    int first = k == 0 ? 0 : out->ends[k - 1] + 1;
    return std::vector<int>(out->node + first, out->node + out->ends[k] + 1);
  }
};

using P = std::vector<std::pair<float, float>>;

TEST_F(TessellatePolygons, CrossingChainTakesTheCornersOnItsLeft) {
  struct Case {
    const char* what;
    std::vector<Pt> chain;
    P polygon;
  };
  const Case cases[] = {
      {"side 4 to side 2: corners 6 and 7",
       {{0, 0.5f, 1, 4}, {0.5f, 0.4f, 2, 0}, {1, 0.5f, 3, 2}},
       {{0, 0.5f}, {0.5f, 0.4f}, {1, 0.5f}, {1, 1}, {0, 1}, {0, 0.5f}}},
      {"side 2 to side 4: corners 8 and 5",
       {{1, 0.5f, 3, 2}, {0.5f, 0.4f, 2, 0}, {0, 0.5f, 1, 4}},
       {{1, 0.5f}, {0.5f, 0.4f}, {0, 0.5f}, {0, 0}, {1, 0}, {1, 0.5f}}},
  };
  for (const Case& c : cases) {
    free_cell_chains(&cell);
    cell.status = 0;
    row0[0] = row0[1] = row1[0] = row1[1] = -1;
    NNODE = MAXNID = 100;
    chains({c.chain});
    run();
    EXPECT_EQ(out->status, 0) << c.what;
    ASSERT_EQ(out->npoly, 1) << c.what;
    EXPECT_EQ(out->separate, 0) << c.what;
    EXPECT_EQ(polygon(0), c.polygon) << c.what;
    EXPECT_EQ(get_polygon_orientation(out->u, out->v, 0, out->ends[0]), 1) << c.what;
    // Two corner nodes made at their 3-D points and kept in the grid table.
    EXPECT_EQ(NNODE, 102) << c.what;
    std::vector<int> n = nodes(0);
    EXPECT_EQ(n.front(), n.back());
    for (int k : {3, 4}) {
      EXPECT_GT(n[k], 100);
      EXPECT_FLOAT_EQ(NODXYZ[n[k]][0], 10 * polygon(0)[k].first);
      EXPECT_FLOAT_EQ(NODXYZ[n[k]][1], 10 * polygon(0)[k].second);
    }
  }
  EXPECT_GT(row0[0], 100);  // corner 8 of the second case
  EXPECT_GT(row1[0], 100);  // corner 5
}

TEST_F(TessellatePolygons, CornerWithAGridNodeUsesIt) {
  row1[1] = 55;  // corner 6
  row0[1] = 56;  // corner 7
  chains({{{0, 0.5f, 1, 4}, {1, 0.5f, 3, 2}}});
  run();
  ASSERT_EQ(out->npoly, 1);
  EXPECT_EQ(nodes(0), (std::vector<int>{1, 3, 55, 56, 1}));
  EXPECT_EQ(NNODE, 100);
}

TEST_F(TessellatePolygons, HoleInsideIsOrderedAfterTheOuterPolygon) {
  chains({{{0.4f, 0.4f, 10, 0}, {0.4f, 0.6f, 11, 0}, {0.6f, 0.6f, 12, 0}, {0.6f, 0.4f, 13, 0}, {0.4f, 0.4f, 10, 0}},
          {{0, 0.2f, 1, 4}, {1, 0.2f, 2, 2}}});
  run();
  EXPECT_EQ(out->status, 0);
  ASSERT_EQ(out->npoly, 2);
  EXPECT_EQ(out->separate, 0);
  EXPECT_EQ(polygon(0), (P{{0, 0.2f}, {1, 0.2f}, {1, 1}, {0, 1}, {0, 0.2f}}));
  EXPECT_EQ(nodes(1), (std::vector<int>{10, 11, 12, 13, 10}));
  EXPECT_EQ(get_polygon_orientation(out->u, out->v, out->ends[0] + 1, out->ends[1]), -1);
  EXPECT_EQ(out->npoint, 10);
}

TEST_F(TessellatePolygons, ClosedChainCounterclockwiseNeedsNoCorner) {
  chains({{{0.4f, 0.4f, 10, 0}, {0.6f, 0.4f, 13, 0}, {0.6f, 0.6f, 12, 0}, {0.4f, 0.6f, 11, 0}, {0.4f, 0.4f, 10, 0}}});
  run();
  EXPECT_EQ(out->status, 0);
  ASSERT_EQ(out->npoly, 1);
  EXPECT_EQ(nodes(0), (std::vector<int>{10, 13, 12, 11, 10}));
  EXPECT_EQ(NNODE, 100);
  EXPECT_EQ(row0[0], -1);
}

TEST_F(TessellatePolygons, TwoCornersGiveSeparatePolygons) {
  chains({{{1, 0.3f, 1, 2}, {0.7f, 0, 2, 1}}, {{0, 0.7f, 3, 4}, {0.3f, 1, 4, 3}}});
  run();
  EXPECT_EQ(out->status, 0);
  ASSERT_EQ(out->npoly, 2);
  EXPECT_EQ(out->separate, 1);
  EXPECT_EQ(polygon(0), (P{{1, 0.3f}, {0.7f, 0}, {1, 0}, {1, 0.3f}}));
  EXPECT_EQ(polygon(1), (P{{0, 0.7f}, {0.3f, 1}, {0, 1}, {0, 0.7f}}));
}

TEST_F(TessellatePolygons, ChainClosingAlongItsOwnSide) {
  // A bump on side 1, start ahead of its end: closed by the side itself.
  chains({{{0.7f, 0, 1, 1}, {0.45f, 0.5f, 2, 0}, {0.2f, 0, 3, 1}}});
  run();
  EXPECT_EQ(out->status, 0);
  ASSERT_EQ(out->npoly, 1);
  EXPECT_EQ(nodes(0), (std::vector<int>{1, 2, 3, 1}));
  EXPECT_EQ(NNODE, 100);
}

TEST_F(TessellatePolygons, ChainsJoinedAtAnInsideNode) {
  chains({{{0, 0.5f, 1, 4}, {0.5f, 0.5f, 5, 0}}, {{0.5f, 0.5f, 5, 0}, {1, 0.5f, 3, 2}}});
  row1[1] = 55, row0[1] = 56;
  run();
  EXPECT_EQ(out->status, 0);
  ASSERT_EQ(out->npoly, 1);
  EXPECT_EQ(nodes(0), (std::vector<int>{1, 5, 3, 55, 56, 1}));
}

TEST_F(TessellatePolygons, Refusals) {
  {  // Two chains crossing: status 2, no polygon.
    chains({{{0, 0.5f, 1, 4}, {1, 0.5f, 2, 2}}, {{0.5f, 0, 3, 1}, {0.5f, 1, 4, 3}}});
    run();
    EXPECT_EQ(out->status, 2);
    EXPECT_EQ(out->npoly, 0);
  }
  {  // 51 chains starting on side 1: status 1.
    free_cell_chains(&cell);
    std::vector<std::vector<Pt>> many;
    for (int k = 0; k < 51; ++k) many.push_back({{0.01f * (k + 1), 0, 10 + 2 * k, 1}, {0.01f * (k + 1), 1, 11 + 2 * k, 3}});
    chains(many);
    run();
    EXPECT_EQ(out->status, 1);
    EXPECT_EQ(out->npoly, 0);
  }
  {  // A single chain with both ends inside on different nodes.
    free_cell_chains(&cell);
    chains({{{0.3f, 0.3f, 1, 0}, {0.6f, 0.6f, 2, 0}, {0.3f, 0.6f, 3, 0}}});
    run();
    EXPECT_EQ(out->status, 1);
  }
  {  // An untouched cell: nothing, status 0.
    free_cell_chains(&cell);
    cell.status = 0;
    run();
    EXPECT_EQ(out->status, 0);
    EXPECT_EQ(out->npoly, 0);
  }
}

}  // namespace
