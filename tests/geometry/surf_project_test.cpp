// The grid projection of points and picks onto surfaces, judged by
// OpenCASCADE on the trimmed faces of nozzleAndCavity.igs, and its
// trimmed-region rules on hand-made patches.
#include <gtest/gtest.h>

#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepClass_FaceClassifier.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <gp_Vec.hxx>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "geometry/iso_grid.h"
#include "geometry/nurbs_eval.h"
#include "geometry/surf_project.h"
#include "edit/surf_cell_tests.h"
#include "edit/surf_centre_frame.h"
#include "geometry/surf_param_loops.h"
#include "geometry/surf_trim_project.h"
#include "graphics/view_state.h"
#include "iges_faces.h"
#include "kvtest.h"
#include "model/store.h"
#include "pool_surface.h"

namespace {

using pool_surface::Pt;

// A flat bilinear 10 x 10 square in z = 0 over the parameter square
// [0, 10]^2 with 4 x 4 control points (degree 1), so that the coarse grid
// has 10 intervals a side.
pool_surface::Spec plate() {
  pool_surface::Spec s;
  s.nu = s.nv = 3;
  s.pu = s.pv = 1;
  s.ku = s.kv = {0, 0, 10.0f / 3, 20.0f / 3, 10, 10};
  s.range[0] = 0, s.range[1] = 10, s.range[2] = 0, s.range[3] = 10;
  for (int j = 0; j <= 3; ++j)
    for (int i = 0; i <= 3; ++i) s.cps.push_back({10.0f * float(i) / 3, 10.0f * float(j) / 3, 0});
  return s;
}

// The model-space copy of a parameter loop on the plate (x = u, y = v).
std::vector<Pt> model_loop(const std::vector<Pt>& uv) { return uv; }

bool in_loop(float u, float v, float a, float b, float c, float d) { return u >= a && u <= b && v >= c && v <= d; }

TEST(SurfProject, PlateResultsAndTrimRules) {
  // Untrimmed: a point above the plate projects to its foot.
  const int a = pool_surface::put(plate());
  float pt[3], uv[2];
  int st = -1;
  const float p[3] = {3.3f, 7.7f, 2.0f};
  PROJPTONSURF(0, 0, a, pt, uv, st, p, 1);
  ASSERT_EQ(st, 0);
  EXPECT_NEAR(pt[0], 3.3f, 2e-3);
  EXPECT_NEAR(pt[1], 7.7f, 2e-3);
  EXPECT_NEAR(uv[0], 3.3f, 2e-3);
  // A target within 0.01 of a coarse grid point ends after the coarse pass:
  // the result is that grid point exactly.
  const float q[3] = {4.0f, 6.005f, 0};
  PROJPTONSURF(0, 0, a, pt, uv, st, q, 1);
  EXPECT_EQ(uv[0], 4.0f);
  EXPECT_EQ(uv[1], 6.0f);
  // The window of CURSURF is as on entry.
  EXPECT_EQ(CURSURF.umin, 0.0f);
  EXPECT_EQ(CURSURF.umax, 10.0f);

  // The same plate with a square hole [4, 6]^2, outer loop stored: a point
  // above the hole's centre lands on the hole's border, never inside.
  pool_surface::Spec h = plate();
  const auto outer = pool_surface::square(0, 10, 0, 10), hole = pool_surface::square(4, 6, 4, 6);
  h.loops = {model_loop(outer), model_loop(hole), outer, hole};
  h.loop_flag = 1;
  const int b = pool_surface::put(h);
  const float c[3] = {5.2f, 5.0f, 1.0f};
  PROJPTONSURF(0, 0, b, pt, uv, st, c, 1);
  ASSERT_EQ(st, 0);
  EXPECT_FALSE(uv[0] > 4.0005f && uv[0] < 5.9995f && uv[1] > 4.0005f && uv[1] < 5.9995f) << uv[0] << " " << uv[1];
  EXPECT_NEAR(uv[0], 6.0f, 1e-3);

  // A trimmed surface whose loops leave no grid point inside: message and
  // status 1, outputs untouched.
  pool_surface::Spec e = plate();
  e.loop_flag = 1;  // trimmed, no loop entries
  const int d = pool_surface::put(e);
  pt[0] = -7;
  PROJPTONSURF(0, 0, d, pt, uv, st, c, 1);
  EXPECT_EQ(st, 1);
  EXPECT_EQ(pt[0], -7.0f);
  // One loop entry only (odd count): the whole range is inside.
  pool_surface::Spec o = plate();
  o.loops = {model_loop(outer)};
  o.loop_flag = 1;
  const int f = pool_surface::put(o);
  PROJPTONSURF(0, 0, f, pt, uv, st, c, 1);
  EXPECT_EQ(st, 0);
  EXPECT_NEAR(pt[0], 5.2f, 2e-3);

  // Holes only (odd count, three entries): the range is the outer boundary.
  pool_surface::Spec g = plate();
  g.loops = {model_loop(outer), model_loop(hole), hole};
  g.loop_flag = 1;
  const int k = pool_surface::put(g);
  PROJPTONSURF(0, 0, k, pt, uv, st, c, 1);
  EXPECT_EQ(st, 0);
  EXPECT_FALSE(in_loop(uv[0], uv[1], 4.0005f, 5.9995f, 4.0005f, 5.9995f));

  // Surface 0 and a single control row fail silently.
  PROJPTONSURF(0, 0, 0, pt, uv, st, c, 1);
  EXPECT_EQ(st, 1);
}

TEST(SurfProject, ViewPlanePickAndCoarseSearch) {
  const int a = pool_surface::put(plate());
  const float axes[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  std::copy(&axes[0][0], &axes[0][0] + 9, &VIEWAXES[0][0]);
  float pt[3], uv[2];
  int st = -1;
  const float none[3] = {0, 0, 0};
  PROJPTONSURF(2.345f, 8.765f, a, pt, uv, st, none, 2);
  ASSERT_EQ(st, 0);
  EXPECT_NEAR(pt[0], 2.345f, 0.011);
  EXPECT_NEAR(pt[1], 8.765f, 0.011);
  // The coarse search: a target 5 above the plate never comes within 0.2,
  // status 2 with the foot of the fourth pass.
  const float p[3] = {2.5f, 2.5f, 5.0f};
  PROJPTSURF2(0, 0, a, pt, uv, st, p, 1);
  EXPECT_EQ(st, 2);
  EXPECT_NEAR(pt[0], 2.5f, 2e-3);
  EXPECT_NEAR(pt[1], 2.5f, 2e-3);
  // Within 0.2 after the coarse pass: the coarse grid point (spacing 1).
  const float q[3] = {3.1f, 3.1f, 0.0f};
  PROJPTSURF2(0, 0, a, pt, uv, st, q, 1);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(uv[0], 3.0f);
  EXPECT_EQ(uv[1], 3.0f);
}

// A point halfway between two grid points in the row goes to the later one.
TEST(SurfProject, TiesGoToTheLaterGridPoint) {
  const int a = pool_surface::put(plate());
  LOADCURSURF(a);
  float X[GRIDROWS * 2], Y[GRIDROWS * 2], Z[GRIDROWS * 2];
  const float u[2] = {0, 1}, v[2] = {0, 1};
  for (int j = 0; j < 2; ++j)
    for (int i = 0; i < 2; ++i) X[j * GRIDROWS + i] = float(i), Y[j * GRIDROWS + i] = float(j), Z[j * GRIDROWS + i] = 0;
  const float p[3] = {0.5f, 0.0f, 0.0f};
  int iu = 0, iv = 0, st = 0;
  float d = 0;
  GRIDNEARPT(0, 0, a, X, Y, Z, 1, 1, iu, iv, d, u, v, st, p, 1);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(iu, 2);
  EXPECT_EQ(iv, 1);
}

TEST(SurfProject, PointsIntoPolygonStopAtTheFirstOutside) {
  const int a = pool_surface::put(plate());
  const float pts[4][3] = {{1, 1, 1}, {2, 2, 1}, {8, 2, 1}, {3, 3, 1}};
  const float pu[5] = {0, 5, 5, 0, 0}, pv[5] = {0, 0, 5, 5, 0};
  float xyz[12] = {}, uvs[8] = {};
  int st = 0;
  PROJPTSINPOLY(a, &pts[0][0], 4, pu, pv, 5, xyz, uvs, st);
  EXPECT_EQ(st, 1);
  EXPECT_NEAR(uvs[4], 8.0f, 2e-3) << "the outside point is stored";
  EXPECT_EQ(uvs[6], 0.0f) << "the fourth point is not reached";
}

TEST(SurfProject, PickSectionLineWithoutLinesSaysSo) {
  testing::internal::CaptureStdout();
  int sel = 5, st = 5;
  PICKSECTLINE(sel, nullptr, nullptr, 0, 0, 0, st);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "NO SECTION LINES DEFINED\n");
  EXPECT_EQ(sel, 0);
  EXPECT_EQ(st, 0);
  const float axes[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  std::copy(&axes[0][0], &axes[0][0] + 9, &VIEWAXES[0][0]);
  const float pts[5][3] = {{0, 0, 0}, {10, 0, 0}, {0, 5, 0}, {10, 5, 0}, {10, 9, 0}};
  const int lend[2] = {2, 5};
  PICKSECTLINE(sel, lend, &pts[0][0], 4.0f, 4.0f, 2, st);
  EXPECT_EQ(sel, 2);
  EXPECT_EQ(PICKPOLYPT(&pts[0][0], lend, 2, 9.0f, 8.0f), 5);
}

// The faces of nozzleAndCavity.igs: the projection of points off each face
// agrees with GeomAPI_ProjectPointOnSurf within the final grid spacing
// where OpenCASCADE's foot lies on the face, and every result lies on the
// trimmed face, never in a hole.
TEST(SurfProject, NozzleFacesAgreeWithOpenCascade) {
  const std::string data = kvtest::shared_data_dir();
  if (data.empty()) GTEST_SKIP() << "the shared data folder is not beside the source tree";
  const double deflection = 1e-3;
  const std::vector<iges_faces::Face> faces = iges_faces::load_file(data, 0, 1, deflection);
  ASSERT_FALSE(faces.empty());
  std::mt19937 rng(11);
  int compared = 0, trimmed_checked = 0;
  double worst = 0;
  for (const iges_faces::Face& f : faces) {
    ASSERT_GT(f.surf, 0);
    LOADCURSURF(f.surf);
    ASSERT_EQ(CURSURF.surf, f.surf);
    double u0, u1, v0, v1;
    f.occ->Bounds(u0, u1, v0, v1);
    // The final grid spacing: a thousandth of the coarse spacing.
    const double hu = (CURSURF.umax - CURSURF.umin) / std::clamp(3 * CURSURF.n, 10, 50) / 1000.0;
    const double hv = (CURSURF.vmax - CURSURF.vmin) / std::clamp(3 * CURSURF.m, 10, 50) / 1000.0;
    std::uniform_real_distribution<double> du(u0, u1), dv(v0, v1), off(-0.5, 0.5);
    for (int k = 0; k < 40; ++k) {
      const double u = du(rng), v = dv(rng);
      gp_Pnt s;
      gp_Vec su, sv;
      f.occ->D1(u, v, s, su, sv);
      gp_Vec nrm = su.Crossed(sv);
      if (nrm.Magnitude() < 1e-9) continue;
      nrm.Normalize();
      const gp_Pnt target = s.Translated(nrm * off(rng));
      const float p[3] = {float(target.X()), float(target.Y()), float(target.Z())};
      float pt[3], uv[2];
      int st = -1;
      PROJPTONSURF(0, 0, f.surf, pt, uv, st, p, 1);
      ASSERT_EQ(st, 0);
      // Never outside the trimmed face: inside, or on its edges within the
      // crossing tolerance of the trimmed-region test (5e-4 in u), or within
      // the loops' deflection of the exact face.
      BRepClass_FaceClassifier cls(f.face, gp_Pnt2d(uv[0], uv[1]), 6e-4);
      if (cls.State() == TopAbs_OUT) {
        BRepExtrema_DistShapeShape ext(BRepBuilderAPI_MakeVertex(gp_Pnt(pt[0], pt[1], pt[2])), f.face);
        ASSERT_TRUE(ext.IsDone());
        EXPECT_LT(ext.Value(), 4 * deflection) << "face " << f.surf << " at " << uv[0] << " " << uv[1];
      }
      ++trimmed_checked;
      // Compared with OpenCASCADE where its foot lies inside the face.
      GeomAPI_ProjectPointOnSurf proj(target, f.occ);
      if (proj.NbPoints() < 1) continue;
      double pu = 0, pv = 0;
      proj.LowerDistanceParameters(pu, pv);
      if (BRepClass_FaceClassifier(f.face, gp_Pnt2d(pu, pv), 1e-7).State() != TopAbs_IN) continue;
      gp_Pnt fp;
      gp_Vec fu, fv;
      f.occ->D1(pu, pv, fp, fu, fv);
      const double tol = fu.Magnitude() * hu + fv.Magnitude() * hv + 1e-4 * (1 + target.Distance(gp::Origin()));
      const double ours = target.Distance(gp_Pnt(pt[0], pt[1], pt[2]));
      EXPECT_LE(ours - proj.LowerDistance(), tol) << "face " << f.surf;
      EXPECT_LE(fp.Distance(gp_Pnt(pt[0], pt[1], pt[2])), std::max(10 * tol, 1e-2)) << "face " << f.surf;
      worst = std::max(worst, ours - proj.LowerDistance());
      ++compared;
    }
  }
  std::printf("%zu faces, %d results on the face, %d compared, worst excess %.3g\n", faces.size(), trimmed_checked,
              compared, worst);
  EXPECT_GT(compared, 20);
}

}  // namespace

namespace {

// PTSTOUV on the nozzle faces: points on each face (inside it by the
// classifier, away from its edges) project along the frame normal onto the
// face: the result lies on the line through the point along the normal,
// its (u, v) gives it back (OpenCASCADE evaluates), and on a flat face it
// is the point itself within the final spacing. Points over a hole are
// never reported inside.
TEST(PointListProjection, NozzleFacesAlongTheFrameNormal) {
  const std::string data = kvtest::shared_data_dir();
  if (data.empty()) GTEST_SKIP() << "the shared data folder is not beside the source tree";
  const std::vector<iges_faces::Face> faces = iges_faces::load_file(data, 0, 1, 1e-3);
  ASSERT_FALSE(faces.empty());
  std::mt19937 rng(5);
  int checked = 0, holes = 0;
  for (const iges_faces::Face& f : faces) {
    LOADCURSURF(f.surf);
    SurfParamLoops loops;
    load_param_loops(f.surf, loops);
    float org[3], a1[3], a2[3], a3[3];
    SURFCTRFRAME(f.surf, loops, 0, org, a1, a2, a3);
    float hmax = 0, hmin = 0;
    NETEXTENT(a3, hmax, hmin);
    double u0, u1, v0, v1;
    f.occ->Bounds(u0, u1, v0, v1);
    std::uniform_real_distribution<double> du(u0, u1), dv(v0, v1);
    std::vector<std::array<float, 3>> pts, orig;
    std::vector<std::array<float, 3>> over_hole;
    for (int k = 0; k < 400 && pts.size() < 30; ++k) {
      const double u = du(rng), v = dv(rng);
      const gp_Pnt q = f.occ->Value(u, v);
      const TopAbs_State st = BRepClass_FaceClassifier(f.face, gp_Pnt2d(u, v), 0.02 * (u1 - u0)).State();
      const std::array<float, 3> x = {float(q.X()), float(q.Y()), float(q.Z())};
      if (st == TopAbs_IN) pts.push_back(x);
      if (st == TopAbs_OUT && f.loops.size() > 1 && over_hole.size() < 3) over_hole.push_back(x);
    }
    if (pts.empty()) continue;
    orig = pts;
    const int np = int(pts.size());
    std::vector<int> idx(static_cast<std::size_t>(np));
    for (int k = 0; k < np; ++k) idx[std::size_t(k)] = k + 1;
    std::vector<std::array<float, 2>> uv(static_cast<std::size_t>(np));
    std::vector<std::array<float, 3>> cpy(static_cast<std::size_t>(np));
    int found = 0, status = 0;
    PTSTOUV(f.surf, idx.data(), reinterpret_cast<float(*)[3]>(pts.data()), reinterpret_cast<float(*)[2]>(uv.data()),
            np, a1, a2, a3, hmax, hmin, loops, reinterpret_cast<float(*)[3]>(cpy.data()), found, org, status);
    EXPECT_EQ(status, 0) << "face " << f.surf;
    // Where the normal grazes the face (the sides of a half cylinder) a
    // point may be missed; none is misplaced.
    EXPECT_GE(found, np - 2) << "face " << f.surf;
    const double size = std::max({CURSURF.umax - CURSURF.umin, CURSURF.vmax - CURSURF.vmin});
    std::vector<bool> hit(std::size_t(np), false);
    for (int k = 0; k < np; ++k)
      if (idx[std::size_t(k)] < 0) hit[std::size_t(-idx[std::size_t(k)] - 1)] = true;
    for (int k = 0; k < np; ++k) {
      if (!hit[std::size_t(k)]) continue;
      const gp_Pnt s = f.occ->Value(uv[std::size_t(k)][0], uv[std::size_t(k)][1]);
      const gp_Pnt r(pts[std::size_t(k)][0], pts[std::size_t(k)][1], pts[std::size_t(k)][2]);
      gp_Pnt fu;
      gp_Vec su, sv;
      f.occ->D1(uv[std::size_t(k)][0], uv[std::size_t(k)][1], fu, su, sv);
      const double tol = 0.06 + (su.Magnitude() + sv.Magnitude()) * size * 1e-3;
      EXPECT_LT(s.Distance(r), tol) << "face " << f.surf << " the (u, v) gives the point back";
      const gp_Vec d(gp_Pnt(orig[std::size_t(k)][0], orig[std::size_t(k)][1], orig[std::size_t(k)][2]), r);
      const gp_Vec n(a3[0], a3[1], a3[2]);
      EXPECT_LT(d.Crossed(n).Magnitude(), tol) << "face " << f.surf << " on the line along the normal";
      ++checked;
    }
    for (const auto& x : over_hole) {
      std::vector<std::array<float, 3>> one = {x};
      int i1 = 1, fnd = 0, st = 0;
      std::array<float, 2> u1v{};
      std::array<float, 3> c1{};
      PTSTOUV(f.surf, &i1, reinterpret_cast<float(*)[3]>(one.data()), reinterpret_cast<float(*)[2]>(&u1v), 1, a1, a2,
              a3, hmax, hmin, loops, reinterpret_cast<float(*)[3]>(&c1), fnd, org, st);
      EXPECT_TRUE(i1 > 0 || st == 1) << "face " << f.surf << " a point over a hole";
      ++holes;
    }
  }
  std::printf("%d points projected, %d over holes\n", checked, holes);
  EXPECT_GT(checked, 60);
}

}  // namespace
