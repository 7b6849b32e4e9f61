// Surfaces from boundary polylines: point placement along a polyline, the
// Coons, three-sided and ruled constructions as stored in the surface
// pools (judged against OpenCASCADE's Coons filling and ruled surface),
// thinning of boundary polylines, joining lines into one, and the corners
// of a region bounded by overrunning lines.
#include <gtest/gtest.h>

#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <GeomFill.hxx>
#include <GeomFill_BSplineCurves.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <GC_MakeSegment.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>

#include <array>
#include <cmath>
#include <vector>

#include "edit/boundary_lines.h"
#include "edit/kernel_messages.h"
#include "geometry/boundary_surface.h"
#include "geometry/join_lines.h"
#include "geometry/thin_polylines.h"
#include "graphics/primitives.h"
#include "kernel_scripts.h"
#include "model/lines.h"
#include "model/store.h"
#include "stored_surface.h"
#include "surf_fixture.h"

namespace {

using P = std::array<float, 3>;

// Points from 1 (element 0 unused).
struct Set {
  std::vector<P> pts{P{}};
  std::vector<int> ends{0};
  void add(const std::vector<P>& line) {
    for (const P& p : line) pts.push_back(p);
    ends.push_back(int(pts.size()) - 1);
  }
  float (*raw())[3] { return reinterpret_cast<float(*)[3]>(pts.data()); }
};

std::vector<P> segment(P a, P b, int n) {
  std::vector<P> out;
  for (int i = 0; i < n; ++i) {
    const float t = float(i) / float(n - 1);
    out.push_back({a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1]), a[2] + t * (b[2] - a[2])});
  }
  return out;
}

// The stored surface s as fixture data (u index outer) and its OCC form.
surf_fixture::Surf stored(int s) { return stored_surface::read(s); }

int loop_points(int s) { return stored_surface::loop_points(s); }

Handle(Geom_BSplineCurve) polyline_curve(const std::vector<P>& pts) {
  const int n = int(pts.size());
  TColgp_Array1OfPnt poles(1, n);
  TColStd_Array1OfReal knots(1, n);
  TColStd_Array1OfInteger mult(1, n);
  for (int i = 0; i < n; ++i) {
    poles.SetValue(i + 1, gp_Pnt(pts[size_t(i)][0], pts[size_t(i)][1], pts[size_t(i)][2]));
    knots.SetValue(i + 1, double(i) / (n - 1));
    mult.SetValue(i + 1, i == 0 || i == n - 1 ? 2 : 1);
  }
  Handle(Geom_BSplineCurve) c = new Geom_BSplineCurve(poles, knots, mult, 1);
  c->IncreaseDegree(3);  // the Coons filling wants cubic boundaries; same curve
  return c;
}

double distance_to(const Handle(Geom_Surface)& s, const gp_Pnt& p) {
  GeomAPI_ProjectPointOnSurf proj(p, s);
  return proj.NbPoints() ? proj.LowerDistance() : 1e9;
}

class BoundarySurface : public ::testing::Test {
 protected:
  void SetUp() override {
    surf_fixture::reset_store();
    clear_kernel_msg_log();
  }
};

