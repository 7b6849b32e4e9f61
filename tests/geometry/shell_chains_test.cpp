// Shell normals and orientation, collapsed elements, node chains, the
// boundary ring of an element set and the point-in-polygon test in a
// coordinate plane.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "geometry/geometry_base.h"
#include "geometry/shell_chains.h"
#include "model/store.h"

namespace {

class ShellChains : public ::testing::Test {
 protected:
  void SetUp() override {
    set_model_workspace_values();
    NNODE = NELEM = MAXNID = MAXEID = 0;
    NPART = 1;
    PARTON[1] = 1;
  }
  static int node(float x, float y, float z = 0) {
    const int i = ++NNODE;
    NODXYZ[i][0] = x, NODXYZ[i][1] = y, NODXYZ[i][2] = z;
    NODEID[i] = i * 100 + 1;
    return i;
  }
  static int elem(int type, std::vector<int> nodes) {
    const int e = ++NELEM;
    for (int& w : ELEMREC[e]) w = 0;
    ELEMREC[e][0] = ++MAXEID;
    for (std::size_t k = 0; k < nodes.size(); ++k) ELEMREC[e][2 + k] = nodes[k];
    SETELCODE(ELCODE[e], type, 1, int(nodes.size()), 0, 0, 0);
    return e;
  }
  static DynArray* list(std::vector<int> v) {
    DynArray* a = create_dyn_array(DYN_INT);
    for (int x : v) append_dyn_array_int(a, x);
    return a;
  }
  static void release(DynArray* a) {
    clear_dyn_array(a);
    std::free(a);
  }
};

TEST_F(ShellChains, NormalsFlipsAndOrientation) {
  const int a = node(0, 0), b = node(1, 0), c = node(1, 1), d = node(0, 1), up = node(0, 0, 1);
  const int quad = elem(ELT_SHELL, {a, b, c, d}), tri = elem(ELT_SHELL, {a, c, b});
  const int beam = elem(ELT_BEAM, {a, b}), solid = elem(ELT_SOLID, {a, b, c, d, up});
  const int five = elem(ELT_SHELL, {a, b, c, d, up});
  float n[3];
  EXPECT_EQ(calc_shell_normal(quad, n), 1);
  EXPECT_NEAR(n[2], 1.0f, 1e-6f);
  EXPECT_EQ(calc_shell_normal(tri, n), 1);
  EXPECT_LT(n[2], 0.0f);
  for (int e : {beam, solid, five}) {
    n[0] = n[1] = n[2] = 5;
    EXPECT_EQ(calc_shell_normal(e, n), -1);
    EXPECT_EQ(n[0], 0.0f);
    EXPECT_EQ(n[2], 1.0f);
  }
  flip_shell_elem(quad);
  EXPECT_EQ(ELEMREC[quad][3], d);
  EXPECT_EQ(ELEMREC[quad][5], b);
  flip_shell_elem(quad);
  EXPECT_EQ(std::vector<int>(ELEMREC[quad] + 2, ELEMREC[quad] + 6), (std::vector<int>{a, b, c, d}));

  DynArray* shells = list({quad, tri});
  orient_shells_like(quad, shells);
  EXPECT_EQ(calc_shell_normal(tri, n), 1);
  EXPECT_GT(n[2], 0.0f) << "the triangle now faces like the quad";
  // A vertical reference changes nothing.
  const int wall = elem(ELT_SHELL, {a, b, node(1, 0, 1), up});
  flip_shell_elem(tri);
  orient_shells_like(wall, shells);
  calc_shell_normal(tri, n);
  EXPECT_LT(n[2], 0.0f);
  release(shells);
}

TEST_F(ShellChains, CollapsedFacesAreFoundAndDeleted) {
  const int a = node(0, 0), b = node(1, 0), c = node(1, 1), d = node(0, 1);
  const int near = node(1.005f, 0), line = node(2, 0);
  EXPECT_EQ(is_degenerate_face(std::vector<int>{a, b, a}.data(), 3), 1);
  EXPECT_EQ(is_degenerate_face(std::vector<int>{a, b, near}.data(), 3), 1);
  EXPECT_EQ(is_degenerate_face(std::vector<int>{a, b, line}.data(), 3), 1);
  EXPECT_EQ(is_degenerate_face(std::vector<int>{a, b, 0}.data(), 3), 1);
  EXPECT_EQ(is_degenerate_face(std::vector<int>{a, b, c, d}.data(), 4), -1);
  const int good = elem(ELT_SHELL, {a, b, c, d}), bad = elem(ELT_SHELL, {a, b, line});
  const int many = elem(ELT_SHELL, {a, b, a, b, a});
  EXPECT_EQ(delete_degenerate_elems(1, NELEM), 1);
  EXPECT_GT(ELEMREC[good][0], 0);
  EXPECT_GT(ELEMREC[many][0], 0) << "5 nodes: left alone";
  EXPECT_EQ(ELEMREC[bad][0], 0);
  EXPECT_EQ(ELTYPE(ELCODE[bad]), 0);
}

TEST_F(ShellChains, PositionsAlongANodeChain) {
  const int chain[3] = {node(0, 0), node(2, 0), node(4, 0)};
  float p[3];
  EXPECT_EQ(find_chain_pt_at_fraction(3, chain, 0.5f, p), chain[1]);
  EXPECT_NEAR(p[0], 2.0f, 1e-6f);
  EXPECT_EQ(find_chain_pt_at_fraction(2, chain, 0.24f, p), chain[0]);
  EXPECT_NEAR(p[0], 0.48f, 1e-6f);
  EXPECT_FLOAT_EQ(calc_chain_fraction(3, chain, 1), 0.5f);
  EXPECT_EQ(calc_chain_fraction(3, chain, 0), 0.0f);
  EXPECT_EQ(calc_chain_fraction_d(3, chain, 2), 1.0);
  const float v[4] = {3, 1, 2, 1};
  EXPECT_EQ(find_nearest_value(v, 4, 1.2f), 1);
  EXPECT_EQ(find_nearest_value(v, 0, 1.2f), 0);
  EXPECT_EQ(find_nearest_value(nullptr, 4, 1.2f), -1);
}

TEST_F(ShellChains, TheBoundaryRingOfTwoQuads) {
  std::vector<int> n;
  for (int j = 0; j < 2; ++j)
    for (int i = 0; i < 3; ++i) n.push_back(node(float(i), float(j)));
  const int q1 = elem(ELT_SHELL, {n[0], n[1], n[4], n[3]}), q2 = elem(ELT_SHELL, {n[1], n[2], n[5], n[4]});
  DynArray* l = list({q1, q2});
  int* ring = nullptr;
  int count = 0;
  ASSERT_EQ(get_elem_set_bdy_nodes(l, &ring, &count), 1);
  ASSERT_EQ(count, 6);
  std::vector<int> got(ring, ring + count);
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, n);
  std::free(ring);
  DynArray* empty = list({});
  EXPECT_EQ(get_elem_set_bdy_nodes(empty, &ring, &count), -1);
  EXPECT_EQ(ring, nullptr);
  EXPECT_EQ(count, 0);
  release(l);
  release(empty);
}

