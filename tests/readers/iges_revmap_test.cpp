// The seam and pole repairs of loops mapped onto surfaces of revolution,
// on surfaces laid out here by hand: an exact full turn of a cylinder and
// of a cone (closed in u, the cone's apex row a pole at v = 0).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "readers/iges/iges_loopclean.h"
#include "readers/igesconv/iges_surface.h"
#include "readers/igesconv/iges_trimmap.h"
#include "readers/igesconv/iges_chord.h"
#include "readers/iges/iges_reader.h"

namespace {

// A full turn about the z axis of the segment from radius R0 at height 0
// to radius R1 at height H: three rational arcs of 120 degrees in u
// (0..3), the segment in v (0..1).
CurSurface turn(double r0, double r1, double h) {
  CurSurface s;
  s.k1 = 6, s.k2 = 1, s.m1 = 2, s.m2 = 1;
  s.s = {0, 0, 0, 1, 1, 2, 2, 3, 3, 3};
  s.t = {0, 0, 1, 1};
  s.u0 = 0, s.u1 = 3, s.v0 = 0, s.v1 = 1;
  s.closed_u = 1, s.polynomial = 0;
  s.stype = surface_type_code(1, 0, 0);
  const double pi = std::acos(-1.0);
  for (int j = 0; j < 2; ++j)
    for (int i = 0; i < 7; ++i) {
      const double a = i * pi / 3, f = i % 2 == 1 ? 2.0 : 1.0, r = j == 0 ? r0 : r1;
      s.x.push_back(r * f * std::cos(a)), s.y.push_back(r * f * std::sin(a)), s.z.push_back(j * h);
      s.w.push_back(i % 2 == 1 ? 0.5 : 1.0);
    }
  return s;
}

// The point of the cylinder of radius 10 at angle A and height Z.
Pt on_cylinder(double a, double z) { return {10 * std::cos(a), 10 * std::sin(a), z}; }

UvLoops one_loop(const std::vector<UV>& pts, const std::vector<int>& pieces) {
  UvLoops l;
  for (const UV& c : pts) l.u.push_back(c[0]), l.v.push_back(c[1]);
  l.lend = {int(pts.size())};
  l.pend = pieces;
  l.lastpc = {int(pieces.size()) - 1};
  return l;
}

}  // namespace

// A point within the seam tolerance goes to the side of its reference
// point, the nearest earlier point clearly inside the domain; the
// tolerance comes from the points near the seam (here a quarter of 0.002).
TEST(IgesRevolutionLoops, SeamPointsTakeTheSideOfTheirReference) {
  const CurSurface s = turn(10, 10, 20);
  struct Case {
    std::vector<double> u;
    double expect;  // of the last point
  };
  for (const Case& c : {Case{{1.0, 0.002, 3 - 0.0003}, 0.0}, Case{{1.0, 3 - 0.002, 0.0003}, 3.0},
                        Case{{1.0, 0.002, 3 - 0.0006}, 3 - 0.0006}}) {
    std::vector<double> u = c.u, v(u.size(), 0.5);
    SNAPSEAM(s, u, v);
    EXPECT_DOUBLE_EQ(u.back(), c.expect);
    EXPECT_DOUBLE_EQ(u[1], c.u[1]) << "outside the tolerance";
  }
  // No point clearly inside: the two points on the middle line tell the
  // direction the loop runs and so its seam side.
  std::vector<double> mu = {1.5, 1.5, 3.0, 0.0}, up = {0.2, 0.8, 0.5, 0.5}, down = {0.8, 0.2, 0.5, 0.5};
  EXPECT_EQ(SEAMSTART(3, s, mu, up), 2);
  EXPECT_EQ(SEAMSTART(3, s, mu, down), 3);
  // Closed in both directions: nothing to choose.
  CurSurface both = s;
  both.closed_v = 1;
  std::vector<double> u = {1.0, 0.002, 3 - 0.0003}, v(3, 0.5);
  SNAPSEAM(both, u, v);
  EXPECT_DOUBLE_EQ(u[2], 3 - 0.0003);
}

// A loop round the apex of a cone: the apex point's u means nothing, so the
// seam point after it takes the side of the point before the apex.
TEST(IgesRevolutionLoops, PolePointsAreNoReference) {
  const CurSurface s = turn(0, 10, 20);
  std::vector<double> u = {2.5, 1.2, 0.000005}, v = {0.5, 0.0, 0.5};
  EXPECT_EQ(SEAMSTART(2, s, u, v), 0);
  SNAPSEAM(s, u, v);
  EXPECT_DOUBLE_EQ(u[2], 3.0);
  // On the cylinder the same point at v = 0 is no pole and is the reference.
  const CurSurface c = turn(10, 10, 20);
  std::vector<double> cu = {2.5, 1.2, 0.000005}, cv = {0.5, 0.0, 0.5};
  EXPECT_EQ(SEAMSTART(2, c, cu, cv), 1);
  SNAPSEAM(c, cu, cv);
  EXPECT_DOUBLE_EQ(cu[2], 0.0);
}

