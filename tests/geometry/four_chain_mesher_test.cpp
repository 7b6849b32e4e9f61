// The four-chain region mesher on a model surface (a bilinear patch, flat
// or twisted): the mesh must conform (every inner edge shared by two
// elements running it in opposite directions), cover the region and hold
// no collapsed element; and the strip mesher's patterns.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "geometry/bspline_curve.h"
#include "geometry/four_chain_mesher.h"
#include "model/parts.h"
#include "model/store.h"
#include "surf_fixture.h"

namespace {

using Edge = std::pair<int, int>;

class FourChain : public ::testing::Test {
 protected:
  void SetUp() override {
    set_model_workspace_values();
    surf_fixture::reset_store();
    NNODE = NELEM = MAXNID = MAXEID = 0;
  }
  static int node(const float* p) {
    const int i = ++NNODE;
    for (int c = 0; c < 3; ++c) NODXYZ[i][c] = p[c];
    NODEID[i] = (++MAXNID) * 100 + 1;
    return i;
  }
  // n nodes from a to b; the ends are the given corner nodes.
  static std::vector<int> side(int a, int b, int n) {
    std::vector<int> c{a};
    for (int i = 1; i < n - 1; ++i) {
      float p[3];
      for (int k = 0; k < 3; ++k) p[k] = NODXYZ[a][k] + (NODXYZ[b][k] - NODXYZ[a][k]) * float(i) / float(n - 1);
      c.push_back(node(p));
    }
    if (n > 1) c.push_back(b);
    return c;
  }
  static double area(int e, std::vector<double>* normal = nullptr) {
    const int nn = ELNNODE(ELCODE[e]);
    double s[3] = {0, 0, 0};
    const float* o = NODXYZ[ELEMREC[e][2]];
    for (int k = 1; k + 1 < nn; ++k) {
      const float* a = NODXYZ[ELEMREC[e][2 + k]];
      const float* b = NODXYZ[ELEMREC[e][3 + k]];
      const double u[3] = {a[0] - o[0], a[1] - o[1], a[2] - o[2]}, v[3] = {b[0] - o[0], b[1] - o[1], b[2] - o[2]};
      s[0] += 0.5 * (u[1] * v[2] - u[2] * v[1]);
      s[1] += 0.5 * (u[2] * v[0] - u[0] * v[2]);
      s[2] += 0.5 * (u[0] * v[1] - u[1] * v[0]);
    }
    if (normal) *normal = {s[0], s[1], s[2]};
    return std::sqrt(s[0] * s[0] + s[1] * s[1] + s[2] * s[2]);
  }
  // Checks the elements from `first` on: conforming, one orientation (z of
  // every normal positive on these nearly flat patches), no tiny element;
  // returns their summed area.
  static double check_mesh(int first) {
    std::map<Edge, int> directed;
    double total = 0.0;
    int live = 0;
    for (int e = first; e <= NELEM; ++e) {
      if (ELEMREC[e][0] < 1) continue;
      ++live;
      const int nn = ELNNODE(ELCODE[e]);
      EXPECT_EQ(ELTYPE(ELCODE[e]), ELT_SHELL);
      EXPECT_EQ(ELPART(ELCODE[e]), 1);
      std::vector<double> n;
      const double a = area(e, &n);
      EXPECT_GT(a, 1e-5) << "element " << e;
      EXPECT_GT(n[2], 0.0) << "element " << e << " faces the other way";
      total += a;
      for (int k = 0; k < nn; ++k) ++directed[{ELEMREC[e][2 + k], ELEMREC[e][2 + (k + 1) % nn]}];
    }
    EXPECT_GT(live, 0);
    for (const auto& [edge, count] : directed) {
      EXPECT_EQ(count, 1) << "edge " << edge.first << "-" << edge.second << " run twice the same way";
    }
    return total;
  }
  // A model surface through the corners (u along c0 -> c3, v along c0 -> c1).
  static int surface(const float (&c)[4][3]) {
    float flat[12];
    for (int k = 0; k < 4; ++k)
      for (int d = 0; d < 3; ++d) flat[3 * k + d] = c[k][d];
    return span_quad_surface(flat, 1);
  }
  int mesh(int s, int n1, int n2, int n3, int n4, const float (&c)[4][3]) {
    // Corners: a (u0 v0), b (u1 v0), d (u1 v1), e (u0 v1).
    const int a = node(c[0]), b = node(c[3]), d = node(c[2]), e = node(c[1]);
    s1 = side(a, b, n1), s2 = side(a, e, n2), s3 = side(e, d, n3), s4 = side(b, d, n4);
    return fill_four_chain_region(n1, s1.data(), n2, s2.data(), n3, s3.data(), n4, s4.data(), s, 1);
  }
  std::vector<int> s1, s2, s3, s4;
};

TEST_F(FourChain, RegionsOnAModelSurfaceMeshConformingly) {
  const float square[4][3] = {{0, 0, 0}, {0, 10, 0}, {10, 10, 0}, {10, 0, 0}};
  const float twisted[4][3] = {{0, 0, 0}, {0, 10, 0}, {10, 10, 2}, {10, 0, 0}};
  const float triangle[4][3] = {{0, 0, 0}, {5, 10, 0}, {5, 10, 0}, {10, 0, 0}};  // v = 1 collapsed
  const struct {
    const float (*c)[4][3];
    int n1, n2, n3, n4;
    double area;
  } cases[] = {
      {&square, 6, 6, 6, 6, 100.0},  {&square, 5, 4, 2, 4, 100.0}, {&square, 2, 7, 5, 5, 100.0},
      {&twisted, 8, 5, 8, 5, -1.0}, {&triangle, 6, 6, 3, 6, 50.0},
  };
  for (const auto& k : cases) {
    SetUp();
    const int s = surface(*k.c);
    ASSERT_GE(s, 1);
    const int e0 = NELEM;
    EXPECT_EQ(mesh(s, k.n1, k.n2, k.n3, k.n4, *k.c), 1) << k.n1 << " " << k.n2 << " " << k.n3 << " " << k.n4;
    const double a = check_mesh(e0 + 1);
    if (k.area > 0) {
      EXPECT_NEAR(a, k.area, 1e-3) << "the region is covered";
    }
  }
}

TEST_F(FourChain, StripsJoinChainsOfDifferentLengths) {
  const float a[3] = {0, 0, 0}, b[3] = {8, 0, 0}, c[3] = {0, 2, 0}, d[3] = {8, 2, 0};
  std::vector<int> lower = side(node(a), node(b), 5), upper = side(node(c), node(d), 2);
  mesh_strip_between_chains(5, lower.data(), 2, upper.data(), 1);
  // Two end segments fan to the short chain's ends, one pair of triangles
  // (quality stand-in) where the ends map to different nodes.
  EXPECT_NEAR(check_mesh(1), 16.0, 1e-4);
  EXPECT_EQ(NELEM, 5);

  // The same node list twice gives only collapsed elements: none stays.
  SetUp();
  std::vector<int> one = side(node(a), node(b), 4), same = one;
  mesh_strip_between_chains(4, one.data(), 4, same.data(), 1);
  for (int e = 1; e <= NELEM; ++e) EXPECT_LT(area(e), 1e-5);
  std::vector<int> s2 = side(node(a), node(c), 2), s4 = side(node(b), node(d), 2);
  const int e0 = NELEM;
  EXPECT_EQ(mesh_four_chain_region_on_surf(4, one.data(), 2, s2.data(), 4, same.data(), 2, s4.data(), 1, 1), -1)
      << "no such surface yet";
  EXPECT_EQ(NELEM, e0);
}

TEST_F(FourChain, CleaningAndRefusals) {
  const float p[3] = {0, 0, 0}, q[3] = {0.01f, 0, 0}, r[3] = {0.02f, 0, 0}, far[3] = {5, 0, 0};
  std::vector<int> c = {node(p), node(q), node(r)};
  int n = 3;
  merge_close_chain_nodes(n, c.data(), 0.05);
  EXPECT_EQ(n, 2) << "a collapsed chain keeps two entries";
  std::vector<int> d = {1, 2, node(far), 3};
  n = 4;
  merge_close_chain_nodes(n, d.data(), 0.05);
  EXPECT_EQ(n, 3);

  // Over 2000 nodes, a null chain, no part, no surface: refused.
  std::vector<int> big(2001, 1), small = {1, 4};
  EXPECT_EQ(fill_four_chain_region(2001, big.data(), 2, small.data(), 2, small.data(), 2, small.data(), 1, 1), -1);
  EXPECT_EQ(mesh_four_chain_region(2, nullptr, 2, small.data(), 2, small.data(), 2, small.data(), 1), -1);
  EXPECT_EQ(mesh_four_chain_region_on_surf(2, small.data(), 2, small.data(), 2, small.data(), 2, small.data(), 0, 1), -1);
  EXPECT_EQ(NELEM, 0);
}

}  // namespace
