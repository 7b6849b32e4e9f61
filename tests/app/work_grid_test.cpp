// The work-plane grid without a display: the pick ray against the plane
// (judged by OpenCASCADE), snapping, the working box of each frame and the
// dot counts.
#include <gtest/gtest.h>

#include <IntAna_IntConicQuad.hxx>
#include <Precision.hxx>
#include <gp_Dir.hxx>
#include <gp_Lin.hxx>
#include <gp_Pln.hxx>
#include <gp_Pnt.hxx>

#include <cmath>
#include <cstring>
#include <array>
#include <random>

#include "app/utilities/work_grid.h"
#include "graphics/view_state.h"
#include "model/model_services.h"
#include "model/nodes_elements.h"
#include "model/store.h"

namespace {

void set_axes(float (*a)[3], const gp_Dir& x, const gp_Dir& y, const gp_Dir& z) {
  const gp_Dir d[3] = {x, y, z};
  for (int k = 0; k < 3; ++k) {
    a[k][0] = float(d[k].X());
    a[k][1] = float(d[k].Y());
    a[k][2] = float(d[k].Z());
  }
}

void top_view() {
  const float axes[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  std::memcpy(VIEWAXES, axes, sizeof axes);
}

void global_grid(float spacing, const float* lo, const float* hi) {
  set_grid_frame_lcs(0);
  WORKGRID.plane = 0;
  WORKGRID.spacing = spacing;
  std::memcpy(WORKGRID.user_min, lo, 3 * sizeof(float));
  std::memcpy(WORKGRID.user_max, hi, 3 * sizeof(float));
}

TEST(WorkGrid, PickRayMeetsThePlaneAsOpenCascadeFinds) {
  std::mt19937 rng(20240611);
  std::uniform_real_distribution<double> u(-1.0, 1.0), pos(-500.0, 500.0);
  auto dir = [&] {
    for (;;) {
      const double x = u(rng), y = u(rng), z = u(rng);
      if (x * x + y * y + z * z > 0.05) return gp_Dir(x, y, z);
    }
  };
  int hits = 0, parallel = 0;
  for (int i = 0; i < 400; ++i) {
    // A random view: screen X, Y and the viewing axis, orthonormal.
    const gp_Dir z = dir();
    const gp_Dir x = z.Crossed(dir().IsParallel(z, 1e-3) ? gp_Dir(1, 0, 0) : dir());
    const gp_Dir y = z.Crossed(x);
    set_axes(VIEWAXES, x, y, z);
    // A random frame and plane; every tenth plane contains the viewing
    // axis, so that the ray runs parallel to it.
    const gp_Dir w = i % 10 == 0 ? x : dir();
    const gp_Dir a = w.Crossed(dir().IsParallel(w, 1e-3) ? gp_Dir(0, 0, 1) : dir());
    const gp_Dir b = w.Crossed(a);
    set_axes(reinterpret_cast<float(*)[3]>(WORKGRID.u), a, b, w);
    const gp_Pnt o(pos(rng), pos(rng), pos(rng));
    WORKGRID.origin[0] = float(o.X()), WORKGRID.origin[1] = float(o.Y()), WORKGRID.origin[2] = float(o.Z());
    WORKGRID.plane = i % 10 == 0 ? 0 : i % 3;
    const float vx = float(pos(rng)), vy = float(pos(rng));
    float p[3];
    const int r = grid_point_from_screen(vx, vy, p, 0);

    const gp_Pnt start(vx * double(VIEWAXES[0][0]) + vy * double(VIEWAXES[1][0]),
                       vx * double(VIEWAXES[0][1]) + vy * double(VIEWAXES[1][1]),
                       vx * double(VIEWAXES[0][2]) + vy * double(VIEWAXES[1][2]));
    const gp_Dir ray(VIEWAXES[2][0], VIEWAXES[2][1], VIEWAXES[2][2]);
    const gp_Dir n(WORKGRID.plane == 0 ? WORKGRID.w[0] : WORKGRID.plane == 1 ? WORKGRID.u[0] : WORKGRID.v[0],
                   WORKGRID.plane == 0 ? WORKGRID.w[1] : WORKGRID.plane == 1 ? WORKGRID.u[1] : WORKGRID.v[1],
                   WORKGRID.plane == 0 ? WORKGRID.w[2] : WORKGRID.plane == 1 ? WORKGRID.u[2] : WORKGRID.v[2]);
    IntAna_IntConicQuad inter(gp_Lin(start, ray), gp_Pln(gp_Pnt(WORKGRID.origin[0], WORKGRID.origin[1], WORKGRID.origin[2]), n),
                              Precision::Angular());
    ASSERT_TRUE(inter.IsDone());
    if (inter.IsParallel() || inter.NbPoints() == 0 || std::fabs(ray.Dot(n)) <= 1e-6) {
      EXPECT_EQ(r, -1) << i;
      ++parallel;
      continue;
    }
    // Steep rays magnify float rounding; compare where the angle is fair.
    if (std::fabs(ray.Dot(n)) < 0.05) continue;
    ASSERT_EQ(r, 0) << i;
    const gp_Pnt q = inter.Point(1);
    const double tol = 1e-3 * (1.0 + q.Distance(gp_Pnt(0, 0, 0)));
    EXPECT_NEAR(p[0], q.X(), tol) << i;
    EXPECT_NEAR(p[1], q.Y(), tol) << i;
    EXPECT_NEAR(p[2], q.Z(), tol) << i;
    ++hits;
  }
  EXPECT_GT(hits, 250);
  EXPECT_GE(parallel, 40);
}

TEST(WorkGrid, SnapsHalvesAwayFromZeroWithinTheInPlaneBox) {
  top_view();
  // A model spanning z = 5 to 50: the UV plane at z = 0 still snaps.
  const float lo[3] = {-100, -100, 5}, hi[3] = {100, 100, 50};
  global_grid(10.0f, lo, hi);
  const struct {
    float x, y;
    int result;
    float sx, sy;
  } cases[] = {{14.9f, 0, 0, 10, 0},   {15, 0, 0, 20, 0},     {-15, 0, 0, -20, 0},
               {-14.9f, 3, 0, -10, 0}, {4.9f, -5, 0, 0, -10}, {150, 0, -1, 0, 0},
               {0, -100.5f, -1, 0, 0}, {99, 100, 0, 100, 100}};
  for (const auto& c : cases) {
    float p[3] = {7, 7, 7};
    EXPECT_EQ(grid_point_from_screen(c.x, c.y, p, 1), c.result) << c.x << "," << c.y;
    if (c.result != 0) continue;
    EXPECT_FLOAT_EQ(p[0], c.sx) << c.x;
    EXPECT_FLOAT_EQ(p[1], c.sy) << c.y;
    EXPECT_FLOAT_EQ(p[2], 0.0f);
  }
  // Without snapping the point is the plain intersection.
  float p[3];
  EXPECT_EQ(grid_point_from_screen(14.9f, 300, p, 0), 0);
  EXPECT_FLOAT_EQ(p[0], 14.9f);
  EXPECT_FLOAT_EQ(p[1], 300.0f);
}

TEST(WorkGrid, WorkingBoxOfEachFrame) {
  // An empty model.
  reset_work_grid();
  EXPECT_EQ(WORKGRID.frame, -1);
  EXPECT_EQ(WORKGRID.spacing, 10.0f);
  for (int c = 0; c < 2; ++c) {
    EXPECT_EQ(WORKGRID.user_min[c], -20.0f);
    EXPECT_EQ(WORKGRID.user_max[c], 1000.0f);
  }
  EXPECT_EQ(WORKGRID.user_min[2], -500.0f);
  EXPECT_EQ(WORKGRID.user_max[2], 500.0f);

  // The view: 90 % of the view window, whatever the range.
  top_view();
  VIEWWIN[0] = 0, VIEWWIN[1] = 200, VIEWWIN[2] = -50, VIEWWIN[3] = 50;
  long long n1 = 0, n2 = 0;
  grid_dot_counts(n1, n2);
  EXPECT_FLOAT_EQ(WORKGRID.work_max[0], 90.0f);
  EXPECT_FLOAT_EQ(WORKGRID.work_min[1], -45.0f);
  EXPECT_EQ(n1, 18);
  EXPECT_EQ(n2, 9);

  // A local frame: a range of 100 in x gives 1000, centred on the range.
  const float o[3] = {0, 0, 0}, pw[3] = {0, 0, 100}, pu[3] = {100, 0, 0};
  ASSERT_EQ(add_lcs(1, o, pw, pu), 0);
  set_grid_frame_lcs(1);
  ASSERT_EQ(WORKGRID.frame, 1);
  EXPECT_FLOAT_EQ(WORKGRID.v[1], 1.0f);
  const float lo[3] = {200, 0, 0}, hi[3] = {300, 2000, 10};
  std::memcpy(WORKGRID.user_min, lo, sizeof lo);
  std::memcpy(WORKGRID.user_max, hi, sizeof hi);
  grid_dot_counts(n1, n2);
  EXPECT_FLOAT_EQ(WORKGRID.work_min[0], -250.0f);
  EXPECT_FLOAT_EQ(WORKGRID.work_max[0], 750.0f);
  EXPECT_FLOAT_EQ(WORKGRID.work_min[1], 0.0f);
  EXPECT_FLOAT_EQ(WORKGRID.work_max[1], 2000.0f);
  // A system that is not stored changes nothing.
  set_grid_frame_lcs(2);
  EXPECT_EQ(WORKGRID.frame, 1);

  // The global frame: the range itself; trunc(extent / spacing) dots.
  const float glo[3] = {-23, 0, 0}, ghi[3] = {60, 45, 0};
  global_grid(10.0f, glo, ghi);
  grid_dot_counts(n1, n2);
  EXPECT_EQ(n1, 8);
  EXPECT_EQ(n2, 4);
}

TEST(WorkGrid, ModelBoxGivesTheRange) {
  int id = 0;
  for (const auto& p : {std::array<float, 3>{-5, 2, 5}, std::array<float, 3>{40, 30, 50}}) {
    ++NNODE;
    for (int c = 0; c < 3; ++c) NODXYZ[NNODE][c] = p[size_t(c)];
    NODEID[NNODE] = (++id) * 100;
  }
  grid_range_from_model();
  EXPECT_FLOAT_EQ(WORKGRID.user_min[0], -5.0f);
  EXPECT_FLOAT_EQ(WORKGRID.user_max[1], 30.0f);
  EXPECT_FLOAT_EQ(WORKGRID.user_min[2], 5.0f);
  EXPECT_FLOAT_EQ(WORKGRID.user_max[2], 50.0f);
}

}  // namespace
