// Swap and pairing passes on small triangulations of a plane.
#include "mesh/afront_passes.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

#include "mesh/afront_measures.h"
#include "plane_front.h"

namespace {

// Triangles over vertices, linked as neighbours through shared edges.
struct Mesh {
  std::vector<TriVertex*> verts;
  FrontTriangle* list = nullptr;
  std::vector<FrontTriangle*> tris;
  int vertex(afront_fixture::PlaneFront& f, float u, float v) {
    FrontNode* n = f.node(u, v);
    verts.push_back(creat_triangle_vertex(u, v, n->node));
    return int(verts.size()) - 1;
  }
  void tri(int a, int b, int c) {
    FrontTriangle* t = creat_new_triangle(verts[size_t(a)], verts[size_t(b)], verts[size_t(c)]);
    tris.push_back(t);
  }
  void link() {
    std::map<std::pair<int, int>, std::pair<FrontTriangle*, int>> edges;
    for (FrontTriangle* t : tris)
      for (int k = 0; k < 3; ++k) {
        const int a = t->vertex[k]->node, b = t->vertex[(k + 1) % 3]->node;
        auto it = edges.find({b, a});
        if (it != edges.end()) {
          t->neighbour[k] = it->second.first;
          it->second.first->neighbour[it->second.second] = t;
        } else {
          edges[{a, b}] = {t, k};
        }
      }
    for (auto it = tris.rbegin(); it != tris.rend(); ++it) push_triangle(&list, *it);
  }
  ~Mesh() {
    free_triangle_list(&list);
    for (TriVertex* v : verts) delete v;
  }
};

// Clockwise seen from +z, as the front mesher builds them (normal +z by
// the normal convention).
void square_grid(afront_fixture::PlaneFront& f, Mesh& m, int n, float h) {
  for (int i = 0; i <= n; ++i)
    for (int j = 0; j <= n; ++j) m.vertex(f, h * i, h * j);
  auto id = [n](int i, int j) { return i * (n + 1) + j; };
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      m.tri(id(i, j), id(i, j + 1), id(i + 1, j + 1));
      m.tri(id(i, j), id(i + 1, j + 1), id(i + 1, j));
    }
  m.link();
}

struct Bands {
  std::vector<float> lines, above, below;
  GridBands g{};
  Bands(int n, float h) {
    for (int i = 0; i <= n; ++i) lines.push_back(h * i);
    above.resize(lines.size());
    below.resize(lines.size());
    set_grid_line_bands(int(lines.size()), lines.data(), above.data(), below.data());
    g = GridBands{lines.data(), lines.data(), above.data(), below.data(), above.data(), below.data(),
                  int(lines.size()), int(lines.size())};
  }
};

}  // namespace

TEST(AfrontPasses, BestNeighboursPairTheSquaresOfAGrid) {
  afront_fixture::PlaneFront f;
  Mesh m;
  square_grid(f, m, 4, 0.1f);
  Bands b(4, 0.1f);
  int pairs = 0;
  ASSERT_EQ(pair_best_neighbors(m.list, b.g, 0.9, 0.99863, -1), 0);
  for (FrontTriangle* t = m.list; t; t = t->next) {
    ASSERT_NE(t->spouse, nullptr);
    EXPECT_EQ(t->spouse->spouse, t);
    bool neighbour = false;
    for (FrontTriangle* n : t->neighbour) neighbour |= n == t->spouse;
    EXPECT_TRUE(neighbour);
    ++pairs;
  }
  EXPECT_EQ(pairs, 32);
  // Everything paired: the surface-fit pass and both pairings change nothing.
  int changed = 0;
  EXPECT_EQ(swap_edges_for_surface_fit(m.list, f.s, b.g, 0.01, -1, 15, -0.766044, changed), 0);
  EXPECT_EQ(changed, 0);
  EXPECT_EQ(pair_grid_corner_triangles(m.list, 0.02, -1), 0);
}

TEST(AfrontPasses, ExcludedNodeIsNeverPairedNorSwappedAcross) {
  afront_fixture::PlaneFront f;
  Mesh m;
  square_grid(f, m, 2, 0.1f);
  Bands b(2, 0.1f);
  const int pole = m.verts[4]->node;  // the centre vertex
  pair_best_neighbors(m.list, b.g, 0.03, 0.97437, pole);
  pair_grid_corner_triangles(m.list, 0.02, pole);
  for (FrontTriangle* t = m.list; t; t = t->next)
    if (t->vertex[0]->node == pole || t->vertex[1]->node == pole || t->vertex[2]->node == pole) {
      EXPECT_EQ(t->spouse, nullptr);
    }
}

TEST(AfrontPasses, SurfaceFitSwapsACollinearTriangleAcrossItsLongestEdge) {
  afront_fixture::PlaneFront f;
  Mesh m;
  const int a = m.vertex(f, 0, 0), mid = m.vertex(f, 0.05f, 0), c = m.vertex(f, 0.1f, 0), d = m.vertex(f, 0.05f, -0.05f);
  m.tri(a, mid, c);  // collinear in 3-D
  m.tri(a, c, d);
  m.link();
  Bands b(1, 0.1f);
  FrontTriangle* t = m.tris[0];
  ASSERT_NE(t->neighbour[2], nullptr);  // across c -> a, the longest edge
  int changed = 0;
  ASSERT_EQ(swap_edges_for_surface_fit(m.list, f.s, b.g, 0.01, -1, 15, -0.766044, changed), 0);
  EXPECT_EQ(changed, 1);
  auto has = [&](const FrontTriangle* x, int v) {
    return x->vertex[0] == m.verts[size_t(v)] || x->vertex[1] == m.verts[size_t(v)] || x->vertex[2] == m.verts[size_t(v)];
  };
  EXPECT_TRUE(has(t, mid) && has(t, d));  // the new diagonal mid - d
}

TEST(AfrontPasses, BrokenLinksFailTheRun) {
  afront_fixture::PlaneFront f;
  Mesh m;
  square_grid(f, m, 1, 0.1f);
  Bands b(1, 0.1f);
  FrontTriangle* t = m.tris[0];
  for (FrontTriangle*& n : t->neighbour)
    if (n) n->neighbour[0] = n->neighbour[1] = n->neighbour[2] = nullptr;  // back links gone
  testing::internal::CaptureStdout();
  EXPECT_EQ(pair_best_neighbors(m.list, b.g, 0.03, 0.97437, -1), 1);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("the triangles not opposed"), std::string::npos);
}
