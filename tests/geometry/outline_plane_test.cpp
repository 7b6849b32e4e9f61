// Outline lines chained into one polygon, the reference rectangle of a
// point set in its plane (the plane's normal judged by LAPACK's dsyev), and
// linear shells made quadratic.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "dieface/plane_fit.h"
#include "geometry/midside_nodes.h"
#include "geometry/outline_plane.h"
#include "lapack_oracle.h"
#include "model/lines.h"
#include "model/store.h"

namespace {

class Outline : public ::testing::Test {
 protected:
  void SetUp() override {
    set_model_workspace_values();
    NLINE = NLPT = MAXLID = 0;
    NPART = 1;
    STOREMSG = 0;
  }
  static int line(std::vector<std::vector<float>> pts) {
    std::vector<float> flat;
    for (auto& p : pts) flat.insert(flat.end(), p.begin(), p.end());
    return add_line(1, int(pts.size()), flat.data(), 0);
  }
  static std::vector<std::vector<float>> chain(const std::vector<int>& lines, int capacity = 1499) {
    std::vector<float> pts(std::size_t(capacity) * 3);
    int n = 0, status = 0;
    const int nl = int(lines.size());
    chain_lines_to_polygon(lines.data(), nl, pts.data(), n, capacity, status);
    EXPECT_EQ(status, nl > 0 ? 1 : 0);
    std::vector<std::vector<float>> out;
    for (int i = 0; i < n; ++i) out.push_back({pts[3 * i], pts[3 * i + 1], pts[3 * i + 2]});
    return out;
  }
};

using P = std::vector<float>;

TEST_F(Outline, AClosedSquareInAnyOrderChainsIntoFivePoints) {
  const P a{0, 0, 0}, b{10, 0, 0}, c{10, 10, 0}, d{0, 10, 0};
  // Sides as (from, to); every order and some reversed.
  const std::vector<std::vector<std::pair<P, P>>> cases = {
      {{a, b}, {b, c}, {c, d}, {d, a}},
      {{a, b}, {c, d}, {c, b}, {a, d}},
      {{d, c}, {a, b}, {a, d}, {b, c}},
      {{b, a}, {d, c}, {b, c}, {d, a}},
  };
  for (const auto& sides : cases) {
    SetUp();
    std::vector<int> lines;
    for (const auto& [from, to] : sides) lines.push_back(line({from, to}));
    const auto poly = chain(lines);
    ASSERT_EQ(poly.size(), 5u);
    EXPECT_EQ(poly.front(), sides[0].first) << "starts at the first point of the first line";
    EXPECT_EQ(poly.back(), sides[0].first);
    std::vector<P> corners(poly.begin(), poly.end() - 1);
    std::sort(corners.begin(), corners.end());
    EXPECT_EQ(corners, (std::vector<P>{a, d, b, c}));
  }
}

TEST_F(Outline, AnOpenOutlineStartsAtAFreeEndWithoutDuplicatesAtTheJoints) {
  // Middle line first, the joints 5e-5 apart; the far ends are free.
  const int m = line({{10, 0, 0}, {20, 0, 0}});
  const int l = line({{0, 0, 0}, {5, 0, 0}, {10.00005f, 0, 0}});
  const int r = line({{30, 0, 0}, {20.00005f, 0, 0}});
  const auto poly = chain({m, l, r});
  ASSERT_EQ(poly.size(), 5u);
  const bool from_left = poly.front() == P{0, 0, 0};
  const bool from_right = poly.front() == P{30, 0, 0};
  EXPECT_TRUE(from_left || from_right);
  EXPECT_FLOAT_EQ(std::fabs(poly.back()[0] - poly.front()[0]), 30.0f);
  // A full polygon stops growing.
  EXPECT_EQ(chain({m, l, r}, 3).size(), 3u);
}

TEST_F(Outline, LinesWithoutAFiniteEndAreLeftOut) {
  const float nan = std::nanf("");
  const int a = line({{0, 0, 0}, {1, 0, 0}});
  const int bad = line({{nan, 0, 0}, {nan, 1, 0}});
  const int b = line({{1, 0, 0}, {2, 0, 0}});
  const auto poly = chain({a, bad, b});
  EXPECT_EQ(poly.size(), 3u);
}

// The normal of the smallest eigenvalue of the scatter matrix, by dsyev.
std::vector<double> lapack_normal(const std::vector<double>& x, const std::vector<double>& y,
                                  const std::vector<double>& z, const double* c) {
  std::vector<double> a(9, 0.0);
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double d[3] = {x[i] - c[0], y[i] - c[1], z[i] - c[2]};
    for (int r = 0; r < 3; ++r)
      for (int k = 0; k < 3; ++k) a[std::size_t(3 * r + k)] += d[r] * d[k];
  }
  char jobz = 'V', uplo = 'U';
  int n = 3, lda = 3, lwork = 64, info = 0;
  double w[3];
  std::vector<double> work(64);
  dsyev_(&jobz, &uplo, &n, a.data(), &lda, w, work.data(), &lwork, &info);
  EXPECT_EQ(info, 0);
  return {a[0], a[1], a[2]};  // column 0: the smallest eigenvalue
}

