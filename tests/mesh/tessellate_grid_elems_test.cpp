// Whole-cell elements of the tessellation grid, read back from the store.
#include <gtest/gtest.h>

#include <vector>

#include "mesh/tessellate/grid_elems.h"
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

}  // namespace
