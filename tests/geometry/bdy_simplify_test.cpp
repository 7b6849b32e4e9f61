// Simplification of boundary chains on chains laid out by hand: a short
// unmatched piece of a split edge joins its matched sibling, a short
// unmatched corner edge goes when the mates around the corner close the
// ring, a tiny pair of mates goes on both sides, chains of three edges stay.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "edit/edit_kernel_hooks.h"
#include "geometry/bdy_records.h"
#include "geometry/bdy_simplify.h"
#include "mesh/surf_mesh_switches.h"

namespace {

using P = std::array<float, 4>;  // x, y, u, v

struct Chains {
  std::vector<int> surfs, ends;
  SurfBdyEdge* chains[16] = {};
  SurfBdyEdgeEntry* table = new SurfBdyEdgeEntry[MAX_EDGE_NUM]();
  int points = 0, edges = 0;

  Chains() {
    int status = 0;
    if (!WORK6M) ALLOCWORK6M(status);
    for (int k = 0; k < MAX_EDGE_NUM; ++k) table[k] = {nullptr, -1, nullptr};
  }
  ~Chains() {
    free_surf_bdy_topology(int(surfs.size()), ends.data(), chains, table, edges);
    delete[] table;
  }
  PointData* point(const P& p) {
    float* x = bdy_pt_array() + 3 * points;
    x[0] = p[0], x[1] = p[1], x[2] = 0;
    return creat_point_data(points++, p[2], p[3]);
  }
  // A chain of edges on surface surf (each edge its points; an edge starts
  // where the one before ends); closed chains end at their first point.
  // The new edges' ids in order.
  std::vector<int> chain(int surf, const std::vector<std::vector<P>>& pts, bool closed) {
    if (surfs.empty() || surfs.back() != surf) {
      surfs.push_back(surf);
      ends.push_back(ends.empty() ? -1 : ends.back());
    }
    const int slot = ++ends.back();
    std::vector<int> ids;
    PointData* first = nullptr;
    PointData* last = nullptr;
    SurfBdyEdge* prev = nullptr;
    for (std::size_t k = 0; k < pts.size(); ++k) {
      SurfBdyEdge* e = creat_surf_bdy_edge(surf, edges, 0);
      table[edges] = {e, -1, nullptr};
      ids.push_back(edges++);
      for (std::size_t m = 0; m < pts[k].size(); ++m) {
        PointData* d = nullptr;
        if (m == 0 && prev) d = last;
        else if (m + 1 == pts[k].size() && k + 1 == pts.size() && closed) d = first;
        else d = point(pts[k][m]);
        if (!first) first = d;
        append_surf_bdy_point(e, creat_surf_bdy_point(d));
      }
      last = e->last_point->data;
      if (prev) prev->next = e, e->prev = prev;
      else chains[slot] = e;
      prev = e;
      update_edge_box_and_length(e);
    }
    return ids;
  }
  void mates(int a, int b) { table[a].edge->mate = b, table[b].edge->mate = a; }
  void run(double t) { simplify_surf_bdy_edges(int(surfs.size()), surfs.data(), ends.data(), chains, table, t); }
  int chain_length(int slot) const {
    int n = 0;
    for (SurfBdyEdge* e = chains[slot]; e; e = e->next) ++n;
    return n;
  }
};

}  // namespace

TEST(BdySimplify, ShortUnmatchedPieceJoinsItsMatchedSibling) {
  Chains c;
  // Square on surface 1 whose bottom side was split into a piece of 1 and
  // one of 0.05 (same parent); the long piece has a mate on surface 2.
  const auto s1 = c.chain(1, {{{0, 0}, {0.5f, 0}, {1, 0}}, {{1, 0}, {1.05f, 0}}, {{1.05f, 0}, {1.05f, 1}},
                              {{1.05f, 1}, {0, 1}}, {{0, 1}, {0, 0}}},
                          true);
  const auto s2 = c.chain(2, {{{1, 0}, {0, 0}}, {{0, 0}, {0, -1}}}, false);
  c.mates(s1[0], s2[0]);
  c.table[s1[0]].parent = c.table[s1[1]].parent = 40;
  c.run(0.5);
  SurfBdyEdge* a = c.table[s1[0]].edge;
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(c.table[s1[1]].edge, nullptr) << "the short piece is merged";
  EXPECT_NEAR(a->length, 1.05f, 1e-5f);
  EXPECT_EQ(a->num_points, 4);
  EXPECT_FLOAT_EQ(a->max_x, 1.05f);
  EXPECT_EQ(a->mate, s2[0]) << "the merged edge keeps its mate";
  EXPECT_EQ(a->next, c.table[s1[2]].edge);
  EXPECT_EQ(c.chain_length(0), 4);
  // Pieces of another parent, or both matched, stay apart.
  Chains d;
  const auto t1 = d.chain(1, {{{0, 0}, {1, 0}}, {{1, 0}, {1.05f, 0}}, {{1.05f, 0}, {1.05f, 1}}, {{1.05f, 1}, {0, 0}}},
                          true);
  d.table[t1[0]].parent = 3, d.table[t1[1]].parent = 4;
  const auto t2 = d.chain(2, {{{1, 0}, {0, 0}}, {{0, 0}, {0, -1}}}, false);
  d.mates(t1[0], t2[0]);
  d.run(0.5);
  EXPECT_NE(d.table[t1[1]].edge, nullptr);
}