// The ends of pieces: on the seam they go to the side of their neighbour,
// on the apex of the cone they take their neighbour's u.
TEST(IgesRevolutionLoops, PieceEndsOnSeamAndPole) {
  const CurSurface cyl = turn(10, 10, 20);
  UvLoops l = one_loop({{0.0005, 0.2}, {2.9, 0.3}, {2.8, 0.4}, {0.1, 0.5}, {0.2, 0.6}, {2.9995, 0.7}}, {3, 6});
  SNAPLOOPENDS(cyl, l);
  EXPECT_DOUBLE_EQ(l.u[0], 3.0);
  EXPECT_DOUBLE_EQ(l.u[5], 0.0);
  EXPECT_DOUBLE_EQ(l.u[3], 0.1) << "not near the seam";
  const CurSurface cone = turn(0, 10, 20);
  UvLoops p = one_loop({{1.7, 0.0}, {0.4, 0.3}, {0.5, 0.6}, {0.6, 0.6}, {0.7, 0.3}, {2.2, 0.0005}}, {3, 6});
  SNAPLOOPENDS(cone, p);
  EXPECT_DOUBLE_EQ(p.u[0], 0.4);
  EXPECT_DOUBLE_EQ(p.u[5], 0.7);
  // Open surfaces are left alone.
  CurSurface open = cyl;
  open.closed_u = 0;
  UvLoops q = one_loop({{0.0005, 0.2}, {2.9, 0.3}, {2.8, 0.4}}, {3});
  SNAPLOOPENDS(open, q);
  EXPECT_DOUBLE_EQ(q.u[0], 0.0005);
}

// Pieces lying wholly on the seam: one running up goes to u = 3, one
// running down to u = 0, so that the loop round the turn's band closes
// without crossing itself. A loop of one piece is left alone.
TEST(IgesRevolutionLoops, SeamPiecesGoToTheSideOfTheirDirection) {
  const CurSurface s = turn(10, 10, 20);
  UvLoops l = one_loop({{0, 0}, {1.5, 0}, {2.999, 0}, {0, 0.01}, {0, 0.5}, {0, 1}, {2.999, 1}, {1.5, 1}, {0.001, 1},
                        {3, 0.99}, {3, 0.5}, {3, 0.01}},
                       {3, 6, 9, 12});
  SEAMPIECES(s, l);
  for (int i : {3, 4, 5}) EXPECT_DOUBLE_EQ(l.u[std::size_t(i)], 3.0);
  for (int i : {9, 10, 11}) EXPECT_DOUBLE_EQ(l.u[std::size_t(i)], 0.0);
  EXPECT_DOUBLE_EQ(l.u[2], 2.999) << "a piece partly off the seam";
  UvLoops one = one_loop({{0, 0.01}, {0, 0.5}, {0, 1}}, {3});
  SEAMPIECES(s, one);
  EXPECT_DOUBLE_EQ(one.u[1], 0.0);
}

// Model points of a loop crossing the cylinder's seam get the parameters
// of their surface points; the point on the seam itself takes the side of
// the points before it, whichever way the loop runs.
TEST(IgesRevolutionLoops, ProjectedLoopAcrossTheSeam) {
  const CurSurface s = turn(10, 10, 20);
  const Projector pr(s);
  for (const double dir : {1.0, -1.0}) {
    std::vector<Pt> pts;
    for (const double a : {-0.3, -0.2, -0.1, 0.0, 0.1, 0.2}) pts.push_back(on_cylinder(-dir * a, 5));
    UvLoops l;
    l.lend = l.pend = {int(pts.size())}, l.lastpc = {0};
    GUESSUVREV(s, pr, pts, l);
    for (std::size_t i = 0; i < pts.size(); ++i) {
      double p[3];
      EVALSRF(s, l.u[i], l.v[i], p);
      EXPECT_LE(std::hypot(p[0] - pts[i][0], p[1] - pts[i][1], p[2] - pts[i][2]), 1e-7);
      EXPECT_NEAR(l.v[i], 0.25, 1e-9);
    }
    EXPECT_DOUBLE_EQ(l.u[3], dir > 0 ? 0.0 : 3.0) << "the seam point, after angles " << -dir * 0.1;
    EXPECT_EQ(l.u[0] < 1.5, dir > 0) << "the first point on the side of the seam it is on";
  }
}

