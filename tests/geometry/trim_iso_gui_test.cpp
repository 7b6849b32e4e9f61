// Clipped iso lines drawn into a posted structure of a real OpenGL view:
// a patch with a square hole shows its iso lines around the hole and none
// inside it.
#include <gtest/gtest.h>

#include "geometry/nurbs_eval.h"
#include "geometry/iso_grid.h"
#include "geometry/trim_iso.h"
#include "graphics/primitives.h"
#include "graphics/scene_gl_fixture.h"
#include "pool_surface.h"

namespace {

using gfxtest::kBlack;
using gfxtest::kRed;

class TrimIsoDrawing : public gfxtest::GlTest {};

TEST_F(TrimIsoDrawing, NoIsoLinesInsideTheHole) {
  surf_fixture::reset_store();
  ISOLNON = 0;
  // A flat patch over (20, 20) .. (180, 130) in model units = pixels, with
  // the hole [0.4, 0.6]^2 of its parameters: (84, 64) .. (116, 86).
  pool_surface::Spec s = pool_surface::bilinear();
  s.cps = {{20, 20, 0}, {180, 20, 0}, {20, 130, 0}, {180, 130, 0}};
  const auto hole = pool_surface::square(0.4f, 0.6f, 0.4f, 0.6f);
  std::vector<pool_surface::Pt> model_hole;
  for (const auto& p : hole) model_hole.push_back({20 + 160 * p[0], 20 + 110 * p[1], 0});
  s.loop_flag = 1;
  s.loops = {{{20, 20, 0}, {180, 20, 0}, {180, 130, 0}, {20, 130, 0}, {20, 20, 0}}, model_hole, hole};
  s.grid = 40 + 1000 * 40;
  const int a = pool_surface::put(s);
  GATTR[1] = 1;  // part colour entry 1: red
  LOADCURSURF(a);
  glOpenStructure(1001);
  glSetStructureSpace(1);
  int store = 0, nl = 0, np = 0, st = -1;
  const int colour = 1, nodraw = 0, none = 0;
  DRAWTRIMISO(a, colour, nodraw, store, nullptr, nullptr, nl, np, none, none, nullptr, st);
  glCloseStructure();
  EXPECT_EQ(st, 0);
  glPostStructure(1, 1001);
  paint();
  int around = 0;
  for (int x = 22; x < 178; ++x)
    for (int y = 22; y < 128; ++y) {
      const bool in_hole = x >= 84 && x <= 116 && y >= 64 && y <= 86;
      const bool clear_inside = x >= 86 && x <= 114 && y >= 66 && y <= 84;
      if (clear_inside) {
        ASSERT_EQ(at(x, y), kBlack) << x << "," << y;
      }
      if (!in_hole && at(x, y) == kRed) ++around;
    }
  EXPECT_GT(around, 2000);
  // Outside the patch nothing is drawn.
  EXPECT_EQ(at(10, 10), kBlack);
  EXPECT_EQ(at(190, 140), kBlack);
}

}  // namespace