TEST(BiasLinePts, SpacingAlongThePolyline) {
  // Two equal segments, three points: the middle vertex exactly.
  Set a;
  a.add({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
  std::vector<P> out(4);
  BIASLINEPTS(a.raw(), a.ends.data(), 1, 3, 1, reinterpret_cast<float(*)[3]>(out.data()), 1.0f);
  EXPECT_EQ(out[2], (P{1, 0, 0}));
  EXPECT_EQ(out[3], (P{2, 0, 0}));
  // Ratio 2 on a straight polyline of length 7: intervals 1, 2, 4; the
  // second polyline of the set, walked backwards.
  Set b;
  b.add({{9, 9, 9}});
  b.add({{0, 0, 0}, {5, 0, 0}, {7, 0, 0}});
  std::vector<P> o(5);
  auto* po = reinterpret_cast<float(*)[3]>(o.data());
  BIASLINEPTS(b.raw(), b.ends.data(), 2, 4, 1, po, 2.0f);
  EXPECT_NEAR(o[2][0], 1.0f, 1e-5);
  EXPECT_NEAR(o[3][0], 3.0f, 1e-5);
  EXPECT_EQ(o[4], (P{7, 0, 0}));
  BIASLINEPTS(b.raw(), b.ends.data(), 2, 4, 2, po, 2.0f);
  EXPECT_EQ(o[1], (P{7, 0, 0}));
  EXPECT_NEAR(o[2][0], 6.0f, 1e-5);
  EXPECT_NEAR(o[3][0], 4.0f, 1e-5);
  EXPECT_EQ(o[4], (P{0, 0, 0}));
}

TEST(Coonspt, ReproducesTheCorners) {
  std::vector<P> b1 = segment({0, 0, 0}, {2, 0, 0}, 3), b2 = segment({2, 0, 0}, {2, 3, 1}, 4);
  std::vector<P> b3 = segment({2, 3, 1}, {0, 3, 0}, 3), b4 = segment({0, 3, 0}, {0, 0, 0}, 4);
  for (auto* v : {&b1, &b2, &b3, &b4}) v->insert(v->begin(), P{});
  auto r = [](std::vector<P>& v) { return reinterpret_cast<const float(*)[3]>(v.data()); };
  std::vector<P> net(3);
  auto* n = reinterpret_cast<float(*)[3]>(net.data());
  COONSPT(n, 1, 3, 4, 1, 1, 0.0f, 0.0f, r(b1), r(b2), r(b3), r(b4));
  COONSPT(n, 2, 3, 4, 3, 4, 1.0f, 1.0f, r(b1), r(b2), r(b3), r(b4));
  EXPECT_EQ(net[1], (P{0, 0, 0}));
  EXPECT_EQ(net[2], (P{2, 3, 1}));
}

TEST(ChordParams, DegreeOneKnotsOfAPointRun) {
  float pts[5][3] = {{}, {0, 0, 0}, {3, 4, 0}, {3, 4, 2}, {0, 0, 0}};
  float knots[8] = {}, w[8] = {}, x[8] = {}, y[8] = {}, z[8] = {}, first = -1, last = -1;
  int n = 0, degree = 0;
  CHORDPARAMS(pts, 1, 3, n, degree, knots, w, x, y, z, first, last);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(degree, 1);
  EXPECT_EQ(std::vector<float>(knots + 1, knots + 6), (std::vector<float>{0, 0, 5, 7, 7}));
  EXPECT_EQ(last, 7.0f);
  EXPECT_EQ(z[3], 2.0f);
  float q[12] = {0, 0, 0, 2, 0, 0, 2, 2, 0, 0, 2, 4}, c[3];
  QUADCENTROID(q, c);
  EXPECT_EQ(c[0], 1.0f);
  EXPECT_EQ(c[2], 1.0f);
}

// Two-point boundaries: the bilinear patch, equal to OpenCASCADE's filling
// of the same four segments with linear blending (its stretch style; its
// Coons style blends with cubics).
TEST_F(BoundarySurface, TwoPointBoundariesGiveTheBilinearPatch) {
  const P c1{0, 0, 0}, c2{4, 0, 1}, c3{5, 3, 0}, c4{-1, 2, 2};
  Set b;
  b.add({c1, c2});
  b.add({c2, c3});
  b.add({c3, c4});
  b.add({c4, c1});
  int isou = 0, isov = 0, status = -1;
  COONSSURF(LINEPK, LINEXYZ, b.raw(), b.ends.data(), isou, isov, status);
  ASSERT_EQ(status, 0);
  ASSERT_EQ(NSURF, 1);
  EXPECT_EQ(SURFREC[1][0], MAXSID);
  EXPECT_EQ(SURFREC[1][1], CURPART);
  EXPECT_EQ(SURFREC[1][8], 5005);
  EXPECT_EQ(SURFREC[1][9], 0);
  const auto s = stored(1);
  EXPECT_EQ(s.nu, 2);
  EXPECT_EQ(s.nv, 2);
  EXPECT_EQ(s.ku, (std::vector<double>{0, 0, 1, 1}));
  EXPECT_EQ(s.kv, (std::vector<double>{0, 0, 1, 1}));
  EXPECT_EQ(loop_points(1), 5);
  Handle(Geom_BSplineSurface) ref;
  try {
    GeomFill_BSplineCurves fill(polyline_curve({c1, c2}), polyline_curve({c2, c3}),
                                polyline_curve({c3, c4}), polyline_curve({c4, c1}), GeomFill_StretchStyle);
    ref = fill.Surface();
  } catch (Standard_Failure& e) {
    FAIL() << e.DynamicType()->Name() << " " << e.GetMessageString();
  }
  Handle(Geom_BSplineSurface) ours = surf_fixture::occ(s);
  double worst = 0;
  for (int i = 0; i <= 10; ++i)
    for (int j = 0; j <= 10; ++j) {
      const gp_Pnt p = ours->Value(i / 10.0, j / 10.0);
      GeomAPI_ProjectPointOnSurf proj(p, ref);
      worst = std::max(worst, proj.NbPoints() ? proj.LowerDistance() : 1e9);
    }
  EXPECT_LT(worst, 1e-5);
}

// Curved boundaries: interior net points follow the Coons formula, corners
// are exact, a planar region gives coplanar poles; the deviation from
// OpenCASCADE's Coons patch of the same boundaries is measured.
TEST_F(BoundarySurface, CurvedBoundariesFollowTheCoonsFormula) {
  auto arc = [](float x0, float x1, float y, int n, float bulge, float lift) {
    std::vector<P> v;
    for (int i = 0; i < n; ++i) {
      const float t = float(i) / float(n - 1);
      const float b = std::sin(3.14159265f * t);
      v.push_back({x0 + t * (x1 - x0), y + bulge * b, lift * b});
    }
    return v;
  };
  Set b;
  auto s1 = arc(0, 10, 0, 11, 1.0f, 0.0f);
  auto s3 = arc(10, 0, 8, 11, -0.5f, 1.5f);
  b.add(s1);
  b.add(segment({10, 0, 0}, {10, 8, 0}, 9));
  b.add(s3);
  b.add(segment({0, 8, 0}, {0, 0, 0}, 9));
  int isou = 0, isov = 0, status = -1;
  COONSSURF(LINEPK, LINEXYZ, b.raw(), b.ends.data(), isou, isov, status);
  ASSERT_EQ(status, 0);
  const auto s = stored(1);
  EXPECT_EQ(s.nu, 11);
  EXPECT_EQ(s.nv, 9);
  EXPECT_EQ(s.pu, 3);
  EXPECT_EQ(s.pv, 3);
  auto pole = [&](int i, int j) {
    const size_t k = size_t(i * s.nv + j);
    return gp_Pnt(s.x[k], s.y[k], s.z[k]);
  };
  auto at = [](const P& p) { return gp_Pnt(p[0], p[1], p[2]); };
  EXPECT_EQ(pole(0, 0).Distance(at(s1.front())), 0.0);
  EXPECT_EQ(pole(10, 0).Distance(at(s1.back())), 0.0);
  EXPECT_EQ(pole(10, 8).Distance(at(s3.front())), 0.0);
  EXPECT_EQ(pole(0, 8).Distance(at(s3.back())), 0.0);
  // The net's border is the resampled boundaries; OpenCASCADE's Coons
  // filling of those (as degree-1 curves on uniform parameters) passes
  // through every interior net point.
  std::vector<P> r1, r2, r3, r4;
  for (int i = 0; i < 11; ++i) {
    const gp_Pnt a = pole(i, 0), c = pole(10 - i, 8);
    r1.push_back({float(a.X()), float(a.Y()), float(a.Z())});
    r3.push_back({float(c.X()), float(c.Y()), float(c.Z())});
  }
  for (int j = 0; j < 9; ++j) {
    const gp_Pnt a = pole(10, j), c = pole(0, 8 - j);
    r2.push_back({float(a.X()), float(a.Y()), float(a.Z())});
    r4.push_back({float(c.X()), float(c.Y()), float(c.Z())});
  }
  GeomFill_BSplineCurves fill(polyline_curve(r1), polyline_curve(r2), polyline_curve(r3),
                              polyline_curve(r4), GeomFill_CoonsStyle);
  Handle(Geom_BSplineSurface) coons = fill.Surface();
  double net_dev = 0;
  for (int i = 1; i < 10; ++i)
    for (int j = 1; j < 8; ++j) {
      // The bilinearly blended Coons point of the border, written out.
      const double u = i / 10.0, v = j / 8.0;
      gp_XYZ p = (1 - v) * pole(i, 0).XYZ() + v * pole(i, 8).XYZ() + (1 - u) * pole(0, j).XYZ() +
                 u * pole(10, j).XYZ() - (1 - u) * (1 - v) * pole(0, 0).XYZ() -
                 (1 - u) * v * pole(0, 8).XYZ() - u * (1 - v) * pole(10, 0).XYZ() - u * v * pole(10, 8).XYZ();
      net_dev = std::max(net_dev, gp_Pnt(p).Distance(pole(i, j)));
    }
  EXPECT_LT(net_dev, 1e-5);
  // The surface (the net as cubic control points) against that patch.
  Handle(Geom_BSplineSurface) ours = surf_fixture::occ(s);
  double dev = 0;
  for (int i = 0; i <= 20; ++i)
    for (int j = 0; j <= 20; ++j) dev = std::max(dev, distance_to(coons, ours->Value(i / 20.0, j / 20.0)));
  std::printf("deviation from OpenCASCADE's Coons patch: %.4g (region 10 x 8)\n", dev);
  RecordProperty("coons_deviation", std::to_string(dev));
  EXPECT_LT(dev, 0.02 * std::hypot(10.0, 8.0));  // control net, not interpolation
}

TEST_F(BoundarySurface, CountsDegreesAndTheFamilyLimits) {
  // Opposite boundaries of 10 and 30 points: 30 control points, degree 3.
  Set b;
  b.add(segment({0, 0, 0}, {10, 0, 0}, 10));
  b.add(segment({10, 0, 0}, {10, 5, 0}, 3));
  b.add(segment({10, 5, 0}, {0, 5, 0}, 30));
  b.add(segment({0, 5, 0}, {0, 0, 0}, 2));
  int isou = 0, isov = 0, status = -1;
  COONSSURF(LINEPK, LINEXYZ, b.raw(), b.ends.data(), isou, isov, status);
  ASSERT_EQ(status, 0);
  auto s = stored(1);
  for (double z : s.z) EXPECT_EQ(z, 0.0);  // a planar region: coplanar poles
  EXPECT_EQ(s.nu, 30);
  EXPECT_EQ(s.pu, 3);
  EXPECT_EQ(s.nv, 3);
  EXPECT_EQ(s.pv, 2);
  EXPECT_EQ(s.kv, (std::vector<double>{0, 0, 0, 1, 1, 1}));
  EXPECT_EQ(SURFREC[1][8], 29 + 5000);
  EXPECT_EQ(loop_points(1), 10 + 3 + 30 + 2 - 3);
  // At most 201 control points along a side.
  Set big;
  big.add(segment({0, 0, 0}, {10, 0, 0}, 400));
  big.add(segment({10, 0, 0}, {10, 5, 0}, 2));
  big.add(segment({10, 5, 0}, {0, 5, 0}, 2));
  big.add(segment({0, 5, 0}, {0, 0, 0}, 2));
  COONSSURF(LINEPK, LINEXYZ, big.raw(), big.ends.data(), isou, isov, status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(stored(2).nu, 201);
  EXPECT_EQ(SURFREC[2][0], SURFREC[1][0] + 1);
  // Three-sided: the last column is the corner between boundaries 1 and 2.
  Set t;
  t.add(segment({0, 0, 0}, {6, 0, 0}, 7));
  t.add(segment({6, 0, 0}, {0, 6, 1}, 5));
  t.add(segment({0, 6, 1}, {0, 0, 0}, 4));
  store_three_sided_surface(t.raw(), t.ends.data(), status);
  ASSERT_EQ(status, 0);
  s = stored(3);
  EXPECT_EQ(s.nu, 7);
  EXPECT_EQ(s.nv, 4);
  for (int j = 0; j < s.nv; ++j) EXPECT_EQ(s.x[size_t((s.nu - 1) * s.nv + j)], 6.0);
  EXPECT_EQ(loop_points(3), 7 + 5 + 4 - 2);
  // A full surface table refuses, stores nothing.
  NSURF = SURFCAP - 1;
  const int sip = SIPOOL.n;
  COONSSURF(LINEPK, LINEXYZ, b.raw(), b.ends.data(), isou, isov, status);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(NSURF, SURFCAP - 1);
  EXPECT_EQ(SIPOOL.n, sip);
  EXPECT_TRUE(kernel_msg_shown(101013));
}

// The ruled surface between straight lines of 3 and 7 points: 7 x 2 poles,
// 11 loop points, lying on OpenCASCADE's ruled surface of the two lines.
TEST_F(BoundarySurface, RuledSurfaceBetweenTwoLines) {
  const std::vector<P> a = segment({0, 0, 0}, {6, 0, 1}, 3), b = segment({0, 4, 2}, {6, 5, 0}, 7);
  std::vector<P> a1{P{}}, b1{P{}};
  a1.insert(a1.end(), a.begin(), a.end());
  b1.insert(b1.end(), b.begin(), b.end());
  int status = -1;
  store_ruled_surface(reinterpret_cast<float(*)[3]>(a1.data()), 3,
                      reinterpret_cast<float(*)[3]>(b1.data()), 7, status);
  ASSERT_EQ(status, 0);
  const auto s = stored(1);
  EXPECT_EQ(s.nu, 7);
  EXPECT_EQ(s.nv, 2);
  EXPECT_EQ(s.pu, 3);
  EXPECT_EQ(s.pv, 1);
  EXPECT_EQ(loop_points(1), 11);
  EXPECT_EQ(SURFREC[1][8], 6 + 5000);
  Handle(Geom_Surface) ruled = GeomFill::Surface(GC_MakeSegment(gp_Pnt(0, 0, 0), gp_Pnt(6, 0, 1)).Value(),
                                                 GC_MakeSegment(gp_Pnt(0, 4, 2), gp_Pnt(6, 5, 0)).Value());
  Handle(Geom_BSplineSurface) ours = surf_fixture::occ(s);
  double worst = 0;
  for (int i = 0; i <= 10; ++i)
    for (int j = 0; j <= 10; ++j) {
      GeomAPI_ProjectPointOnSurf proj(ours->Value(i / 10.0, j / 10.0), ruled);
      worst = std::max(worst, proj.NbPoints() ? proj.LowerDistance() : 1e9);
    }
  EXPECT_LT(worst, 1e-5);
}

TEST(ThinPolylines, DropsPointsWithoutShape) {
  // Straight polylines of 42 and 40 evenly spaced points, a two-point and
  // an empty one: the first comes down to its ends, the others stay.
  Set s;
  s.add(segment({0, 0, 0}, {41, 0, 0}, 42));
  s.add(segment({0, 1, 0}, {39, 1, 0}, 40));
  s.add(segment({0, 2, 0}, {1, 2, 0}, 2));
  s.ends.push_back(s.ends.back());
  float tol = 0;
  int mode = 7;
  THINPOLYLINES(s.raw(), s.ends.data() + 0, 4, tol, mode, 500);
  EXPECT_EQ(tol, 1e-4f);
  EXPECT_EQ(mode, 1);
  EXPECT_EQ(s.ends[1], 2);
  EXPECT_EQ(s.ends[2], 42);
  EXPECT_EQ(s.ends[3], 44);
  EXPECT_EQ(s.ends[4], 44);
  EXPECT_EQ(s.pts[2], (P{41, 0, 0}));
  EXPECT_EQ(s.pts[3], (P{0, 1, 0}));
  // A coordinate jump above 100000 stops the call with the input as it was.
  Set j;
  j.add(segment({0, 0, 0}, {41, 0, 0}, 42));
  j.add({{0, 0, 0}, {200000, 0, 0}, {200001, 0, 0}});
  THINPOLYLINES(j.raw(), j.ends.data(), 2, tol, mode, 500);
  EXPECT_EQ(j.ends[1], 42);
  // A wavy line over the limit is thinned in later passes, possibly not
  // down to the limit.
  Set w;
  std::vector<P> wave;
  for (int i = 0; i < 600; ++i) wave.push_back({float(i), std::sin(i * 0.3f), 0});
  w.add(wave);
  THINPOLYLINES(w.raw(), w.ends.data(), 1, tol, mode, 100);
  EXPECT_LT(w.ends[1], 600);
  EXPECT_EQ(w.pts[size_t(w.ends[1])], wave.back());
}

class JoinLines : public ::testing::Test {
 protected:
  void SetUp() override {
    surf_fixture::reset_store();
    NLINE = NLPT = MAXLID = 0;
    LINECAP = 150000;
    LPTCAP = 900000;
    clear_kernel_msg_log();
  }
  void TearDown() override { clear_scripts(); }
  int line(const std::vector<P>& pts, int part = 1) {
    return add_line(part, int(pts.size()), &pts[0][0], -1);
  }
  std::vector<P> points_of(int l) {
    std::vector<P> out;
    for (int i = (l == 1 ? 1 : LINEPK[l - 1] / 1000 + 1); i <= LINEPK[l] / 1000; ++i)
      out.push_back({LINEXYZ[i][0], LINEXYZ[i][1], LINEXYZ[i][2]});
    return out;
  }
  int join(std::vector<int> lines) {
    script_selections({lines});
    int a = 0, b = 0, slot = 2;
    JOINLINES(a, b, slot);
    return slot;
  }
};

TEST_F(JoinLines, ChainsLinesEndToEnd) {
  const int a = line({{0, 0, 0}, {1, 0, 0}}, 2);
  const int b = line({{1.05f, 0, 0}, {2, 0, 0}});
  const int c = line({{3, 0, 0}, {2.2f, 0, 0}});
  const int d = line({{-1, 5, 0}, {-0.01f, 0, 0}});
  const int maxlid = MAXLID;
  // Within 0.1 the junction is one point; 0.2 apart both stay; the third
  // line attached at the far end, reversed.
  ASSERT_EQ(join({a, b, c}), 2);
  EXPECT_EQ(NLINE, 5);
  EXPECT_EQ(LINEID[5], maxlid + 1);
  EXPECT_EQ(LINEPK[5] % 1000, 2);
  EXPECT_EQ(points_of(5), (std::vector<P>{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2.2f, 0, 0}, {3, 0, 0}}));
  EXPECT_EQ(JOINREC[2].junctions, 2);
  // A second line nearer the first line's start turns the first round.
  ASSERT_EQ(join({a, d}), 2);
  EXPECT_EQ(points_of(6), (std::vector<P>{{1, 0, 0}, {0, 0, 0}, {-1, 5, 0}}));
  // One line: a copy.
  ASSERT_EQ(join({c}), 2);
  EXPECT_EQ(points_of(7), points_of(c));
  // Nothing chosen: -1, nothing added.
  const int nlpt = NLPT;
  EXPECT_EQ(join({}), -1);
  EXPECT_EQ(NLINE, 7);
  EXPECT_EQ(NLPT, nlpt);
}

TEST_F(JoinLines, OverlongJoinsAreRespacedTo500) {
  const int a = line(segment({0, 0, 0}, {250, 0, 0}, 251));
  const int b = line(segment({250, 0, 0}, {500, 0, 0}, 251));
  const int c = line(segment({500, 0, 0}, {501, 0, 0}, 2));
  ASSERT_EQ(join({a, b}), 2);  // 501 points: kept
  EXPECT_EQ(points_of(NLINE).size(), 501u);
  EXPECT_FALSE(kernel_msg_shown(102049));
  ASSERT_EQ(join({a, b, c}), 2);  // 502 points: 500, equally spaced
  const auto p = points_of(NLINE);
  ASSERT_EQ(p.size(), 500u);
  EXPECT_TRUE(kernel_msg_shown(102049));
  EXPECT_EQ(p.front(), (P{0, 0, 0}));
  EXPECT_EQ(p.back(), (P{501, 0, 0}));
  EXPECT_NEAR(p[1][0], 501.0 / 499, 1e-3);
  EXPECT_NEAR(p[250][0], 250 * 501.0 / 499, 1e-2);
}

// Overrunning lines around a square: the corners are where they cross, each
// boundary runs from corner to corner through the line's points between.
TEST_F(JoinLines, RegionCornersOfOverrunningLines) {
  int lines[5] = {0};
  lines[1] = line({{-1, 0, 0}, {5, 0, 0}, {11, 0, 0}});
  lines[2] = line({{10, -1, 0}, {10, 11, 0}});
  lines[3] = line({{11, 10, 0}, {-1, 10, 0}});
  lines[4] = line({{0, -1, 0}, {0, 11, 0}});  // runs against the chain
  std::vector<P> pts(20);
  int ends[5] = {};
  float corners[5][3];
  ASSERT_TRUE(region_boundaries(lines, 4, reinterpret_cast<float(*)[3]>(pts.data()), ends, 19, corners));
  EXPECT_EQ(ends[1], 3);
  EXPECT_EQ(ends[4], 9);
  auto near = [](const P& a, const P& b) {
    return std::fabs(a[0] - b[0]) + std::fabs(a[1] - b[1]) + std::fabs(a[2] - b[2]) < 1e-5f;
  };
  const std::vector<P> want{{0, 0, 0}, {5, 0, 0}, {10, 0, 0}, {10, 0, 0}, {10, 10, 0},
                            {10, 10, 0}, {0, 10, 0}, {0, 10, 0}, {0, 0, 0}};
  for (int i = 1; i <= 9; ++i) EXPECT_TRUE(near(pts[size_t(i)], want[size_t(i - 1)])) << i;
  // Too little room: refused.
  EXPECT_FALSE(region_boundaries(lines, 4, reinterpret_cast<float(*)[3]>(pts.data()), ends, 7, corners));
}

}  // namespace
