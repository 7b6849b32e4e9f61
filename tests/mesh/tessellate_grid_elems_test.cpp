// Whole-cell elements of the tessellation grid, read back from the store.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "geometry/nurbs_eval.h"
#include "mesh/element_appenders.h"
#include "mesh/tessellate/grid_elems.h"
#include "mesh/tessellate/grid_merge.h"
#include "mesh/tessellate/tess_records.h"
#include "model/store.h"

namespace {

TEST(TessellateGridElems, DuplicateCorners) {
  struct Case {
    std::vector<int> in, out;
  };
  const Case cases[] = {
      {{1, 2, 3, 4}, {1, 2, 3, 4}}, {{1, 1, 3, 4}, {1, 3, 4}}, {{1, 2, 2, 4}, {1, 2, 4}},
      {{1, 2, 3, 1}, {1, 2, 3}},    {{1, 2, 3, 3}, {1, 2, 3}}, {{1, 1, 2, 2}, {1, 2}},
      {{1, 2, 1, 2}, {1, 2, 1, 2}},  // the fourth differs from the third and the first
  };
  for (const Case& c : cases) {
    int nd[4] = {c.in[0], c.in[1], c.in[2], c.in[3]};
    int count = 4;
    remove_duplicate_corners(nd, count);
    EXPECT_EQ(std::vector<int>(nd, nd + count), c.out);
  }
}

// A grid of nu x nv lines whose grid point (i, j) carries node 10 i + j + 1
// (all positive), and its cell table.
struct Grid {
  int nu, nv;
  std::vector<std::vector<int>> rows;
  std::vector<int*> node;
  std::vector<std::vector<TessCell>> cell_rows;
  std::vector<TessCell*> cells;
  Grid(int nu_, int nv_) : nu(nu_), nv(nv_), rows(nu_, std::vector<int>(nv_)), cell_rows(nu_ - 1, std::vector<TessCell>(nv_ - 1)) {
    for (int i = 0; i < nu; ++i) {
      for (int j = 0; j < nv; ++j) rows[i][j] = 10 * i + j + 1;
      node.push_back(rows[i].data());
    }
    for (auto& r : cell_rows) cells.push_back(r.data());
  }
};

struct GridElems : ::testing::Test {
  void SetUp() override {
    NELEM = MAXEID = 0;
    ELEMCAP = ELEM_SLOTS;
  }
  static std::vector<std::vector<int>> elements() {
    std::vector<std::vector<int>> e;
    for (int k = 1; k <= NELEM; ++k) e.push_back({ELEMREC[k][2], ELEMREC[k][3], ELEMREC[k][4], ELEMREC[k][5]});
    return e;
  }
};
using TessellateGridElemsStore = GridElems;

TEST_F(TessellateGridElemsStore, WholeCellsAndMergedBorder) {
  Grid g(3, 3);
  g.cell_rows[1][1].status = 1;  // cut: left for the polygons
  g.rows[0][2] = g.rows[0][1];   // a merged seam on the border: a triangle
  g.rows[2][0] = -1;             // a corner without a node: no element
  int err = -1;
  classfy_cells_and_create_elems(4, 1, 3, 3, g.cells.data(), g.node.data(), 0, 0, err);
  EXPECT_EQ(err, 0);
  EXPECT_EQ(elements(), (std::vector<std::vector<int>>{{1, 2, 12, 11}, {2, 13, 12, 12}}));
  EXPECT_EQ(g.cell_rows[0][0].status, 2);
  EXPECT_EQ(g.cell_rows[1][0].status, 0);
  // Later, with the node of the missing corner: only that cell is made.
  g.rows[2][0] = 21;
  check_cells_and_create_elems(4, 1, 3, 3, g.cells.data(), g.node.data(), err);
  EXPECT_EQ(err, 0);
  ASSERT_EQ(NELEM, 3);
  EXPECT_EQ(elements()[2], (std::vector<int>{11, 12, 22, 21}));
  EXPECT_EQ(g.cell_rows[1][1].status, 1);
}

TEST_F(TessellateGridElemsStore, CollapsedSides) {
  struct Case {
    int side;
    std::vector<std::vector<int>> elems;
  };
  // 3 x 2 lines: cells (0, 0) and (1, 0).
  const Case cases[] = {
      {1, {{1, 2, 12, 12}, {11, 12, 22, 22}}},
      {2, {{11, 12, 22, 21}, {1, 12, 11, 11}}},
      {3, {{1, 2, 11, 11}, {11, 12, 21, 21}}},
      {4, {{1, 2, 12, 11}, {11, 12, 22, 22}}},
  };
  for (const Case& c : cases) {
    NELEM = MAXEID = 0;
    Grid g(3, 2);
    int err = -1;
    classfy_cells_and_create_elems(4, 1, 3, 2, g.cells.data(), g.node.data(), 1, c.side, err);
    EXPECT_EQ(err, 0);
    EXPECT_EQ(elements(), c.elems) << "side " << c.side;
  }
  Grid g(3, 2);
  NELEM = 0;
  int err = -1;
  classfy_cells_and_create_elems(4, 1, 3, 2, g.cells.data(), g.node.data(), 1, 7, err);
  EXPECT_EQ(NELEM, 0);
  classfy_cells_and_create_elems(4, 1, 1, 2, g.cells.data(), g.node.data(), 0, 0, err);
  EXPECT_EQ(err, 1);
}

TEST_F(TessellateGridElemsStore, ElementStoreFull) {
  Grid g(3, 3);
  ELEMCAP = 1;
  int err = 0;
  testing::internal::CaptureStdout();
  classfy_cells_and_create_elems(4, 1, 3, 3, g.cells.data(), g.node.data(), 0, 0, err);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "classfy_cells_and_create_elems: elms exceed limit\n");
  EXPECT_EQ(err, 1);
  EXPECT_EQ(NELEM, 1);
}