TEST_F(ShellChains, PointsInAPolygonInACoordinatePlane) {
  // A square with a notch: its top edge at y = 2 is horizontal; plane 0
  // (x, y). Closed by repeating the first point.
  const std::vector<float> sq = {0, 0, 0, 4, 0, 0, 4, 2, 0, 2, 2, 0, 2, 4, 0, 0, 4, 0, 0, 0, 0};
  const int n = 7;
  const struct {
    float x, y;
    int want;
  } cases[] = {
      {1, 1, 1},   {3, 1, 1},   {1, 3, 1},      {3, 3, -1}, {5, 1, -1},
      {4, 1, 1},   {2, 3, 1},   {4.03f, 2.03f, 1},  // on an edge; near a vertex
      {-1, 2, -1}, {1, 2, 1},   {5, 2, -1},     {3, 2, 1},  // at the level of the horizontal edge
  };
  for (const auto& c : cases) {
    const float p[3] = {c.x, c.y, 0};
    EXPECT_EQ(is_pt_in_polygon_in_plane(0, p, sq.data(), n), c.want) << c.x << ", " << c.y;
  }
  // The same polygon in plane 1 (y, z).
  std::vector<float> yz;
  for (int i = 0; i < n; ++i) yz.insert(yz.end(), {9, sq[std::size_t(3 * i)], sq[std::size_t(3 * i + 1)]});
  const float in[3] = {0, 1, 1}, out[3] = {0, 3, 3};
  EXPECT_EQ(is_pt_in_polygon_in_plane(1, in, yz.data(), n), 1);
  EXPECT_EQ(is_pt_in_polygon_in_plane(1, out, yz.data(), n), -1);
  EXPECT_EQ(is_pt_in_polygon_in_plane(0, in, sq.data(), 2), -1);

  const double p1[3] = {0, 0, 0}, p2[3] = {10, 0, 0}, at[3] = {0.001, 0, 0}, mid[3] = {5, 0.001, 0},
               off[3] = {5, 1, 0};
  EXPECT_EQ(classify_pt_near_seg(p1, p2, at, 0.01), 1);
  EXPECT_EQ(classify_pt_near_seg(p1, p2, mid, 0.01), 0);
  EXPECT_EQ(classify_pt_near_seg(p1, p2, off, 0.01), -1);
  EXPECT_EQ(append_tria_elem_in_part(1, 1, 2, 3), 1);
  EXPECT_EQ(ELNNODE(ELCODE[1]), 3);
}

}  // namespace
