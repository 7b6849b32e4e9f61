// The parameter-space trim primitives: the inside test against
// OpenCASCADE's face classifier on the faces of the shared IGES files, the
// crossings of a segment with the loops, and the trimming of intersection
// lines at the loops and at holes.
#include <gtest/gtest.h>

#include <BRepClass_FaceClassifier.hxx>

#include <cstdio>

#include "edit/kernel_messages.h"
#include "geometry/nurbs_eval.h"
#include "geometry/trim_crossings.h"
#include "geometry/trim_isec_lines.h"
#include "iges_faces.h"
#include "pool_surface.h"
#include "support/kvtest.h"
#include "surf_fixture.h"

namespace {

using pool_surface::Pt;

class TrimLoopCrossings : public ::testing::Test {
 protected:
  void SetUp() override {
    surf_fixture::reset_store();
    clear_kernel_msg_log();
  }
  // A flat 10 x 10 patch over [0, 1]^2 trimmed by the parameter loops
  // (outer first, then holes), each closed; odd = 1 leaves the outer loop
  // out (the range is the outer boundary).
  static int plate(const std::vector<std::vector<Pt>>& loops, bool odd = false) {
    pool_surface::Spec s = pool_surface::bilinear();
    for (auto& c : s.cps) c[0] *= 10, c[1] *= 10;
    std::vector<std::vector<Pt>> model = loops;
    for (auto& l : model)
      for (auto& p : l) p[0] *= 10, p[1] *= 10;
    if (odd) model.push_back(pool_surface::square(0, 10, 0, 10));
    s.loops = model;
    s.loops.insert(s.loops.end(), loops.begin(), loops.end());
    s.loop_flag = 1;
    return pool_surface::put(s);
  }
  static std::vector<Pt> circle(float cu, float cv, float r, int n) {
    std::vector<Pt> l;
    for (int k = 0; k <= n; ++k) {
      const float t = -6.2831853f * float(k % n) / float(n);
      l.push_back({cu + r * std::cos(t), cv + r * std::sin(t), 0});
    }
    return l;
  }
};

// Points of a parameter grid away from the loops agree with
// BRepClass_FaceClassifier on every face.
TEST_F(TrimLoopCrossings, InsideTestAgreesWithTheFaceClassifier) {
  const std::string data = kvtest::shared_data_dir();
  if (data.empty()) GTEST_SKIP() << "the shared data folder is not beside the source tree";
  const iges_faces::Set set = iges_faces::load(data);
  ASSERT_EQ(set.faces.size(), 90u);
  int compared = 0, differ = 0;
  for (const iges_faces::Face& f : set.faces) {
    LOADCURSURF(f.surf);
    const float u0 = CURSURF.u0, u1 = CURSURF.u1, v0 = CURSURF.v0, v1 = CURSURF.v1;
    const double margin = 0.02 * std::hypot(u1 - u0, v1 - v0);
    std::vector<float> uv(2 * 21 * 21 + 2);
    std::vector<int> flags;
    std::vector<gp_Pnt2d> pts;
    for (int i = 0; i <= 20; ++i)
      for (int j = 0; j <= 20; ++j) {
        const gp_Pnt2d p(u0 + (u1 - u0) * (i + 0.37) / 21.0, v0 + (v1 - v0) * (j + 0.61) / 21.0);
        // Away from the loops (their polylines and the true edges alike).
        double near = 1e300;
        for (const auto& l : f.loops)
          for (std::size_t k = 1; k < l.size(); ++k) {
            const gp_Vec2d e(l[k - 1], l[k]), w(l[k - 1], p);
            const double t = std::clamp(e.SquareMagnitude() > 0 ? w.Dot(e) / e.SquareMagnitude() : 0.0, 0.0, 1.0);
            near = std::min(near, p.Distance(l[k - 1].Translated(t * e)));
          }
        if (near < margin) continue;
        pts.push_back(p);
        uv[2 * pts.size()] = float(p.X());
        uv[2 * pts.size() + 1] = float(p.Y());
        flags.push_back(1);
      }
    const int count = int(pts.size());
    PTSINTRIM(f.surf, reinterpret_cast<const float(*)[2]>(uv.data()), count, flags.data(), u0, u1, v0, v1);
    for (int k = 0; k < count; ++k) {
      BRepClass_FaceClassifier c(f.face, pts[std::size_t(k)], 1e-7);
      const int in = c.State() == TopAbs_IN ? 1 : 0;
      ++compared;
      differ += in != flags[std::size_t(k)];
      EXPECT_EQ(flags[std::size_t(k)], in) << "face " << f.surf << " at " << pts[std::size_t(k)].X() << ", "
                                           << pts[std::size_t(k)].Y();
    }
  }
  std::printf("%d parameter points compared, %d differ\n", compared, differ);
  EXPECT_GT(compared, 20000);
}

TEST_F(TrimLoopCrossings, InsideTestEdgeCases) {
  // An odd entry count: the range is the outer boundary, the loop a hole.
  const int a = plate({pool_surface::square(0.4f, 0.6f, 0.4f, 0.6f)}, true);
  ASSERT_EQ(SURFREC[a][6], 3);
  const float uv[][2] = {{}, {0.5f, 0.5f}, {0.1f, 0.1f}, {0.5f, 0.4f}, {0.45f, 0.4f}, {0.4f + 5e-5f, 0.3f}};
  int flags[5] = {1, 1, 1, 1, 0};
  PTSINTRIM(a, uv, 5, flags, 0, 1, 0, 1);
  EXPECT_EQ(flags[0], 0);  // in the hole
  EXPECT_EQ(flags[1], 1);
  EXPECT_EQ(flags[2], 1);  // on the hole's edge along the iso line
  EXPECT_EQ(flags[3], 1);
  EXPECT_EQ(flags[4], 0);  // a flag of 0 stays 0
  // Within the tolerance of a crossing: inside whatever the parity says.
  const float near[][2] = {{}, {0.4f + 5e-5f, 0.5f}, {0.4f + 5e-3f, 0.5f}};
  int f2[2] = {1, 1};
  PTSINTRIM(a, near, 2, f2, 0, 1, 0, 1);
  EXPECT_EQ(f2[0], 1);
  EXPECT_EQ(f2[1], 0);
  // More than 500 crossings along the iso line: the flag is left.
  std::vector<Pt> saw;
  for (int k = 0; k <= 600; ++k) saw.push_back({0.001f + 0.998f * float(k) / 600, k % 2 ? 0.2f : 0.8f, 0});
  saw.push_back({0.999f, 0.9f, 0});
  saw.push_back({0.001f, 0.9f, 0});
  saw.push_back(saw.front());
  const int b = plate({saw});
  const float mid[][2] = {{}, {0.3f, 0.5f}};
  int f3[1] = {1};
  PTSINTRIM(b, mid, 1, f3, 0, 1, 0, 1);
  EXPECT_EQ(f3[0], 1);
  // An untrimmed surface: nothing changes.
  SURFREC[b][9] = 0;
  const float out[][2] = {{}, {0.0f, 0.95f}};
  int f4[1] = {1};
  PTSINTRIM(b, out, 1, f4, 0, 1, 0, 1);
  EXPECT_EQ(f4[0], 1);
}

TEST_F(TrimLoopCrossings, SegmentCrossings) {
  const int a = plate({pool_surface::square(0.1f, 0.9f, 0.1f, 0.9f), circle(0.5f, 0.5f, 0.2f, 64)});
  std::vector<float> list;
  int count = 0, flag = 0;
  // Across the whole plate: two outer crossings (in edge order), two hole
  // crossings; through two vertices of the hole, each counts once.
  OUTERXALL(a, 0.0f, 1.0f, 0.5f, 0.5f, list, count, flag);
  EXPECT_EQ(flag, 0);
  ASSERT_EQ(count, 2);
  EXPECT_FLOAT_EQ(list[0], 0.9f);
  EXPECT_FLOAT_EQ(list[2], 0.1f);
  HOLEXALL(a, 0.0f, 1.0f, 0.5f, 0.5f, list, count, flag);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(count, 2);
  // Touching the hole at its top vertex only: no crossing.
  HOLEXALL(a, 0.0f, 1.0f, 0.7f, 0.7f, list, count, flag);
  EXPECT_EQ(flag, 1);
  // One outer crossing; a touch at the segment's start is no crossing.
  OUTERXALL(a, 0.05f, 0.2f, 0.5f, 0.5f, list, count, flag);
  EXPECT_EQ(flag, 1);
  OUTERXALL(a, 0.1f, 0.2f, 0.5f, 0.5f, list, count, flag);
  EXPECT_EQ(flag, -1);
  float cu = 0, cv = 0;
  LOOPXFIRST(a, 0.1f, 0.2f, 0.5f, 0.5f, cu, cv, flag);
  EXPECT_EQ(flag, 1);
  LOOPXFIRST(a, 0.2f, 0.5f, 0.2f, 0.5f, cu, cv, flag);
  EXPECT_EQ(flag, 0);
  EXPECT_NEAR(std::hypot(cu - 0.5f, cv - 0.5f), 0.2f, 2e-3f);
  // Three crossings with the outer loop: reported as none.
  const int b = plate({{{0.1f, 0.1f, 0}, {0.9f, 0.1f, 0}, {0.9f, 0.9f, 0}, {0.5f, 0.9f, 0}, {0.5f, 0.3f, 0},
                        {0.3f, 0.3f, 0}, {0.3f, 0.9f, 0}, {0.1f, 0.9f, 0}, {0.1f, 0.1f, 0}}});
  OUTERXALL(b, 0.2f, 1.0f, 0.5f, 0.5f, list, count, flag);
  EXPECT_EQ(flag, -1);
  EXPECT_EQ(count, 0);
  // The parameters carried to the other surface along the segment.
  const float P[3][2] = {{}, {0, 0}, {2, 0}}, Q[3][2] = {{}, {10, 10}, {20, 30}};
  const float X[2] = {0.5f, 0};
  float out[2] = {-1, -1};
  UVINTERPSEG(P, Q, 1, X, out);
  EXPECT_FLOAT_EQ(out[0], 12.5f);
  EXPECT_FLOAT_EQ(out[1], 15.0f);
  const float off[2] = {3, 0};
  UVINTERPSEG(P, Q, 1, off, out);
  EXPECT_FLOAT_EQ(out[0], 12.5f);  // outside the segment's box: kept
}

// A line set of one line on surface 1 (its parameters uv1) against an
// untrimmed surface 2.
struct LineSet {
  float xyz[40][3] = {}, uv1[40][2] = {}, uv2[40][2] = {};
  int le[20] = {};
  int nl = 0, np = 0;
  void line(const std::vector<std::array<float, 2>>& uv) {
    for (const auto& p : uv) {
      ++np;
      uv1[np][0] = p[0], uv1[np][1] = p[1];
      xyz[np][0] = 10 * p[0], xyz[np][1] = 10 * p[1];
      uv2[np][0] = p[0], uv2[np][1] = 0.5f;
    }
    le[++nl] = np;
  }
};

TEST_F(TrimLoopCrossings, LinesCutAtTheLoopsAndHoles) {
  const int a = plate({pool_surface::square(0.2f, 0.8f, 0.1f, 0.9f), circle(0.5f, 0.5f, 0.1f, 64)});
  const int b = plate({pool_surface::square(0, 1, 0, 1)});
  SURFREC[b][9] = 0;
  const float r[4] = {0, 1, 0, 1};
  // A line leaving and coming back: two pieces ending at the loop.
  LineSet s;
  s.line({{0.3f, 0.2f}, {0.5f, 0.05f}, {0.7f, 0.2f}});
  int st = 1;
  TRIMISECLINES(a, b, s.nl, s.le, s.np, s.xyz, s.uv1, s.uv2, r, r, r, 0, st, 39);
  EXPECT_EQ(st, 0);
  ASSERT_EQ(s.nl, 2);
  EXPECT_EQ(s.le[1], 2);
  EXPECT_NEAR(s.uv1[2][1], 0.1f, 1e-6f);
  EXPECT_NEAR(s.xyz[2][1], 1.0f, 1e-5f);  // its point on surface 1
  EXPECT_NEAR(s.uv2[2][0], 0.3f + 0.2f * (2.0f / 3.0f), 1e-5f);
  EXPECT_NEAR(s.uv1[3][1], 0.1f, 1e-6f);
  // All outside and no crossing into the area: nothing left.
  LineSet o;
  o.line({{0.05f, 0.05f}, {0.1f, 0.95f}});
  TRIMISECLINES(a, b, o.nl, o.le, o.np, o.xyz, o.uv1, o.uv2, r, r, r, 0, st, 39);
  EXPECT_EQ(o.nl, 0);
  // Both ends outside, crossing the area: one piece between the crossings.
  LineSet t;
  t.line({{0.1f, 0.3f}, {0.9f, 0.3f}});
  TRIMISECLINES(a, b, t.nl, t.le, t.np, t.xyz, t.uv1, t.uv2, r, r, r, 0, st, 39);
  ASSERT_EQ(t.nl, 1);
  EXPECT_EQ(t.np, 2);
  EXPECT_NEAR(t.uv1[1][0], 0.2f, 1e-6f);
  EXPECT_NEAR(t.uv1[2][0], 0.8f, 1e-6f);
  // Both ends inside, over the hole: SPLITATHOLES cuts it at the hole.
  LineSet h;
  h.line({{0.3f, 0.5f}, {0.7f, 0.5f}});
  TRIMISECLINES(a, b, h.nl, h.le, h.np, h.xyz, h.uv1, h.uv2, r, r, r, 0, st, 39);
  EXPECT_EQ(h.nl, 1);
  SPLITATHOLES(a, h.nl, h.le, h.np, h.xyz, h.uv1, h.uv2, 39);
  ASSERT_EQ(h.nl, 2);
  EXPECT_NEAR(h.uv1[2][0], 0.4f, 1e-4f);
  EXPECT_NEAR(h.uv1[3][0], 0.6f, 1e-4f);
  EXPECT_NEAR(h.xyz[3][0], 6.0f, 1e-3f);
  // A result that would not fit the room is refused, the set kept.
  LineSet f;
  f.line({{0.3f, 0.5f}, {0.7f, 0.5f}});
  SPLITATHOLES(a, f.nl, f.le, f.np, f.xyz, f.uv1, f.uv2, 3);
  EXPECT_EQ(f.nl, 1);
  EXPECT_EQ(f.np, 2);
  EXPECT_TRUE(kernel_msg_shown(102482));
  // Two untrimmed surfaces: nothing changes.
  LineSet u;
  u.line({{0.05f, 0.05f}, {0.1f, 0.95f}});
  TRIMISECLINES(b, b, u.nl, u.le, u.np, u.xyz, u.uv1, u.uv2, r, r, r, 0, st, 39);
  EXPECT_EQ(st, 1);
  EXPECT_EQ(u.nl, 1);
}

}  // namespace