TEST_F(TessellateGridElemsStore, UntrimmedGridWithBothPoleSides) {
  // 3 x 4 lines, sides 1 and 3 collapsed: quadrilaterals for j = 1 only,
  // then the triangle column of side 1 and that of side 3.
  Grid g(3, 4);
  const int side[5] = {0, 1, 0, 1, 0};
  int err = -1;
  create_grid_elements(4, 1, g.node.data(), 3, 4, 1, side, err);
  EXPECT_EQ(err, 0);
  EXPECT_EQ(elements(), (std::vector<std::vector<int>>{{2, 3, 13, 12},
                                                        {12, 13, 23, 22},
                                                        {1, 2, 12, 12},
                                                        {11, 12, 22, 22},
                                                        {3, 4, 13, 13},
                                                        {13, 14, 23, 23}}));
  // No collapsed side: one quadrilateral per cell.
  NELEM = 0;
  create_grid_elements(4, 1, g.node.data(), 3, 4, 0, side, err);
  EXPECT_EQ(NELEM, 6);
}

TEST_F(TessellateGridElemsStore, UntrimmedBoundarySequence) {
  Grid g(3, 3);
  int b[4000], ok = -1, count = -1;
  output_untrimmed_surf_boundary(3, 3, g.node.data(), b, ok, count);
  EXPECT_EQ(ok, 1);
  EXPECT_EQ(std::vector<int>(b, b + count), (std::vector<int>{1, 11, 21, 22, 23, 13, 3, 2, 1}));
  // A pole along i = 0: its repeats are written once.
  g.rows[0][1] = g.rows[0][2] = 1;
  output_untrimmed_surf_boundary(3, 3, g.node.data(), b, ok, count);
  EXPECT_EQ(std::vector<int>(b, b + count), (std::vector<int>{1, 11, 21, 22, 23, 13, 1}));
  // 2 (nu + nv) - 3 = 3999 fits, 4001 does not.
  Grid fits(2, 1999), over(2, 2000);
  output_untrimmed_surf_boundary(2, 1999, fits.node.data(), b, ok, count);
  EXPECT_EQ(ok, 1);
  EXPECT_EQ(count, 3999);
  EXPECT_EQ(b[count - 1], b[0]);
  testing::internal::CaptureStdout();
  output_untrimmed_surf_boundary(2, 2000, over.node.data(), b, ok, count);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "output_untrimmed_surf_boundary: exceed limit.\n");
  EXPECT_EQ(ok, 0);
  EXPECT_EQ(count, 0);
}

