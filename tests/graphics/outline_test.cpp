// Edge and face tables of the outline display: free edges, feature edges,
// outer faces of solids and the smoothed normals.
#include <gtest/gtest.h>

#include <cmath>

#include "graphics/outline.h"
#include "model_display_fixture.h"

namespace {

int drawn_edges() {
  int n = 0;
  for (const OutlineEdge& e : outline_edges()) n += outline_edge_drawn(e) ? 1 : 0;
  return n;
}

// Two unit shells sharing the edge b-c, the second turned up by `degrees`.
void two_shells(float degrees, int part1, int part2, int out[6]) {
  const float a = degrees * 3.14159265f / 180.0f;
  out[0] = dispfix::node(0, 0, 0);
  out[1] = dispfix::node(1, 0, 0);
  out[2] = dispfix::node(1, 1, 0);
  out[3] = dispfix::node(0, 1, 0);
  out[4] = dispfix::node(1 + std::cos(a), 0, std::sin(a));
  out[5] = dispfix::node(1 + std::cos(a), 1, std::sin(a));
  dispfix::elem(4, part1, {out[0], out[1], out[2], out[3]});
  dispfix::elem(4, part2, {out[1], out[4], out[5], out[2]});
}

void hexahedron(int part, float x0, int* n) {
  const float c[8][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                         {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
  for (int k = 0; k < 8; ++k) n[k] = dispfix::node(c[k][0] + x0, c[k][1], c[k][2]);
  dispfix::elem(5, part, {n[0], n[1], n[2], n[3], n[4], n[5], n[6], n[7]});
}

class Outline : public ::testing::Test {
 protected:
  void SetUp() override {
    dispfix::clear_model();
    dispfix::top_view(-10, 10, -10, 10, 500, 500);
    p1 = dispfix::add_part(1);
    p2 = dispfix::add_part(2);
  }
  int p1 = 0, p2 = 0;
};

}  // namespace

TEST_F(Outline, SmoothAndFeatureEdgesBetweenTwoShells) {
  int n[6];
  two_shells(20, p1, p1, n);
  build_outline_tables();
  EXPECT_EQ(outline_edges().size(), 7u);
  EXPECT_EQ(drawn_edges(), 6) << "the common edge at 20 degrees is smooth";
  const OutlineEdge* common = find_outline_edge(p1, n[2], n[1]);
  ASSERT_NE(common, nullptr);
  EXPECT_EQ(common->uses, 2);
  EXPECT_EQ(common->nnormal, 2);

  // The smoothed normal of a vertex on the common edge is the mean of the
  // two face normals.
  float normals[4][3] = {};
  const int face[4] = {n[0], n[1], n[2], n[3]};
  smooth_face_normals(p1, 4, face, &normals[0][0]);
  const float s = std::sin(20 * 3.14159265f / 180), c = std::cos(20 * 3.14159265f / 180);
  EXPECT_NEAR(normals[1][0], -s / 2, 1e-5);
  EXPECT_NEAR(normals[1][2], (1 + c) / 2, 1e-5);
  EXPECT_NEAR(normals[0][2], 1.0f, 1e-6) << "a corner away from the common edge takes the face normal";

  dispfix::clear_model();
  dispfix::add_part(1);
  two_shells(40, 1, 1, n);
  build_outline_tables();
  EXPECT_EQ(drawn_edges(), 7) << "at 40 degrees the common edge is a feature edge";
  EXPECT_EQ(find_outline_edge(1, n[1], n[2])->nnormal, -2);
  EXPECT_GT(outline_node_flags()[n[1]], 0);
}

TEST_F(Outline, TheCommonEdgeOfTwoPartsIsKeptOncePerPart) {
  int n[6];
  two_shells(20, p1, p2, n);
  build_outline_tables();
  EXPECT_EQ(outline_edges().size(), 8u);
  EXPECT_EQ(drawn_edges(), 8);
  EXPECT_EQ(find_outline_edge(p1, n[1], n[2])->uses, 1);
  EXPECT_EQ(find_outline_edge(p2, n[1], n[2])->uses, 1);
  EXPECT_EQ(outline_node_parts()[n[4]], p2);
}

TEST_F(Outline, HexahedraGiveOuterFacesAndFeatureEdges) {
  int a[8], b[8];
  hexahedron(p1, 0, a);
  build_outline_tables();
  EXPECT_EQ(outline_faces().size(), 6u);
  EXPECT_EQ(outline_edges().size(), 12u);
  for (const OutlineEdge& e : outline_edges()) {
    EXPECT_EQ(e.nnormal, -2);
    EXPECT_EQ(e.uses, 2) << "no free edge";
  }
  for (int k = 0; k < 8; ++k) EXPECT_EQ(outline_node_flags()[a[k]], 1);

  // A second hexahedron sharing the face x = 1: that face counts twice and
  // gives no edges.
  dispfix::clear_model();
  dispfix::add_part(1);
  hexahedron(1, 0, a);
  // Reuse the shared face's nodes for the second solid.
  const int c[4] = {dispfix::node(2, 0, 0), dispfix::node(2, 1, 0), dispfix::node(2, 0, 1),
                    dispfix::node(2, 1, 1)};
  dispfix::elem(5, 1, {a[1], c[0], c[1], a[2], a[5], c[2], c[3], a[6]});
  build_outline_tables();
  int outer = 0;
  for (const OutlineFace& f : outline_faces()) outer += f.uses % 2;
  EXPECT_EQ(outline_faces().size(), 11u);
  EXPECT_EQ(outer, 10);
  EXPECT_EQ(drawn_edges(), 16) << "the four edges of the shared face are smooth and used twice";
  (void)b;
}

TEST_F(Outline, BeamsAndSmallShells) {
  const int a = dispfix::node(0, 0, 0), b = dispfix::node(5, 0, 0);
  dispfix::elem(1, p1, {a, b});
  build_outline_tables();
  ASSERT_EQ(outline_edges().size(), 1u);
  EXPECT_EQ(drawn_edges(), 1);
  dispfix::elem(1, p1, {b, a});
  build_outline_tables();
  EXPECT_EQ(drawn_edges(), 0) << "two identical beams cancel";

  // Corners 1 and 3 within 1/1000 of the larger window extent (0.02 here).
  const int c = dispfix::node(0, 0, 1), d = dispfix::node(0.01f, 0, 1), e = dispfix::node(0.01f, 0.01f, 1);
  dispfix::elem(4, p2, {c, d, e});
  build_outline_tables();
  EXPECT_EQ(find_outline_edge(p2, c, d), nullptr);
}