// The mapping of a loop that encloses nothing on the surface (a circle
// round the cylinder) reports 11; a patch inside one half turn is mapped
// closed, with the half turn's corners untouched.
TEST(IgesRevolutionLoops, MappingStatuses) {
  const CurSurface s = turn(10, 10, 20);
  std::vector<Pt> circle;
  for (int k = 0; k <= 40; ++k) circle.push_back(on_cylinder(k * 2 * std::acos(-1.0) / 40, 8));
  std::vector<std::vector<UV>> uv;
  EXPECT_EQ(MAPBDY2UVREV(s, {circle}, {{41}}, uv, 9), 11);
  std::vector<Pt> patch;
  for (const auto& [a, z] : std::vector<std::pair<double, double>>{{0.5, 5}, {1.5, 5}, {1.5, 15}, {0.5, 15}, {0.5, 5}})
    patch.push_back(on_cylinder(a, z));
  ASSERT_EQ(MAPBDY2UVREV(s, {patch}, {{2, 3, 5}}, uv, 9), 0);
  ASSERT_EQ(uv.size(), 1u);
  EXPECT_GT(uv[0].size(), 5u) << "the arcs refined";
  EXPECT_EQ(uv[0].front(), uv[0].back());
}

// One closed parameter loop cleaned of a lobe that crosses back over its
// base line through a pinch; the count shrinks to the points kept, in
// double precision. A simple loop is kept as it is.
TEST(IgesRevolutionLoops, SingleLoopCleanUp) {
  std::vector<double> u = {0, 1, 1.5, 1.5, 1, 2, 2, 0, 0}, v = {0, 0, -0.5, 0.5, 0, 0, 2, 2, 0};
  for (double& x : u) x = 0.1 + x / 3;  // off the float grid
  int n = int(u.size());
  clean_single_loop(n, u.data(), v.data());
  EXPECT_LT(n, 9);
  EXPECT_GE(n, 5);
  for (int i = 0; i < n; ++i) EXPECT_GE(v[std::size_t(i)], -1e-12) << "the lobe below v = 0 is gone";
  EXPECT_DOUBLE_EQ(u[1], 0.1 + 1.0 / 3);
  EXPECT_EQ(u[0], u[std::size_t(n - 1)]);
  EXPECT_EQ(v[0], v[std::size_t(n - 1)]);
  std::vector<double> su = {0, 1, 1, 0, 0}, sv = {0, 0, 1, 1, 0};
  int m = 5;
  clean_single_loop(m, su.data(), sv.data());
  EXPECT_EQ(m, 5);
  int none = 0;
  clean_single_loop(none, su.data(), sv.data());
  EXPECT_EQ(none, 0);
}

// A loop through the apex of a cone (open in u, as a half turn is) gets
// the corners of the collapsed edge on the sides of its neighbours, and
// parameters within 0.001 of the rectangle's sides go onto them.
TEST(IgesRevolutionLoops, PolePointsGetTheirCorners) {
  CurSurface s = turn(0, 10, 20);
  s.closed_u = 0;
  std::vector<std::vector<UV>> uv = {{{0.0005, 0.5}, {1.5, 0.0}, {2.9995, 0.5}, {1.5, 0.9995}, {0.0005, 0.5}}};
  INSPOLEPTSREV(s, uv);
  const std::vector<UV> expect = {{0, 0.5}, {0, 0}, {1.5, 0}, {3, 0}, {3, 0.5}, {1.5, 1}, {0, 0.5}};
  EXPECT_EQ(uv[0], expect);
}

