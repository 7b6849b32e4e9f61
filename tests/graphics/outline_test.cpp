// Edge and face tables of the outline display: free edges, feature edges,
// outer faces of solids and the smoothed normals.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <vector>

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

// A record that continues the node list of the element just before it:
// same ID and type, sequence number seq in code byte 4.
int continuation(int seq, std::initializer_list<int> nodes) {
  const int prev = NELEM;
  const int e = dispfix::elem(ELTYPE(ELCODE[prev]), ELPART(ELCODE[prev]), nodes);
  ELEMREC[e][0] = ELEMREC[prev][0];
  ELEMREC[e][1] = ELEMREC[prev][1];
  const int zero = 0;
  SETELCODE(ELCODE[e], ELTYPE(ELCODE[prev]), ELPART(ELCODE[prev]), int(nodes.size()), seq, zero,
            zero);
  return e;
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

TEST_F(Outline, ContinuationRecordsGoWithTheirElement) {
  // A hexahedron whose twelve mid-side nodes continue over two records.
  int a[8];
  hexahedron(p1, 0, a);
  int mid[12];
  for (int k = 0; k < 12; ++k) mid[k] = dispfix::node(0.5f, float(k), 5);
  continuation(1, {mid[0], mid[1], mid[2], mid[3], mid[4], mid[5], mid[6], mid[7]});
  continuation(2, {mid[8], mid[9], mid[10], mid[11]});

  // A draw bead of three records: three nodes, eight more, then two.
  int bead[13];
  for (int k = 0; k < 13; ++k) bead[k] = dispfix::node(float(k), 4, 0);
  const int first = dispfix::elem(33, p2, {bead[0], bead[1], bead[2]});
  ELEMREC[first][1] = 2;
  continuation(1, {bead[3], bead[4], bead[5], bead[6], bead[7], bead[8], bead[9], bead[10]});
  continuation(2, {bead[11], bead[12]});

  // A deleted draw bead: its eight-node continuation record goes with it.
  int gone[10];
  for (int k = 0; k < 10; ++k) gone[k] = dispfix::node(float(k), 8, 0);
  const int deleted = dispfix::elem(33, p2, {gone[0], gone[1]});
  ELEMREC[deleted][1] = 1;
  continuation(1, {gone[2], gone[3], gone[4], gone[5], gone[6], gone[7], gone[8], gone[9]});
  ELEMREC[deleted][0] = 0;

  build_outline_tables();
  // Only the corners of the hexahedron make faces and edges; no record of
  // eight or four nodes is taken for a solid of its own.
  EXPECT_EQ(outline_faces().size(), 6u);
  EXPECT_EQ(outline_edges().size(), 12u);
  for (const OutlineFace& f : outline_faces()) EXPECT_EQ(f.element, 1);
  for (const OutlineEdge& e : outline_edges()) EXPECT_EQ(e.nnormal, -2);

  const std::vector<int>& parts = outline_node_parts();
  for (int n : mid) EXPECT_EQ(parts[n], p1) << "mid-side node " << n;
  for (int n : bead) EXPECT_EQ(parts[n], p2) << "draw-bead node " << n;
  for (int n : gone) EXPECT_EQ(parts[n], 0) << "node " << n << " of the deleted draw bead";
}
