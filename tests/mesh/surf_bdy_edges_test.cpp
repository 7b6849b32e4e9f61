// The boundary edges of a surface: the rectangle sides of an untrimmed
// surface, a trimmed rectangle cut at its four corners, a round hole as one
// whole edge, and corners closer than 0.1 merged.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geometry/pool_surface.h"
#include "mesh/surf_bdy_edges.h"
#include "model/parts.h"
#include "model/store.h"

namespace {

struct Edges {
  std::vector<int> ends, types, loops;
  int sharp = -1;
};

Edges edges_of(int s) {
  static float pts[BDYEDGE_PTS + 1][3];
  static float u[BDYEDGE_PTS + 1], v[BDYEDGE_PTS + 1];
  int ends[BDYEDGE_LOOPS + 1], types[BDYEDGE_LOOPS + 1], loops[BDYEDGE_LOOPS + 1], n = 0;
  Edges e;
  SURFBDYEDGES(s, pts, u, v, ends, n, types, loops, e.sharp);
  e.ends.assign(ends + 1, ends + 1 + n);
  e.types.assign(types + 1, types + 1 + n);
  e.loops.assign(loops + 1, loops + 1 + n);
  return e;
}

int flat_patch(std::vector<std::vector<pool_surface::Pt>> loops, int flag, int nu = 1) {
  set_model_workspace_values();
  INITSURFCAPS();
  pool_surface::Spec s;
  s.nu = s.nv = nu;
  s.pu = s.pv = nu;
  s.ku.assign(nu + 1, 0.0f);
  s.ku.insert(s.ku.end(), nu + 1, 1.0f);
  s.kv = s.ku;
  for (int j = 0; j <= nu; ++j)
    for (int i = 0; i <= nu; ++i) s.cps.push_back({10.0f * float(i) / float(nu), 10.0f * float(j) / float(nu), 0});
  s.loops = std::move(loops);
  s.loop_flag = flag;
  s.part = add_part("P");
  return pool_surface::put(s);
}

}  // namespace

TEST(SurfBdyEdges, UntrimmedSurfaceGivesItsFourSides) {
  const Edges e = edges_of(flat_patch({}, 0, 3));
  EXPECT_EQ(e.types, (std::vector<int>{6, 6, 6, 6}));
  EXPECT_EQ(e.loops, (std::vector<int>{1, 1, 1, 1}));
  EXPECT_EQ(e.ends, (std::vector<int>{26, 52, 78, 104}));
  EXPECT_EQ(e.sharp, 1);
}

TEST(SurfBdyEdges, TrimmedRectangleAndRoundHole) {
  std::vector<pool_surface::Pt> outer3 = {{1, 1, 0}, {9, 1, 0}, {9, 9, 0}, {1, 9, 0}, {1, 1, 0}};
  std::vector<pool_surface::Pt> outer = {{0.1f, 0.1f, 0}, {0.9f, 0.1f, 0}, {0.9f, 0.9f, 0}, {0.1f, 0.9f, 0},
                                         {0.1f, 0.1f, 0}};
  Edges e = edges_of(flat_patch({outer3, outer}, 1));
  EXPECT_EQ(e.types, (std::vector<int>{4, 6, 6, 2}));
  EXPECT_EQ(e.loops, (std::vector<int>{1, 1, 1, 1}));
  EXPECT_EQ(e.ends, (std::vector<int>{32, 64, 96, 128})) << "31 segments a side, corners in both edges";

  // A round hole: one whole edge of loop 2 after the four rectangle sides.
  std::vector<pool_surface::Pt> hole3, hole;
  for (int i = 0; i <= 16; ++i) {
    const float a = float(2 * M_PI * i / 16);
    hole3.push_back({5 + 2 * std::cos(a), 5 - 2 * std::sin(a), 0});
    hole.push_back({0.5f + 0.2f * std::cos(a), 0.5f - 0.2f * std::sin(a), 0});
  }
  e = edges_of(flat_patch({outer3, hole3, hole}, 1));
  ASSERT_EQ(e.types.size(), 5u);
  EXPECT_EQ(e.types.back(), 1);
  EXPECT_EQ(e.loops.back(), 2);
}

TEST(SurfBdyEdges, CornersWithinATenthMerge) {
  // A square whose corner at (10, 0) is cut by a 0.05 chamfer: the two
  // chamfer corners are one corner.
  const float pts[8][3] = {{0, 0, 0}, {0, 0, 0}, {9.95f, 0, 0}, {10, 0.05f, 0}, {10, 10, 0}, {0, 10, 0}, {0, 0, 0}};
  const int ends[2] = {0, 6};
  const int numbers[2] = {0, 1};
  int corners[10], n = 0, sharp = 0;
  FINDLOOPCORNERS(pts, ends, 1, corners, n, numbers, sharp);
  EXPECT_EQ((std::vector<int>(corners + 1, corners + 1 + n)), (std::vector<int>{1, 2, 4, 5}));
  EXPECT_EQ(sharp, 0);
}
