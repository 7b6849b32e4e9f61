#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "geometry/geometry_base.h"
#include "model/compaction.h"
#include "model/nodes_elements.h"
#include "model/parts.h"
#include "model/smooth_region.h"
#include "model/store.h"

namespace {

// A strip of nx x ny unit quads in the xy plane; the columns from `fold_at`
// on are turned up about the line x = fold_at by 90 degrees.
struct Grid {
  int nx, ny;
  std::vector<int> node;  // (nx + 1) * (ny + 1)
  std::vector<int> elem;  // nx * ny, row by row
  int at(int i, int j) const { return node[size_t(j * (nx + 1) + i)]; }
  int quad(int i, int j) const { return elem[size_t(j * nx + i)]; }
};

Grid make_grid(int part, int nx, int ny, int fold_at = 1000) {
  Grid g{nx, ny, {}, {}};
  for (int j = 0; j <= ny; ++j)
    for (int i = 0; i <= nx; ++i) {
      float p[3] = {float(i), float(j), 0.0f};
      if (i > fold_at) p[0] = float(fold_at), p[2] = float(i - fold_at);
      g.node.push_back(add_node(p));
    }
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i) {
      const int n[4] = {g.at(i, j), g.at(i + 1, j), g.at(i + 1, j + 1), g.at(i, j + 1)};
      g.elem.push_back(add_elem(part, 4, n));
    }
  return g;
}

std::vector<int> items(const DynArray& a) {
  std::vector<int> out;
  for (int i = 0; i < get_dyn_array_count(&a); ++i) out.push_back(get_dyn_array_int(&a, i));
  std::sort(out.begin(), out.end());
  return out;
}

class SmoothRegion : public ::testing::Test {
 protected:
  void SetUp() override {
    set_model_workspace_values();
    INITSURFCAPS();
    init_dyn_array(&candidates, 1);
    init_dyn_array(&result, 1);
  }
  void TearDown() override {
    clear_dyn_array(&candidates);
    clear_dyn_array(&result);
  }
  void take_all() {
    for (int e = 1; e <= NELEM; ++e) append_dyn_array_int(&candidates, e);
  }
  DynArray candidates{}, result{};
};

TEST_F(SmoothRegion, FlatPatchIsCollectedWhole) {
  const int part = add_part("FLAT");
  Grid g = make_grid(part, 4, 4);
  take_all();
  grow_smooth_region(g.at(2, 2), &candidates, 10.0f, &result);
  EXPECT_EQ(get_dyn_array_count(&result), 16);
}

TEST_F(SmoothRegion, StopsAtAFold) {
  const int part = add_part("FOLD");
  Grid g = make_grid(part, 6, 2, 3);  // columns 3..5 stand up
  take_all();
  grow_smooth_region(g.at(1, 1), &candidates, 30.0f, &result);
  std::vector<int> flat;
  for (int j = 0; j < 2; ++j)
    for (int i = 0; i < 3; ++i) flat.push_back(g.quad(i, j));
  std::sort(flat.begin(), flat.end());
  EXPECT_EQ(items(result), flat);
}

TEST_F(SmoothRegion, NoShellAtTheNodeLeavesTheResult) {
  const int part = add_part("P");
  make_grid(part, 2, 2);
  const float p[3] = {50, 50, 50};
  const int lonely = add_node(p);
  take_all();
  append_dyn_array_int(&result, 3);
  grow_smooth_region(lonely, &candidates, 45.0f, &result);
  EXPECT_EQ(items(result), std::vector<int>{3});
}

TEST_F(SmoothRegion, HiddenPartsAndSolidsNeverJoin) {
  const int shown = add_part("SHOWN"), hidden = add_part("HIDDEN");
  Grid g = make_grid(shown, 2, 1);
  // A hidden quad and a hexahedron beside the strip, on its edge nodes.
  const float a[3] = {3, 0, 0}, b[3] = {3, 1, 0};
  const int n1 = add_node(a), n2 = add_node(b);
  const int q[4] = {g.at(2, 0), n1, n2, g.at(2, 1)};
  const int hidden_quad = add_elem(hidden, 4, q);
  float top[4][3];
  int hex[8];
  for (int k = 0; k < 4; ++k) hex[k] = g.node[size_t(k % 2 + (k / 2) * 3)];
  for (int k = 0; k < 4; ++k) {
    top[k][0] = NODXYZ[hex[k]][0], top[k][1] = NODXYZ[hex[k]][1], top[k][2] = 1.0f;
    hex[4 + k] = add_node(top[k]);
  }
  const int solid = add_elem(shown, 8, hex);
  set_part_shown(hidden, 0);
  take_all();
  grow_smooth_region(g.at(1, 0), &candidates, 90.0f, &result);
  const std::vector<int> got = items(result);
  EXPECT_EQ(got.size(), 2u);
  EXPECT_EQ(std::count(got.begin(), got.end(), hidden_quad), 0);
  EXPECT_EQ(std::count(got.begin(), got.end(), solid), 0);
}

}  // namespace