// The chord services of the second attempt: the refinement tolerance from
// the loops' size and the unit, sag refinement against the cylinder, and
// the thinning of long loops.
TEST(IgesChordServices, ToleranceRefinementAndThinning) {
  const double saved = UNITSCALE;
  const std::vector<std::vector<Pt>> span12 = {{{0, 0, 0}, {12, 0, 0}}}, span5 = {{{0, 0, 0}, {5, 0, 0}}};
  struct ToleranceCase {
    const std::vector<std::vector<Pt>>* loops;
    double unit, tol;
  };
  for (const ToleranceCase& c : {ToleranceCase{&span12, 25.4, 0.2}, ToleranceCase{&span12, 100, 0.002},
                                 ToleranceCase{&span5, 1, 0.01}}) {
    UNITSCALE = c.unit;
    EXPECT_DOUBLE_EQ(BDYTOL(*c.loops), c.tol) << c.unit;
  }
  UNITSCALE = saved;

  // A stretch a quarter turn round the cylinder of radius 10: its chord
  // lies 2.93 from the surface; after refinement at 0.05 every chord's
  // midpoint lies within 0.05 of the surface, the points in parameter order.
  const CurSurface s = turn(10, 10, 20);
  std::vector<std::vector<UV>> uv = {{{0, 0.5}, {0.75, 0.5}}};
  std::vector<std::vector<Pt>> p(1);
  for (const UV& c : uv[0]) {
    Pt q;
    EVALSRF(s, c[0], c[1], q.data());
    p[0].push_back(q);
  }
  int err = -1;
  SAGREFINELOOPS(s, uv, p, 0.05, 7, err);
  EXPECT_EQ(err, 0);
  ASSERT_EQ(uv[0].size(), p[0].size());
  ASSERT_GT(uv[0].size(), 4u);
  for (std::size_t i = 1; i < uv[0].size(); ++i) {
    EXPECT_GT(uv[0][i][0], uv[0][i - 1][0]) << "parameter order";
    const Pt m{0.5 * (p[0][i][0] + p[0][i - 1][0]), 0.5 * (p[0][i][1] + p[0][i - 1][1]), 0};
    EXPECT_LT(10 - std::hypot(m[0], m[1]), 0.05) << i;
  }
  // A degree of 50 is refused and changes nothing.
  CurSurface deep = s;
  deep.m1 = 50;
  auto before = uv;
  iges_clear_messages();
  SAGREFINELOOPS(deep, uv, p, 0.001, 7, err);
  EXPECT_EQ(err, 2);
  EXPECT_EQ(uv, before);
  const auto& msgs = iges_run_messages();
  EXPECT_NE(std::find(msgs.begin(), msgs.end(), "THE DEG OF B-SPLINE>MAX ON P RECORD 7"), msgs.end())
      << "the refusal is written to the message file";

  // Thinning: 500 points stay; 600 points along a straight line go down to
  // at most 500 with both ends kept.
  for (const int n : {500, 600}) {
    std::vector<std::vector<UV>> lu(1);
    std::vector<std::vector<Pt>> lp(1);
    for (int i = 0; i < n; ++i) lu[0].push_back({i * 0.01, 0}), lp[0].push_back({double(i), 0, 0});
    THINBYCHORD(lu, lp);
    EXPECT_EQ(lu[0].size(), lp[0].size());
    EXPECT_LE(lu[0].size(), 500u) << n;
    if (n == 500) {
      EXPECT_EQ(lu[0].size(), 500u);
    }
    EXPECT_EQ(lp[0].front()[0], 0);
    EXPECT_EQ(lp[0].back()[0], n - 1);
  }
}

// The chord refinement of parameter loops, on a stretch a quarter turn
// round the cylinder of radius 10 (rational arcs: the parameter midpoint
// is not the angle's midpoint): chord mode 1 inserts the parameter
// midpoints of the chord, halving down to sixteenths; chord mode 0 inserts
// the surface points nearest the 3-D chord's midpoints, the first at half
// the chord's angle. In both modes the points keep the chord's height and
// their order, and no chord keeps more than 0.05 of excess length.
TEST(IgesChordServices, ChordModesTakeParameterOrProjectedMidpoints) {
  const CurSurface s = turn(10, 10, 20);
  const Projector pr(s);
  Pt end;
  EVALSRF(s, 0.75, 0.5, end.data());
  const double half = 0.5 * std::atan2(end[1], end[0]);
  for (const int mode : {1, 0}) {
    SCOPED_TRACE(mode);
    std::vector<UV> l = {{0, 0.5}, {0.75, 0.5}};
    REFINELOOPS(s, mode, mode == 0 ? &pr : nullptr, l, 0.05);
    ASSERT_GT(l.size(), 4u);
    ASSERT_LE(l.size(), 17u);
    bool at_half = false;
    for (std::size_t i = 0; i < l.size(); ++i) {
      EXPECT_NEAR(l[i][1], 0.5, 1e-9);
      if (i > 0) {
        EXPECT_GT(l[i][0], l[i - 1][0]);
      }
      const double sixteenths = l[i][0] / 0.75 * 16;
      if (mode == 1) {
        EXPECT_EQ(sixteenths, std::round(sixteenths)) << i;
      }
      Pt p;
      EVALSRF(s, l[i][0], l[i][1], p.data());
      at_half = at_half || std::fabs(std::atan2(p[1], p[0]) - half) < 1e-5;
      if (i > 0) {
        Pt a, m;
        EVALSRF(s, l[i - 1][0], 0.5, a.data());
        EVALSRF(s, 0.5 * (l[i - 1][0] + l[i][0]), 0.5, m.data());
        auto d = [](const Pt& x, const Pt& y) { return std::hypot(x[0] - y[0], x[1] - y[1], x[2] - y[2]); };
        EXPECT_LE(d(a, m) + d(m, p) - d(a, p), 0.05 + 1e-9) << i;
      }
    }
    EXPECT_EQ(at_half, mode == 0);
  }
}
