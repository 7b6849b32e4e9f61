// Boundary lines of surfaces: the natural boundary, corners of closed
// lines and breaks of rows, loop rotation, and the lines of trimmed
// surfaces with their capacity statuses.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "base/messages.h"
#include "dieface/dfe_mesh_mode.h"
#include "geometry/nurbs_eval.h"
#include "geometry/pool_surface.h"
#include "mesh/bdy_segments.h"
#include "mesh/regions/bdy_lines.h"

namespace {

using P3 = std::array<float, 3>;

// A plane patch of 2 x 2 (x = 2u, y = 2v), optionally with its edge u = 0
// collapsed to a point.
int plane_patch(bool collapsed = false) {
  pool_surface::Spec s = pool_surface::bilinear();
  s.cps = {{0, 0, 0}, {2, 0, 0}, {collapsed ? 0.0f : 0.0f, collapsed ? 0.0f : 2.0f, 0}, {2, 2, 0}};
  return pool_surface::put(s);
}

TEST(NaturalBoundary, PlanePatchAndCollapsedEdge) {
  BdyLines loop;
  NATBDYLOOP(plane_patch(), loop);
  ASSERT_EQ(loop.npts(), 101);  // 26 + 25 + 25 + 25
  EXPECT_EQ(loop.p[1], loop.p[101]);
  EXPECT_FLOAT_EQ(loop.p[26][0], 2);   // (umax, vmin)
  EXPECT_FLOAT_EQ(loop.u[51], 1);      // (umax, vmax)
  EXPECT_FLOAT_EQ(loop.v[51], 1);
  BdyLines lines;
  int st = 9;
  NATBDYLINES(plane_patch(), lines, 1000, 100, st);
  EXPECT_EQ(st, 0);
  ASSERT_EQ(lines.nlines(), 4);
  for (int k = 1; k <= 4; ++k) {
    EXPECT_EQ(lines.end[k] - lines.end[k - 1], 26);
    EXPECT_EQ(lines.loop[k], 1);
  }
  EXPECT_EQ(lines.p[lines.end[1]], lines.p[lines.end[1] + 1]);  // neighbouring edges share the corner
  NATBDYLINES(plane_patch(), lines, 60, 100, st);
  EXPECT_EQ(st, 2);
  NATBDYLINES(plane_patch(), lines, 1000, 3, st);
  EXPECT_EQ(st, 3);
  // The collapsed edge u = 0 is dropped by both.
  NATBDYLOOP(plane_patch(true), loop);
  EXPECT_EQ(loop.npts(), 76);  // 26 + 25 + 25
  NATBDYLINES(plane_patch(true), lines, 1000, 100, st);
  EXPECT_EQ(lines.nlines(), 3);
}

// A net whose rows (or, with columns, whose columns) end on their first
// control point closes on itself; a plane patch does not, nor does a net of
// 401 points a side.
TEST(NaturalBoundary, ClosedControlNets) {
  auto net = [](bool rows_closed, int nu) {
    pool_surface::Spec s;
    s.nu = nu, s.nv = 2, s.pu = 1, s.pv = 1;
    for (int i = 0; i <= nu + 2; ++i) s.ku.push_back(i <= 1 ? 0.0f : i >= nu + 1 ? 1.0f : float(i - 1) / float(nu));
    s.kv = {0, 0, 0.5f, 1, 1};
    for (int j = 0; j <= 2; ++j)
      for (int i = 0; i <= nu; ++i) {
        const float a = float(i) / float(nu), b = float(j) / 2;
        // rows closed: the last v row repeats the first; else the last u column the first
        const float ring = rows_closed ? (j == 1 ? 1.0f : 0.0f) : (i == 0 || i == nu ? 0.0f : 1.0f);
        s.cps.push_back({rows_closed ? 2 * a : ring, rows_closed ? ring : 2 * b, ring});
      }
    return pool_surface::put(s);
  };
  struct Case {
    int surface, result;
  } cases[] = {{plane_patch(), 0}, {net(true, 2), 1}, {net(false, 2), 1}, {net(true, 400), 0}};
  testing::internal::CaptureStdout();
  for (const Case& c : cases) {
    LOADCURSURF(c.surface);
    int r = -1;
    ISCLOSEDNET(c.surface, r);
    EXPECT_EQ(r, c.result) << c.surface;
  }
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("DIST = "), std::string::npos);
}

// A closed line through the given points (the first repeated at the end).
void closed_line(BdyLines& L, const std::vector<P3>& pts, int ordinal = 1) {
  for (const P3& p : pts) L.add(p.data(), p[0], p[1]);
  L.add(pts[0].data(), pts[0][0], pts[0][1]);
  L.close(ordinal);
}

