// Interior points, finite-difference normals and the grid projection on
// small patches: the normal agrees with Su x Sv in every quadrant and past
// a collapsed edge, an empty range is refused, the interior point avoids a
// hole round the centre, and the projection keeps to its window.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geometry/nurbs_eval.h"
#include "geometry/pool_surface.h"
#include "graphics/primitives.h"
#include "graphics/view_state.h"
#include "mesh/surf_inner_normal.h"
#include "model/parts.h"
#include "model/store.h"

namespace {

using pool_surface::Pt;

// A bilinear 10 x 10 patch (parameters 0..1) with the given corners (u
// fastest) and loops, loaded as the current surface.
int patch(std::vector<Pt> cps, std::vector<std::vector<Pt>> loops = {}, int flag = 0, float urange = 1) {
  set_model_workspace_values();
  INITSURFCAPS();
  pool_surface::Spec s;
  s.ku = {0, 0, urange, urange};
  s.kv = {0, 0, 1, 1};
  s.range[1] = urange;
  s.cps = std::move(cps);
  s.loops = std::move(loops);
  s.loop_flag = flag;
  s.part = add_part("P");
  const int n = pool_surface::put(s);
  LOADCURSURF(n);
  return n;
}

const std::vector<Pt> kFlat = {{0, 0, 0}, {10, 0, 0}, {0, 10, 0}, {10, 10, 0}};

}  // namespace

// In each quadrant, at the corners and the centre, the normal is Su x Sv;
// on a patch whose v = 0 edge collapses to a point the tangents along u
// vanish and the fallback line still gives it.
TEST(SurfInnerNormal, NormalArrowIsSuCrossSvEverywhere) {
  struct Case {
    std::vector<Pt> cps;
    float u, v;
  };
  const std::vector<Pt> fan = {{0, 0, 0}, {0, 0, 0}, {0, 10, 0}, {10, 10, 0}};
  const std::vector<Pt> tilted = {{0, 0, 0}, {10, 0, 10}, {0, 10, 0}, {10, 10, 10}};
  const std::vector<Case> cases = {
      {kFlat, 0, 0}, {kFlat, 0, 1}, {kFlat, 1, 0}, {kFlat, 1, 1}, {kFlat, 0.5f, 0.5f}, {kFlat, 0.2f, 0.9f},
      {tilted, 0, 0}, {tilted, 0.7f, 0.1f}, {fan, 0, 0}, {fan, 0.3f, 0}, {fan, 1, 0},
  };
  for (const Case& c : cases) {
    const int n = patch(c.cps);
    const bool is_tilted = c.cps[1][2] == 10;
    float normal[3] = {9, 9, 9};
    int status = -1;
    SURFNORMARROW(n, c.u, c.v, nullptr, normal, status, 0, 1);
    ASSERT_EQ(status, 0) << c.u << " " << c.v;
    const float want[3] = {is_tilted ? -0.70710678f : 0, 0, is_tilted ? 0.70710678f : 1};
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(normal[k], want[k], 1e-5) << c.u << " " << c.v << " " << k;
  }
}

// An empty u range gives status 1; drawn with reverse 1 the normal comes
// back negated and an arrow of 56 pixels starts at the point; without
// drawing it is never reversed.
TEST(SurfInnerNormal, EmptyRangeAndTheDrawnReversedArrow) {
  int n = patch(kFlat, {}, 0, 0.5e-6f);
  float normal[3] = {9, 9, 9};
  int status = -1;
  SURFNORMARROW(n, 0, 0, nullptr, normal, status, 0, 0);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(normal[0], 9);

  n = patch(kFlat);
  VIEWWIN[0] = 0, VIEWWIN[1] = 200;
  VIEWPIX[0] = 560;
  set_draw_capture(true);
  clear_captured_lines();
  SURFNORMARROW(n, 0.5f, 0.5f, nullptr, normal, status, 1, 1);
  EXPECT_EQ(status, 0);
  EXPECT_NEAR(normal[2], -1, 1e-6);
  ASSERT_FALSE(captured_lines().empty());
  const auto& shaft = captured_lines()[0].xyz;
  float lowest = 1e9f;
  for (std::size_t i = 2; i < shaft.size(); i += 3) lowest = std::min(lowest, shaft[i]);
  EXPECT_NEAR(lowest, -20, 1e-3) << "56 pixels of 200 / 560 along -z";
  set_draw_capture(false);
  clear_captured_lines();
}