TEST(BdySimplify, ShortCornerEdgeGoesWhenTheMatesCloseTheRing) {
  // f, p (0.1 long, no mate), o, g, h on surface 1; on surface 2 the mate of
  // o is followed by the mate of f, so the ring round the corner closes.
  for (const bool ring : {true, false}) {
    SCOPED_TRACE(ring);
    Chains c;
    const auto s1 = c.chain(1, {{{0, 0}, {1, 0}}, {{1, 0}, {1, 0.1f}}, {{1, 0.1f}, {1, 1}}, {{1, 1}, {0, 1}}, {{0, 1}, {0, 0}}},
                            true);
    const auto s2 = c.chain(2, {{{1, 1}, {1, 0.1f}}, {{1, 0.1f}, {1, 0}}, {{1, 0}, {0, 0}}}, false);
    c.mates(s1[2], s2[0]);
    c.mates(s1[0], ring ? s2[1] : s2[2]);
    c.run(0.5);
    if (!ring) {
      EXPECT_NE(c.table[s1[1]].edge, nullptr) << "the walk does not reach f: p stays";
      continue;
    }
    EXPECT_EQ(c.table[s1[1]].edge, nullptr);
    SurfBdyEdge* f = c.table[s1[0]].edge;
    EXPECT_EQ(f->next, c.table[s1[2]].edge);
    EXPECT_EQ(f->last_point->data, c.table[s1[2]].edge->first_point->data);
    EXPECT_NEAR(f->length, std::hypot(1.0f, 0.1f), 1e-5f);
    EXPECT_FLOAT_EQ(f->max_y, 0.1f);
    EXPECT_EQ(c.chain_length(0), 4);
  }
}

TEST(BdySimplify, TinyPairOfMatesGoesOnBothSides) {
  std::fill(std::begin(SFPLANAR), std::end(SFPLANAR), 1);
  Chains c;
  // g: out and back along 0.04, its ends 0.001 apart.
  const auto s1 = c.chain(1, {{{0, 0}, {1, 0}}, {{1, 0}, {1.02f, 0}, {1, 0.001f}}, {{1, 0.001f}, {1, 1}},
                              {{1, 1}, {0, 1}}, {{0, 1}, {0, 0}}},
                          true);
  const auto s2 = c.chain(2, {{{1, 1}, {1, 0.001f}}, {{1, 0.001f}, {1.02f, 0}, {1, 0}}, {{1, 0}, {2, 0}}}, false);
  c.mates(s1[1], s2[1]);
  c.run(0.5);
  EXPECT_EQ(c.table[s1[1]].edge, nullptr);
  EXPECT_EQ(c.table[s2[1]].edge, nullptr);
  EXPECT_EQ(c.chain_length(0), 4);
  EXPECT_EQ(c.chain_length(1), 2);
  SurfBdyEdge* first2 = c.chains[1];
  EXPECT_EQ(first2->next->first_point->data, first2->last_point->data) << "the chain stays joined";
}

TEST(BdySimplify, ChainsOfThreeEdgesStay) {
  std::fill(std::begin(SFPLANAR), std::end(SFPLANAR), 1);
  Chains c;
  const auto s1 = c.chain(1, {{{0, 0}, {1, 0}}, {{1, 0}, {1, 0.1f}}, {{1, 0.1f}, {0, 0}}}, true);
  const auto s2 = c.chain(2, {{{0, 0}, {1, 0}}, {{1, 0}, {1, 0.1f}}, {{1, 0.1f}, {0, 0}}}, true);
  c.mates(s1[0], s2[0]);
  c.mates(s1[2], s2[2]);
  c.run(0.5);
  EXPECT_EQ(c.chain_length(0), 3);
  EXPECT_EQ(c.chain_length(1), 3);
}
