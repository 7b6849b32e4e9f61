// The IGES reader's point and loop rules on small inputs laid out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "readers/iges/iges_reader.h"
#include "readers/igesconv/iges_output.h"

namespace {

struct Work {
  Work() {
    int st = 0;
    igeswork::ALLOCWORK(st);
    EXPECT_EQ(st, 1);
    IGESSCR.clear();
    UNITSCALE = 1, NOSCALE = 0, OUTMODE = 1, INSUBFIG = 0;
  }
  ~Work() { igeswork::FREEWORK(); }
};

// A parameter record as scratch lines from record 1 (reading pass 2).
void put_record(const std::string& text) {
  for (std::size_t a = 0, k = 1; a < text.size(); a += 64, ++k) {
    IgesLine l;
    const std::string part = text.substr(a, 64);
    set_iges_line(l, part.data(), part.size());
    IGESSCR.sc8[int(k)] = l;
  }
}

}  // namespace

// Points of a parametric spline by segment count and budget.
TEST(IgesRoutines, SplinePointCounts) {
  Work w;
  const struct {
    int n, npmax, dense, points;
  } cases[] = {{10, 500, 0, 51}, {10, 40, 0, 31}, {10, 5, 0, 11}, {20, 500, 0, 61}, {50, 500, 0, 101},
               {10, 500, 1, 61}};
  for (const auto& c : cases) {
    std::vector<double> t(std::size_t(c.n) + 2);
    for (int k = 1; k <= c.n + 1; ++k) t[std::size_t(k)] = k - 1;
    std::fill(PRMVAL.begin(), PRMVAL.begin() + 12 * c.n + 12, 0.0);
    int last = 0, ierr = 0;
    CUR112(c.n, t, 1, last, 1, 0, 0, 1, ierr, 3, c.npmax, c.dense);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(last, c.points) << c.n << " segments, budget " << c.npmax;
  }
}

// A cubic Bezier segment as a rational B-spline: ten points a span and the
// end point, the same for any knot range.
TEST(IgesRoutines, BezierCurvePoints) {
  Work w;
  for (const auto& [knots, range] : {std::pair<const char*, const char*>{"0.,0.,0.,0.,1.,1.,1.,1.", "0.,1."},
                                      {"5.,5.,5.,5.,7.,7.,7.,7.", "5.,7."}}) {
    SCOPED_TRACE(knots);
    const std::string rec = std::string("126,3,3,0,0,1,0,") + knots +
                            ",1.,1.,1.,1.,0.,0.,0.,1.,2.,0.,3.,2.,0.,4.,0.,0.," + range + ",0.,0.,1.;";
    put_record(rec);
    char strin[82];
    ASSERT_TRUE(read_parline(1, strin));
    int recno = 1, ierr = 0, ieof = 0, npts = 0, cls = 1;
    CUR126(strin, 0, 0, 3, recno, ierr, ieof, npts, 1, 200, cls);
    ASSERT_EQ(ierr, 0);
    EXPECT_EQ(npts, 11);
    EXPECT_DOUBLE_EQ(CRVX[1], 0);
    EXPECT_DOUBLE_EQ(CRVY[1], 0);
    EXPECT_DOUBLE_EQ(CRVX[11], 4);
    EXPECT_DOUBLE_EQ(CRVY[11], 0);
    EXPECT_DOUBLE_EQ(CRVU[1], 0);
    EXPECT_DOUBLE_EQ(CRVU[11], 1);
    EXPECT_EQ(cls, 3);
  }
}

// Segments cut from the same run of points in reverse order.
TEST(IgesRoutines, ReversedSegments) {
  std::vector<int> start = {0, 1, 5, 11}, end = {0, 4, 10, 12};
  REVSEGS(start, end, 1, 3);
  EXPECT_EQ(start, (std::vector<int>{0, 1, 3, 9}));
  EXPECT_EQ(end, (std::vector<int>{0, 2, 8, 12}));
}

// Segments on the seam of a surface closed in u move to the image that
// meets their neighbour, reversed when they meet it with their far end.
TEST(IgesRoutines, SeamAdjustment) {
  Work w;
  for (bool reversed : {false, true}) {
    SCOPED_TRACE(reversed ? "reversed" : "in order");
    // Segment 1 from (0.5, 0.5) to (0, 0); segment 2 along u = 1.
    const double pts[4][2] = {{0.5, 0.5}, {0, 0}, {1, reversed ? 0.5 : 0}, {1, reversed ? 0 : 0.5}};
    for (int i = 0; i < 4; ++i) CRVX[i + 1] = pts[i][0], CRVY[i + 1] = pts[i][1], CRVZ[i + 1] = 0;
    const std::vector<int> seglast = {0, 2, 4};
    SEAMFIX(1, 2, seglast, 1, 0);
    EXPECT_DOUBLE_EQ(CRVX[3], 0);
    EXPECT_DOUBLE_EQ(CRVY[3], 0);
    EXPECT_DOUBLE_EQ(CRVX[4], 0);
    EXPECT_DOUBLE_EQ(CRVY[4], 0.5);
  }
}

// Arcs run counterclockwise from the start angle, through 0 when they
// must; an end point off the circle changes only the end angle.
TEST(IgesRoutines, ArcPoints) {
  Work w;
  const double pi = 3.14159265358979323846;
  auto at = [&](double deg) { return std::pair<double, double>{2 * std::cos(deg * pi / 180), 2 * std::sin(deg * pi / 180)}; };
  const auto s = at(350), e = at(10);
  PRMVAL[1] = 0, PRMVAL[2] = 0, PRMVAL[3] = 0, PRMVAL[4] = s.first, PRMVAL[5] = s.second;
  PRMVAL[6] = 3 * e.first, PRMVAL[7] = 3 * e.second;
  int last = 0;
  CIRCLE100(1, 0, 0, 1, last, 1, 3);
  ASSERT_EQ(last, 41);
  for (int i = 1; i <= 41; ++i) {
    EXPECT_NEAR(std::hypot(CRVX[i], CRVY[i]), 2, 1e-12);
    EXPECT_GT(CRVX[i], 1.9);
  }
  EXPECT_NEAR(CRVX[41], e.first, 1e-12);
  EXPECT_NEAR(CRVY[41], e.second, 1e-12);
}
