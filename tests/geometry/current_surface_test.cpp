#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "geometry/nurbs_eval.h"
#include "geometry/surface_points.h"
#include "pool_surface.h"

namespace {

using pool_surface::Spec;

class CurrentSurface : public ::testing::Test {
 protected:
  void SetUp() override { surf_fixture::reset_store(); }
};

std::vector<float> knots_u() { return {CURSURF.U, CURSURF.U + CURSURF.n + CURSURF.p + 2}; }

TEST_F(CurrentSurface, KnotsMergeAndNeverDecrease) {
  Spec a = pool_surface::bilinear();
  a.pu = 2, a.nu = 4;
  a.ku = {0, 0, 0, 0.5f, 0.50000006f, 1, 1, 1};
  a.cps.clear();
  for (int j = 0; j <= 1; ++j)
    for (int i = 0; i <= 4; ++i) a.cps.push_back({float(i), float(j), 0});
  const int sa = pool_surface::put(a);
  LOADCURSURF(sa);
  EXPECT_EQ(CURSURF.surf, sa);
  EXPECT_EQ(knots_u(), (std::vector<float>{0, 0, 0, 0.5f, 0.5f, 1, 1, 1}));

  const int sb = pool_surface::put(pool_surface::bilinear({0, 0, 0.3f, 0.2f, 1, 1}));
  LOADCURSURF(sb);
  EXPECT_EQ(knots_u(), (std::vector<float>{0, 0, 0.3f, 0.3f, 1, 1}));
  EXPECT_EQ(CURSURF.n, 3);
  EXPECT_EQ(CURSURF.p, 1);
}

TEST_F(CurrentSurface, FormCodes) {
  struct Row {
    int form, cu, cv, rational;
  };
  for (Row r : {Row{14, 1, 1, 1}, Row{13, 0, 1, 1}, Row{12, 1, 0, 1}, Row{4, 1, 1, 0}, Row{1, 0, 0, 0}}) {
    Spec s = pool_surface::bilinear();
    s.form = r.form;
    if (r.rational) s.w = {1, 1, 1, 1};
    LOADCURSURF(pool_surface::put(s));
    EXPECT_EQ(CURSURF.closed_u, r.cu) << r.form;
    EXPECT_EQ(CURSURF.closed_v, r.cv) << r.form;
    EXPECT_EQ(CURSURF.rational, r.rational) << r.form;
    EXPECT_FLOAT_EQ(CURSURF.u1, 1.0f);
  }
}

TEST_F(CurrentSurface, WindowFromTheParameterLoops) {
  struct Row {
    const char* what;
    float r0, r1;                            // stored u range
    int flag;                                // loop flag
    std::vector<std::vector<pool_surface::Pt>> loops;
    float umin, umax, vmin, vmax;
  };
  const auto model = pool_surface::square(0, 9, 0, 9);  // model-space loop
  const auto inner = pool_surface::square(0.2f, 0.7f, 0.1f, 0.9f);
  const auto wide = pool_surface::square(-0.5f, 0.7f, -1, 2);
  const std::vector<Row> rows = {
      {"trimmed", 0, 1, 1, {model, inner}, 0.2f, 0.7f, 0.1f, 0.9f},
      {"box cut to the range", 0, 1, 1, {model, wide}, 0, 0.7f, 0, 1},
      {"range high to low", 1, 0, 1, {model, inner}, 0.2f, 0.7f, 0.1f, 0.9f},
      {"high to low, no loop flag", 1, 0, 0, {model}, 1, 0, 0, 1},
      {"odd loop count", 0, 1, 1, {model, model, inner}, 0, 1, 0, 1},
      {"flag and no loops", 0, 1, 1, {}, 1, 0, 1, 0},
  };
  for (const Row& r : rows) {
    Spec s = pool_surface::bilinear();
    s.range[0] = r.r0, s.range[1] = r.r1;
    s.loop_flag = r.flag;
    s.loops = r.loops;
    LOADCURSURF(pool_surface::put(s));
    EXPECT_FLOAT_EQ(CURSURF.u0, r.r0) << r.what;
    EXPECT_FLOAT_EQ(CURSURF.u1, r.r1) << r.what;
    EXPECT_FLOAT_EQ(CURSURF.umin, r.umin) << r.what;
    EXPECT_FLOAT_EQ(CURSURF.umax, r.umax) << r.what;
    EXPECT_FLOAT_EQ(CURSURF.vmin, r.vmin) << r.what;
    EXPECT_FLOAT_EQ(CURSURF.vmax, r.vmax) << r.what;
  }
}

// A surface that cannot be evaluated safely is refused: nothing is current
// and the evaluators write nothing.
TEST_F(CurrentSurface, RefusedSurfacesLeaveNothingToEvaluate) {
  const int good = pool_surface::put(pool_surface::bilinear());
  LOADCURSURF(good);
  const int zero = 0;
  LOADCURSURF(zero);  // n < 1: the state stays
  EXPECT_EQ(CURSURF.surf, good);

  struct Row {
    const char* what;
    std::function<void(Spec&)> spoil;
    std::function<void(int)> after;
  };
  const std::vector<Row> rows = {
      {"2001 knots in u",
       [](Spec& s) {
         s.nu = 1999, s.pu = 0;
         s.ku.assign(2001, 0.0f);
         for (int i = 0; i < 2001; ++i) s.ku[i] = float(i);
         s.cps.assign(2 * 2000, {0, 0, 0});
       },
       nullptr},
      {"degree above the control index", [](Spec& s) { s.pu = 2, s.ku = {0, 0, 0, 1, 1}; }, nullptr},
      {"control points past the pool", nullptr, [](int a) { SCPXYZ.n -= 2; }},
      {"reals past the pool", nullptr, [](int a) { SRPOOL.n -= 1; }},
      {"loop points past the pool",
       [](Spec& s) {
         s.loop_flag = 1;
         s.loops = {pool_surface::square(0, 1, 0, 1), pool_surface::square(0, 1, 0, 1)};
       },
       [](int a) { SLPXYZ.n -= 1; }},
  };
  for (const Row& r : rows) {
    surf_fixture::reset_store();
    Spec s = pool_surface::bilinear();
    if (r.spoil) r.spoil(s);
    const int a = pool_surface::put(s);
    if (r.after) r.after(a);
    LOADCURSURF(a);
    EXPECT_EQ(CURSURF.surf, 0) << r.what;
    float pt[6] = {7, 7, 7, 7, 7, 7};
    SURFPTSUV(a, 1, 0.5f, 0.5f, -1, pt);
    SURFPTSUV(a, 2, 0.5f, 0.5f, -1, pt);
    EXPECT_EQ(std::vector<float>(pt, pt + 6), std::vector<float>(6, 7.0f)) << r.what;
  }
  // An index past the table.
  const int past = NSURF + 1;
  LOADCURSURF(past);
  EXPECT_EQ(CURSURF.surf, 0);
}

}  // namespace