TEST(PlaneFit, TheNormalIsTheSmallestEigenvectorOfTheScatter) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> u(-50, 50), noise(-0.5, 0.5);
  for (int trial = 0; trial < 20; ++trial) {
    const int n = 5 + trial * 7;
    std::vector<double> x, y, z;
    for (int i = 0; i < n; ++i) {
      const double s = u(rng), t = u(rng);
      x.push_back(100 + s + 0.2 * t);
      y.push_back(-30 + 0.5 * s - t);
      z.push_back(7 + 0.3 * s + 0.8 * t + noise(rng));
    }
    double c[3] = {0, 0, 0};
    for (int i = 0; i < n; ++i) c[0] += x[i] / n, c[1] += y[i] / n, c[2] += z[i] / n;
    double normal[3];
    fit_plane_normal(x.data(), y.data(), z.data(), n, c, normal);
    const auto ref = lapack_normal(x, y, z, c);
    const double dot = normal[0] * ref[0] + normal[1] * ref[1] + normal[2] * ref[2];
    EXPECT_NEAR(std::fabs(dot), 1.0, 1e-9) << "trial " << trial;
  }
}

float dotf(const float* a, const float* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

TEST(PlaneBox, ATiltedPlanarSetGetsItsRectangleInItsPlane) {
  // Points in the plane through (5, 6, 7) of normal (1, 2, 3)/|.|.
  const float e1[3] = {0.8944272f, -0.4472136f, 0}, e2[3] = {0.3585686f, 0.7171372f, -0.5976143f};
  std::vector<float> pts;
  const float st[][2] = {{0, 0}, {12, 3}, {-4, 8}, {6, -9}, {20, 15}, {-7, -2}};
  for (const auto& q : st)
    for (int c = 0; c < 3; ++c) pts.push_back(float((c == 0 ? 5 : c == 1 ? 6 : 7) + q[0] * e1[c] + q[1] * e2[c]));
  const int n = int(pts.size() / 3);
  float corners[12], origin[3], xa[3], ya[3], nv[3];
  int status = 0;
  fit_plane_box(pts.data(), n, corners, origin, xa, ya, nv, status);
  ASSERT_EQ(status, 1);
  const float want[3] = {1 / std::sqrt(14.0f), 2 / std::sqrt(14.0f), 3 / std::sqrt(14.0f)};
  EXPECT_NEAR(std::fabs(dotf(nv, want)), 1.0f, 1e-5f);
  // Local axes: the returned ones normalised.
  float ux[3], uy[3];
  const float lx = std::sqrt(dotf(xa, xa)), ly = std::sqrt(dotf(ya, ya));
  for (int c = 0; c < 3; ++c) ux[c] = xa[c] / lx, uy[c] = ya[c] / ly;
  EXPECT_NEAR(dotf(ux, nv), 0.0f, 1e-6f);
  EXPECT_NEAR(dotf(uy, nv), 0.0f, 1e-6f);
  auto local = [&](const float* p, int axis) {
    const float d[3] = {p[0] - pts[0], p[1] - pts[1], p[2] - pts[2]};
    return axis == 0 ? dotf(d, ux) : axis == 1 ? dotf(d, uy) : dotf(d, nv);
  };
  float lo[2] = {1e9f, 1e9f}, hi[2] = {-1e9f, -1e9f};
  for (int i = 0; i < n; ++i)
    for (int a = 0; a < 2; ++a) lo[a] = std::min(lo[a], local(&pts[std::size_t(3 * i)], a)),
                                hi[a] = std::max(hi[a], local(&pts[std::size_t(3 * i)], a));
  const float expect[4][2] = {{lo[0] - 10, lo[1] - 10}, {lo[0] - 10, hi[1] + 20}, {hi[0] + 10, lo[1] - 10},
                              {hi[0] + 10, hi[1] + 20}};
  for (int k = 0; k < 4; ++k) {
    EXPECT_NEAR(local(corners + 3 * k, 2), 0.0f, 1e-4f) << "corner " << k << " lies in the plane";
    EXPECT_NEAR(local(corners + 3 * k, 0), expect[k][0], 1e-3f) << "corner " << k;
    EXPECT_NEAR(local(corners + 3 * k, 1), expect[k][1], 1e-3f) << "corner " << k;
  }
  for (int c = 0; c < 3; ++c) EXPECT_EQ(origin[c], corners[c]);

  // The XY rectangle; and two points are too few.
  xy_plane_box(pts.data(), n, corners, origin, xa, ya, nv, status);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(nv[2], 1.0f);
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(corners[3 * k + 2], pts[2], 1e-4f);
  status = 7;
  fit_plane_box(pts.data(), 2, corners, origin, xa, ya, nv, status);
  EXPECT_EQ(status, 0);
}

// Shells: two quads sharing the edge 2-5, and a triangle on the edge 3-6.
class Midside : public ::testing::Test {
 protected:
  void SetUp() override {
    set_model_workspace_values();
    NNODE = NELEM = 0;
    MAXNID = 0;
    NPART = 1;
    for (int j = 0; j < 2; ++j)
      for (int i = 0; i < 3; ++i) node(float(i), float(j));
    MAXNID = 40;  // IDs continue from the largest in use
  }
  static int node(float x, float y) {
    const int i = ++NNODE;
    NODXYZ[i][0] = x, NODXYZ[i][1] = y, NODXYZ[i][2] = 0;
    NODEID[i] = i * 100 + 1;
    return i;
  }
  static int shell(std::vector<int> nodes, int type = ELT_SHELL, int id = -1) {
    const int e = ++NELEM;
    for (int& w : ELEMREC[e]) w = 0;
    ELEMREC[e][0] = id < 0 ? e : id;
    for (std::size_t k = 0; k < nodes.size(); ++k) ELEMREC[e][2 + k] = nodes[k];
    SETELCODE(ELCODE[e], type, 1, int(nodes.size()), 0, 0, 0);
    return e;
  }
  static int run(const std::vector<int>& list) {
    int status = 9, zero = 0, use = list.empty() ? 0 : 1, count = int(list.size()), end = NELEM;
    add_shell_midside_nodes(NODEID, ELEMREC, zero, end, NNODE, MAXNID, status, list.data(), count, use,
                            ELCODE, zero, NODXYZ);
    return status;
  }
};

TEST_F(Midside, TwoQuadsSharingAnEdgeGainSevenNodes) {
  const int a = shell({1, 2, 5, 4}), b = shell({2, 3, 6, 5});
  ASSERT_EQ(run({}), 1);
  EXPECT_EQ(NNODE, 13);
  EXPECT_EQ(MAXNID, 47);
  EXPECT_EQ(NODEID[7], 4101) << "ID 41, status 1";
  // a: 1 m12 2 m25 5 m54 4 m41; b shares m25 (as m52).
  EXPECT_EQ(std::vector<int>(ELEMREC[a] + 2, ELEMREC[a] + 10), (std::vector<int>{1, 7, 2, 8, 5, 9, 4, 10}));
  EXPECT_EQ(std::vector<int>(ELEMREC[b] + 2, ELEMREC[b] + 10), (std::vector<int>{2, 11, 3, 12, 6, 13, 5, 8}));
  for (int e : {a, b}) {
    EXPECT_EQ(ELTYPE(ELCODE[e]), ELT_QSHELL);
    EXPECT_EQ(ELNNODE(ELCODE[e]), 8);
    EXPECT_EQ(ELPART(ELCODE[e]), 1);
  }
  EXPECT_EQ(NODXYZ[8][0], 1.0f);
  EXPECT_EQ(NODXYZ[8][1], 0.5f);
}

TEST_F(Midside, AMixedPatchSharesItsMidsideNodesAndSkipsTheRest) {
  const int q = shell({1, 2, 5, 4}), t = shell({2, 3, 5});
  const int gone = shell({3, 6, 5}, ELT_SHELL, 0), beam = shell({3, 6}, ELT_BEAM);
  const int quad2 = shell({1, 2, 3, 4, 5, 6}, ELT_QSHELL);
  ASSERT_EQ(run({q, t, gone, beam, quad2}), 1);
  EXPECT_EQ(NNODE, 6 + 4 + 2) << "the edge 2-5 is shared";
  EXPECT_EQ(ELNNODE(ELCODE[t]), 6);
  EXPECT_EQ(ELTYPE(ELCODE[t]), ELT_QSHELL);
  // t: 2 m23 3 m35 5 m52, with m52 the node of q's edge 2-5.
  EXPECT_EQ(ELEMREC[t][2], 2);
  EXPECT_EQ(ELEMREC[t][4], 3);
  EXPECT_EQ(ELEMREC[t][6], 5);
  EXPECT_EQ(ELEMREC[q][5], ELEMREC[t][7]) << "shared mid-side node";
  EXPECT_EQ(ELEMREC[t][8], 0) << "words past the sixth node untouched";
  EXPECT_EQ(ELNNODE(ELCODE[quad2]), 6);
  EXPECT_EQ(ELTYPE(ELCODE[gone]), ELT_SHELL);
  EXPECT_EQ(ELTYPE(ELCODE[beam]), ELT_BEAM);
}

TEST_F(Midside, AFullNodeStoreGetsNoNewNode) {
  const int q = shell({1, 2, 5, 4});
  NNODE = NODE_SLOTS;
  EXPECT_EQ(run({q}), -1);
  EXPECT_EQ(NNODE, NODE_SLOTS);
  EXPECT_EQ(ELTYPE(ELCODE[q]), ELT_SHELL);
}

}  // namespace
