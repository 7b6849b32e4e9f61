// The trim-loop march through a 2 x 2 grid of the plane x = 10u, y = 10v
// (lines 0, 0.5, 1) and the adaptive surface grid's starting counts and
// refinement.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "graphics/view_commands.h"
#include "mesh/element_appenders.h"
#include "mesh/front3d/avl_trees.h"
#include "mesh/tessellate/surf_grid.h"
#include "mesh/tessellate/tess_records.h"
#include "mesh/tessellate/trim_march.h"
#include "model/store.h"
#include "geometry/surf_fixture.h"
#include "tessellate_fixture.h"

namespace {

struct TessellateMarch : ::testing::Test {
  tess_fixture::Plane plane;
  const float U[3] = {0, 0.5f, 1}, V[3] = {0, 0.5f, 1};
  int rows[3][3] = {{-1, -1, -1}, {-1, -1, -1}, {-1, -1, -1}};
  int* node[3] = {rows[0], rows[1], rows[2]};
  TessCell cells[2][2];
  TessCell* cell_rows[2] = {cells[0], cells[1]};
  GridLineCrossings cross[3];
  std::vector<int> bnode;
  std::vector<float> bu, bv;
  ~TessellateMarch() override {
    free_cell_table_chains(cell_rows, 2, 2);
    for (auto& c : cross) free_avl_tree(&c.root);
  }
  void loop(const std::vector<std::pair<float, float>>& pts) {
    for (auto [u, v] : pts) {
      int n = 0, st = 0;
      ADDNODE(10 * u, 10 * v, 0, n, st);
      bnode.push_back(n), bu.push_back(u), bv.push_back(v);
    }
  }
  int march() {
    int err = -1;
    create_its_node_chain(plane.s, plane.net, nullptr, nullptr, nullptr, 0, int(bnode.size()) - 1, bnode.data(),
                          bu.data(), bv.data(), U, V, 3, 3, node, cross, cell_rows, err);
    return err;
  }
  std::vector<float> crossings(int j) {
    std::vector<float> x(size_t(cross[j].count) + 1);
    int n = 0;
    number_avl_tree_nodes(cross[j].root, x.data(), &n);
    x.resize(size_t(n));
    return x;
  }
  int chains(int i, int j) {
    int n = 0;
    for (ItsNodeChain* c = cells[i][j].first; c; c = c->next) ++n;
    return n;
  }
};

// The right side of the loop runs along the grid line u = 0.5: no chain
// for it, the grid point it passes marked, the v line it crosses given
// u = 0.5 once; the cells right of the line untouched.
TEST_F(TessellateMarch, AlongAGridLine) {
  loop({{0.25f, 0.25f}, {0.5f, 0.25f}, {0.5f, 0.75f}, {0.25f, 0.75f}, {0.25f, 0.25f}});
  ASSERT_EQ(march(), 0);
  EXPECT_EQ(rows[1][1], 0);
  EXPECT_EQ(crossings(1), (std::vector<float>{0.25f, 0.5f}));
  EXPECT_EQ(chains(1, 0) + chains(1, 1), 0);
  EXPECT_EQ(cells[1][0].status, 0);
  ASSERT_EQ(chains(0, 0), 2);
  ASSERT_EQ(chains(0, 1), 1);
  // The lower-left cell's piece runs from the loop's start to its point on
  // the right side (a boundary point, not a crossing).
  const ItsNodeChain* c = cells[0][0].first;
  EXPECT_EQ(c->first->node, bnode[0]);
  EXPECT_EQ(c->last->node, bnode[1]);
  EXPECT_EQ(c->last->code, 2);
  EXPECT_EQ(c->last->crossing, 0);
  // Interior nodes: the marked point gets one; no other point lies between
  // the crossings.
  int err = -1;
  const int ends[1] = {5};
  const int before = NNODE;
  generate_interior_grid_nodes(plane.s, plane.net, nullptr, nullptr, U, V, 3, 3, node, cross, 1, ends, bu.data(),
                               bv.data(), err);
  EXPECT_EQ(err, 0);
  EXPECT_EQ(NNODE, before + 1);
  EXPECT_EQ(rows[1][1], before + 1);
  EXPECT_NEAR(NODXYZ[rows[1][1]][0], 5, 1e-5);
}

// A loop edge through the grid corner (0.5, 0.5): the corner gets one
// model node shared by the chain that leaves through it and the one that
// enters the diagonal cell.
TEST_F(TessellateMarch, ThroughAGridCorner) {
  loop({{0.25f, 0.25f}, {0.75f, 0.75f}, {0.25f, 0.75f}, {0.25f, 0.25f}});
  const int before = NNODE;
  ASSERT_EQ(march(), 0);
  ASSERT_GT(rows[1][1], before);
  EXPECT_NEAR(NODXYZ[rows[1][1]][0], 5, 1e-4);
  EXPECT_NEAR(NODXYZ[rows[1][1]][1], 5, 1e-4);
  ASSERT_GE(chains(0, 0), 1);
  ASSERT_GE(chains(1, 1), 1);
  const ItsNodeChain* out = cells[0][0].first;
  EXPECT_EQ(out->last->code, 6);
  EXPECT_EQ(out->last->node, rows[1][1]);
  const ItsNodeChain* in = cells[1][1].first;
  EXPECT_EQ(in->first->code, 8);
  EXPECT_EQ(in->first->node, rows[1][1]);
  EXPECT_EQ(cells[1][0].status, 0) << "the cell beside the corner is not entered";
  // A loop whose last node differs from its first is closed onto it.
  EXPECT_EQ(bnode.back(), bnode.front());
}

// A loop edge passing 0.0018 beside the corner (0.5, 0.5), within 5 t
// (t = 0.001) of it: it leaves through the corner, so the cell it would
// only graze keeps no sliver of a chain and its whole-cell element no
// crossing node on its side.
TEST_F(TessellateMarch, CrossingBesideACornerLeavesThroughIt) {
  loop({{0.25f, 0.25f}, {0.75f, 0.7536f}, {0.25f, 0.75f}, {0.25f, 0.25f}});
  ASSERT_EQ(march(), 0);
  ASSERT_EQ(chains(0, 0), 2);
  EXPECT_EQ(cells[0][0].first->last->code, 6);
  EXPECT_EQ(cells[0][0].first->last->node, rows[1][1]);
  EXPECT_NEAR(NODXYZ[rows[1][1]][0], 5, 1e-4);
  ASSERT_GE(chains(1, 1), 1);
  EXPECT_EQ(cells[1][1].first->first->code, 8);
  int grazing = 0;
  for (ItsNodeChain* c = cells[0][1].first; c; c = c->next)
    for (ItsectNode* p = c->first; p; p = p->next)
      if (std::fabs(p->u - 0.5f) < 0.01f && std::fabs(p->v - 0.5f) < 0.01f && p->code != 5) ++grazing;
  EXPECT_EQ(grazing, 0);
}

// A loop wholly inside one cell: one chain through all its points, no
// crossing, no marked point.
TEST_F(TessellateMarch, InsideOneCell) {
  loop({{0.1f, 0.1f}, {0.3f, 0.1f}, {0.2f, 0.3f}, {0.1f, 0.1f}});
  ASSERT_EQ(march(), 0);
  ASSERT_EQ(chains(0, 0), 1);
  int n = 0;
  for (ItsectNode* p = cells[0][0].first->first; p; p = p->next, ++n) EXPECT_EQ(p->code, 0);
  EXPECT_EQ(n, 4);
  for (auto& c : cross) EXPECT_EQ(c.count, 0);
  for (auto& r : rows)
    for (int e : r) EXPECT_EQ(e, -1);
}

// Crossing values within the insertion tolerance of a held one count once.
TEST(TessellateMarchCrossings, InsertionWithinATolerance) {
  AvlTreeNode* root = nullptr;
  int err = -1;
  const double tol = 0.01;
  struct Case {
    double key;
    int inserted;
  };
  for (Case c : {Case{0.5, 1}, Case{0.505, 0}, Case{0.495, 0}, Case{0.52, 1}, Case{0.3, 1}, Case{0.51, 0}})
    EXPECT_EQ(add_new_data_to_avl_tree(&root, c.key, tol, err), c.inserted) << c.key;
  EXPECT_EQ(err, 0);
  float keys[8];
  int n = 0;
  number_avl_tree_nodes(root, keys, &n);
  EXPECT_EQ(std::vector<float>(keys, keys + n), (std::vector<float>{0.3f, 0.5f, 0.52f}));
  free_avl_tree(&root);
}

// Starting counts: a bilinear plane stays at 2 x 2 cells when its edges
// are short; at high shading quality a cubic with 10 control points a way
// starts with at least 8 cells; the trees hold every line once, numbered
// in order.
TEST(TessellateSurfGrid, StartingCountsAndRefinement) {
  surf_fixture::reset_store();
  const int plane = surf_fixture::store_square_plane(10);
  LOADCURSURF(plane);
  SurfNet net = nullptr;
  int err = 0;
  input_nurbs_surface_control(plane, CURSURF.n, CURSURF.m, &net, err);
  const int saved = SHADEQUALITY;
  SHADEQUALITY = 1;
  {
    SurfGrid g;
    set_memory_for_surf_grid_points(plane, net, nullptr, &g.ptree, &g.utree, &g.vtree, 0.01f, 20.0f, 1.0f, 10, 10,
                                    g.U, g.V, g.nu, g.nv, err);
    EXPECT_EQ(err, 0);
    EXPECT_EQ(g.nu, 3);
    EXPECT_EQ(g.nv, 3);
  }
  {
    // Edges of 5 against a largest length of 2: halved to 1.25.
    SurfGrid g;
    set_memory_for_surf_grid_points(plane, net, nullptr, &g.ptree, &g.utree, &g.vtree, 0.01f, 2.0f, 0.1f, 10, 10,
                                    g.U, g.V, g.nu, g.nv, err);
    EXPECT_EQ(err, 0);
    EXPECT_EQ(g.nu, 9);
    ASSERT_EQ(int(g.U.size()), g.nu);
    for (int k = 0; k < g.nu; ++k) EXPECT_NEAR(g.U[size_t(k)], k / 8.0, 1e-6);
  }
  free_nurbs_surface_control(CURSURF.n, CURSURF.m, &net);

  const int wavy = surf_fixture::store(surf_fixture::wavy(10, 4, 3, 3, false));
  LOADCURSURF(wavy);
  input_nurbs_surface_control(wavy, CURSURF.n, CURSURF.m, &net, err);
  SHADEQUALITY = 2;
  {
    // Extents that ask for 2 cells are raised to the span count (8).
    SurfGrid g;
    set_memory_for_surf_grid_points(wavy, net, nullptr, &g.ptree, &g.utree, &g.vtree, 100.0f, 1e6f, 1e5f, 1e3, 1e3,
                                    g.U, g.V, g.nu, g.nv, err);
    EXPECT_EQ(err, 0);
    EXPECT_GE(g.nu - 1, 8);
    EXPECT_LE(g.nu - 1, 12);
  }
  {
    // The deviation test refines the wavy surface: every grid edge's
    // midpoint within the tolerance of its chord or shorter than 1.6 x
    // the smallest length.
    SHADEQUALITY = 1;
    SurfGrid g;
    const float tol = 0.05f;
    set_memory_for_surf_grid_points(wavy, net, nullptr, &g.ptree, &g.utree, &g.vtree, tol * tol, 100.0f, 0.01f, 10,
                                    8, g.U, g.V, g.nu, g.nv, err);
    EXPECT_EQ(err, 0);
    EXPECT_GT(g.nu, 10);
    EXPECT_GT(g.nv, 3);
    for (int k = 1; k < g.nu; ++k) EXPECT_GT(g.U[size_t(k)], g.U[size_t(k - 1)]);
  }
  SHADEQUALITY = saved;
  free_nurbs_surface_control(CURSURF.n, CURSURF.m, &net);
}

// The angle test of the grid edges, on the plane x = 10u, y = 10v: the
// samples lie on the chord unless the end B is lifted off the plane; a
// lift of 0.5 over 10 turns the chord by 2.86 degrees (kept), 0.55 by
// 3.15 (refined). The test has no upper length, only the lower one, and
// an edge whose ends coincide is refined when a sample moves away.
TEST(TessellateSurfGrid, AngleTestOfAGridEdge) {
  tess_fixture::Plane plane;
  struct Case {
    const char* what;
    SurfPoint a, b;
    float max_len, min_len;
    int angle, deviation;
  };
  const SurfPoint origin{0, 0, 0, 0, 0};
  const Case cases[] = {
      {"straight edge", origin, {1, 0, 10, 0, 0}, 100, 0.1f, 0, 0},
      {"straight edge longer than the largest length", origin, {1, 0, 10, 0, 0}, 1, 0.1f, 0, 1},
      {"chord turned 2.86 degrees", origin, {1, 0, 10, 0, 0.5f}, 100, 0.1f, 0, 1},
      {"chord turned 3.15 degrees", origin, {1, 0, 10, 0, 0.55f}, 100, 0.1f, 1, 1},
      {"turned but shorter than 1.6 x the smallest", origin, {1, 0, 10, 0, 1}, 100, 7, 0, 0},
      {"turned diagonal", origin, {1, 1, 10, 10, 1}, 100, 0.1f, 1, 1},
      {"ends coincide, samples move", origin, {0, 1, 0, 0, 0}, 100, 0.1f, 1, 1},
      {"ends coincide, samples stay", {0.5f, 0.5f, 5, 5, 0}, {0.5f, 0.5f, 5, 5, 0}, 100, 0.1f, 0, 0},
  };
  const float tol2 = 0.01f;
  for (const Case& c : cases) {
    EXPECT_EQ(check_segment_angle(plane.s, plane.net, nullptr, nullptr, &c.a, &c.b, tol2, &c.max_len, &c.min_len),
              c.angle)
        << c.what;
    EXPECT_EQ(
        check_segment_deviation(plane.s, plane.net, nullptr, nullptr, &c.a, &c.b, tol2, &c.max_len, &c.min_len),
        c.deviation)
        << c.what;
  }
}

// With the angle switch on, the grid refines a curved surface until its
// edges bend less than about 3 degrees however long they are, and leaves
// a plane at its starting cells even with a small largest length.
TEST(TessellateSurfGrid, RefinementByAngle) {
  const int saved_mode = grid_refine_by_angle, saved_quality = SHADEQUALITY;
  grid_refine_by_angle = 1;
  SHADEQUALITY = 1;
  surf_fixture::reset_store();
  const int plane = surf_fixture::store_square_plane(10);
  const int wavy = surf_fixture::store(surf_fixture::wavy(10, 4, 3, 3, false));
  int counts[2][2] = {};
  for (int mode = 0; mode < 2; ++mode) {
    grid_refine_by_angle = mode;
    for (int k = 0; k < 2; ++k) {
      const int s = k == 0 ? plane : wavy;
      LOADCURSURF(s);
      SurfNet net = nullptr;
      int err = 0;
      input_nurbs_surface_control(s, CURSURF.n, CURSURF.m, &net, err);
      ASSERT_EQ(err, 0);
      SurfGrid g;
      // Largest length 2: the deviation test splits every edge above it,
      // the angle test ignores it.
      set_memory_for_surf_grid_points(s, net, nullptr, &g.ptree, &g.utree, &g.vtree, 1.0f, 2.0f, 0.01f, 10, 8, g.U,
                                      g.V, g.nu, g.nv, err);
      EXPECT_EQ(err, 0);
      counts[mode][k] = (g.nu - 1) * (g.nv - 1);
      free_nurbs_surface_control(CURSURF.n, CURSURF.m, &net);
    }
  }
  grid_refine_by_angle = saved_mode;
  SHADEQUALITY = saved_quality;
  EXPECT_EQ(counts[1][0], 4) << "the plane by angle";
  EXPECT_GT(counts[0][0], 4) << "the plane by length";
  EXPECT_GT(counts[1][1], counts[1][0]) << "the wavy surface by angle";
}

}  // namespace