std::vector<P3> polyline(const std::vector<std::pair<float, float>>& xy, int per_edge, bool closed) {
  std::vector<P3> p;
  const size_t n = xy.size();
  for (size_t i = 0; i + (closed ? 0 : 1) < n; ++i) {
    const auto [x0, y0] = xy[i];
    const auto [x1, y1] = xy[(i + 1) % n];
    for (int k = 0; k < per_edge; ++k)
      p.push_back({x0 + (x1 - x0) * k / per_edge, y0 + (y1 - y0) * k / per_edge, 0});
  }
  if (!closed) p.push_back({xy.back().first, xy.back().second, 0});
  return p;
}

TEST(LineCorners, SquaresBevelsAndThinning) {
  {
    BdyLines L;
    L.add(P3{5, 5, 0}.data(), 0, 0);  // a line of two points: no corner, the search goes on
    L.add(P3{6, 5, 0}.data(), 0, 0);
    L.close(1);
    closed_line(L, polyline({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 3, true));
    std::vector<int> c;
    LINECORNERS(L, c, 100);
    EXPECT_EQ(c, (std::vector<int>{3, 6, 9, 12}));  // the start and the three other corners
  }
  {  // a 45-degree bevel: two corners of 45 degrees each, besides the square's
    BdyLines L;
    closed_line(L, polyline({{0, 0}, {2, 0}, {2, 1}, {1, 2}, {0, 2}}, 2, true));
    std::vector<int> c;
    LINECORNERS(L, c, 100);
    EXPECT_EQ(c.size(), 5u);
  }
  {  // a turn of 33 degrees is a corner, but not while the die-face remesh runs
    const double a = 33 * M_PI / 180;
    BdyLines L;
    closed_line(L, polyline({{0, 0}, {1, 0}, {float(1 + std::cos(a)), float(std::sin(a))}, {0, 2}}, 4, true));
    std::vector<int> c;
    LINECORNERS(L, c, 100);
    const size_t with = c.size();
    REMESHCORNERFLAG = 1;
    LINECORNERS(L, c, 100);
    REMESHCORNERFLAG = 0;
    EXPECT_EQ(c.size() + 1, with);
  }
  {  // two corners 0.002 apart with a notch between them: kept while the
     // path through the notch is 0.003 or longer
    for (auto [depth, kept] : std::vector<std::pair<float, size_t>>{{0.0015f, 6u}, {0.0006f, 5u}}) {
      BdyLines L;
      std::vector<P3> p = {{0, 0, 0}, {0.5f, 0, 0}, {1, 0, 0}, {1.001f, -depth, 0}, {1.002f, 0, 0},
                           {2, 0, 0}, {2, 1, 0},    {0, 1, 0}};
      closed_line(L, p);
      std::vector<int> c;
      LINECORNERS(L, c, 100);
      EXPECT_EQ(c.size(), kept) << depth;
    }
  }
  {  // the corner list stops at its capacity
    BdyLines L;
    closed_line(L, polyline({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 3, true));
    std::vector<int> c;
    LINECORNERS(L, c, 2);
    EXPECT_EQ(c.size(), 2u);
  }
}

TEST(RowBreaks, KinksAndEnds) {
  auto row = [](double degrees, float at) {
    const double a = degrees * M_PI / 180;
    std::vector<P3> p{{0, 0, 0}};  // index 0 unused
    for (int i = 0; i <= 10; ++i) p.push_back({at * i / 10, 0, 0});
    for (int i = 1; i <= 10; ++i) p.push_back({float(at + i * 0.1 * std::cos(a)), float(i * 0.1 * std::sin(a)), 0});
    return p;
  };
  std::vector<int> b;
  auto r31 = row(31, 1);
  ROWBREAKS(r31.data(), int(r31.size()) - 1, b);
  EXPECT_EQ(b, (std::vector<int>{11}));
  auto r29 = row(29, 1);
  ROWBREAKS(r29.data(), int(r29.size()) - 1, b);
  EXPECT_TRUE(b.empty());
  ROWBREAKSREV(r31.data(), int(r31.size()) - 1, b);
  EXPECT_EQ(b, (std::vector<int>{11}));  // counted from the end
  // A kink 0.002 from the first point is dropped.
  std::vector<P3> p = {{0, 0, 0}, {0, 0, 0}, {0.002f, 0, 0}, {0.002f, 1, 0}, {0.002f, 2, 0}};
  ROWBREAKS(p.data(), 4, b);
  EXPECT_TRUE(b.empty());
}

TEST(RotateLoops, LoopStartsAtItsFirstCorner) {
  BdyLines L;
  // A square starting in the middle of its bottom side.
  closed_line(L, {{1, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}, {0, 0, 0}});
  std::vector<int> c;
  LINECORNERS(L, c, 100);
  ASSERT_EQ(c, (std::vector<int>{2, 3, 4, 5}));
  ROTATELOOPS(2, L, c);
  EXPECT_EQ(c, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(L.p[1], (P3{2, 0, 0}));
  EXPECT_EQ(L.p[5], (P3{1, 0, 0}));
  EXPECT_EQ(L.p[6], (P3{2, 0, 0}));
  ROTATELOOPS(2, L, c);  // its first corner is its start now: unchanged
  EXPECT_EQ(L.p[1], (P3{2, 0, 0}));
}

// A 10 x 10 plane (x = 10u, y = 10v) trimmed by a square parameter loop,
// its loop entries the model-space loops then the parameter loops.
int trimmed_plane(int entries) {
  pool_surface::Spec s = pool_surface::bilinear();
  s.cps = {{0, 0, 0}, {10, 0, 0}, {0, 10, 0}, {10, 10, 0}};
  const auto uv = pool_surface::square(0.2f, 0.8f, 0.2f, 0.8f);
  std::vector<pool_surface::Pt> xyz;
  for (const auto& p : uv) xyz.push_back({10 * p[0], 10 * p[1], 0});
  s.loops = entries == 2 ? std::vector<std::vector<pool_surface::Pt>>{xyz, uv}
                         : std::vector<std::vector<pool_surface::Pt>>{xyz, xyz, uv};
  s.loop_flag = 1;
  return pool_surface::put(s);
}

TEST(TrimmedBdyLines, TrimLoopCutAtCorners) {
  BdyLines L;
  int st = 9;
  trimmed_surf_bdy_lines(trimmed_plane(2), L, 1.0f, 5000, 1000, st);
  ASSERT_EQ(st, 0);
  ASSERT_EQ(L.nlines(), 4);
  for (int k = 1; k <= 4; ++k) {
    EXPECT_EQ(L.end[k] - L.end[k - 1], 32);  // 30 points inserted into each side
    EXPECT_EQ(L.loop[k], 1);
    EXPECT_EQ(L.p[L.end[k]], L.p[k < 4 ? L.end[k] + 1 : 1]);  // corner to corner, closed
  }
  for (int i = 1; i <= L.npts(); ++i) {
    EXPECT_NEAR(L.p[i][0], 10 * L.u[i], 1e-5);
    EXPECT_NEAR(L.p[i][1], 10 * L.v[i], 1e-5);
  }
  // Odd entries: the natural boundary first, as loop 1.
  trimmed_surf_bdy_lines(trimmed_plane(3), L, 1.0f, 5000, 1000, st);
  ASSERT_EQ(st, 0);
  std::set<int> loops(L.loop.begin() + 1, L.loop.end());
  EXPECT_EQ(loops, (std::set<int>{1, 2}));
  EXPECT_EQ(L.loop[1], 1);
  EXPECT_EQ(L.loop[L.nlines()], 2);
}

TEST(TrimmedBdyLines, CapacitiesGiveStatusesAndTheSourcesRetry) {
  static std::vector<int> msgs;
  msgs.clear();
  MSGSVC.print_msg = [](int n, const char*) { msgs.push_back(n); };
  BdyLines L;
  int st = 0;
  trimmed_surf_bdy_lines(trimmed_plane(2), L, 1.0f, 50, 1000, st);
  EXPECT_EQ(st, 2);
  EXPECT_LE(L.npts(), 50);
  trimmed_surf_bdy_lines(trimmed_plane(2), L, 1.0f, 5000, 2, st);
  EXPECT_EQ(st, 3);
  testing::internal::CaptureStdout();
  trimmed_surf_bdy_lines(trimmed_plane(3), L, 1.0f, 5000, 1, st);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("ns,kpt,kln"), std::string::npos);
  EXPECT_EQ(st, 3);
  reset_message_service();
  EXPECT_EQ(msgs, (std::vector<int>{102754}));
  // The segment source writes from index 0 within the given capacities.
  std::vector<float> pts(3 * 200), u(200), v(200);
  std::vector<int> ends(10), ids(10);
  int nseg = 0;
  get_trimmed_surf_bdy_segs(trimmed_plane(2), reinterpret_cast<float(*)[3]>(pts.data()), u.data(), v.data(),
                            ends.data(), nseg, ids.data(), 1.0f, 200, 10, st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(nseg, 4);
  EXPECT_EQ(ends[3], 128);
  EXPECT_FLOAT_EQ(u[0], 0.2f);  // the loop starts at a corner
}

}  // namespace