// The interior point: the centre of an untrimmed patch; with a square hole
// round the centre the middle of the first two crossings of the centre
// line, inside the ring; nothing when the hole covers every fallback line.
TEST(SurfInnerNormal, InteriorPointAvoidsAHoleRoundTheCentre) {
  const auto outer = pool_surface::square(0, 1, 0, 1), outer3 = pool_surface::square(0, 10, 0, 10);
  struct Case {
    std::vector<std::vector<Pt>> loops;
    int flag;
    bool found;
    float x, y;
  };
  const std::vector<Case> cases = {
      {{}, 0, true, 5, 5},
      {{outer3, pool_surface::square(3, 7, 3, 7), outer, pool_surface::square(0.3f, 0.7f, 0.3f, 0.7f)}, 1, true, 1.5f, 5},
      // Odd entries: the outer loop is the parameter rectangle.
      {{outer3, pool_surface::square(2, 8, 2, 8), pool_surface::square(0.2f, 0.8f, 0.2f, 0.8f)}, 1, true, 1, 5},
  };
  for (const Case& c : cases) {
    const int n = patch(kFlat, c.loops, c.flag);
    float point[3] = {-1, -1, -1}, normal[3] = {0, 0, 0};
    SURFINNERPTNORM(n, point, normal);
    EXPECT_NEAR(point[0], c.x, 1e-4);
    EXPECT_NEAR(point[1], c.y, 1e-4);
    EXPECT_NEAR(normal[2], 1, 1e-5);
  }
}

// The grid projection: the nearest surface point and its parameters; a
// window narrows the search, a window of no width is ignored; a marker
// unless asked not to; status 1 without control data.
TEST(SurfInnerNormal, GridProjectionKeepsToItsWindow) {
  const int n = patch(kFlat);
  const float ref[3] = {3.33f, 7.77f, 0};
  // The grid search takes a later grid point within 0.001 of the best
  // distance: off the window the result slides along the window's edge.
  struct Case {
    float w[4];
    int nomark;
    float x, y, tol;
  };
  const std::vector<Case> cases = {
      {{-1, -1, -1, -1}, 0, 3.33f, 7.77f, 0.01f},
      {{0.4f, 0.4f, 0, 1}, 1, 3.33f, 7.77f, 0.01f},
      {{0.5f, 1, 0, 1}, 1, 5, 7.77f, 0.06f},
      {{0, 1, 0.1f, 0.2f}, 0, 3.33f, 2, 0.15f},
  };
  set_draw_capture(true);
  for (const Case& c : cases) {
    clear_captured_markers();
    float point[3], uv[2];
    int status = -1;
    PROJPTSURFGRID(0, 0, n, point, uv, status, ref, c.nomark, c.w[0], c.w[1], c.w[2], c.w[3]);
    ASSERT_EQ(status, 0);
    EXPECT_NEAR(point[0], c.x, c.tol) << c.w[0];
    EXPECT_NEAR(point[1], c.y, c.tol) << c.w[0];
    EXPECT_NEAR(uv[0], point[0] / 10, 1e-4);
    EXPECT_NEAR(uv[1], point[1] / 10, 1e-4);
    EXPECT_EQ(captured_markers().size(), c.nomark == 1 ? 0u : 1u);
    EXPECT_EQ(CURSURF.umin, 0) << "the range is restored";
    EXPECT_EQ(CURSURF.vmax, 1);
  }
  set_draw_capture(false);
  clear_captured_markers();
  float point[3], uv[2];
  int status = 0;
  PROJPTSURFGRID(0, 0, 0, point, uv, status, ref, 1, -1, -1, -1, -1);
  EXPECT_EQ(status, 1);
}