TEST(TessellateGridMerge, PoleSideNodesAndPoints) {
  CURSURF.umin = 0, CURSURF.umax = 1, CURSURF.vmin = 0, CURSURF.vmax = 1;
  // One closed loop whose first (and last) point is the pole node 9 on v = 0.
  int bnode[12] = {9, 2, 3, 9};
  float bu[12] = {0.5f, 1, 0, 0.5f}, bv[12] = {0, 1, 1, 0};
  int ends[1] = {4};
  int pole = 0;
  find_collapsed_side_node(bnode, 1, ends, bu, bv, 1, pole);
  EXPECT_EQ(pole, 9);
  find_collapsed_side_node(bnode, 1, ends, bu, bv, 2, pole);
  EXPECT_EQ(pole, 3);  // the first point on u = umin
  find_collapsed_side_node(bnode, 1, ends, bu, bv, 0, pole);
  EXPECT_EQ(pole, -1);
  int status = -1;
  // Too small for the rebuilt loop: refused, nothing changed.
  split_collapsed_side_points(bnode, 1, ends, bu, bv, 1, 9, 5, status);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(ends[0], 4);
  EXPECT_EQ(bu[0], 0.5f);
  split_collapsed_side_points(bnode, 1, ends, bu, bv, 1, 9, 12, status);
  EXPECT_EQ(status, 0);
  ASSERT_EQ(ends[0], 6);
  EXPECT_EQ(std::vector<int>(bnode, bnode + 6), (std::vector<int>{9, 9, 2, 3, 9, 9}));
  EXPECT_EQ(std::vector<float>(bu, bu + 6), (std::vector<float>{0, 1, 1, 0, 0, 1}));
  EXPECT_EQ(std::vector<float>(bv, bv + 6), (std::vector<float>{0, 0, 1, 1, 0, 0}));
  // The grid side 2 (i = 0) becomes one node.
  Grid g(3, 3);
  g.rows[0][0] = -1;
  merge_collapsed_side_nodes(g.node.data(), 3, 3, 1, 2);
  EXPECT_EQ(g.rows[0][0], -1);
  EXPECT_EQ(g.rows[0][1], 2);
  EXPECT_EQ(g.rows[0][2], 2);
  EXPECT_EQ(g.rows[1][0], 11);
}

TEST(TessellateGridMerge, MergeToleranceAndSeam) {
  struct Case {
    float lu, lv, tol2;
  };
  for (const Case& c : {Case{10, 20, 0.0025f}, Case{0.005f, 1, 1e-4f}, Case{0.3f, 1, 0.0009f}}) {
    float tol2 = 0;
    compute_merge_tolerance(c.lu, c.lv, tol2);
    EXPECT_FLOAT_EQ(tol2, c.tol2) << c.lu << " " << c.lv;
  }
  // A cylinder of 3 x 3 grid points closed in v: the column j = 2 lies on
  // j = 0 with nodes of its own. Row i = 0 is a pole (one point).
  NNODE = MAXNID = 0;
  NODECAP = NODE_SLOTS;
  Grid g(3, 3);
  const float ang[3] = {0, 2.0944f, 6.2831853f};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      float r = i == 0 ? 0 : 1;
      int n = 0, st = 0;
      ADDNODE(r * std::cos(ang[j]), r * std::sin(ang[j]), float(i), n, st);
      g.rows[i][j] = n;
    }
  g.rows[2][1] = -1;  // no node yet: never merged
  merge_trimmed_boundary_grid_nodes(g.node.data(), 3, 3, 0.0025f);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(g.rows[i][2], g.rows[i][0]) << "seam row " << i;
  EXPECT_EQ(g.rows[0][1], g.rows[0][0]) << "pole";
  EXPECT_EQ(g.rows[1][1], 5);
  EXPECT_EQ(g.rows[2][1], -1);
}

}  // namespace
